// The login window: its controls, the account list and the login check.
#include "Unit1.h"

#include "DatabaseFileState.h"
#include "Dialogs.h"
#include "LoginThrottle.h"
#include "OperatorPasswords.h"
#include "PersonnelSchema.h"
#include "ProgramSkinForm.h"
#include "SchemaMigration.h"
#include "SkinChoice.h"
#include "TApplication.h"
#include "TQuery.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit9.h"
#include "bsMessages.h"
#include "bsSkinBoxCtrls.h"
#include "bsSkinCtrls.h"
#include "bsSkinData.h"

#include <QTimer>

TForm1* Form1 = nullptr;

namespace {

// What the window says of a wait of ms milliseconds, in whole seconds rounded up.
QString WaitText(qint64 ms)
{
    return QStringLiteral("登录失败次数过多，请%1秒后再试").arg((ms + 999) / 1000);
}

} // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent)
{
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));

    bsCompressedStoredSkin1 = new TbsCompressedStoredSkin(this);
    bsCompressedStoredSkin1->setObjectName(QStringLiteral("bsCompressedStoredSkin1"));
    bsCompressedStoredSkin1->SetCompressedFileName(QStringLiteral("ourskin.skn"));
    bsSkinData1 = new TbsSkinData(this);
    bsSkinData1->setObjectName(QStringLiteral("bsSkinData1"));
    SetUpProgramSkinData(*bsSkinData1);
    LoadSkinChoice(*bsSkinData1, *bsCompressedStoredSkin1, ProgramSkinChoice());
    SetCaption(QStringLiteral("人事管理系统 - 登录"));
    SetClientSize(327, 203);
    bsSkinForm1 = AttachProgramSkinForm(this, bsSkinData1);

    bsSkinMessage1 = new TbsSkinMessage(this);
    bsSkinMessage1->setObjectName(QStringLiteral("bsSkinMessage1"));
    QFont messageFont(QStringLiteral("Tahoma"));
    messageFont.setPixelSize(13);
    bsSkinMessage1->DefaultFont = messageFont;
    bsSkinMessage1->DefaultButtonFont = messageFont;

    QWidget* client = ClientWidget();
    bsSkinStdLabel1 = new TbsSkinStdLabel(client);
    bsSkinStdLabel1->setObjectName(QStringLiteral("bsSkinStdLabel1"));
    bsSkinStdLabel1->SetCaption(QStringLiteral("欢迎登录人事管理系统    "));
    bsSkinStdLabel1->move(96, 24);
    bsSkinStdLabel2 = new TbsSkinStdLabel(client);
    bsSkinStdLabel2->setObjectName(QStringLiteral("bsSkinStdLabel2"));
    bsSkinStdLabel2->SetCaption(QStringLiteral("用户名：   "));
    bsSkinStdLabel2->move(48, 68);
    bsSkinStdLabel3 = new TbsSkinStdLabel(client);
    bsSkinStdLabel3->setObjectName(QStringLiteral("bsSkinStdLabel3"));
    bsSkinStdLabel3->SetCaption(QStringLiteral("密码：   "));
    bsSkinStdLabel3->move(48, 104);

    cmbUserName = new TbsSkinComboBox(client);
    cmbUserName->setObjectName(QStringLiteral("cmbUserName"));
    cmbUserName->SetStyle(bscbFixedStyle);
    cmbUserName->SetAutoComplete(true);
    cmbUserName->SetDropDownCount(8);
    cmbUserName->SetListBoxDefaultItemHeight(20);
    cmbUserName->setGeometry(120, 64, 160, 20);
    cmbUserName->SetSkinData(bsSkinData1);

    edtpassword = new TbsSkinEdit(client);
    edtpassword->setObjectName(QStringLiteral("edtpassword"));
    edtpassword->setGeometry(120, 100, 160, edtpassword->height());
    edtpassword->SetSkinData(bsSkinData1);
    edtpassword->SetPasswordMode(true);

    lblWait = new TbsSkinStdLabel(client);
    lblWait->setObjectName(QStringLiteral("lblWait"));
    lblWait->move(48, 127);
    lblWait->hide();
    FThrottle = std::make_unique<LoginThrottle>(*db->acPer);
    FWaitTimer = new QTimer(this);
    FWaitTimer->setSingleShot(true);
    connect(FWaitTimer, &QTimer::timeout, this, [this] { CountDown(); });
    cmbUserName->OnChange = [this] { ShowWait(); };

    btnOK = new TbsSkinSpeedButton(client);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("确定"));
    btnOK->setGeometry(56, 148, 97, 33);
    btnOK->SetSkinData(bsSkinData1);
    btnOK->OnClick = [this] { btnOKClick(); };

    btnCancel = new TbsSkinSpeedButton(client);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("退出"));
    btnCancel->setGeometry(176, 148, 97, 33);
    btnCancel->SetSkinData(bsSkinData1);
    btnCancel->OnClick = [this] { btnCancelClick(); };

    // The window's own font goes in once its controls are made: each of them shows a font of its
    // own, and an edit made inside the window would first lay out its empty text in the window's
    // font, loading a font that nothing on the login window draws with.
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);
    setTabOrder(cmbUserName, edtpassword);
    cmbUserName->setFocus();

    CallHandler([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    ReadAccounts();
}

bool TForm1::ReadAccounts()
{
    cmbUserName->ClearItems();
    FAccountsRead = false;
    try {
        // The whole file first: a table or column missing anywhere is named now, not met later as
        // a failure in some window or as blank fields; a file of a newer program is refused.
        PersonnelSchema::CheckDatabase(*db->acPer);
        // A sound file of an older version is brought up to date, after a backup, before any
        // window reads it; a file that cannot be written is read as its version allows.
        if (!DatabaseIsReadOnly(*db->acPer))
            PersonnelSchema::BringUpToDate(*db->acPer, PersonnelSchema::BackUpBeforeMigration);
        TQuery query;
        query.setObjectName(QStringLiteral("管理员")); // names the table in a missing column's message
        query.Connection = db->acPer;
        query.SetSQL(QStringLiteral("select * from 管理员"));
        query.Open();
        if (query.RecordCount() == 0) {
            FAccountsRead = true;
            Tell(QStringLiteral("没有可以登陆的用户名"), mtError);
            return true;
        }
        for (query.First(); !query.Eof(); query.Next())
            cmbUserName->AddItem(query.FieldByName(QStringLiteral("账号"))->AsString());
        cmbUserName->SetItemIndex(0);
        FAccountsRead = true;
    } catch (const std::exception& error) {
        FReadFailureShown = true;
        Tell(ConnectionErrorText(error), mtError);
        return false;
    }
    if (!FReadOnlyTold && DatabaseIsReadOnly(*db->acPer)) {
        FReadOnlyTold = true;
        Tell(QStringLiteral("数据库文件是只读的，修改将无法保存"), mtWarning);
    }
    return true;
}

void TForm1::Tell(const QString& text, TMsgDlgType type)
{
    FMessageShown = true;
    bsSkinMessage1->MessageDlg(text, type, {mbOK}, 0);
}

QString TForm1::ConnectionErrorText(const std::exception& error)
{
    return QStringLiteral("连接数据库出错!\n") + DatabaseFailureCause(*db->acPer, error);
}

void TForm1::btnOKClick()
{
    // A list that could not be read at start-up (a lock held for a moment, say) is read again; if
    // it still cannot be, that says why, as at start-up.
    if (!FAccountsRead && !ReadAccounts())
        return;
    const QString account = cmbUserName->Text();
    // A try while the account waits is not checked at all.
    ShowWait();
    if (const qint64 left = FWaitEnd - LoginThrottle::Clock(); left > 0) {
        bsSkinMessage1->MessageDlg(WaitText(left), mtWarning, {mbOK}, 0);
        return;
    }
    try {
        const QVariant key = OperatorPasswords::CheckLogin(*db->acPer, account, edtpassword->Text());
        if (key.isValid()) {
            FThrottle->Succeeded(account);
            FLoggedInAccount = key;
            edtpassword->SetText(QString());
            ShowWait();
            Form3->Show();
            Hide();
            if (Form9)
                Form9->ReportLastAutoBackupFailure();
        } else {
            const int wait = FThrottle->Failed(account);
            ShowWait();
            QString text = QStringLiteral("请输入正确的用户名和密码");
            if (wait > 0)
                text += QStringLiteral("\n登录已连续失败，须等待%1秒才能再试").arg(wait);
            bsSkinMessage1->MessageDlg(text, mtError, {mbOK}, 0);
        }
    } catch (const std::exception& error) {
        bsSkinMessage1->MessageDlg(ConnectionErrorText(error), mtError, {mbOK}, 0);
    }
}

void TForm1::ShowWait()
{
    FWaitEnd = LoginThrottle::Clock() + FThrottle->MsToWait(cmbUserName->Text());
    CountDown();
}

void TForm1::CountDown()
{
    const qint64 left = FWaitEnd - LoginThrottle::Clock();
    if (left <= 0) {
        FWaitTimer->stop();
        lblWait->hide();
        return;
    }
    lblWait->SetCaption(WaitText(left));
    lblWait->show();
    // Back when the whole seconds shown change.
    FWaitTimer->start(int((left - 1) % 1000 + 1));
}

void TForm1::btnCancelClick()
{
    Close();
}
