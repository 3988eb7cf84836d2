// Passwords end to end: the hidden login edit, old plain-text files, the login throttle, and the
// account window that sets passwords without ever showing one.
#include "ProgramFixture.h"

#include "LoginThrottle.h"
#include "OperatorPasswords.h"
#include "TQuery.h"
#include "TestDatabase.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit8.h"
#include "bsDBGridParts.h"
#include "bsDBGrids.h"
#include "bsSkinBoxCtrls.h"
#include "bsSkinCtrls.h"
#include "bsdbctrls.h"

#include <QApplication>
#include <QFile>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace {

const QString Wrong = QStringLiteral("请输入正确的用户名和密码");

// Whether any byte of the database file holds text: what `strings db.mdb | grep` would find. A
// server's files are not the program's to read: nothing there.
bool FileHolds(const QString& text)
{
    if (TestsOnServer())
        return false;
    QFile file(TestDatabase());
    return !file.open(QIODevice::ReadOnly) || file.readAll().contains(text.toUtf8());
}

} // namespace

// The program on a database whose accounts the test gives, with a clock that moves only when told.
class PasswordTest : public ProgramTest {
public:
    void SetUp() override
    {
        ProgramTest::SetUp();
        LoginThrottle::Clock = [this] { return FNow; };
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        LoginThrottle::Clock = FRealClock;
    }
    void AddAccount(const QString& name, const QVariant& stored)
    {
        Exec(QStringLiteral("insert into 管理员(账号, 密码) values(:a, :p)"), {name, stored});
    }
    QVariantList Passwords() { return Column(QStringLiteral("管理员"), QStringLiteral("密码")); }
    // Logs in as the first account and opens the account window on every account.
    void OpenAccounts()
    {
        Start();
        LogIn(FAdmin.Name, FAdmin.Password);
        Click(Form3->bsSkinSpeedButton5);
        Activate(Form8);
        Click(Form8->bsSkinButton1);
        FDialogs.Clear();
    }
    int PasswordColumn()
    {
        for (int c = 0; c < Form8->bsSkinDBGrid1->ColumnCount(); ++c)
            if (Form8->bsSkinDBGrid1->ColumnTitle(c) == u"密码")
                return c;
        ADD_FAILURE() << "no 密码 column";
        return -1;
    }
    // Types a new password and the same again, then leaves the two editors for the account name.
    void SetPassword(const QString& password, const QString& again)
    {
        TypeInto(Form8->edtNewPassword, password);
        TypeInto(Form8->edtPasswordAgain, again);
        Click(Form8->bsSkinDBEdit1);
    }

    std::function<qint64()> FRealClock = LoginThrottle::Clock;
    qint64 FNow = 1'700'000'000'000;
};

TEST_F(PasswordTest, TheLoginPasswordIsHiddenAndTakesNoInputMethodComposition)
{
    Start();
    Activate(Form1);
    TbsSkinEdit* edit = Form1->edtpassword;
    TypeInto(edit, QStringLiteral("abc12"));
    EXPECT_EQ(edit->Text(), QStringLiteral("abc12"));
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit->displayText().size(), 5);
    for (QChar c : QStringLiteral("abc12"))
        EXPECT_FALSE(edit->displayText().contains(c));

    // The input method is told that the focused edit takes none of it, whichever way it asks.
    ASSERT_EQ(QApplication::focusWidget(), edit);
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(edit, &query);
    EXPECT_FALSE(query.value(Qt::ImEnabled).toBool());
    EXPECT_FALSE(QInputMethod::queryFocusObject(Qt::ImEnabled, QVariant()).toBool());
    EXPECT_TRUE(edit->inputMethodHints().testFlag(Qt::ImhHiddenText));
    // And what one sends anyway is no part of the password: neither a composition nor its result.
    QInputMethodEvent composing(QStringLiteral("mima"), {});
    QCoreApplication::sendEvent(edit, &composing);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("密码"));
    QCoreApplication::sendEvent(edit, &committed);
    EXPECT_EQ(edit->Text(), QStringLiteral("abc12"));

    // The account list and the other edits still take input methods as before.
    Form1->cmbUserName->setFocus();
    EXPECT_TRUE(QInputMethod::queryFocusObject(Qt::ImEnabled, QVariant()).toBool());
}

