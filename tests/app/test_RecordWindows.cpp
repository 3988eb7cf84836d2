// The to-do and account windows end to end: adding, typing, moving, deleting, and nothing typed lost.
#include "ProgramFixture.h"

#include "OperatorPasswords.h"
#include "TApplication.h"
#include "TQuery.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit7.h"
#include "Unit8.h"
#include "bsDBGrids.h"
#include "bsSkinBoxCtrls.h"
#include "bsSkinCtrls.h"
#include "bsdbctrls.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

int GridRows(TbsSkinDBGrid* grid)
{
    // Counts the rows the grid shows, including a row still being inserted and not yet posted.
    return grid->DataRowCount();
}

QStringList Texts(const QVariantList& values)
{
    // A null value becomes "<null>", so an unset column differs from an empty string or the single
    // space a new row starts with.
    QStringList texts;
    for (const QVariant& v : values)
        texts << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    return texts;
}

} // namespace

class ToDoTest : public ProgramTest {
public:
    void SetUp() override
    {
        // Every to-do test starts with one stored item, 开会, logged in as the fixture's
        // administrator, with the to-do window opened from the main window's third speed button.
        ProgramTest::SetUp();
        Exec(QStringLiteral("insert into 待办事项(事项目, 日期, 说明) values('开会', '2024-05-01', '三楼')"));
        Start();
        LogIn(FAdmin.Name, FAdmin.Password);
        Click(Form3->bsSkinSpeedButton3);
        Activate(Form7);
    }
    // Reads the table rather than the grid, so it shows only what has been posted.
    QStringList Titles() { return Texts(Column(QStringLiteral("待办事项"), QStringLiteral("事项目"))); }
};

TEST_F(ToDoTest, StaysEmptyUntilNewThenListsEveryItemWithTheNewOneCurrent)
{
    // Before the first 新建, the window's query is closed, its grid is empty and its editor is
    // blank.
    EXPECT_FALSE(db->ADOQuery7->Active());
    EXPECT_EQ(GridRows(Form7->bsSkinDBGrid1), 0);
    EXPECT_TRUE(Form7->bsSkinDBEdit1->text().isEmpty());

    // The first 新建 opens the query and appends a row. The seeded item plus the new one make 2
    // rows, with the new one current at RecNo 2, and its 说明 starts as a single space.
    Click(Form7->bsSkinButton1);
    EXPECT_TRUE(FDialogs.Shown().empty());
    EXPECT_EQ(RowCount(QStringLiteral("待办事项")), 2);
    EXPECT_EQ(GridRows(Form7->bsSkinDBGrid1), 2);
    EXPECT_EQ(db->ADOQuery7->RecNo(), 2);
    EXPECT_EQ(db->ADOQuery7->FieldByName(QStringLiteral("说明"))->AsString(), QStringLiteral(" "));
    EXPECT_EQ(Form7->bsSkinDBMemo1->Text(), QStringLiteral(" "));
    EXPECT_TRUE(Form7->bsSkinDBEdit1->text().isEmpty());

    // Each "新建" adds an item, even when the previous new one stayed empty.
    Click(Form7->bsSkinButton1);
    EXPECT_EQ(RowCount(QStringLiteral("待办事项")), 3);
    EXPECT_EQ(db->ADOQuery7->RecNo(), 3);
}

TEST_F(ToDoTest, TypedChangesReachTheDatabaseWhenAnotherRowIsClicked)
{
    Click(Form7->bsSkinButton1);
    TypeInto(Form7->bsSkinDBEdit1, QStringLiteral("写周报"));
    TypeInto(Form7->bsSkinDBEdit2, QStringLiteral("2024-06-07"));
    TypeInto(Form7->bsSkinDBMemo1, QStringLiteral("周五前"));
    // Nothing is written while the row stays current.
    EXPECT_EQ(Titles(), QStringList({"开会", "<null>"}));

    // Clicking row 0, column 1 leaves the new row, which posts it. The editor then shows row 0's
    // title. 说明 becomes " 周五前" because the typed text follows the row's initial space.
    ClickCell(Form7->bsSkinDBGrid1, 0, 1);
    EXPECT_TRUE(FDialogs.Shown().empty());
    EXPECT_EQ(Titles(), QStringList({"开会", "写周报"}));
    EXPECT_EQ(Texts(Column(QStringLiteral("待办事项"), QStringLiteral("日期"))),
              QStringList({"2024-05-01", "2024-06-07"}));
    EXPECT_EQ(Texts(Column(QStringLiteral("待办事项"), QStringLiteral("说明"))),
              QStringList({"三楼", " 周五前"}));
    EXPECT_EQ(Form7->bsSkinDBEdit1->text(), QStringLiteral("开会"));
}

