// The login window: the account list, the password, and the way into the main window. It also
// carries the components the whole program shares: the skin repository and the message dialog.
#pragma once

#include "Dialogs.h"
#include "TForm.h"

#include <QByteArray>
#include <QVariant>
#include <exception>
#include <memory>

class TbsCompressedStoredSkin;
class TbsSkinComboBox;
class TbsSkinData;
class TbsSkinEdit;
class TbsSkinMessage;
class TbsSkinSpeedButton;
class TbsSkinStdLabel;

class TbsSkinForm;
class LoginThrottle;
class QTimer;

class TForm1 : public TForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The skinned frame.
    TbsSkinForm* bsSkinForm1 = nullptr;

    // The program's one skin repository and the stored skin it loads, the program's own skin. They
    // are created first, before any control of any window, because every skinned control links to
    // bsSkinData1.
    TbsSkinData* bsSkinData1 = nullptr;
    TbsCompressedStoredSkin* bsCompressedStoredSkin1 = nullptr;
    // The skinned message dialog every window shows its messages with.
    TbsSkinMessage* bsSkinMessage1;

    TbsSkinStdLabel* bsSkinStdLabel1;
    TbsSkinStdLabel* bsSkinStdLabel2;
    TbsSkinStdLabel* bsSkinStdLabel3;
    TbsSkinComboBox* cmbUserName;
    // Hides what is typed and takes no input-method composition.
    TbsSkinEdit* edtpassword;
    TbsSkinSpeedButton* btnOK;
    TbsSkinSpeedButton* btnCancel;
    // Says how long the chosen account must still wait after too many failed logins; hidden while
    // it need not.
    TbsSkinStdLabel* lblWait;

    // Fills the account list; runs while the window is created, and again before a login when the
    // list could not be read then.
    void FormCreate();
    // Admits the operator when the account and the password match a row of 管理员; a password still
    // stored as plain text is stored as its hash from then on. After too many failures in a row
    // the account waits before a try is checked (LoginThrottle).
    void btnOKClick();
    // Closes the login window, which ends the program.
    void btnCancelClick();

    // Whether reading the account list has shown a message (a failure, no account, a read-only
    // file), at the creation or since.
    bool MessageShown() const { return FMessageShown; }
    // Whether one of those messages said that the file cannot be used (it is missing, locked,
    // lacks a table or column): what the other windows meet while they load their lists is then
    // the same fault.
    bool ReadFailureShown() const { return FReadFailureShown; }
    // The key (ID) of the account row of the last login; invalid before the first.
    QVariant LoggedInAccount() const { return FLoggedInAccount; }
    // Shows, under the password, how long the chosen account must still wait, counting down; runs
    // when another account is chosen and after every try.
    void ShowWait();

private:
    // Checks the file's tables and reads the account list from it; answers whether it could. A
    // failure is shown with its cause. The first successful read also says when the file cannot
    // be written.
    bool ReadAccounts();
    // "连接数据库出错!" and, on the line below, what is wrong.
    static QString ConnectionErrorText(const std::exception& error);
    // Shows a message of the account list with an OK button.
    void Tell(const QString& text, TMsgDlgType type);
    // Shows the wait left until FWaitEnd, and comes back when its whole seconds change.
    void CountDown();

    bool FAccountsRead = false;
    bool FReadOnlyTold = false;
    bool FMessageShown = false;
    bool FReadFailureShown = false;
    QVariant FLoggedInAccount;
    std::unique_ptr<LoginThrottle> FThrottle;
    QTimer* FWaitTimer;
    qint64 FWaitEnd = 0; // when the chosen account may try again, on LoginThrottle::Clock
};

extern TForm1* Form1;