// A file of the version before: every password in plain text. Each account logs in with it, and
// afterwards the file holds only hashes: no password is left in any of its bytes.
TEST_F(PasswordTest, AnOldFileLogsInEveryAccountAndHoldsOnlyHashesAfterwards)
{
    const QStringList names = {FAdmin.Name, QStringLiteral("张三"), QStringLiteral("李'四")};
    const QStringList passwords = {QStringLiteral("admin-old-1"), QStringLiteral("zhangsan-pw"),
                                   QStringLiteral("密码lisi")};
    Exec(QStringLiteral("update 管理员 set 密码=:p"), {passwords[0]});
    AddAccount(names[1], passwords[1]);
    AddAccount(names[2], passwords[2]);
    EXPECT_EQ(FileHolds(passwords[1]), !TestsOnServer());

    Start();
    EXPECT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        LogIn(names[i], passwords[i]);
        EXPECT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
        EXPECT_TRUE(Form3->isVisible());
        const QVariant stored = Passwords().at(i);
        EXPECT_TRUE(OperatorPasswords::IsHash(stored.toString())) << stored.toString().toStdString();
        EXPECT_TRUE(OperatorPasswords::Matches(stored, passwords[i]));
        Click(Form3->bsSkinSpeedButton7); // 重新登录
    }
    Stop();
    for (const QString& password : passwords)
        EXPECT_FALSE(FileHolds(password)) << password.toStdString();

    // And the hashes log in as the plain text did.
    Start();
    for (int i = 0; i < names.size(); ++i) {
        LogIn(names[i], passwords[i]);
        EXPECT_TRUE(Form3->isVisible()) << i;
        Click(Form3->bsSkinSpeedButton7);
    }
    EXPECT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
}

TEST_F(PasswordTest, AWrongPasswordAgainstAHashIsRefused)
{
    Start();
    for (const QString& typed : {QString(), FAdmin.Password.toUpper(), FAdmin.Password.toLower(),
                                 FAdmin.Password + u' ', Passwords().at(0).toString()}) {
        // A random password can be all capitals or all small letters.
        if (typed == FAdmin.Password)
            continue;
        FDialogs.Clear();
        LogIn(FAdmin.Name, typed);
        // The fifth also says how long the next try waits.
        ASSERT_EQ(FDialogs.Shown().size(), 1u);
        EXPECT_TRUE(FDialogs.Shown()[0].Text.startsWith(Wrong)) << FDialogs.Shown()[0].Text.toStdString();
        EXPECT_FALSE(Form3->isVisible());
    }
}

TEST_F(PasswordTest, AfterFiveFailuresEachTryWaitsLongerAndTheLoginWindowSaysHowLong)
{
    Start();
    for (int failure = 1; failure <= 4; ++failure) {
        LogIn(FAdmin.Name, QStringLiteral("guess"));
        EXPECT_FALSE(Form1->lblWait->isVisibleTo(Form1));
    }
    EXPECT_EQ(FDialogs.Texts(), QStringList(4, Wrong));
    FDialogs.Clear();

    LogIn(FAdmin.Name, QStringLiteral("guess"));
    EXPECT_EQ(FDialogs.Texts(), QStringList({Wrong + QStringLiteral("\n登录已连续失败，须等待1秒才能再试")}));
    EXPECT_TRUE(Form1->lblWait->isVisibleTo(Form1));
    EXPECT_EQ(Form1->lblWait->Caption(), QStringLiteral("登录失败次数过多，请1秒后再试"));

    // A try during the wait is not checked, even with the right password.
    FDialogs.Clear();
    FNow += 600;
    LogIn(FAdmin.Name, FAdmin.Password);
    ASSERT_EQ(FDialogs.Shown().size(), 1u);
    EXPECT_EQ(FDialogs.Shown()[0].Text, QStringLiteral("登录失败次数过多，请1秒后再试"));
    EXPECT_EQ(FDialogs.Shown()[0].DlgType, mtWarning);
    EXPECT_FALSE(Form3->isVisible());

    FNow += 400;
    Form1->ShowWait();
    EXPECT_FALSE(Form1->lblWait->isVisibleTo(Form1));
    for (int wait : {2, 4, 8, 16, 30, 30}) {
        FDialogs.Clear();
        LogIn(FAdmin.Name, QStringLiteral("guess"));
        EXPECT_EQ(FDialogs.Texts(),
                  QStringList({Wrong + QStringLiteral("\n登录已连续失败，须等待%1秒才能再试").arg(wait)}));
        EXPECT_EQ(Form1->lblWait->Caption(), QStringLiteral("登录失败次数过多，请%1秒后再试").arg(wait));
        FNow += wait * 1000;
    }

    // A restart in the middle of a wait still waits, and says so.
    FNow -= 12'000;
    Restart();
    EXPECT_TRUE(Form1->lblWait->isVisibleTo(Form1));
    EXPECT_EQ(Form1->lblWait->Caption(), QStringLiteral("登录失败次数过多，请12秒后再试"));
    FNow += 12'000;
    FDialogs.Clear();
    LogIn(FAdmin.Name, FAdmin.Password);
    EXPECT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_FALSE(Form1->lblWait->isVisibleTo(Form1));

    // The login started the count again.
    Click(Form3->bsSkinSpeedButton7);
    LogIn(FAdmin.Name, QStringLiteral("guess"));
    EXPECT_EQ(FDialogs.Texts(), QStringList({Wrong}));
}

