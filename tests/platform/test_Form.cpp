// The window base, the application object and the general error display.
#include "DialogRecorder.h"
#include "Exception.h"
#include "TApplication.h"
#include "TForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>
#include <stdexcept>

// SetClientSize fixes the inner area and the margins are added around it, so 327 + 4 + 5 gives 336
// wide and 203 + 22 + 6 gives 231 high, while the client widget keeps 327 by 203 at offset (4,
// 22).
TEST(Form, FrameMarginsMoveTheClientWidgetAndKeepTheClientSize)
{
    TForm form;
    // The control is a child of the client widget, not of the form, so its geometry stays relative
    // to the client widget. Qt's parent deletes it with the form.
    auto* control = new QWidget(form.ClientWidget());
    control->setGeometry(10, 20, 30, 40);
    form.SetClientSize(327, 203);
    EXPECT_EQ(form.size(), QSize(327, 203));
    form.SetFrameMargins(QMargins(4, 22, 5, 6));
    EXPECT_EQ(form.size(), QSize(336, 231));
    EXPECT_EQ(form.ClientWidget()->geometry(), QRect(4, 22, 327, 203));
    EXPECT_EQ(control->geometry(), QRect(10, 20, 30, 40));
    // The child's origin on the form is its own (10, 20) plus the client offset (4, 22), which
    // gives (14, 42).
    EXPECT_EQ(control->mapTo(&form, QPoint(0, 0)), QPoint(14, 42));
}

// Whatever follows the window when it appears (the shadow pieces around a skinned window, the
// window manager's placement) must see it where it belongs, not at the screen's corner first.
TEST(Form, IsCentredBeforeItFirstAppearsAndKeepsWhereItWasMovedAfterwards)
{
    // The filter notes where the form stands when the Show event reaches it. It returns false so
    // the form still gets the event.
    struct TShowWatch : QObject {
        std::vector<QPoint> Seen;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show)
                Seen.push_back(static_cast<QWidget*>(watched)->pos());
            return false;
        }
    } watch;
    TForm form;
    form.resize(300, 200);
    form.installEventFilter(&watch);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Integer division centres the 300 by 200 form. On a 1920 by 1080 screen at the origin, for
    // example, this gives (810, 440).
    const QPoint centred(screen.x() + (screen.width() - 300) / 2, screen.y() + (screen.height() - 200) / 2);
    form.Show();
    // Exactly one Show event is seen, and it already carries the centred position, so the form
    // moved before it appeared rather than after.
    ASSERT_EQ(watch.Seen.size(), 1u);
    EXPECT_EQ(watch.Seen[0], centred);
    EXPECT_EQ(form.pos(), centred);
    form.Hide();
    // A form shown a second time is not centred again; the position set while it was hidden
    // stands.
    form.move(10, 20);
    form.Show();
    EXPECT_EQ(form.pos(), QPoint(10, 20));
}

// Each row names a window, the action its OnClose handler chooses, and what should follow: whether
// the window is still visible and whether the application is ending.
struct CloseCase {
    const char* Name;
    bool MainForm;
    TCloseAction Action;
    bool VisibleAfter;
    bool Terminated;
};

// gtest prints a parameter through this overload, so failures name the case instead of dumping its
// bytes.
void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.Name;
}

class FormCloseTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(FormCloseTest, HidesTheWindowOrEndsTheProgram)
{
    const CloseCase& c = GetParam();
    TApplication application;
    TForm mainForm;
    TForm other;
    // The first form made after the application becomes its main form, so mainForm must be
    // declared before other.
    TForm& closing = c.MainForm ? mainForm : other;
    int closes = 0;
    // The handler gets the action by reference and overwrites it. The count shows that one close
    // calls it exactly once.
    closing.OnClose = [&](TCloseAction& action) {
        ++closes;
        action = c.Action;
    };
    closing.Show();
    closing.close(); // the frame's close button
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(closing.isVisible(), c.VisibleAfter);
    EXPECT_EQ(application.Terminated(), c.Terminated);
}

