// The automatic backup: only the newest kept, backups by hand left alone, one at a time, and a
// failure reported once at the next start.
#include "AutoBackup.h"
#include "DatabaseBackup.h"
#include "DatabaseFiles.h"
#include "TempWorkDir.h"
#include "TestDatabase.h"

#include <QLockFile>
#include <gtest/gtest.h>

TEST(AutoBackup, KeepsTheNewestAndLeavesBackupsByHandAlone)
{
    TempWorkDir dir;
    const auto db = NewCompany(QStringLiteral("db.mdb"), 10);
    const QString path = db->DatabasePath();
    EXPECT_EQ(AutoBackup::KeepCount(path), AutoBackup::DefaultKeep);
    AutoBackup::SetKeepCount(path, 3);
    EXPECT_EQ(AutoBackup::KeepCount(path), 3);
    DatabaseBackup::Backup(*db, DatabaseBackup::DefaultTarget(path));
    QStringList taken;
    for (int i = 0; i < 5; ++i) {
        db->Execute(QStringLiteral("insert into 待办事项(事项目) values('%1')").arg(i));
        taken.append(QFileInfo(AutoBackup::Run(*db)).fileName());
    }
    const QDir folder(DatabaseBackup::Folder(path));
    EXPECT_EQ(folder.entryList({"auto-*.mdb"}, QDir::Files, QDir::Time | QDir::Reversed), taken.mid(2));
    EXPECT_EQ(folder.entryList({"db-*.mdb"}, QDir::Files).size(), 1);
    // The newest holds the last change.
    const auto newest = Connect(folder.filePath(taken.last()));
    EXPECT_EQ(Scalar(*newest, QStringLiteral("select count(*) from 待办事项 where 事项目='4'")), 1);
    EXPECT_EQ(AutoBackup::TakeFailure(path), QString());
}

TEST(AutoBackup, AFailureIsToldOnceAtTheNextStart)
{
    TempWorkDir dir;
    const auto db = NewCompany(QStringLiteral("db.mdb"), 10);
    const QString path = db->DatabasePath();
    {
        // Another backup in flight: this one must not run beside it.
        QDir().mkpath(DatabaseBackup::Folder(path));
        QLockFile other(QDir(DatabaseBackup::Folder(path)).filePath(".autobackup.lock"));
        ASSERT_TRUE(other.tryLock(0));
        EXPECT_THROW(AutoBackup::Run(*db), EDatabaseError);
    }
    EXPECT_TRUE(AutoBackup::TakeFailure(path).endsWith(QStringLiteral("另一个备份正在进行")));
    EXPECT_EQ(AutoBackup::TakeFailure(path), QString());
    EXPECT_TRUE(QDir(DatabaseBackup::Folder(path)).entryList({"*.mdb"}, QDir::Files).isEmpty());
}

TEST(AutoBackup, FingerprintChangesWithTheFile)
{
    TempWorkDir dir;
    const auto db = NewCompany(QStringLiteral("db.mdb"), 10);
    const QString before = AutoBackup::Fingerprint(*db);
    EXPECT_EQ(AutoBackup::Fingerprint(*db), before);
    db->Execute(QStringLiteral("insert into 待办事项(事项目) values('x')"));
    EXPECT_NE(AutoBackup::Fingerprint(*db), before);
}

// On the server a write of any connection moves the fingerprint and a read does not; the backups
// go to the user's data folder and only the newest are kept there too.
TEST(ServerOnlyAutoBackup, FingerprintMovesWithAnyWriteAndBackupsGoToTheDataFolder)
{
    if (!TestsOnServer())
        GTEST_SKIP() << "a test of the server engine, run by the PostgreSQL run";
    TempWorkDir dir;
    const auto db = NewServerCompany(10);
    const auto other = Connect(TestDatabase());
    const QString before = AutoBackup::Fingerprint(*db);
    ASSERT_FALSE(before.isEmpty());
    Scalar(*other, QStringLiteral("select count(*) from 人员资料"));
    EXPECT_EQ(AutoBackup::Fingerprint(*db), before);
    other->Execute(QStringLiteral("insert into 待办事项(事项目) values('x')"));
    EXPECT_NE(AutoBackup::Fingerprint(*db), before);

    const QString path = db->DatabasePath();
    AutoBackup::SetKeepCount(path, 2);
    QString last;
    for (int i = 0; i < 3; ++i)
        last = AutoBackup::Run(*db);
    EXPECT_TRUE(last.startsWith(dir.filePath(QStringLiteral("data/personnel-records/backups/"))))
        << last.toStdString();
    EXPECT_EQ(QDir(DatabaseBackup::Folder(path)).entryList({"auto-*.mdb"}, QDir::Files).size(), 2);
    EXPECT_EQ(DatabaseBackup::CheckFile(last).Rows(QStringLiteral("待办事项")),
              Scalar(*db, QStringLiteral("select count(*) from 待办事项")));
}
