// The program end to end: start-up order and messages, login, logging out, and the end.
#include "ProgramFixture.h"
#include "TestDatabase.h"

#include "DataAccess.h"
#include "StartUp.h"
#include "TApplication.h"
#include "TQuery.h"
#include "Unit1.h"
#include "Unit10.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"
#include "bsSkinBoxCtrls.h"
#include "bsSkinCtrls.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Object names of the application's forms in the order Application->Forms() returns them, which
// the tests compare with the order of creation.
QStringList FormNames()
{
    QStringList names;
    for (TForm* form : Application->Forms())
        names << form->objectName();
    return names;
}

// True when the given form is visible and every other form is hidden.
bool OnlyVisible(TForm* visible)
{
    for (TForm* form : Application->Forms())
        if (form->isVisible() != (form == visible))
            return false;
    return true;
}

} // namespace

TEST_F(ProgramTest, StartsLoggedOutWithTheWindowsInStartUpOrderAndTheAccountsListed)
{
    // A second account before start, so the login list must show the fixture's administrator first
    // and this one second.
    Exec(QStringLiteral("insert into 管理员(账号, 密码) values(:a, :p)"),
         {QStringLiteral("张三"), QStringLiteral("1")});
    Start();

    // Nine forms in creation order; Form2 is not among them.
    EXPECT_EQ(FormNames(), QStringList({"Form1", "Form3", "Form6", "Form4", "Form5", "Form7", "Form8",
                                        "Form9", "Form10"}));
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_TRUE(OnlyVisible(Form1));
    EXPECT_EQ(Form1->Caption(), QStringLiteral("人事管理系统 - 登录"));
    // Client sizes are compared without the frame, which the platform decides.
    EXPECT_EQ(Form1->ClientWidget()->size(), QSize(327, 203));
    EXPECT_EQ(Form1->cmbUserName->Items(), QStringList({FAdmin.Name, QStringLiteral("张三")}));
    EXPECT_EQ(Form1->cmbUserName->ItemIndex(), 0);
    EXPECT_TRUE(FDialogs.Shown().empty());
    // The shared queries stay closed until a window opens them.
    for (TQuery* query : {db->ADOQuery1, db->ADOQuery7, db->ADOQuery8})
        EXPECT_FALSE(query->Active());

    // A form, its expected caption (empty means not checked here) and its client size.
    struct Window {
        TForm* Form;
        const char* Caption;
        QSize Client;
    };
    for (const Window& w : {Window{Form4, "档案管理", {835, 521}}, Window{Form5, "添加部门", {260, 99}},
                            Window{Form6, "部门选择", {238, 362}}, Window{Form7, "待办事项", {840, 483}},
                            Window{Form8, "用户管理", {394, 383}}, Window{Form9, "数据库管理", {584, 452}},
                            Window{Form3, "", {720, 432}}}) {
        // Form3's caption is checked only by its start, after the loop.
        if (*w.Caption) {
            EXPECT_EQ(w.Form->Caption(), QString::fromUtf8(w.Caption));
        }
        EXPECT_EQ(w.Form->ClientWidget()->size(), w.Client) << w.Form->objectName().toStdString();
    }
    EXPECT_TRUE(Form3->Caption().startsWith(QStringLiteral(" 人事信息管理系统  ")));
}

namespace {

// The forms in the order StartUp creates them when nothing goes wrong.
const QStringList AllForms = {"Form1", "Form3", "Form6", "Form4", "Form5",
                              "Form7", "Form8", "Form9", "Form10"};

// Painting the login window first; the tests call StartUp with these options directly and then set
// FStarted, instead of calling Start().
TProgramOptions LoginFirst()
{
    TProgramOptions options;
    options.PaintLoginFirst = true;
    options.Database = TestDatabase();
    return options;
}

} // namespace

// The program paints the login window before it creates the other seven windows, in their order,
// still before the operator can do anything.
TEST_F(ProgramTest, PaintingTheLoginWindowFirstCreatesTheOtherWindowsRightAfterItsFirstPaint)
{
    StartUp(LoginFirst());
    FStarted = true;
    // Straight after StartUp only the login window exists.
    EXPECT_EQ(FormNames(), QStringList({"Form1"}));
    // QTRY_VERIFY runs the event loop until Form8 exists, which lets the first paint happen and
    // the other windows follow.
    QTRY_VERIFY(Form8 != nullptr);
    EXPECT_EQ(FormNames(), AllForms);
    EXPECT_TRUE(OnlyVisible(Form1));
    EXPECT_TRUE(FDialogs.Shown().empty());
    // The list holds only the fixture's administrator.
    EXPECT_EQ(Form1->cmbUserName->Items(), QStringList({FAdmin.Name}));
    LogIn(FAdmin.Name, FAdmin.Password);
    EXPECT_TRUE(OnlyVisible(Form3));
}