TEST_F(ToDoTest, DeleteRemovesTheCurrentItemAtOnce)
{
    // After 新建 and a click back on row 0, 开会 is current, and the delete button removes it without
    // asking, leaving only the untitled new row.
    Click(Form7->bsSkinButton1);
    ClickCell(Form7->bsSkinDBGrid1, 0, 1);
    Click(Form7->bsSkinButton3);
    EXPECT_TRUE(FDialogs.Shown().empty());
    EXPECT_EQ(Titles(), QStringList({"<null>"}));
    EXPECT_EQ(GridRows(Form7->bsSkinDBGrid1), 1);
}

TEST_F(ToDoTest, DeleteBeforeTheFirstNewShowsTheErrorAndChangesNothing)
{
    // With the query still closed, delete shows exactly one error box, the table keeps its single
    // row and the window stays open.
    Click(Form7->bsSkinButton3);
    ASSERT_EQ(FDialogs.Shown().size(), 1u);
    EXPECT_EQ(FDialogs.Shown()[0].Kind, TDialogKind::ErrorBox);
    EXPECT_FALSE(FDialogs.Shown()[0].Text.isEmpty());
    EXPECT_EQ(RowCount(QStringLiteral("待办事项")), 1);
    EXPECT_TRUE(Form7->isVisible());
}

