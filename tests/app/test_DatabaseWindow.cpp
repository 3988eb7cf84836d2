// The database window in the running program: backup, restore with its confirmation, export and
// the import preview, the automatic backup at the end, and its failure told at the next start.
#include "AutoBackup.h"
#include "DatabaseBackup.h"
#include "ProgramFixture.h"
#include "TQuery.h"
#include "TestDatabase.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit9.h"
#include "bsSkinCtrls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace {

// Fixture for the database window: SetUp seeds one department and five people, E1 to E5, so the
// tests can expect 5 people, 7 after a two-row import, and so on.
class DatabaseWindowTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Each person inserted below gets 部门 1, and this is the only department row the setup
        // adds.
        Exec(QStringLiteral("insert into 部门管理(部门名, 上级部门) values('总部', 0)"));
        // i runs 1 to 5 and fills the single-digit day, so the birthdays are 1990-01-01 to
        // 1990-01-05; past 9 the date would become a string like 1990-01-010.
        for (int i = 1; i <= 5; ++i)
            Exec(QStringLiteral(
                     "insert into 人员资料(工号, 姓名, 部门, 生日) values(:n, :m, 1, '1990-01-0%1')")
                     .arg(i),
                 {QStringLiteral("E%1").arg(i), QStringLiteral("员工%1").arg(i)});
    }
    // Opens the database window as the fixture's admin; a failed ASSERT here returns only from
    // this helper, so the calling test carries on after it.
    void Open()
    {
        Start();
        LogIn(FAdmin.Name, FAdmin.Password);
        Click(Form3->bsSkinSpeedButton1);
        ASSERT_TRUE(Form9->isVisible());
    }
    // Clicks the button with the operator choosing file, and waits for the work it starts.
    void ClickChoosing(TbsSkinButton* button, const QString& file)
    {
        // The lambda ignores all four arguments and returns file for any question the window asks,
        // and it stays in place for later clicks that ask for a file.
        Form9->ChooseFile = [file](bool, const QString&, const QString&, const QString&) { return file; };
        Click(button);
        Form9->WaitForWork();
    }
    // The backups folder: beside the file, or in the user's data folder for the server's database.
    static QDir BackupFolder() { return QDir(DatabaseBackup::Folder(TestDatabase())); }
    // Counts only files matching *.mdb directly in the folder, so the lock file used later is
    // never counted.
    QStringList Backups() { return BackupFolder().entryList({"*.mdb"}, QDir::Files); }
    void WriteFile(const QString& path, const QByteArray& bytes)
    {
        // Relative paths land in the working directory, the same place the export and import tests
        // read from.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

} // namespace

TEST_F(DatabaseWindowTest, BacksUpAndRestoresAfterAConfirmationNamingTheBackup)
{
    Open();
    EXPECT_EQ(Form9->Caption(), QStringLiteral("数据库管理"));
    Click(Form9->btnBackup);
    Form9->WaitForWork();
    // The report is streamed into the failure message, so a failed backup shows what the window
    // said.
    ASSERT_EQ(Backups().size(), 1) << Form9->ReportText().toStdString();
    EXPECT_TRUE(Form9->ReportText().contains(QStringLiteral("人员资料 5 行")));
    // Taken while the first backup is the only one, because a confirmed restore adds a second file
    // to the folder.
    const QString backup = BackupFolder().filePath(Backups().first());

    Click(Form3->bsSkinSpeedButton2); // the archive lists everyone
    // With IDs 1 to 5 this leaves 2 people, so a restore that works shows up as 2 rising back to
    // 5.
    Exec(QStringLiteral("delete from 人员资料 where ID > 2"));
    // A file that is no personnel database is refused before any question.
    WriteFile(QStringLiteral("foreign.mdb"), "工号,姓名\n");
    // Cleared so the empty check that follows sees only what the refused restore showed.
    FDialogs.Clear();
    ClickChoosing(Form9->btnRestore, QStringLiteral("foreign.mdb"));
    EXPECT_TRUE(FDialogs.Shown().empty());
    EXPECT_TRUE(Form9->ReportText().contains(QStringLiteral("没有恢复：“foreign.mdb”不是可用的人事数据库")));
    EXPECT_EQ(RowCount(QStringLiteral("人员资料")), 2);
    // Answered no: nothing changes.
    FDialogs.AnswerNext(mrNo);
    ClickChoosing(Form9->btnRestore, backup);
    ASSERT_EQ(FDialogs.Shown().size(), 1u);
    EXPECT_TRUE(FDialogs.Shown()[0].Text.contains(Backups().first()));
    EXPECT_TRUE(FDialogs.Shown()[0].Text.contains(QStringLiteral("人员资料 5 行")));
    EXPECT_EQ(RowCount(QStringLiteral("人员资料")), 2);
    // Answered yes: the state before goes to backups/, the backup comes back, the archive re-reads.
    FDialogs.AnswerNext(mrYes);
    ClickChoosing(Form9->btnRestore, backup);
    EXPECT_EQ(RowCount(QStringLiteral("人员资料")), 5);
    // Two files: the first backup plus the copy of the state before the restore.
    EXPECT_EQ(Backups().size(), 2);
    EXPECT_EQ(db->ADOQuery1->RecordCount(), 5);
}