TEST_F(ProgramTest, AnInputBeforeTheLoginWindowsFirstPaintCreatesTheOtherWindowsFirst)
{
    StartUp(LoginFirst());
    FStarted = true;
    // Form3 is still missing, so no paint has yet created the other windows.
    ASSERT_EQ(Form3, nullptr);
    // The key reaches the login window before its first paint.
    QTest::keyClick(Form1->edtpassword, Qt::Key_A);
    EXPECT_EQ(FormNames(), AllForms) << "created before the key was handled";
    EXPECT_EQ(Form1->edtpassword->Text(), QStringLiteral("a"));
    Stop();
    // After Stop no window may be created again, so Form3 stays null.
    EXPECT_EQ(Form3, nullptr) << "nothing the end sends creates windows again";
}

TEST_F(ProgramTest, AnEndBeforeTheLoginWindowsFirstPaintCreatesNoWindow)
{
    StartUp(LoginFirst());
    FStarted = true;
    // Stopping before any events run: neither the login window nor the others survive.
    Stop();
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(Form3, nullptr);
}

// When the login window has something to say, the others may too: every message comes before any
// window is visible, as without painting the login window first.
TEST_F(ProgramTest, ALoginWindowMessageCreatesEveryWindowBeforeTheLoginWindowIsShown)
{
    // Without db.mdb the login window's account list fails, which gives the message.
    QFile::remove(QStringLiteral("db.mdb"));
    bool windowVisible = false;
    // Records whether any form was visible at the moment a dialog was shown.
    FDialogs.OnShown = [&](const TDialogRequest&) {
        if (Application)
            for (TForm* form : Application->Forms())
                windowVisible = windowVisible || form->isVisible();
    };
    StartUp(LoginFirst());
    FStarted = true;
    EXPECT_EQ(FormNames(), AllForms);
    // The archive window's tree fails for the same reason and says nothing more.
    EXPECT_EQ(FDialogs.Shown().size(), 1u) << FDialogs.Texts().join(u'|').toStdString();
    EXPECT_FALSE(windowVisible);
    // The handler captures a local, so it is removed before the test returns.
    FDialogs.OnShown = nullptr;
}

// The platform appends Qt's application display name to the titles once one is set, so the
// program must never set it: each title is exactly the window's caption.
TEST_F(ProgramTest, EveryWindowIsTitledExactlyByItsCaption)
{
    Start();
    // The display name equal to the application name means none was set.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(Application->Title(), QStringLiteral("人事管理系统"));
    for (TForm* form : Application->Forms()) {
        // Showing creates the native window, so windowHandle is not null and has a title.
        form->Show();
        ASSERT_NE(form->windowHandle(), nullptr) << form->objectName().toStdString();
        EXPECT_EQ(form->windowHandle()->title(), form->Caption()) << form->objectName().toStdString();
        EXPECT_EQ(form->windowTitle(), form->Caption());
        EXPECT_FALSE(form->Caption().isEmpty());
    }
}

// The windows name Windows faces that stand for one installed family: no control falls back to the
// platform's own default family, which would look out of place and cost another font to load.
TEST_F(ProgramTest, EveryControlDrawsInTheFamilyTheWindowsAskFor)
{
    Start();
    // Whatever family the system resolves for Tahoma is the one every control must end up with.
    const std::string family = QFontInfo(QFont(QStringLiteral("Tahoma"))).family().toStdString();
    for (TForm* form : Application->Forms()) {
        for (QWidget* control : form->findChildren<QWidget*>())
            EXPECT_EQ(QFontInfo(control->font()).family().toStdString(), family)
                << form->objectName().toStdString() << " " << control->metaObject()->className() << " "
                << control->objectName().toStdString();
    }
}

TEST_F(ProgramTest, WindowsOpenCentredOnTheScreen)
{
    Start();
    // Form7 is shown so its frame is known; Form1 is already visible.
    Form7->Show();
    const QRect screen = Form7->screen()->geometry();
    // Within the few pixels of the platform's frame, whose size is known only once it is shown.
    for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(Form7)}) {
        // The centres may differ by at most 8 in Manhattan distance: an offset of (3, 4) gives 7
        // and passes, (5, 4) gives 9 and fails.
        EXPECT_LE((form->frameGeometry().center() - screen.center()).manhattanLength(), 8);
    }
}