TEST_F(ToDoTest, CtrlDeleteAsksDeleteRecordAndDeletesOnlyWhenConfirmed)
{
    Click(Form7->bsSkinButton1);
    ClickCell(Form7->bsSkinDBGrid1, 0, 1);

    // AnswerNext sets the reply to the next dialog. Cancel keeps both rows. The second
    // Ctrl+Delete, answered OK, removes the current row, 开会.
    FDialogs.AnswerNext(mrCancel);
    KeyOnGrid(Form7->bsSkinDBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(FDialogs.Shown().size(), 1u);
    const TDialogRequest& question = FDialogs.Shown()[0];
    EXPECT_EQ(question.Kind, TDialogKind::MessageDlg);
    EXPECT_EQ(question.Text, QStringLiteral("Delete record?"));
    EXPECT_EQ(question.DlgType, mtConfirmation);
    EXPECT_EQ(question.Buttons, TMsgDlgButtons({mbOK, mbCancel}));
    EXPECT_EQ(RowCount(QStringLiteral("待办事项")), 2);

    FDialogs.AnswerNext(mrOk);
    KeyOnGrid(Form7->bsSkinDBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Titles(), QStringList({"<null>"}));
}

TEST_F(ToDoTest, GridKeyboardAppendsOnDownCancelsAnUntouchedRowOnUpAndPostsTypedCells)
{
    Click(Form7->bsSkinButton1);
    TbsSkinDBGrid* grid = Form7->bsSkinDBGrid1;
    // Row 1 is the new, last row, and column 1 is 事项目, so typed text goes into the title.
    ClickCell(grid, 1, 1);
    grid->SetSelectedIndex(1); // 事项目

    // Down on the last row appends a row in insert state; Up drops it again while nothing is typed.
    KeyOnGrid(grid, Qt::Key_Down);
    // Down on the last row gives 3 rows in insert state. Up from an untouched row cancels it,
    // leaving 2 rows in the grid and 2 in the table.
    EXPECT_EQ(db->ADOQuery7->State(), dsInsert);
    EXPECT_EQ(GridRows(grid), 3);
    KeyOnGrid(grid, Qt::Key_Up);
    EXPECT_EQ(db->ADOQuery7->State(), dsBrowse);
    EXPECT_EQ(GridRows(grid), 2);
    EXPECT_EQ(RowCount(QStringLiteral("待办事项")), 2);

    // Typing on a cell edits it in place; moving to another row posts it.
    KeyOnGrid(grid, Qt::Key_Down);
    // Typing opens the cell editor; moving up then posts the row, so 买票 becomes the third item.
    TypeText(grid, QStringLiteral("买票"));
    ASSERT_TRUE(grid->EditorMode());
    KeyOnGrid(grid, Qt::Key_Up);
    EXPECT_EQ(Titles(), QStringList({"开会", "<null>", "买票"}));

    // Escape drops a change not yet posted.
    ClickCell(grid, 0, 1);
    TypeText(grid, QStringLiteral("X"));
    // Two Escapes come before Down, and the title must still be 开会 afterwards, so the typed X must
    // not have been posted.
    KeyOnGrid(grid, Qt::Key_Escape);
    KeyOnGrid(grid, Qt::Key_Escape);
    KeyOnGrid(grid, Qt::Key_Down);
    EXPECT_EQ(Titles(), QStringList({"开会", "<null>", "买票"}));
    EXPECT_TRUE(FDialogs.Shown().empty());
}

// Closing the query for "新建", hiding the window and ending the program each would drop a change
// that was typed but not yet posted; the change is written first instead.
struct PendingChange {
    // Name labels the case in test names and output; Act performs the step that would end editing
    // of the row.
    const char* Name;
    std::function<void(ProgramTest&)> Act;
};

// Lets gtest print a parameter by its name in failure messages.
void PrintTo(const PendingChange& c, std::ostream* os)
{
    *os << c.Name;
}

class PendingChangeTest : public ToDoTest, public ::testing::WithParamInterface<PendingChange> {};

TEST_P(PendingChangeTest, IsWrittenBeforeItCouldBeLost)
{
    // A title and a memo are typed without leaving the row, then the action runs. No dialog may
    // appear, and the second stored row must hold 交材料 and " 给财务".
    Click(Form7->bsSkinButton1);
    TypeInto(Form7->bsSkinDBEdit1, QStringLiteral("交材料"));
    TypeInto(Form7->bsSkinDBMemo1, QStringLiteral("给财务"));
    GetParam().Act(*this);
    EXPECT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
    // Only the first two titles are compared, because the New case appends a third row.
    EXPECT_EQ(Titles().mid(0, 2), QStringList({"开会", "交材料"}));
    EXPECT_EQ(Texts(Column(QStringLiteral("待办事项"), QStringLiteral("说明"))).at(1),
              QStringLiteral(" 给财务"));
}

// The prefix is empty, and each instance is named after its case's Name.
INSTANTIATE_TEST_SUITE_P(
    , PendingChangeTest,
    ::testing::Values(PendingChange{"New", [](ProgramTest& t) { t.Click(Form7->bsSkinButton1); }},
                      PendingChange{"ExitButton", [](ProgramTest& t) { t.Click(Form7->bsSkinButton2); }},
                      PendingChange{"Frame", [](ProgramTest&) { Form7->close(); }},
                      PendingChange{"ProgramEnd",
                                    [](ProgramTest& t) {
                                        // Closing the main window must terminate the application.
                                        // Stop then ends the program, and the pending change must
                                        // be written along the way.
                                        Form1->close();
                                        ASSERT_TRUE(Application->Terminated());
                                        t.Stop();
                                    }},
                      // What the session manager's commit request runs.
                      PendingChange{"SessionEnd",
                                    [](ProgramTest& t) {
                                        // Must terminate the application just as closing the main
                                        // window does.
                                        Application->QuitRequested();
                                        ASSERT_TRUE(Application->Terminated());
                                        t.Stop();
                                    }},
                      // A quit asked of the running message loop, while logged in, ends it.
                      PendingChange{"QuitWhileLoggedIn",
                                    [](ProgramTest& t) {
                                        ASSERT_TRUE(Form3->isVisible());
                                        // A zero-delay timer asks for quit once Run's loop is
                                        // running. The guard timer exits with 1 after 5 seconds
                                        // and marks the run stuck, so a loop that ignores the quit
                                        // fails the test instead of hanging.
                                        QTimer::singleShot(0, [] { QCoreApplication::quit(); });
                                        QTimer guard;
                                        bool stuck = false;
                                        guard.setSingleShot(true);
                                        QObject::connect(&guard, &QTimer::timeout, [&] {
                                            stuck = true;
                                            QCoreApplication::exit(1);
                                        });
                                        guard.start(5000);
                                        EXPECT_EQ(Application->Run(), 0);
                                        EXPECT_FALSE(stuck);
                                        ASSERT_TRUE(Application->Terminated());
                                        t.Stop();
                                    }}),
    [](const auto& info) { return std::string(info.param.Name); });

class AccountsTest : public ProgramTest {
public:
    void SetUp() override
    {
        // Each account test logs in as the administrator and opens the account window from the
        // main window's fifth speed button.
        ProgramTest::SetUp();
        Start();
        LogIn(FAdmin.Name, FAdmin.Password);
        Click(Form3->bsSkinSpeedButton5);
        Activate(Form8);
    }
};

TEST_F(AccountsTest, AnAccountCreatedAndEditedLogsInAfterARestart)
{
    // The grid stays empty until 新建, which shows the existing administrator plus a new account
    // named with a single space.
    EXPECT_EQ(GridRows(Form8->bsSkinDBGrid1), 0);
    Click(Form8->bsSkinButton1);
    EXPECT_EQ(GridRows(Form8->bsSkinDBGrid1), 2);
    EXPECT_EQ(Form8->bsSkinDBEdit1->text(), QStringLiteral(" "));
    // The name contains an apostrophe, and the password is typed twice. Clicking the first row
    // posts the new row.
    ReplaceText(Form8->bsSkinDBEdit1, QStringLiteral("赵'六"));
    TypeInto(Form8->edtNewPassword, QStringLiteral("pw 666"));
    TypeInto(Form8->edtPasswordAgain, QStringLiteral("pw 666"));
    ClickCell(Form8->bsSkinDBGrid1, 0, 1);
    EXPECT_TRUE(FDialogs.Shown().empty());
    EXPECT_EQ(Texts(Column(QStringLiteral("管理员"), QStringLiteral("账号"))),
              QStringList({FAdmin.Name, QStringLiteral("赵'六")}));

    // The login list is read once, at start-up.
    EXPECT_EQ(Form1->cmbUserName->Items(), QStringList({FAdmin.Name}));
    // A restart is needed before the new account appears, because the login list is read only at
    // start-up.
    Restart();
    LogIn(QStringLiteral("赵'六"), QStringLiteral("pw 666"));
    EXPECT_TRUE(FDialogs.Shown().empty());
    EXPECT_TRUE(Form3->isVisible());
}

TEST_F(AccountsTest, ANewAccountNeverEditedCannotLogIn)
{
    // 新建 followed by the exit button leaves an account named " " with no password set. After a
    // restart it is listed, but logging in with an empty password shows the error message.
    Click(Form8->bsSkinButton1);
    Click(Form8->bsSkinButton2);
    EXPECT_FALSE(Form8->isVisible());
    Restart();
    EXPECT_EQ(Form1->cmbUserName->Items(), QStringList({FAdmin.Name, QStringLiteral(" ")}));
    LogIn(QStringLiteral(" "), QString());
    ASSERT_EQ(FDialogs.Shown().size(), 1u);
    EXPECT_EQ(FDialogs.Shown()[0].Text, QStringLiteral("请输入正确的用户名和密码"));
}

// Without an account nobody could log in at the next start.
TEST_F(AccountsTest, TheLastAccountIsNotDeletedAndTheWindowSaysWhy)
{
    // The first delete removes the new account with no dialog. The second would remove the last
    // account, so it shows one single-line skin message instead, and the account stays, also after
    // a restart.
    Click(Form8->bsSkinButton1);
    Click(Form8->bsSkinButton3);
    EXPECT_TRUE(FDialogs.Shown().empty());
    EXPECT_EQ(RowCount(QStringLiteral("管理员")), 1);
    Click(Form8->bsSkinButton3);
    ASSERT_EQ(FDialogs.Shown().size(), 1u);
    EXPECT_EQ(FDialogs.Shown()[0].Kind, TDialogKind::SkinMessage);
    EXPECT_EQ(FDialogs.Shown()[0].Text, QStringLiteral("最后一个用户不能删除，否则下次将无法登录"));
    EXPECT_FALSE(FDialogs.Shown()[0].Text.contains(u'\n'));
    EXPECT_EQ(Texts(Column(QStringLiteral("管理员"), QStringLiteral("账号"))), QStringList({FAdmin.Name}));
    EXPECT_EQ(GridRows(Form8->bsSkinDBGrid1), 1);
    // Cleared so that the check after Restart sees only dialogs shown by the restart.
    FDialogs.Clear();
    Restart();
    EXPECT_TRUE(FDialogs.Shown().empty());
    EXPECT_EQ(Form1->cmbUserName->Items(), QStringList({FAdmin.Name}));
}

TEST_F(AccountsTest, APasswordTypedTwiceAndNotLeftIsSetWhenTheWindowIsHidden)
{
    Click(Form8->bsSkinButton1);
    TypeInto(Form8->edtNewPassword, QStringLiteral("abcdef"));
    TypeInto(Form8->edtPasswordAgain, QStringLiteral("abcdef"));
    // Closed by its frame: the focus never leaves the editor.
    Form8->Close();
    EXPECT_TRUE(FDialogs.Shown().empty());
    // The password column holds a value that OperatorPasswords::Matches accepts for the typed
    // text; row 1 is the new account.
    EXPECT_TRUE(OperatorPasswords::Matches(Column(QStringLiteral("管理员"), QStringLiteral("密码")).at(1),
                                           QStringLiteral("abcdef")));
}

TEST_F(ProgramTest, TabMovesThroughTheRecordWindowsControlsInTheirTabOrder)
{
    Start();
    struct Window {
        TForm* Form;
        QList<QWidget*> Order; // from the first editor on; the grid comes before it
    };
    // The to-do window and the account window are each checked for Tab order from the first editor
    // to the last button.
    for (const Window& w : {Window{Form7,
                                   {Form7->bsSkinDBEdit1, Form7->bsSkinDBEdit2, Form7->bsSkinDBMemo1,
                                    Form7->bsSkinButton1, Form7->bsSkinButton2, Form7->bsSkinButton3}},
                            Window{Form8,
                                   {Form8->bsSkinDBEdit1, Form8->edtNewPassword, Form8->edtPasswordAgain,
                                    Form8->bsSkinButton1, Form8->bsSkinButton2, Form8->bsSkinButton3}}}) {
        Activate(w.Form);
        // The password editors take the focus while there is an account to set a password for.
        if (w.Form == Form8)
            Click(Form8->bsSkinButton1);
        // Tab is pressed from each control in turn. Backtab from the first editor must land inside
        // the grid; isAncestorOf is used because the focus may be on a child of the grid.
        w.Order.front()->setFocus(Qt::TabFocusReason);
        for (int i = 1; i < w.Order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), w.Order[i])
                << w.Form->objectName().toStdString() << " " << i;
        }
        w.Order.front()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_TRUE(w.Form->findChild<TbsSkinDBGrid*>()->isAncestorOf(QApplication::focusWidget()));
        // Hidden so the next window is checked on its own.
        w.Form->Hide();
    }
}

