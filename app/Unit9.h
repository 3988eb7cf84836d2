// The database window "数据库管理": backups, restore, check and compaction, and the people list
// out to a spreadsheet or CSV and back in from CSV.
#pragma once

#include "PeopleImport.h"
#include "TForm.h"

#include <functional>

class TBackgroundWork;
class TbsSkinButton;
class TbsSkinCheckRadioBox;
class TbsSkinComboBox;
class TbsSkinEdit;
class TbsSkinForm;
class TbsSkinGauge;
class TbsSkinGroupBox;
class TbsSkinMemo;
class TbsSkinStdLabel;
class TConnection;
struct PeopleSelection;

class TForm9 : public TForm {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);

    // The skinned frame.
    TbsSkinForm* bsSkinForm1 = nullptr;

    TbsSkinGroupBox* bsSkinGroupBox1; // 备份与恢复
    TbsSkinButton* btnBackup;
    TbsSkinButton* btnBackupAs;
    TbsSkinButton* btnRestore;
    TbsSkinButton* btnCheck;
    TbsSkinButton* btnCompact;
    TbsSkinStdLabel* lblKeep;
    TbsSkinEdit* edtKeep;
    TbsSkinStdLabel* lblKeepUnit;
    TbsSkinGroupBox* bsSkinGroupBox2; // 导出与导入
    TbsSkinStdLabel* lblScope;
    TbsSkinComboBox* cmbScope;
    TbsSkinCheckRadioBox* chkRecords;
    TbsSkinButton* btnExportXlsx;
    TbsSkinButton* btnExportCsv;
    TbsSkinButton* btnImport;
    TbsSkinButton* btnImportConfirm;
    TbsSkinMemo* memReport;
    TbsSkinGauge* gauge;
    TbsSkinButton* btnCancel;
    TbsSkinButton* btnClose;

    // The file the operator picks for saving (save) or opening; empty when they choose none. The
    // program asks in the platform's file dialog; tests answer for the operator.
    std::function<QString(bool save, const QString& caption, const QString& suggested, const QString& filter)>
        ChooseFile;

    void btnBackupClick();
    void btnBackupAsClick();
    // Asks for the backup to restore, names its time and counts, and restores after a yes.
    void btnRestoreClick();
    void btnCheckClick();
    void btnCompactClick();
    void btnExportXlsxClick();
    void btnExportCsvClick();
    // Reads a CSV file and lists what it would add and every row's problem.
    void btnImportClick();
    // Writes the people of the preview shown.
    void btnImportConfirmClick();
    void btnCancelClick();

    bool Busy() const;
    // Waits for running work and shows its end (tests).
    void WaitForWork();
    // The report lines shown now.
    QString ReportText() const;

    // Calls off running work, then takes the automatic backup when the database changed since the
    // window was made; a failure is kept and told at the next start. Runs at the end of the program.
    void BackUpIfChanged();
    // Tells the failure of the last run's automatic backup, once.
    void ReportLastAutoBackupFailure();

private:
    QString DatabasePath() const;
    // Where exports and imports are looked for first: the database file's folder.
    QString FilesFolder() const;
    // Posts every window's change not yet written, so that the work sees it.
    static void PostPendingChanges();
    // Starts work with the progress bar and cancel; after shows its end on the owner's thread.
    void Run(const QString& what, std::function<QString(TConnection&, const WorkProgress&)> work,
             std::function<void(bool ok)> after = {});
    void Report(const QString& line);
    void SetWorking(bool working);
    void Export(bool xlsx);
    PeopleSelection Selection() const;
    // Every window re-reads its lists from the file.
    static void ReloadWindows();
    void KeepCountEdited();

    TBackgroundWork* FWork;
    ImportPreview FPreview;
    QString FFingerprint;
};

extern TForm9* Form9;