// One broken database: its name, what breaks it before start, and the two messages expected.
struct StartUpProblem {
    const char* Name;
    std::function<void(ProgramTest&)> Arrange;
    // The messages; "{file}" stands for the full path of db.mdb, and a message ending in "*" is
    // matched up to it (the rest is the engine's own wording).
    const char* StartUpMessage;
    const char* LoginMessage;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const StartUpProblem& c, std::ostream* os)
{
    *os << c.Name;
}

// Replaces "{file}" with the absolute path of db.mdb in the current directory; with a trailing "*"
// the shown text must start with the rest and contain exactly one line break, e.g. "连接数据库出错!\nno
// such table: 管理员" plus the engine's one-line wording.
void ExpectMessage(const QString& shown, const char* expected)
{
    QString text = QString::fromUtf8(expected);
    text.replace(QStringLiteral("{file}"), QDir::current().absoluteFilePath(QStringLiteral("db.mdb")));
    if (text.endsWith(u'*')) {
        text.chop(1);
        EXPECT_TRUE(shown.startsWith(text)) << shown.toStdString();
        EXPECT_EQ(shown.count(u'\n'), 1) << shown.toStdString();
    } else {
        EXPECT_EQ(shown, text);
    }
}

// Fixture that also takes a StartUpProblem as its parameter.
class StartUpProblemTest : public ProgramTest, public ::testing::WithParamInterface<StartUpProblem> {};

// The message comes while the windows are created, before any is visible; the login window still
// opens with an empty list, and every "确定" then fails with its own message.
TEST_P(StartUpProblemTest, ShowsItsMessageBeforeAnyWindowAndStillOpensTheLoginWindow)
{
    // Breaks the database before the program starts.
    GetParam().Arrange(*this);
    bool windowVisible = false;
    FDialogs.OnShown = [&](const TDialogRequest&) {
        if (Application)
            for (TForm* form : Application->Forms())
                windowVisible = windowVisible || form->isVisible();
    };
    Start();
    // One fault, one message: the windows made after the login window meet the same one.
    ASSERT_EQ(FDialogs.Shown().size(), 1u) << FDialogs.Texts().join(u'|').toStdString();
    const TDialogRequest& first = FDialogs.Shown().front();
    // A skinned error message with only an OK button.
    EXPECT_EQ(first.Kind, TDialogKind::SkinMessage);
    ExpectMessage(first.Text, GetParam().StartUpMessage);
    EXPECT_EQ(first.DlgType, mtError);
    EXPECT_EQ(first.Buttons, TMsgDlgButtons({mbOK}));
    EXPECT_FALSE(windowVisible);
    // The login window still opens, with no accounts to choose.
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_TRUE(Form1->cmbUserName->Items().isEmpty());

    // The start-up message is cleared and the handler removed, so only the login's own message is
    // counted.
    FDialogs.Clear();
    FDialogs.OnShown = nullptr;
    Activate(Form1);
    TypeInto(Form1->edtpassword, QStringLiteral("x"));
    Click(Form1->btnOK);
    // The press of "确定" brings exactly one message and does not open the main window.
    ASSERT_EQ(FDialogs.Shown().size(), 1u);
    EXPECT_EQ(FDialogs.Shown()[0].Kind, TDialogKind::SkinMessage);
    ExpectMessage(FDialogs.Shown()[0].Text, GetParam().LoginMessage);
    EXPECT_FALSE(Form3->isVisible());
}