// Ending the program while another program holds the file's write lock: the change typed last is
// not dropped unseen. The operator is told it is not saved and tries again once the lock is gone,
// or ends without it.
TEST_F(ToDoTest, AChangeALockKeepsFromBeingSavedAtTheEndIsTriedAgainOrDroppedAsTheOperatorSays)
{
    // Both answers run in one test. Stop at the end of the first pass ends the program, so the
    // second pass starts it again and reopens the to-do window.
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry" : "end without it");
        if (!FStarted) {
            Start();
            LogIn(FAdmin.Name, FAdmin.Password);
            Click(Form3->bsSkinSpeedButton3);
            Activate(Form7);
        }
        Click(Form7->bsSkinButton1);
        const QString title = retry ? QStringLiteral("写周报") : QStringLiteral("不保存");
        TypeInto(Form7->bsSkinDBEdit1, title);
        // A second connection to the same file writes inside an open transaction, so it holds the
        // write lock while the program ends.
        TConnection other;
        other.ConnectionString = QStringLiteral("Data Source=db.mdb");
        other.BeginTrans(); // its write takes the file's write lock until it ends
        other.Execute(QStringLiteral("update 待办事项 set 说明 = 说明"));
        FDialogs.Clear();
        // When the dialog appears, a retry answer first rolls back the other transaction, so the
        // retried save can get the lock. AnswerNext gives Retry or Abort.
        FDialogs.OnShown = [&](const TDialogRequest&) {
            if (retry && other.InTransaction())
                other.RollbackTrans();
        };
        FDialogs.AnswerNext(retry ? mrRetry : mrAbort);
        // Ending the program tries the save, meets the lock and shows exactly one dialog. The
        // title is stored only when the answer was Retry.
        Stop();
        FDialogs.OnShown = nullptr;
        // In the Abort pass the other transaction is still open and is rolled back here, releasing
        // the lock before the next pass.
        if (other.InTransaction())
            other.RollbackTrans();
        ASSERT_EQ(FDialogs.Shown().size(), 1u) << FDialogs.Texts().join(u'|').toStdString();
        EXPECT_TRUE(FDialogs.Shown()[0].Text.startsWith(QStringLiteral("修改未能保存：database is locked")))
            << FDialogs.Shown()[0].Text.toStdString();
        EXPECT_EQ(Titles().contains(title), retry);
    }
}
