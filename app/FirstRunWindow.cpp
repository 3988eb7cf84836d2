// The first start's window: its controls, creating the database and showing its first account.
#include "FirstRunWindow.h"

#include "ControlFactory.h"
#include "DatabaseChoice.h"
#include "DatabaseTool.h"
#include "EDatabaseError.h"
#include "Exception.h"
#include "NewDatabase.h"
#include "ProgramSkinForm.h"
#include "SkinChoice.h"
#include "bsMessages.h"
#include "bsSkinBoxCtrls.h"
#include "bsSkinCtrls.h"
#include "bsSkinData.h"
#include "bsSkinForm.h"

#include <QApplication>
#include <QDir>

TFirstRunForm::TFirstRunForm(const QString& ADataFolder, QWidget* parent)
    : TModalForm(parent), FDataFolder(ADataFolder)
{
    setObjectName(QStringLiteral("FirstRunForm"));
    // The login window does not exist yet, so this window makes its own skin repository and loads
    // it with the program's current skin choice.
    bsCompressedStoredSkin1 = new TbsCompressedStoredSkin(this);
    bsSkinData1 = new TbsSkinData(this);
    SetUpProgramSkinData(*bsSkinData1);
    LoadSkinChoice(*bsSkinData1, *bsCompressedStoredSkin1, ProgramSkinChoice());
    SetCaption(QStringLiteral("人事管理系统 - 新建数据库"));
    SetClientSize(420, 204);
    bsSkinForm1 = AttachProgramSkinForm(this, bsSkinData1);
    // A question to answer, not a window to work in.
    bsSkinForm1->SetBorderIcons(biSystemMenu | biMinimize);
    bsSkinMessage1 = new TbsSkinMessage(this);

    QWidget* client = ClientWidget();
    lblIntro = CreateControl<TbsSkinStdLabel>(client, "lblIntro", 24, 20);
    lblIntro->SetCaption(QStringLiteral("没有找到数据库。要在下面的文件夹中新建一个吗？"));
    // A fixed 372-pixel width with path ellipsis, so a long folder path is shortened inside the
    // label instead of widening it.
    lblWhere = CreateControl<TbsSkinStdLabel>(client, "lblWhere", 24, 46, 372, 16);
    lblWhere->SetAutoSize(false);
    lblWhere->SetEllipsType(bsetPathEllips);
    lblWhere->SetCaption(QDir::toNativeSeparators(FDataFolder));
    lblNote = CreateControl<TbsSkinStdLabel>(client, "lblNote", 24, 76, 372, 60);
    lblNote->SetAutoSize(false);
    lblNote->SetWordWrap(true);
    lblNote->SetCaption(QStringLiteral("空数据库只有一个管理员账户；示例公司另有%1名员工和他们的档案，"
                                       "可以用来试用。")
                            .arg(DatabaseTool::DemoPeople));

    // The account label, password caption and password edit sit where the note is now and stay
    // hidden until a database exists; Create then moves the note below them.
    lblAccount = CreateControl<TbsSkinStdLabel>(client, "lblAccount", 24, 76);
    lblPasswordCaption = CreateControl<TbsSkinStdLabel>(client, "lblPasswordCaption", 24, 104);
    lblPasswordCaption->SetCaption(QStringLiteral("密码："));
    edtPassword = CreateControl<TbsSkinEdit>(client, "edtPassword", 72, 100, 200);
    edtPassword->SetSkinData(bsSkinData1);
    edtPassword->setReadOnly(true);
    for (QWidget* after : std::initializer_list<QWidget*>{lblAccount, lblPasswordCaption, edtPassword})
        after->hide();

    btnEmpty = CreateControl<TbsSkinButton>(client, "btnEmpty", 24, 156, 120, 30);
    btnEmpty->SetCaption(QStringLiteral("新建空数据库"));
    btnEmpty->OnClick = [this] { btnEmptyClick(); };
    btnDemo = CreateControl<TbsSkinButton>(client, "btnDemo", 154, 156, 120, 30);
    btnDemo->SetCaption(QStringLiteral("新建示例公司"));
    btnDemo->OnClick = [this] { btnDemoClick(); };
    // Placed on btnDemo's spot and hidden; Create swaps it in once the database exists, and it is
    // the only button that ends the window with mrOk.
    btnLogin = CreateControl<TbsSkinButton>(client, "btnLogin", 154, 156, 120, 30);
    btnLogin->SetCaption(QStringLiteral("登录"));
    btnLogin->OnClick = [this] { Done(mrOk); };
    btnLogin->hide();
    btnCancel = CreateControl<TbsSkinButton>(client, "btnCancel", 296, 156, 100, 30);
    btnCancel->SetCaption(QStringLiteral("退出"));
    btnCancel->OnClick = [this] { Done(mrCancel); };
    for (TbsSkinButton* button : {btnEmpty, btnDemo, btnLogin, btnCancel}) {
        button->SetSkinData(bsSkinData1);
        button->SetCanFocused(true);
    }
    // The hidden controls are in the order too, so after Create the tab goes from the login button
    // to the exit button to the password.
    SetTabOrder({btnEmpty, btnDemo, btnLogin, btnCancel, edtPassword});
    btnEmpty->setFocus();
}