// The empty first argument leaves the suite without a prefix, and the lambda names each case by
// its Name.
INSTANTIATE_TEST_SUITE_P(
    , StartUpProblemTest,
    ::testing::Values(
        StartUpProblem{"NoDatabaseFile", [](ProgramTest&) { QFile::remove(QStringLiteral("db.mdb")); },
                       "连接数据库出错!\n找不到数据库文件“{file}”",
                       "连接数据库出错!\n找不到数据库文件“{file}”"},
        StartUpProblem{"DatabaseIsAFolder",
                       [](ProgramTest&) {
                           QFile::remove(QStringLiteral("db.mdb"));
                           // A folder takes the database file's place.
                           QDir().mkdir(QStringLiteral("db.mdb"));
                       },
                       "连接数据库出错!\n“{file}”是一个文件夹，不是数据库文件",
                       "连接数据库出错!\n“{file}”是一个文件夹，不是数据库文件"},
        StartUpProblem{"EmptyFile",
                       [](ProgramTest&) {
                           QFile file(QStringLiteral("db.mdb"));
                           // Truncate leaves a file of zero length.
                           ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                       },
                       "连接数据库出错!\n数据库文件“{file}”是空的，里面没有任何表",
                       "连接数据库出错!\n数据库文件“{file}”是空的，里面没有任何表"},
        StartUpProblem{"NoAccountTable",
                       [](ProgramTest& test) { test.Exec(QStringLiteral("drop table 管理员")); },
                       "连接数据库出错!\nno such table: 管理员*", "连接数据库出错!\nno such table: 管理员*"},
        StartUpProblem{"NoAccountColumn",
                       [](ProgramTest& test) {
                           test.Exec(QStringLiteral("alter table 管理员 rename column 账号 to 名字"));
                       },
                       "连接数据库出错!\n表“管理员”缺少列“账号”", "连接数据库出错!\n表“管理员”缺少列“账号”"},
        StartUpProblem{
            "NoDepartmentTable", [](ProgramTest& test) { test.Exec(QStringLiteral("drop table 部门管理")); },
            "连接数据库出错!\nno such table: 部门管理*", "连接数据库出错!\nno such table: 部门管理*"},
        StartUpProblem{"RenamedNameColumn",
                       [](ProgramTest& test) {
                           test.Exec(QStringLiteral("alter table 人员资料 rename column 姓名 to 名字"));
                       },
                       "连接数据库出错!\n表“人员资料”缺少列“姓名”",
                       "连接数据库出错!\n表“人员资料”缺少列“姓名”"},
        StartUpProblem{"ColumnsMissingInTwoTables",
                       [](ProgramTest& test) {
                           // Two tables lose columns, and one message names both tables.
                           test.Exec(QStringLiteral("alter table 人员资料 rename column 姓名 to 名字"));
                           test.Exec(QStringLiteral("alter table 人员资料 drop column 工号"));
                           test.Exec(QStringLiteral("alter table 待办事项 rename column ID to 编号"));
                       },
                       "连接数据库出错!\n表“人员资料”缺少列“工号”、“姓名”；表“待办事项”缺少列“ID”",
                       "连接数据库出错!\n表“人员资料”缺少列“工号”、“姓名”；表“待办事项”缺少列“ID”"},
        StartUpProblem{"NoAccount",
                       [](ProgramTest& test) { test.Exec(QStringLiteral("delete from 管理员")); },
                       "没有可以登陆的用户名", "请输入正确的用户名和密码"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProgramTest, AnAccountListALockKeptFromBeingReadIsReadAgainBeforeTheNextLogin)
{
    // A second connection holds an exclusive transaction, so start-up cannot read the accounts.
    TConnection other;
    other.ConnectionString = QStringLiteral("Data Source=db.mdb");
    other.Execute(QStringLiteral("begin exclusive"));
    Start();
    ASSERT_FALSE(FDialogs.Shown().empty());
    ExpectMessage(FDialogs.Shown().front().Text, "连接数据库出错!\ndatabase is locked*");
    EXPECT_TRUE(Form1->cmbUserName->Items().isEmpty());

    // Releasing the lock lets the next login read the list again.
    other.Execute(QStringLiteral("rollback"));
    FDialogs.Clear();
    Activate(Form1);
    TypeInto(Form1->edtpassword, FAdmin.Password);
    Click(Form1->btnOK);
    EXPECT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
    EXPECT_EQ(Form1->cmbUserName->Items(), QStringList({FAdmin.Name}));
    EXPECT_TRUE(Form3->isVisible());
}

// The warning tells what will happen: it is shown exactly when changes cannot be saved. An account
// that may write a file whatever its mode says (the administrator's) is not warned.
TEST_F(ProgramTest, AReadOnlyDatabaseIsToldOnceAtStartUpWhenChangesCannotBeSaved)
{
    // Owner and group may read but not write.
    QFile::setPermissions(QStringLiteral("db.mdb"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    bool canWrite = true;
    // Whether this account can still write decides which outcome is expected, since some accounts
    // write whatever the mode says.
    try {
        Exec(QStringLiteral("update 管理员 set 账号 = 账号"));
    } catch (const EDatabaseError&) {
        canWrite = false;
    }
    Start();
    if (canWrite) {
        EXPECT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
    } else {
        ASSERT_EQ(FDialogs.Shown().size(), 1u);
        EXPECT_EQ(FDialogs.Shown()[0].Kind, TDialogKind::SkinMessage);
        EXPECT_EQ(FDialogs.Shown()[0].Text, QStringLiteral("数据库文件是只读的，修改将无法保存"));
        EXPECT_EQ(FDialogs.Shown()[0].DlgType, mtWarning);
    }
    // The count after start; logging in must not add to it.
    const std::size_t told = FDialogs.Shown().size();
    EXPECT_EQ(Form1->cmbUserName->Items(), QStringList({FAdmin.Name}));
    LogIn(FAdmin.Name, FAdmin.Password);
    EXPECT_EQ(FDialogs.Shown().size(), told);
    EXPECT_TRUE(Form3->isVisible());
    // Gives the owner write permission back.
    QFile::setPermissions(QStringLiteral("db.mdb"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(ProgramTest, NoDatabaseFileIsNotCreatedByStartingTheProgram)
{
    QFile::remove(QStringLiteral("db.mdb"));
    Start();
    // Starting without the file must not create it.
    EXPECT_FALSE(QFile::exists(QStringLiteral("db.mdb")));
}

// An account stored with a password, and what is typed at login.
struct RefusedLogin {
    const char* Name;
    const char* StoredPassword; // nullptr: no value at all
    const char* TypedPassword;
};

void PrintTo(const RefusedLogin& c, std::ostream* os)
{
    *os << c.Name;
}

class RefusedLoginTest : public ProgramTest, public ::testing::WithParamInterface<RefusedLogin> {};

TEST_P(RefusedLoginTest, ShowsTheSkinnedMessageAndKeepsTheChoiceAndThePassword)
{
    const RefusedLogin& c = GetParam();
    Exec(QStringLiteral("insert into 管理员(账号, 密码) values(:a, :p)"),
         {QStringLiteral("李四"),
          c.StoredPassword ? QVariant(QString::fromUtf8(c.StoredPassword)) : QVariant()});
    Start();
    LogIn(QStringLiteral("李四"), QString::fromUtf8(c.TypedPassword));

    ASSERT_EQ(FDialogs.Shown().size(), 1u);
    const TDialogRequest& shown = FDialogs.Shown()[0];
    EXPECT_EQ(shown.Kind, TDialogKind::SkinMessage);
    EXPECT_EQ(shown.Text, QStringLiteral("请输入正确的用户名和密码"));
    EXPECT_EQ(shown.Caption, QStringLiteral("Error"));
    EXPECT_EQ(shown.DlgType, mtError);
    EXPECT_EQ(shown.Buttons, TMsgDlgButtons({mbOK}));
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_FALSE(Form3->isVisible());
    // The chosen account and the typed password are both kept for another try.
    EXPECT_EQ(Form1->cmbUserName->Text(), QStringLiteral("李四"));
    EXPECT_EQ(Form1->edtpassword->Text(), QString::fromUtf8(c.TypedPassword));
}

INSTANTIATE_TEST_SUITE_P(
    , RefusedLoginTest,
    ::testing::Values(RefusedLogin{"WrongPassword", "secret", "secreT"},
                      RefusedLogin{"NullPasswordAndEmptyEdit", nullptr, ""},
                      RefusedLogin{"NullPasswordAndTypedText", nullptr, "x"},
                      // Typed text reaches the engine only as a value, never as part of the statement.
                      RefusedLogin{"QuoteInPassword", "secret", "' or '1'='1"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProgramTest, MatchingAccountShowsTheMainWindowHidesTheLoginAndEmptiesThePassword)
{
    Exec(QStringLiteral("insert into 管理员(账号, 密码) values(:a, :p)"),
         {QStringLiteral("王'五"), QStringLiteral("")});
    Start();
    LogIn(FAdmin.Name, FAdmin.Password);
    EXPECT_TRUE(FDialogs.Shown().empty());
    EXPECT_TRUE(OnlyVisible(Form3));
    EXPECT_TRUE(Form1->edtpassword->Text().isEmpty());

    // An empty password is text like any other, and a quote in a name is just a character.
    Click(Form3->bsSkinSpeedButton7);
    LogIn(QStringLiteral("王'五"), QString());
    EXPECT_TRUE(FDialogs.Shown().empty());
    EXPECT_TRUE(Form3->isVisible());
}

TEST_F(ProgramTest, LoggingInAgainKeepsOpenRecordWindowsAndTheListAsItWasAtStartUp)
{
    Start();
    LogIn(FAdmin.Name, FAdmin.Password);
    Click(Form3->bsSkinSpeedButton3);
    ASSERT_TRUE(Form7->isVisible());
    // An account added after start; the login list must not show it when logging out.
    Exec(QStringLiteral("insert into 管理员(账号, 密码) values(:a, :p)"),
         {QStringLiteral("新人"), QStringLiteral("1")});

    Click(Form3->bsSkinSpeedButton7);
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_TRUE(Form7->isVisible());
    EXPECT_TRUE(Form1->edtpassword->Text().isEmpty());
    // The list is the one read at start.
    EXPECT_EQ(Form1->cmbUserName->Items(), QStringList({FAdmin.Name}));

    LogIn(FAdmin.Name, FAdmin.Password);
    EXPECT_TRUE(FDialogs.Shown().empty());
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_TRUE(Form7->isVisible());
}

TEST_F(ProgramTest, MainWindowButtonsOpenTheRecordWindows)
{
    Start();
    LogIn(FAdmin.Name, FAdmin.Password);
    // Each button opens one record window; the checks below pair them.
    Click(Form3->bsSkinSpeedButton3);
    Click(Form3->bsSkinSpeedButton5);
    Click(Form3->bsSkinSpeedButton2);
    Click(Form3->bsSkinSpeedButton1);
    Click(Form3->bsSkinSpeedButton4);
    // Every function of the main window is finished: none answers with a message.
    EXPECT_TRUE(FDialogs.Shown().empty());
    EXPECT_TRUE(Form7->isVisible());
    EXPECT_TRUE(Form8->isVisible());
    EXPECT_TRUE(Form4->isVisible());
    EXPECT_TRUE(Form9->isVisible());
    EXPECT_TRUE(Form10->isVisible());
    EXPECT_TRUE(Form3->isVisible());
    // Their frames only hide them.
    for (TForm* form : {static_cast<TForm*>(Form4), static_cast<TForm*>(Form7), static_cast<TForm*>(Form8),
                        static_cast<TForm*>(Form9), static_cast<TForm*>(Form10)}) {
        // Closing a record window only hides it; the program keeps running.
        form->close();
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_FALSE(Application->Terminated());
}

// One way of ending the program, acted on a started program.
struct Ending {
    const char* Name;
    std::function<void(ProgramTest&)> Act;
};

void PrintTo(const Ending& c, std::ostream* os)
{
    *os << c.Name;
}

class EndingTest : public ProgramTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingTest, EndsTheProgram)
{
    Start();
    GetParam().Act(*this);
    // Each way must leave the application terminated.
    EXPECT_TRUE(Application->Terminated());
}

INSTANTIATE_TEST_SUITE_P(
    , EndingTest,
    ::testing::Values(Ending{"LoginExitButton",
                             [](ProgramTest&) { QTest::mouseClick(Form1->btnCancel, Qt::LeftButton); }},
                      Ending{"LoginFrame", [](ProgramTest&) { Form1->close(); }},
                      Ending{"LoginFrameWithRecordWindowsOpen",
                             [](ProgramTest&) {
                                 // Record windows open do not keep the program from ending when
                                 // the login window is closed.
                                 Form7->Show();
                                 Form8->Show();
                                 Form1->close();
                             }},
                      Ending{"MainExitButton",
                             [](ProgramTest& test) {
                                 test.LogIn(test.FAdmin.Name, test.FAdmin.Password);
                                 QTest::mouseClick(Form3->bsSkinSpeedButton6, Qt::LeftButton);
                             }},
                      Ending{"MainFrame",
                             [](ProgramTest& test) {
                                 test.LogIn(test.FAdmin.Name, test.FAdmin.Password);
                                 Form3->close();
                             }},
                      Ending{"LoginExitAfterLoggingOut",
                             [](ProgramTest& test) {
                                 test.LogIn(test.FAdmin.Name, test.FAdmin.Password);
                                 // Log out to the login window, then end with its exit button.
                                 QTest::mouseClick(Form3->bsSkinSpeedButton7, Qt::LeftButton);
                                 QTest::mouseClick(Form1->btnCancel, Qt::LeftButton);
                             }}),
    [](const auto& info) { return std::string(info.param.Name); });