TEST_F(PasswordTest, TheWaitIsTheChosenAccountsOwn)
{
    AddAccount(QStringLiteral("张三"), OperatorPasswords::Hash(QStringLiteral("zhang-san")));
    Start();
    for (int failure = 1; failure <= 6; ++failure)
        LogIn(QStringLiteral("张三"), QStringLiteral("guess"));
    EXPECT_TRUE(Form1->lblWait->isVisibleTo(Form1));
    Form1->cmbUserName->SetItemIndex(0);
    EXPECT_FALSE(Form1->lblWait->isVisibleTo(Form1));
    FDialogs.Clear();
    LogIn(FAdmin.Name, FAdmin.Password);
    EXPECT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
    EXPECT_TRUE(Form3->isVisible());
}

// Whatever the accounts hold, plain text, a hash or nothing, and wherever the operator goes in the
// window, no password and no hash is ever shown, and the 密码 column cannot be edited in place.
TEST_F(PasswordTest, TheAccountWindowNeverShowsAPasswordOrAHash)
{
    AddAccount(QStringLiteral("张三"), QStringLiteral("zhangsan-plain"));
    AddAccount(QStringLiteral("李四"), OperatorPasswords::Hash(QStringLiteral("lisi-hashed")));
    AddAccount(QStringLiteral("王五"), QVariant());
    OpenAccounts();
    QStringList secret = {FAdmin.Password, QStringLiteral("zhangsan-plain"), QStringLiteral("lisi-hashed")};
    for (const QVariant& stored : Passwords())
        if (!stored.isNull())
            secret << stored.toString();
    // Parts of a hash count too: its prefix, and its salt and digest.
    secret << QStringLiteral("$argon2");
    const QString lisiHash = Passwords().at(2).toString();
    secret << lisiHash.section(u'$', 4, 4) << lisiHash.section(u'$', 5, 5);

    TbsSkinDBGrid* grid = Form8->bsSkinDBGrid1;
    const int column = PasswordColumn();
    ASSERT_EQ(grid->DataRowCount(), 5);
    auto expectNothingShown = [&](const char* where) {
        SCOPED_TRACE(where);
        for (int row = 0; row < grid->DataRowCount(); ++row)
            for (int c = 0; c < grid->ColumnCount(); ++c)
                for (const QString& s : secret)
                    EXPECT_FALSE(grid->CellText(row, c).contains(s)) << row << " " << c;
        for (QLineEdit* edit : Form8->findChildren<QLineEdit*>()) {
            for (const QString& s : secret) {
                EXPECT_FALSE(edit->text().contains(s)) << edit->objectName().toStdString();
                EXPECT_FALSE(edit->displayText().contains(s)) << edit->objectName().toStdString();
            }
        }
    };
    EXPECT_EQ(grid->CellText(0, column), QStringLiteral("已设置"));
    EXPECT_EQ(grid->CellText(1, column), QStringLiteral("已设置"));
    EXPECT_EQ(grid->CellText(2, column), QStringLiteral("已设置"));
    EXPECT_EQ(grid->CellText(3, column), QStringLiteral("未设置"));
    EXPECT_EQ(grid->CellText(4, column), QStringLiteral("未设置"));
    expectNothingShown("opened");

    const QVariantList before = Passwords();
    for (int row = 0; row < 5; ++row) {
        ClickCell(grid, row, column);
        ClickCell(grid, row, column);
        EXPECT_FALSE(grid->EditorMode()) << row;
        KeyOnGrid(grid, Qt::Key_F2);
        EXPECT_FALSE(grid->EditorMode()) << row;
        KeyOnGrid(grid, Qt::Key_Return);
        EXPECT_FALSE(grid->EditorMode()) << row;
        QTest::keyClick(grid, Qt::Key_X);
        EXPECT_FALSE(grid->EditorMode()) << row;
        expectNothingShown("on a row's 密码 cell");
        // The other columns still edit in place.
        KeyOnGrid(grid, Qt::Key_Left);
        KeyOnGrid(grid, Qt::Key_F2);
        EXPECT_TRUE(grid->EditorMode()) << row;
        KeyOnGrid(grid, Qt::Key_Escape);
    }
    EXPECT_EQ(Passwords(), before);
    EXPECT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
}