TFirstRunForm::~TFirstRunForm() = default;

void TFirstRunForm::btnEmptyClick()
{
    Create(0);
}

void TFirstRunForm::btnDemoClick()
{
    Create(DatabaseTool::DemoPeople);
}

void TFirstRunForm::Create(int demoPeople)
{
    // The file's path is worked out before anything is made; FDatabase takes it only after
    // creation succeeded.
    const QString target = DataFolderDatabase(FDataFolder);
    OperatorAccount account;
    try {
        // A folder that cannot be made is reported through the same error message as a failed
        // creation.
        if (!QDir().mkpath(FDataFolder))
            throw EDatabaseError(
                QStringLiteral("无法创建文件夹“%1”").arg(QDir::toNativeSeparators(FDataFolder)));
        // The wait cursor is restored on both paths: the inner catch restores it before passing
        // the exception on to the outer one.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            account = PersonnelSchema::CreateDatabase(target, demoPeople);
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& error) {
        // Any std::exception ends here with a message, and the window stays as it was, so the
        // operator can try again or quit.
        bsSkinMessage1->MessageDlg(QStringLiteral("新建数据库出错!\n") + ExceptionMessage(error), mtError,
                                   {mbOK}, 0);
        return;
    }
    FDatabase = target;
    lblIntro->SetCaption(demoPeople > 0 ? QStringLiteral("示例公司的数据库已新建：")
                                        : QStringLiteral("空数据库已新建："));
    lblWhere->SetCaption(QDir::toNativeSeparators(target));
    lblAccount->SetCaption(QStringLiteral("账户：%1").arg(account.Name));
    edtPassword->SetText(account.Password);
    // The note shrinks to one line at 128, below the password edit at 100, to make room for the
    // account controls.
    lblNote->setGeometry(24, 128, 372, 20);
    lblNote->SetCaption(QStringLiteral("请记下密码：它只显示这一次。"));
    for (QWidget* shown :
         std::initializer_list<QWidget*>{lblAccount, lblPasswordCaption, edtPassword, btnLogin})
        shown->show();
    // Hiding both create buttons keeps the operator from creating another database from this
    // window.
    btnEmpty->hide();
    btnDemo->hide();
    btnLogin->setFocus();
}

QString OfferNewDatabase(const QString& ADataFolder)
{
    TFirstRunForm form(ADataFolder);
    // mrOk comes only from btnLogin, which shows only after a successful Create, so a path is
    // returned only then; quitting gives empty text.
    return form.ShowModal() == mrOk ? form.Database() : QString();
}
