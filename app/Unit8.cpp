// The account window: its controls bound to db.ADOQuery8, the new-password editors and its three
// buttons.
#include "Unit8.h"

#include "ControlFactory.h"
#include "Exception.h"
#include "OperatorPasswords.h"
#include "ProgramSkinForm.h"
#include "QueryActions.h"
#include "TQuery.h"
#include "Unit1.h"
#include "Unit2.h"
#include "bsDBGrids.h"
#include "bsMessages.h"
#include "bsSkinCtrls.h"
#include "bsdbctrls.h"

#include <QApplication>
#include <functional>

TForm8* Form8 = nullptr;

// Tells the window when another account becomes current, or the list opens or closes; a change of
// one value of the current account is no such change.
class TAccountRowLink : public TDataLink {
public:
    std::function<void()> OnRowChange;

    void ActiveChanged() override { OnRowChange(); }
    void RecordChanged(TField* field) override
    {
        // A null field means the whole record changed, as when another row becomes current; a
        // non-null field is one edited value of the current row, which leaves the password editors
        // as they are.
        if (!field)
            OnRowChange();
    }
};

TForm8::TForm8(QWidget* parent) : TForm(parent)
{
    Form8 = this;
    setObjectName(QStringLiteral("Form8"));
    SetCaption(QStringLiteral("用户管理"));
    SetClientSize(394, 383);
    // Form1 must already exist here, because the skin data of every control comes from its
    // bsSkinData1.
    bsSkinForm1 = AttachProgramSkinForm(this, Form1->bsSkinData1);
    QWidget* client = ClientWidget();
    TbsSkinData* skin = Form1->bsSkinData1;

    bsSkinDBGrid1 = CreateControl<TbsSkinDBGrid>(client, "bsSkinDBGrid1", 8, 8, 289, 257);
    SetUpRecordGrid(*bsSkinDBGrid1, db->DataSource8, skin);
    // Shows only 未设置 for a null 密码 and 已设置 for any other value, so the stored hash never appears
    // in the grid.
    bsSkinDBGrid1->SetFieldDisplayText(QStringLiteral("密码"), [](const QVariant& value) {
        return value.isNull() ? QStringLiteral("未设置") : QStringLiteral("已设置");
    });

    bsSkinStdLabel1 = CreateControl<TbsSkinStdLabel>(client, "bsSkinStdLabel1", 24, 280);
    bsSkinStdLabel1->SetCaption(QStringLiteral("用户名： "));
    bsSkinDBEdit1 = CreateControl<TbsSkinDBEdit>(client, "bsSkinDBEdit1", 81, 280, 121);
    bsSkinDBEdit1->SetDataSource(db->DataSource8);
    bsSkinDBEdit1->SetDataField(QStringLiteral("账号"));
    bsSkinDBEdit1->SetSkinData(skin);

    bsSkinStdLabel2 = CreateControl<TbsSkinStdLabel>(client, "bsSkinStdLabel2", 24, 332);
    bsSkinStdLabel2->SetCaption(QStringLiteral("密码："));
    edtNewPassword = CreateControl<TbsSkinEdit>(client, "edtNewPassword", 81, 329, 121);
    bsSkinStdLabel3 = CreateControl<TbsSkinStdLabel>(client, "bsSkinStdLabel3", 24, 357);
    bsSkinStdLabel3->SetCaption(QStringLiteral("确认："));
    edtPasswordAgain = CreateControl<TbsSkinEdit>(client, "edtPasswordAgain", 81, 354, 121);
    for (TbsSkinEdit* edit : {edtNewPassword, edtPasswordAgain}) {
        edit->SetPasswordMode(true);
        // Leaving one for the other is typing the same password again; leaving both sets it.
        edit->OnExit = [this] {
            QWidget* next = QApplication::focusWidget();
            if (next != edtNewPassword && next != edtPasswordAgain)
                SetNewPassword();
        };
    }

    bsSkinButton1 = CreateControl<TbsSkinButton>(client, "bsSkinButton1", 232, 280, 75, 25);
    bsSkinButton1->SetCaption(QStringLiteral("新建"));
    bsSkinButton1->SetSkinData(skin);
    bsSkinButton1->OnClick = [this] { bsSkinButton1Click(); };
    bsSkinButton2 = CreateControl<TbsSkinButton>(client, "bsSkinButton2", 232, 323, 75, 25);
    bsSkinButton2->SetCaption(QStringLiteral("退出"));
    bsSkinButton2->SetSkinData(skin);
    bsSkinButton2->OnClick = [this] { bsSkinButton2Click(); };
    // The middle button is drawn over the edges of the other two.
    bsSkinButton3 = CreateControl<TbsSkinButton>(client, "bsSkinButton3", 232, 301, 75, 25);
    bsSkinButton3->SetCaption(QStringLiteral("删除"));
    bsSkinButton3->SetSkinData(skin);
    bsSkinButton3->OnClick = [this] { bsSkinButton3Click(); };

    SetTabOrder({bsSkinDBGrid1, bsSkinDBEdit1, edtNewPassword, edtPasswordAgain, bsSkinButton1, bsSkinButton2,
                 bsSkinButton3});

    // OnRowChange is assigned before the link gets its data source, since the link calls it
    // without checking that it is set. The direct call afterwards makes the editors match the
    // list's state when the window opens.
    FRowLink = std::make_unique<TAccountRowLink>();
    FRowLink->OnRowChange = [this] { AccountRowChanged(); };
    FRowLink->SetDataSource(db->DataSource8);
    AccountRowChanged();
    // Every Delete of ADOQuery8, from the button or the grid, first runs CheckDeletion, which
    // throws to refuse.
    db->ADOQuery8->BeforeDelete = [this](TQuery*) { CheckDeletion(); };

    OnHide = [this] { PostPendingChange(); };
}

