// The database window: its controls, and each button's work run in the background.
#include "Unit9.h"

#include "AutoBackup.h"
#include "BackgroundWork.h"
#include "ControlFactory.h"
#include "DatabaseBackup.h"
#include "DatabaseTarget.h"
#include "DepartmentTree.h"
#include "PeopleExport.h"
#include "ProgramSkinForm.h"
#include "QueryActions.h"
#include "TNodeData.h"
#include "Unit1.h"
#include "Unit10.h"
#include "Unit2.h"
#include "Unit4.h"
#include "Unit6.h"
#include "bsMessages.h"
#include "bsSkinBoxCtrls.h"
#include "bsSkinCtrls.h"
#include "bsSkinEdit.h"
#include "bsSkinMemo.h"
#include "bsSkinTreeView.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>

// Set by the constructor; AskForFile uses it as the dialogs' parent.
TForm9* Form9 = nullptr;

namespace {

// At most this many problem lines go into the report. With 250 problems, 200 are listed and one
// line tells of 50 more.
constexpr int ShownProblems = 200;

// Returns an empty string when the operator cancels the dialog, which every caller treats as "do
// nothing".
QString AskForFile(bool save, const QString& caption, const QString& suggested, const QString& filter)
{
    return save ? QFileDialog::getSaveFileName(Form9, caption, suggested, filter)
                : QFileDialog::getOpenFileName(Form9, caption, suggested, filter);
}

QString SizeText(qint64 bytes)
{
    // Rounds up to whole kilobytes: 0 bytes gives 0 KB, 1 and 1024 give 1 KB, 1025 gives 2 KB.
    return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
}

QString Now()
{
    // The time prefix of every report line.
    return QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

TForm9::TForm9(QWidget* parent) : TForm(parent)
{
    Form9 = this;
    setObjectName(QStringLiteral("Form9"));
    SetCaption(QStringLiteral("数据库管理"));
    SetClientSize(584, 452);
    bsSkinForm1 = AttachProgramSkinForm(this, Form1->bsSkinData1);
    QWidget* client = ClientWidget();
    TbsSkinData* skin = Form1->bsSkinData1;
    // The default is the platform dialogs; tests replace ChooseFile after construction.
    ChooseFile = AskForFile;
    // Owned through its Qt parent, this window.
    FWork = new TBackgroundWork(this);

    const TSkinControlMaker make{skin};

    bsSkinGroupBox1 = CreateControl<TbsSkinGroupBox>(client, "bsSkinGroupBox1", 8, 8, 568, 104);
    bsSkinGroupBox1->SetCaption(QStringLiteral("备份与恢复"));
    bsSkinGroupBox1->SetSkinData(skin);
    btnBackup = make.Button(bsSkinGroupBox1, "btnBackup", QStringLiteral("立即备份"), 16, 32, 96,
                            [this] { btnBackupClick(); });
    btnBackupAs = make.Button(bsSkinGroupBox1, "btnBackupAs", QStringLiteral("备份到..."), 122, 32, 96,
                              [this] { btnBackupAsClick(); });
    btnRestore = make.Button(bsSkinGroupBox1, "btnRestore", QStringLiteral("恢复..."), 228, 32, 96,
                             [this] { btnRestoreClick(); });
    btnCheck = make.Button(bsSkinGroupBox1, "btnCheck", QStringLiteral("检查"), 346, 32, 96,
                           [this] { btnCheckClick(); });
    btnCompact = make.Button(bsSkinGroupBox1, "btnCompact", QStringLiteral("整理"), 452, 32, 96,
                             [this] { btnCompactClick(); });
    lblKeep = make.Label(bsSkinGroupBox1, "lblKeep",
                         QStringLiteral("自动备份：退出时如有修改，备份到 backups 文件夹，保留最近"), 16, 72);
    edtKeep = CreateControl<TbsSkinEdit>(bsSkinGroupBox1, "edtKeep", 384, 68, 44);
    edtKeep->SetSkinData(skin);
    edtKeep->SetText(QString::number(AutoBackup::KeepCount(DatabasePath())));
    // Each finished edit of the count goes through KeepCountEdited, which also puts the stored
    // value back into the editor.
    connect(edtKeep, &QLineEdit::editingFinished, this, [this] { KeepCountEdited(); });
    lblKeepUnit = make.Label(bsSkinGroupBox1, "lblKeepUnit", QStringLiteral("份"), 434, 72);

    bsSkinGroupBox2 = CreateControl<TbsSkinGroupBox>(client, "bsSkinGroupBox2", 8, 120, 568, 104);
    bsSkinGroupBox2->SetCaption(QStringLiteral("导出与导入人员"));
    bsSkinGroupBox2->SetSkinData(skin);
    lblScope = make.Label(bsSkinGroupBox2, "lblScope", QStringLiteral("导出范围："), 16, 36);
    cmbScope = CreateControl<TbsSkinComboBox>(bsSkinGroupBox2, "cmbScope", 84, 32, 236, 20);
    cmbScope->SetStyle(bscbFixedStyle);
    cmbScope->SetItems({QStringLiteral("全公司"), QStringLiteral("档案管理中选中的部门（含下级部门）"),
                        QStringLiteral("档案管理中当前列出的人员")});
    cmbScope->SetItemIndex(0);
    cmbScope->SetSkinData(skin);
    chkRecords = CreateControl<TbsSkinCheckRadioBox>(bsSkinGroupBox2, "chkRecords", 336, 32, 220, 20);
    chkRecords->SetCaption(QStringLiteral("含四类记录（仅 XLSX）"));
    chkRecords->SetSkinData(skin);
    btnExportXlsx = make.Button(bsSkinGroupBox2, "btnExportXlsx", QStringLiteral("导出 XLSX..."), 16, 66, 110,
                                [this] { btnExportXlsxClick(); });
    btnExportCsv = make.Button(bsSkinGroupBox2, "btnExportCsv", QStringLiteral("导出 CSV..."), 136, 66, 110,
                               [this] { btnExportCsvClick(); });
    btnImport = make.Button(bsSkinGroupBox2, "btnImport", QStringLiteral("从 CSV 导入..."), 318, 66, 110,
                            [this] { btnImportClick(); });
    btnImportConfirm = make.Button(bsSkinGroupBox2, "btnImportConfirm", QStringLiteral("确认导入"), 438, 66,
                                   110, [this] { btnImportConfirmClick(); });
    // Stays disabled until a preview that can be imported has been read; SetWorking then decides
    // its state.
    btnImportConfirm->setEnabled(false);

    memReport = CreateControl<TbsSkinMemo>(client, "memReport", 8, 232, 568, 176);
    memReport->setReadOnly(true);
    memReport->SetSkinData(skin);

    gauge = CreateControl<TbsSkinGauge>(client, "gauge", 8, 420, 350, 18);
    gauge->SetSkinData(skin);
    btnCancel =
        make.Button(client, "btnCancel", QStringLiteral("取消"), 370, 416, 96, [this] { btnCancelClick(); });
    btnCancel->setEnabled(false);
    btnClose = make.Button(client, "btnClose", QStringLiteral("关闭"), 480, 416, 96, [this] { Close(); });
    FWork->OnProgress = [this](qint64 done, qint64 total) {
        // The maximum is at least 1, so work that reports a total of 0 still gives the gauge a
        // valid range (value 0 of 1).
        gauge->SetMaxValue(std::max<qint64>(total, 1));
        gauge->SetValue(done);
    };

    SetTabOrder({btnBackup, btnBackupAs, btnRestore, btnCheck, btnCompact, edtKeep, cmbScope, chkRecords,
                 btnExportXlsx, btnExportCsv, btnImport, btnImportConfirm, memReport, btnCancel, btnClose});
    // The database's fingerprint as the window opens; BackUpIfChanged compares the fingerprint at
    // the end of the program against it.
    FFingerprint = AutoBackup::Fingerprint(*db->acPer);
}

QString TForm9::DatabasePath() const
{
    return db->acPer->DatabasePath();
}

QString TForm9::FilesFolder() const
{
    // A server database lives in no folder of this computer: the operator's documents then.
    if (IsServerDatabase(DatabasePath()))
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(DatabasePath()).absolutePath();
}

bool TForm9::Busy() const
{
    return FWork->Busy();
}

void TForm9::WaitForWork()
{
    FWork->Wait();
}

QString TForm9::ReportText() const
{
    return memReport->toPlainText();
}

void TForm9::Report(const QString& line)
{
    memReport->appendPlainText(line);
}

void TForm9::SetWorking(bool working)
{
    // Every start button is disabled while work runs, so only one job runs at a time. edtKeep,
    // cmbScope, chkRecords and btnClose are left as they are.
    for (QWidget* control :
         std::initializer_list<QWidget*>{btnBackup, btnBackupAs, btnRestore, btnCheck, btnCompact,
                                         btnExportXlsx, btnExportCsv, btnImport})
        control->setEnabled(!working);
    // Confirm needs both no running work and a preview that can be imported.
    btnImportConfirm->setEnabled(!working && FPreview.CanImport());
    btnCancel->setEnabled(working);
}

void TForm9::PostPendingChanges()
{
    // The work runs on its own connection, so edits still pending in these queries would not be
    // seen without this post.
    for (TQuery* query : {db->ADOQuery1, db->ADOQuery3, db->ADOQuery4, db->ADOQuery5, db->ADOQuery6,
                          db->ADOQuery7, db->ADOQuery8})
        ::PostPendingChange(*query);
}

void TForm9::Run(const QString& what, std::function<QString(TConnection&, const WorkProgress&)> work,
                 std::function<void(bool ok)> after)
{
    // The order matters: pending edits are posted, the bar reset and the start line reported
    // before the buttons are disabled and the work starts.
    PostPendingChanges();
    gauge->SetValue(0);
    Report(QStringLiteral("%1 %2……").arg(Now(), what));
    SetWorking(true);
    // Only the connection string is handed over; the work receives its TConnection from
    // TBackgroundWork.
    FWork->Start(
        db->acPer->ConnectionString, std::move(work),
        [this, what, after = std::move(after)](const QString& report, const QString& error, bool cancelled) {
            // Cancelled wins over an error. ok is true only when the work neither was cancelled
            // nor failed, and after runs before the buttons are enabled again.
            if (cancelled)
                Report(QStringLiteral("%1 %2已取消，没有留下任何文件或修改").arg(Now(), what));
            else if (!error.isEmpty())
                Report(QStringLiteral("%1 %2失败：%3").arg(Now(), what, error));
            else
                Report(QStringLiteral("%1 %2").arg(Now(), report));
            if (after)
                after(!cancelled && error.isEmpty());
            SetWorking(false);
        });
}

void TForm9::btnBackupClick()
{
    // The target is fixed here, on the window's thread, and captured by value for the work.
    const QString target = DatabaseBackup::DefaultTarget(DatabasePath());
    Run(QStringLiteral("备份"), [target](TConnection& connection, const WorkProgress& progress) {
        const DatabaseSummary summary = DatabaseBackup::Backup(connection, target, progress);
        return QStringLiteral("已备份到 %1（已检查，%2）：%3")
            .arg(QDir::toNativeSeparators(target), SizeText(summary.Bytes), summary.CountsText());
    });
}

void TForm9::btnBackupAsClick()
{
    const QString target =
        ChooseFile(true, QStringLiteral("备份到"), DatabaseBackup::DefaultTarget(DatabasePath()),
                   QStringLiteral("人事数据库 (*.mdb)"));
    if (target.isEmpty())
        return;
    // The dialog asked before it let an existing file be chosen.
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        Report(QStringLiteral("%1 无法替换 %2").arg(Now(), target));
        return;
    }
    Run(QStringLiteral("备份"), [target](TConnection& connection, const WorkProgress& progress) {
        const DatabaseSummary summary = DatabaseBackup::Backup(connection, target, progress);
        return QStringLiteral("已备份到 %1（已检查，%2）：%3")
            .arg(QDir::toNativeSeparators(target), SizeText(summary.Bytes), summary.CountsText());
    });
}

void TForm9::btnRestoreClick()
{
    const QString file =
        ChooseFile(false, QStringLiteral("从备份恢复"), DatabaseBackup::Folder(DatabasePath()),
                   QStringLiteral("人事数据库 (*.mdb);;所有文件 (*)"));
    if (file.isEmpty())
        return;
    DatabaseSummary summary;
    try {
        // The chosen file is checked before anything is asked. A file that fails the check is
        // reported and no question is shown.
        summary = DatabaseBackup::CheckFile(file);
    } catch (const std::exception& error) {
        Report(QStringLiteral("%1 没有恢复：%2").arg(Now(), ExceptionMessage(error)));
        return;
    }
    const QString question =
        QStringLiteral("用备份“%1”（%2）替换当前数据库？\n\n%3\n\n当前数据会先备份到 backups 文件夹。")
            .arg(QFileInfo(file).fileName(), summary.Modified.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                 summary.CountsText());
    if (Form1->bsSkinMessage1->MessageDlg(question, mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        return;
    // Where the current data goes before the restore replaces it; the success line names this
    // path.
    const QString safety = DatabaseBackup::DefaultTarget(DatabasePath());
    Run(
        QStringLiteral("恢复"),
        [file, safety](TConnection& connection, const WorkProgress& progress) {
            const DatabaseSummary restored = DatabaseBackup::Restore(connection, file, safety, progress);
            return QStringLiteral("已从 %1 恢复：%2；恢复前的数据在 %3")
                .arg(QFileInfo(file).fileName(), restored.CountsText(), QDir::toNativeSeparators(safety));
        },
        [](bool ok) {
            // The windows re-read their lists only after a successful restore.
            if (ok)
                ReloadWindows();
        });
}

void TForm9::btnCheckClick()
{
    Run(QStringLiteral("检查"), [](TConnection& connection, const WorkProgress&) {
        const QStringList result = DatabaseBackup::IntegrityCheck(connection);
        // Only a result of exactly one "ok" counts as intact. Any other list, an empty one
        // included, is reported as problems joined by ；.
        if (result != QStringList{QStringLiteral("ok")})
            return QStringLiteral("检查发现问题：%1").arg(result.join(QStringLiteral("；")));
        return QStringLiteral("检查完毕，数据库完好：%1")
            .arg(DatabaseBackup::Summary(connection).CountsText());
    });
}

void TForm9::btnCompactClick()
{
    Run(QStringLiteral("整理"), [](TConnection& connection, const WorkProgress&) {
        // The sizes before and after, in bytes, shown through SizeText.
        const auto [before, after] = DatabaseBackup::Compact(connection);
        return QStringLiteral("整理完毕：%1 → %2").arg(SizeText(before), SizeText(after));
    });
}

PeopleSelection TForm9::Selection() const
{
    PeopleSelection selection;
    // Index 0 leaves a default selection, the whole-company choice of the combo. Index 1 takes the
    // department selected in Form4's tree, and index 2 takes the ID of every row ADOQuery1 has
    // read.
    if (cmbScope->ItemIndex() == 1) {
        const TNodeData* department = NodeData(Form4->tvper->Selected());
        if (!department)
            throw EDatabaseError(QStringLiteral("请先在档案管理中选择一个部门"));
        selection = {PeopleSelection::DepartmentTree, department->ID, {}};
    } else if (cmbScope->ItemIndex() == 2) {
        TQuery& people = *db->ADOQuery1;
        if (!people.Active())
            throw EDatabaseError(QStringLiteral("档案管理中还没有列出人员"));
        selection.Scope = PeopleSelection::Listed;
        // The column's index is looked up once, then read from each row by index.
        const int key = people.FieldByName(QStringLiteral("ID"))->Index();
        for (int row = 0; row < people.RecordCount(); ++row)
            selection.People.append(people.RowValue(row, key).toLongLong());
    }
    return selection;
}

void TForm9::Export(bool xlsx)
{
    PeopleSelection selection;
    try {
        selection = Selection();
    } catch (const std::exception& error) {
        Report(QStringLiteral("%1 %2").arg(Now(), ExceptionMessage(error)));
        return;
    }
    // For example 人员-20240131.xlsx in FilesFolder when XLSX is chosen.
    const QString suggested =
        QDir(FilesFolder())
            .filePath(QStringLiteral("人员-%1.%2")
                          .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")),
                               xlsx ? QStringLiteral("xlsx") : QStringLiteral("csv")));
    const QString file =
        ChooseFile(true, QStringLiteral("导出人员"), suggested,
                   xlsx ? QStringLiteral("Excel 工作簿 (*.xlsx)") : QStringLiteral("CSV 文件 (*.csv)"));
    if (file.isEmpty())
        return;
    // The check box counts only for XLSX; a CSV export never includes the records.
    const bool records = xlsx && chkRecords->Checked();
    // [=] copies selection, records, file and xlsx into the work, which runs away from the
    // window's thread.
    Run(QStringLiteral("导出"), [=](TConnection& connection, const WorkProgress& progress) {
        // Reading is the smaller part of the work: a tenth of the bar.
        const WorkProgress reading = [&](qint64 done, qint64 total) { return progress(done, total * 10); };
        // Reading's totals are multiplied by 10, so it fills at most a tenth of the bar: 50 of 100
        // rows read shows as 50 of 1000.
        const QList<ExportSheet> sheets = PeopleExport::Read(connection, selection, records, reading);
        qint64 rows = 0;
        for (const ExportSheet& sheet : sheets)
            rows += sheet.RowCount();
        // Each sheet counts its rows from 0: a count that goes back starts the next sheet.
        qint64 before = 0, last = 0, lastTotal = 0;
        // When sheet one counts 0..500 of 500 and sheet two restarts at 0, done < last adds 500 to
        // before, so the bar keeps rising across sheets.
        const WorkProgress writing = [&](qint64 done, qint64 total) {
            if (done < last)
                before += lastTotal;
            last = done;
            lastTotal = total;
            // The total is rows + rows/9 + 1, and rows/9 stands for finished reading. With 900
            // rows the total is 1001, and writing starts at 100, about a tenth. The +1 keeps the
            // total above zero when no row is found.
            return progress(rows / 9 + before + done, rows + rows / 9 + 1);
        };
        // A CSV gets only the first sheet, the people; that sheet's row count is also the count
        // reported.
        if (xlsx)
            PeopleExport::WriteXlsx(sheets, file, writing);
        else
            PeopleExport::WriteCsv(sheets.first(), file, writing);
        return QStringLiteral("已导出 %1 人到 %2")
            .arg(sheets.first().RowCount())
            .arg(QDir::toNativeSeparators(file));
    });
}

void TForm9::btnExportXlsxClick()
{
    Export(true);
}

void TForm9::btnExportCsvClick()
{
    Export(false);
}

void TForm9::btnImportClick()
{
    const QString file = ChooseFile(false, QStringLiteral("从 CSV 导入人员"), FilesFolder(),
                                    QStringLiteral("CSV 文件 (*.csv);;所有文件 (*)"));
    if (file.isEmpty())
        return;
    // Any earlier preview is dropped first, so a failed or cancelled read leaves nothing to
    // confirm.
    FPreview = {};
    // Shared between both lambdas: the work fills it in the background, and after copies it into
    // FPreview on the window's thread.
    auto preview = std::make_shared<ImportPreview>();
    Run(
        QStringLiteral("读取 %1").arg(QFileInfo(file).fileName()),
        [file, preview](TConnection& connection, const WorkProgress&) {
            // A file that cannot be opened throws, and the failure line carries its reason.
            QFile input(file);
            if (!input.open(QIODevice::ReadOnly))
                throw EDatabaseError(QStringLiteral("无法读取“%1”：%2").arg(file, input.errorString()));
            *preview = PeopleImport::Preview(connection, input.readAll());
            const QStringList problems = preview->ProblemLines();
            return QStringLiteral("%1（%2）：%3 行，%4 处问题%5")
                .arg(QFileInfo(file).fileName(), preview->Encoding)
                .arg(preview->Rows.size())
                .arg(problems.size())
                .arg(problems.isEmpty() ? QStringLiteral("，可以导入") : QStringLiteral("，不能导入"));
        },
        [this, preview](bool ok) {
            // On failure or cancel FPreview stays empty, so confirm remains disabled.
            if (!ok)
                return;
            FPreview = *preview;
            const QStringList problems = FPreview.ProblemLines();
            for (const QString& line : problems.mid(0, ShownProblems))
                Report(QStringLiteral("    ") + line);
            if (problems.size() > ShownProblems)
                Report(QStringLiteral("    ……另有 %1 处问题").arg(problems.size() - ShownProblems));
            if (!FPreview.IgnoredTitles.isEmpty())
                Report(QStringLiteral("    不导入的列：%1")
                           .arg(FPreview.IgnoredTitles.join(QStringLiteral("、"))));
            if (FPreview.CanImport())
                Report(QStringLiteral("    按“确认导入”写入这 %1 人").arg(FPreview.Rows.size()));
        });
}

void TForm9::btnImportConfirmClick()
{
    if (!FPreview.CanImport())
        return;
    // std::exchange takes the preview and leaves FPreview empty. A second click finds nothing to
    // import, and confirm stays disabled once the work ends.
    auto preview = std::make_shared<ImportPreview>(std::exchange(FPreview, {}));
    Run(
        QStringLiteral("导入"),
        [preview](TConnection& connection, const WorkProgress& progress) {
            return QStringLiteral("已导入 %1 人").arg(PeopleImport::Write(connection, *preview, progress));
        },
        [](bool ok) {
            if (ok)
                ReloadWindows();
        });
}

void TForm9::btnCancelClick()
{
    FWork->Cancel();
}

void TForm9::ReloadWindows()
{
    // Form4's lists are re-read; ADOQuery7 and ADOQuery8 are reopened only when already open, so a
    // window never opened stays closed.
    Form4->lv();
    Form4->N4Click();
    if (db->ADOQuery7->Active())
        Reopen(*db->ADOQuery7, QStringLiteral("select * from 待办事项"));
    if (db->ADOQuery8->Active())
        Reopen(*db->ADOQuery8, QStringLiteral("select * from 管理员"));
    Form10->Reload();
}

void TForm9::KeepCountEdited()
{
    bool ok = false;
    // Text that is not a whole number, zero or negative is ignored. " 5 " is trimmed and read as
    // 5.
    const int keep = edtKeep->Text().trimmed().toInt(&ok);
    if (ok && keep > 0 && keep != AutoBackup::KeepCount(DatabasePath()))
        AutoBackup::SetKeepCount(DatabasePath(), keep);
    // The editor always ends up showing the stored count, so rejected input is replaced by it.
    edtKeep->SetText(QString::number(AutoBackup::KeepCount(DatabasePath())));
}

void TForm9::BackUpIfChanged()
{
    // Work still running at the end is called off: an export leaves no file, an import or a
    // restore no change.
    FWork->Cancel();
    // Waiting after the cancel makes sure the work has ended before the fingerprint is read.
    FWork->Wait();
    // Saves a count typed but not yet confirmed by editingFinished.
    KeepCountEdited();
    // Without a connection, or with the fingerprint unchanged since the window opened, no backup
    // is taken.
    if (!db->acPer->Connected() || AutoBackup::Fingerprint(*db->acPer) == FFingerprint)
        return;
    try {
        AutoBackup::Run(*db->acPer);
    } catch (const std::exception&) {
        // Kept in the backups folder and told at the next start.
    }
}

void TForm9::ReportLastAutoBackupFailure()
{
    // TakeFailure gives the stored failure only once, so the warning is not shown again at the
    // following start.
    const QString failure = AutoBackup::TakeFailure(DatabasePath());
    if (!failure.isEmpty())
        Form1->bsSkinMessage1->MessageDlg(QStringLiteral("上次退出时的自动备份没有完成：\n%1").arg(failure),
                                          mtWarning, {mbOK}, 0);
}