// caHide hides a secondary window but ends the program when the main window closes, and that
// window stays visible. caNone keeps either window open. The suite prefix is empty and each test
// is named by its Name field.
INSTANTIATE_TEST_SUITE_P(, FormCloseTest,
                         ::testing::Values(CloseCase{"OtherWindowHides", false, caHide, false, false},
                                           CloseCase{"OtherWindowRefuses", false, caNone, true, false},
                                           CloseCase{"MainWindowEndsTheProgram", true, caHide, true, true},
                                           CloseCase{"MainWindowRefuses", true, caNone, true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Application, FirstWindowIsTheMainWindowAndWindowsAreListedInCreationOrder)
{
    TApplication application;
    TForm first, second;
    // MainForm is the first form created, Forms lists every form in creation order, and the global
    // Application points at the live object.
    EXPECT_EQ(application.MainForm(), &first);
    EXPECT_EQ(application.Forms(), QList<TForm*>({&first, &second}));
    EXPECT_EQ(Application, &application);
}

TEST(Application, AFailureNoHandlerCaughtEndsOnlyThatActionAndShowsItsText)
{
    TApplication application;
    application.SetTitle(QStringLiteral("人事管理系统"));
    TDialogRecorder dialogs;
    bool after = false;
    // CallHandler catches both the program's Exception and std::runtime_error, shows the text, and
    // returns so the next call runs.
    CallHandler([] { throw Exception(QStringLiteral("表不存在")); });
    CallHandler([] { throw std::runtime_error("disk full"); });
    CallHandler([&] { after = true; });
    EXPECT_TRUE(after);
    ASSERT_EQ(dialogs.Shown().size(), 2u);
    EXPECT_EQ(dialogs.Texts(), QStringList({"表不存在", "disk full"}));
    for (const TDialogRequest& shown : dialogs.Shown()) {
        // Every failure appears as an error box with one OK button, captioned with the application
        // title.
        EXPECT_EQ(shown.Kind, TDialogKind::ErrorBox);
        EXPECT_EQ(shown.Caption, QStringLiteral("人事管理系统"));
        EXPECT_EQ(shown.DlgType, mtError);
        EXPECT_EQ(shown.Buttons, TMsgDlgButtons({mbOK}));
    }
}

// An event fired inside an action fails, its handler shows it, and the action goes on to meet the
// same fault: one box. Another fault in that action, the next action, are shown; nothing is while
// a TQuietErrors lives.
TEST(Application, AFailureIsShownOncePerActionAndNotWhileErrorsAreQuiet)
{
    TApplication application;
    TDialogRecorder dialogs;
    const auto fail = [](const char* text) { throw Exception(QString::fromUtf8(text)); };
    // The two inner calls each fail and are shown. The outer body then throws the first text
    // again, which is not shown a second time in the same action, so two boxes appear, not three.
    const auto action = [&] {
        CallHandler([&] {
            CallHandler([&] { fail("database is locked"); });
            CallHandler([&] { fail("no such table: 部门管理"); });
            fail("database is locked");
        });
    };
    action();
    EXPECT_EQ(dialogs.Texts(), QStringList({"database is locked", "no such table: 部门管理"}));
    dialogs.Clear();
    // The same action run again shows both texts again, so what was shown is remembered only for
    // the action, not for the program's life.
    action();
    EXPECT_EQ(dialogs.Texts(), QStringList({"database is locked", "no such table: 部门管理"}));
    dialogs.Clear();
    {
        // While this object is in scope nothing is shown. After it is destroyed, the next failure
        // is shown again.
        const TQuietErrors told;
        action();
    }
    EXPECT_TRUE(dialogs.Shown().empty());
    CallHandler([&] { fail("disk full"); });
    EXPECT_EQ(dialogs.Texts(), QStringList({"disk full"}));
}

TEST(Dialogs, StandardDialogsAreCaptionedByTheirTypeAndAnsweredByTheRecorder)
{
    TApplication application;
    application.SetTitle(QStringLiteral("人事管理系统"));
    TDialogRecorder dialogs;
    // The queued answer is used by the next dialog only. The second dialog, which has no queued
    // answer, returns mrYes here.
    dialogs.AnswerNext(mrCancel);
    EXPECT_EQ(MessageDlg(QStringLiteral("Delete record?"), mtConfirmation, {mbOK, mbCancel}), mrCancel);
    EXPECT_EQ(MessageDlg(QStringLiteral("x"), mtWarning, {mbYes, mbNo}), mrYes);
    ShowMessage(QStringLiteral("添加成功"));
    ASSERT_EQ(dialogs.Shown().size(), 3u);
    // Standard dialogs are captioned by their type. ShowMessage opens a plain message box
    // captioned with the application title.
    EXPECT_EQ(dialogs.Shown()[0].Caption, QStringLiteral("Confirm"));
    EXPECT_EQ(dialogs.Shown()[1].Caption, QStringLiteral("Warning"));
    EXPECT_EQ(dialogs.Shown()[2].Kind, TDialogKind::MessageBox);
    EXPECT_EQ(dialogs.Shown()[2].Caption, QStringLiteral("人事管理系统"));
}

// The platform appends Qt's application display name to every window title once one is set
// (" — 人事管理系统" after each caption); the application's title must never become it.
TEST(Application, TheTitleCaptionsTheMessageBoxesButNoWindowTitle)
{
    TApplication application;
    application.SetTitle(QStringLiteral("人事管理系统"));
    TForm form;
    form.SetCaption(QStringLiteral("档案管理"));
    form.show();
    EXPECT_EQ(application.Title(), QStringLiteral("人事管理系统"));
    // Qt's display name still equals the application name, so SetTitle did not set it, and the
    // window title carries no appended suffix.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    ASSERT_NE(form.windowHandle(), nullptr);
    EXPECT_EQ(form.windowHandle()->title(), QStringLiteral("档案管理"));
}
