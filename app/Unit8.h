// The account window: the operator accounts of 管理员 in a grid, with editors for the current one.
#pragma once

#include "TForm.h"

#include <memory>

class TbsSkinButton;
class TbsSkinDBEdit;
class TbsSkinDBGrid;
class TbsSkinEdit;
class TbsSkinStdLabel;

class TbsSkinForm;
class TAccountRowLink;

class TForm8 : public TForm {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);
    ~TForm8() override;

    // The skinned frame.
    TbsSkinForm* bsSkinForm1 = nullptr;

    // The accounts; the 密码 column says only whether a password is set, and is not edited here.
    TbsSkinDBGrid* bsSkinDBGrid1;
    TbsSkinStdLabel* bsSkinStdLabel1;
    TbsSkinDBEdit* bsSkinDBEdit1;
    TbsSkinStdLabel* bsSkinStdLabel2;
    // A new password for the current account and the same again, both hidden as typed; usable
    // while the list has a current account, and emptied when another one becomes current. Nothing
    // stored is ever shown in them.
    TbsSkinEdit* edtNewPassword;
    TbsSkinStdLabel* bsSkinStdLabel3;
    TbsSkinEdit* edtPasswordAgain;
    TbsSkinButton* bsSkinButton1;
    TbsSkinButton* bsSkinButton3;
    TbsSkinButton* bsSkinButton2;

    // "新建": adds an account named with a single blank and makes it current.
    void bsSkinButton1Click();
    // "删除": deletes the current account at once, unless it is the operator's own or the last one
    // the file holds (the grid's Ctrl+Delete is held to the same).
    void bsSkinButton3Click();
    // "退出": hides the window.
    void bsSkinButton2Click();
    // Writes what the operator typed and did not post yet, a new password included; runs when the
    // window is hidden.
    void PostPendingChange();
    // Gives the current account the password typed into both password editors, stored as its hash
    // and written at once, and empties them; runs when the focus leaves the two. Both empty change
    // nothing; texts that differ, or shorter than OperatorPasswords::MinimumLength characters, are
    // refused with a message and the focus goes back to the first editor.
    void SetNewPassword();

private:
    // Refuses (after telling why) to delete the current account when it is the one logged in, or
    // the last one the file holds; runs before every deletion of the accounts.
    void CheckDeletion();
    // The number of accounts the file holds now.
    static int AccountsInFile();
    // The password editors follow the current account.
    void AccountRowChanged();

    std::unique_ptr<TAccountRowLink> FRowLink;
};

extern TForm8* Form8;
