// The window of the first start: no database anywhere, so it offers to create one in the user's
// data folder, empty with a first account or filled with the demo company.
#pragma once

#include "TModalForm.h"

class TbsCompressedStoredSkin;
class TbsSkinButton;
class TbsSkinData;
class TbsSkinEdit;
class TbsSkinForm;
class TbsSkinMessage;
class TbsSkinStdLabel;

// Shown before the login window exists, so it carries a skin repository of its own, loaded with the
// skin the login window will load. After a database is created it shows the first account and its
// password, the only time anyone sees that password, and "登录" ends it with mrOk.
class TFirstRunForm : public TModalForm {
    Q_OBJECT
public:
    explicit TFirstRunForm(const QString& ADataFolder, QWidget* parent = nullptr);
    ~TFirstRunForm() override;

    TbsCompressedStoredSkin* bsCompressedStoredSkin1;
    TbsSkinData* bsSkinData1;
    TbsSkinForm* bsSkinForm1;
    TbsSkinMessage* bsSkinMessage1;

    TbsSkinStdLabel* lblIntro;
    // The folder before, the new file after the database is created.
    TbsSkinStdLabel* lblWhere;
    TbsSkinStdLabel* lblAccount;
    TbsSkinStdLabel* lblPasswordCaption;
    // Read-only, so that the password can be copied.
    TbsSkinEdit* edtPassword;
    TbsSkinStdLabel* lblNote;
    TbsSkinButton* btnEmpty;
    TbsSkinButton* btnDemo;
    TbsSkinButton* btnLogin;
    TbsSkinButton* btnCancel;

    void btnEmptyClick();
    void btnDemoClick();

    // The database file created; empty until one is.
    QString Database() const { return FDatabase; }

private:
    // Creates the database file in the data folder, with demoPeople people (none for an empty
    // one), and shows its account; a failure is told and leaves the window as it was.
    void Create(int demoPeople);

    QString FDataFolder;
    QString FDatabase;
};

// Runs the window modally on the user's data folder; answers the database it created, or an empty
// text when the operator quit instead.
QString OfferNewDatabase(const QString& ADataFolder);