TForm8::~TForm8()
{
    // The hook captures this window, so it is cleared before the window goes away.
    db->ADOQuery8->BeforeDelete = nullptr;
}

void TForm8::bsSkinButton1Click()
{
    // The new row gets a single blank as its name. Reopening with the full select brings it into
    // the grid.
    AddRowAndReopen(*db->ADOQuery8, QStringLiteral("insert into 管理员(账号) values(' ') "),
                    QStringLiteral("select * from 管理员"));
}

void TForm8::bsSkinButton3Click()
{
    // Goes through BeforeDelete, and so through CheckDeletion, before any row is removed.
    db->ADOQuery8->Delete();
}

void TForm8::CheckDeletion()
{
    TQuery& accounts = *db->ADOQuery8;
    // Shows the warning, then throws EAbort. Each check below that fails therefore ends the
    // deletion there and skips any later check.
    auto refuse = [](const QString& why) {
        Form1->bsSkinMessage1->MessageDlg(why, mtWarning, {mbOK}, 0);
        throw EAbort(why);
    };
    // Without any account nobody can log in at the next start; the file decides, since another
    // program may have changed it since the list was read.
    if (AccountsInFile() <= 1)
        refuse(QStringLiteral("最后一个用户不能删除，否则下次将无法登录"));
    // Compares the current row's ID with the account Form1 reports as logged in.
    if (accounts.FieldByName(QStringLiteral("ID"))->Value() == Form1->LoggedInAccount())
        refuse(QStringLiteral("不能删除当前登录的用户"));
}

int TForm8::AccountsInFile()
{
    // A separate query on acPer, not ADOQuery8, so the count is what the file holds now. The query
    // is destroyed when the method returns.
    TQuery query;
    query.Connection = db->acPer;
    query.SetSQL(QStringLiteral("select * from 管理员"));
    query.Open();
    return query.RecordCount();
}

void TForm8::bsSkinButton2Click()
{
    // Hiding runs OnHide, so typed changes are posted on the way out.
    Close();
}

void TForm8::PostPendingChange()
{
    // The typed pair is handled first. Then the file-scope PostPendingChange, qualified with ::
    // because this member has the same name, writes any other edit of the current account.
    SetNewPassword();
    ::PostPendingChange(*db->ADOQuery8);
}

void TForm8::SetNewPassword()
{
    const QString password = edtNewPassword->Text();
    const QString again = edtPasswordAgain->Text();
    if (password.isEmpty() && again.isEmpty())
        return;
    // Both editors are emptied before the checks. A refused pair must be typed again in full, and
    // no typed text stays in them.
    edtNewPassword->SetText(QString());
    edtPasswordAgain->SetText(QString());
    QString refusal;
    // The length counts code points: "a😀" has QString length 3 but toUcs4().size() 2.
    if (password != again)
        refusal = QStringLiteral("两次输入的密码不一致，密码没有更改");
    else if (password.toUcs4().size() < OperatorPasswords::MinimumLength)
        refusal = QStringLiteral("密码至少要有%1个字符，密码没有更改").arg(OperatorPasswords::MinimumLength);
    if (!refusal.isEmpty()) {
        // The focus first, as after a value a field refuses: the operator types again there.
        edtNewPassword->setFocus(Qt::OtherFocusReason);
        Form1->bsSkinMessage1->MessageDlg(refusal, mtWarning, {mbOK}, 0);
        return;
    }
    TQuery& accounts = *db->ADOQuery8;
    // Only the hash is stored. Post writes the row at once rather than waiting for the window to
    // close.
    accounts.FieldByName(QStringLiteral("密码"))->SetAsString(OperatorPasswords::Hash(password));
    accounts.Post();
}

void TForm8::AccountRowChanged()
{
    const TQuery* accounts = FRowLink->DataSet();
    // An editor is usable only while the list is open and holds at least one row. With an empty
    // 管理员 list there is no account to give a password to.
    const bool current = accounts && accounts->Active() && accounts->RecordCount() > 0;
    for (TbsSkinEdit* edit : {edtNewPassword, edtPasswordAgain}) {
        // Emptied on each row change, so a password typed for one account is never posted onto
        // another.
        edit->SetText(QString());
        edit->setEnabled(current);
    }
}