TEST_F(PasswordTest, TheAccountWindowSetsAPasswordTypedTwiceAsItsHash)
{
    AddAccount(QStringLiteral("张三"), QStringLiteral("zhangsan-plain"));
    OpenAccounts();
    TbsSkinDBGrid* grid = Form8->bsSkinDBGrid1;
    ClickCell(grid, 1, 1);
    EXPECT_TRUE(Form8->edtNewPassword->isEnabled());
    EXPECT_TRUE(Form8->edtNewPassword->PasswordMode());
    EXPECT_TRUE(Form8->edtPasswordAgain->PasswordMode());
    SetPassword(QStringLiteral("new pass 1"), QStringLiteral("new pass 1"));
    EXPECT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
    EXPECT_TRUE(Form8->edtNewPassword->Text().isEmpty());
    EXPECT_TRUE(Form8->edtPasswordAgain->Text().isEmpty());
    const QVariant stored = Passwords().at(1);
    EXPECT_TRUE(OperatorPasswords::IsHash(stored.toString()));
    EXPECT_TRUE(OperatorPasswords::Matches(stored, QStringLiteral("new pass 1")));
    EXPECT_EQ(grid->CellText(1, PasswordColumn()), QStringLiteral("已设置"));

    // The new account gets a password of its own; the same text hashes differently for it.
    ClickCell(grid, 2, 1);
    ReplaceText(Form8->bsSkinDBEdit1, QStringLiteral("王五"));
    SetPassword(QStringLiteral("new pass 1"), QStringLiteral("new pass 1"));
    const QVariantList passwords = Passwords();
    EXPECT_TRUE(OperatorPasswords::Matches(passwords.at(2), QStringLiteral("new pass 1")));
    EXPECT_NE(passwords.at(1), passwords.at(2));

    Restart();
    for (const QString& name : {QStringLiteral("张三"), QStringLiteral("王五")}) {
        LogIn(name, QStringLiteral("new pass 1"));
        EXPECT_TRUE(Form3->isVisible()) << name.toStdString();
        Click(Form3->bsSkinSpeedButton7);
    }
    EXPECT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
}

TEST_F(PasswordTest, APasswordTypedDifferentlyOrTooShortIsRefusedAndChangesNothing)
{
    OpenAccounts();
    ClickCell(Form8->bsSkinDBGrid1, 0, 1);
    const QVariantList before = Passwords();
    struct Case {
        const char* Password;
        const char* Again;
        const char* Message;
    };
    for (const Case& c : {Case{"abcdef", "abcdeg", "两次输入的密码不一致，密码没有更改"},
                          Case{"abcdef", "", "两次输入的密码不一致，密码没有更改"},
                          Case{"", "abcdef", "两次输入的密码不一致，密码没有更改"},
                          Case{"abcde", "abcde", "密码至少要有6个字符，密码没有更改"},
                          Case{"密码密码密", "密码密码密", "密码至少要有6个字符，密码没有更改"}}) {
        SCOPED_TRACE(c.Password);
        FDialogs.Clear();
        SetPassword(QString::fromUtf8(c.Password), QString::fromUtf8(c.Again));
        ASSERT_EQ(FDialogs.Shown().size(), 1u);
        EXPECT_EQ(FDialogs.Shown()[0].Text, QString::fromUtf8(c.Message));
        EXPECT_EQ(FDialogs.Shown()[0].DlgType, mtWarning);
        EXPECT_TRUE(Form8->edtNewPassword->Text().isEmpty());
        EXPECT_TRUE(Form8->edtPasswordAgain->Text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), Form8->edtNewPassword);
        EXPECT_EQ(Passwords(), before);
    }
    // Six characters of any script are enough.
    FDialogs.Clear();
    SetPassword(QStringLiteral("密码密码密码"), QStringLiteral("密码密码密码"));
    EXPECT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
    EXPECT_TRUE(OperatorPasswords::Matches(Passwords().at(0), QStringLiteral("密码密码密码")));
}