TEST_F(DatabaseWindowTest, ExportsAndPreviewsAnImportBeforeWritingIt)
{
    Open();
    ClickChoosing(Form9->btnExportXlsx, QStringLiteral("people.xlsx"));
    EXPECT_TRUE(QFileInfo(QStringLiteral("people.xlsx")).size() > 0) << Form9->ReportText().toStdString();
    ClickChoosing(Form9->btnExportCsv, QStringLiteral("people.csv"));
    EXPECT_TRUE(Form9->ReportText().contains(QStringLiteral("已导出 5 人")));

    WriteFile(QStringLiteral("new.csv"),
              QStringLiteral("工号,姓名,部门,生日\nE1,重复,总部,\nN2,新人,无此部门,1990-2-30\n").toUtf8());
    ClickChoosing(Form9->btnImport, QStringLiteral("new.csv"));
    const QString report = Form9->ReportText();
    EXPECT_TRUE(report.contains(QStringLiteral("第 2 行：工号“E1”已在数据库中"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("第 3 行：部门“无此部门”不存在")));
    EXPECT_TRUE(report.contains(QStringLiteral("第 3 行：生日“1990-2-30”不是日期")));
    // Any reported row keeps the confirm button disabled.
    EXPECT_FALSE(Form9->btnImportConfirm->isEnabled());

    WriteFile(QStringLiteral("good.csv"),
              QStringLiteral("工号,姓名,部门\nN1,新人甲,总部\nN2,新人乙,\n").toUtf8());
    ClickChoosing(Form9->btnImport, QStringLiteral("good.csv"));
    ASSERT_TRUE(Form9->btnImportConfirm->isEnabled()) << Form9->ReportText().toStdString();
    // The preview has written nothing yet: still 5 people until the confirm click.
    EXPECT_EQ(RowCount(QStringLiteral("人员资料")), 5);
    Click(Form9->btnImportConfirm);
    Form9->WaitForWork();
    EXPECT_EQ(RowCount(QStringLiteral("人员资料")), 7);
    EXPECT_FALSE(Form9->btnImportConfirm->isEnabled());
}

TEST_F(DatabaseWindowTest, TheEndBacksUpAfterChangesOnlyAndAFailureIsToldAtTheNextStart)
{
    // Starting and stopping without a login or a change makes no backup.
    Start();
    Stop();
    EXPECT_TRUE(Backups().isEmpty());
    Start();
    LogIn(FAdmin.Name, FAdmin.Password);
    Exec(QStringLiteral("update 人员资料 set 姓名='改' where ID=1"));
    Stop();
    ASSERT_EQ(Backups().size(), 1);
    EXPECT_TRUE(Backups().first().startsWith(
        QStringLiteral("auto-%1-").arg(DatabaseBackup::BackupName(TestDatabase()))));

    // The next end finds another backup running: that is told at the start after it.
    Start();
    Exec(QStringLiteral("update 人员资料 set 姓名='再改' where ID=1"));
    // Holding this lock in the backups folder makes the automatic backup at the next Stop meet
    // another backup.
    QLockFile other(BackupFolder().absoluteFilePath(".autobackup.lock"));
    ASSERT_TRUE(other.tryLock(0));
    Stop();
    // Released before the next start, so only the earlier failure is left to report.
    other.unlock();
    FDialogs.Clear();
    Start();
    LogIn(FAdmin.Name, FAdmin.Password);
    ASSERT_EQ(FDialogs.Shown().size(), 1u);
    EXPECT_TRUE(FDialogs.Shown()[0].Text.contains(QStringLiteral("自动备份没有完成")));
    EXPECT_TRUE(FDialogs.Shown()[0].Text.contains(QStringLiteral("另一个备份正在进行")));
    // A second start after the report shows nothing, so the failure is told only once.
    Stop();
    FDialogs.Clear();
    Start();
    LogIn(FAdmin.Name, FAdmin.Password);
    EXPECT_TRUE(FDialogs.Shown().empty());
}

TEST_F(DatabaseWindowTest, CancelAndTheEndCallALongExportOffWithoutAFileLeft)
{
    // The recursive query yields i from 100 to 60000, which gives 59901 extra people X100 to
    // X60000, so the export is still running when Busy is checked.
    Exec(QStringLiteral(
        "insert into 人员资料(工号, 姓名) with recursive n(i) as (select 100 union all select i + 1 "
        "from n where i < 60000) select 'X' || i, '某' from n"));
    Open();
    Form9->ChooseFile = [](bool, const QString&, const QString&, const QString&) {
        return QStringLiteral("big.xlsx");
    };
    Click(Form9->btnExportXlsx);
    // Checked straight after the click, with no wait, while the export runs.
    ASSERT_TRUE(Form9->Busy());
    EXPECT_FALSE(Form9->btnBackup->isEnabled());
    Click(Form9->btnCancel);
    Form9->WaitForWork();
    EXPECT_TRUE(Form9->ReportText().contains(QStringLiteral("导出已取消")))
        << Form9->ReportText().toStdString();
    EXPECT_TRUE(Form9->btnBackup->isEnabled());

    Click(Form9->btnExportXlsx);
    ASSERT_TRUE(Form9->Busy());
    // Stopping in the middle of an export must leave no file whose name contains big, hidden ones
    // included.
    Stop();
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("big")), QStringList());
}