TEST_F(PasswordTest, EmptyPasswordEditorsLeaveThePasswordAsItIs)
{
    AddAccount(QStringLiteral("张三"), QStringLiteral("zhangsan-plain"));
    OpenAccounts();
    ClickCell(Form8->bsSkinDBGrid1, 1, 1);
    const QVariantList before = Passwords();
    ReplaceText(Form8->bsSkinDBEdit1, QStringLiteral("张三丰"));
    Click(Form8->edtNewPassword);
    Click(Form8->edtPasswordAgain);
    ClickCell(Form8->bsSkinDBGrid1, 0, 1);
    EXPECT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
    EXPECT_EQ(Column(QStringLiteral("管理员"), QStringLiteral("账号")).at(1),
              QVariant(QStringLiteral("张三丰")));
    EXPECT_EQ(Passwords(), before);
}

TEST_F(PasswordTest, ThePasswordEditorsWaitForAnAccountAndEmptyWhenAnotherBecomesCurrent)
{
    AddAccount(QStringLiteral("张三"), QStringLiteral("zhangsan-plain"));
    Start();
    LogIn(FAdmin.Name, FAdmin.Password);
    Click(Form3->bsSkinSpeedButton5);
    Activate(Form8);
    // The list stays closed until "新建".
    EXPECT_FALSE(Form8->edtNewPassword->isEnabled());
    EXPECT_FALSE(Form8->edtPasswordAgain->isEnabled());
    Click(Form8->bsSkinButton1);
    EXPECT_TRUE(Form8->edtNewPassword->isEnabled());
    // Typed and not left: another account made current by the program drops what was typed.
    TypeInto(Form8->edtNewPassword, QStringLiteral("typed but not set"));
    db->ADOQuery8->First();
    EXPECT_TRUE(Form8->edtNewPassword->Text().isEmpty());
}

TEST_F(PasswordTest, TheOperatorCannotDeleteTheirOwnAccount)
{
    AddAccount(QStringLiteral("张三"), QStringLiteral("zhangsan-plain"));
    OpenAccounts();
    TbsSkinDBGrid* grid = Form8->bsSkinDBGrid1;
    ClickCell(grid, 0, 1);
    Click(Form8->bsSkinButton3);
    EXPECT_EQ(FDialogs.Texts(), QStringList({QStringLiteral("不能删除当前登录的用户")}));
    // Ctrl+Delete in the grid asks first, then is refused the same way.
    FDialogs.Clear();
    ClickCell(grid, 0, 1);
    KeyOnGrid(grid, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(FDialogs.Shown().size(), 2u) << FDialogs.Texts().join(u'|').toStdString();
    EXPECT_EQ(FDialogs.Shown()[1].Text, QStringLiteral("不能删除当前登录的用户"));
    EXPECT_EQ(RowCount(QStringLiteral("管理员")), 3);

    // Another account, and the new one, go at once.
    FDialogs.Clear();
    ClickCell(grid, 1, 1);
    Click(Form8->bsSkinButton3);
    ClickCell(grid, 1, 1);
    Click(Form8->bsSkinButton3);
    EXPECT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
    EXPECT_EQ(Column(QStringLiteral("管理员"), QStringLiteral("账号")), QVariantList({FAdmin.Name}));

    // Logged in as another account, the first one can be deleted.
    AddAccount(QStringLiteral("张三"), QStringLiteral("zhangsan-plain"));
    Restart();
    LogIn(QStringLiteral("张三"), QStringLiteral("zhangsan-plain"));
    Click(Form3->bsSkinSpeedButton5);
    Activate(Form8);
    Click(Form8->bsSkinButton1);
    ClickCell(grid = Form8->bsSkinDBGrid1, 0, 1);
    Click(Form8->bsSkinButton3);
    EXPECT_TRUE(FDialogs.Shown().empty()) << FDialogs.Texts().join(u'|').toStdString();
    EXPECT_EQ(Column(QStringLiteral("管理员"), QStringLiteral("账号")),
              QVariantList({QStringLiteral("张三"), QStringLiteral(" ")}));
}
