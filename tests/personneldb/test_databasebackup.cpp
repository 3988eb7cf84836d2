// Backups of the personnel database: consistent while another connection writes, whole or absent
// when the disk fills, and restores that refuse anything but a sound personnel database.
#include "DatabaseBackup.h"
#include "DatabaseFiles.h"
#include "TempWorkDir.h"
#include "TestDatabase.h"

#include <QFileInfo>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>

namespace {

// The name goes into SCOPED_TRACE, so a failure shows which backup method caused it.
struct MethodCase {
    const char* name;
    BackupMethod method;
};
// The file tests loop over both methods, while the server tests pass only Methods[1], the table
// snapshot.
const MethodCase Methods[] = {{"online page copy", BackupMethod::Automatic},
                              {"table snapshot", BackupMethod::TableSnapshot}};

// Adds a person and a training record for them in one transaction, again and again, until told
// to stop; a consistent copy therefore holds as many new training records as new people.
class TWriter {
public:
    // The thread starts in the member initializer. FStop and FCommits are declared before FThread,
    // so they are initialised before the lambda can read them.
    explicit TWriter(const QString& path)
        : FThread([this, path] {
              // The writer opens its own connection on its own thread, so the backup runs against
              // a second, independent writer.
              const auto connection = Connect(path);
              while (!FStop) {
                  try {
                      // Each person and their training record are committed together. Any
                      // consistent view of the database therefore holds equal numbers of each kind
                      // of new row.
                      connection->BeginTrans();
                      connection->Execute(QStringLiteral("insert into 人员资料(姓名) values('新人')"));
                      connection->Execute(
                          QStringLiteral("insert into 培训记录(人员id, 课程名称) "
                                         "values((select max(ID) from 人员资料), '入职培训')"));
                      connection->CommitTrans();
                      // The counter rises only after the commit, so Commits() counts only pairs
                      // that a later reader can see.
                      ++FCommits;
                      // Another operator's program: busy, but not without a pause.
                      std::this_thread::sleep_for(std::chrono::milliseconds(1));
                  } catch (const EDatabaseError&) {
                      // A failed statement leaves the half-done pair uncommitted; it is rolled
                      // back and the loop tries again. The InTransaction check covers the case
                      // where BeginTrans itself threw.
                      if (connection->InTransaction())
                          connection->RollbackTrans();
                  }
              }
          })
    {
    }
    // The order is stop first, then join. The loop ends only when FStop is set, so joining first
    // would wait forever.
    ~TWriter()
    {
        FStop = true;
        FThread.join();
    }
    int Commits() const { return FCommits; }

private:
    std::atomic<bool> FStop = false;
    std::atomic<int> FCommits = 0;
    std::thread FThread;
};

// The size of every file the process writes is limited while this lives: a disk that is full
// once that much is written.
class TFileSizeLimit {
public:
    // The old limits are saved for the destructor. SIGXFSZ is ignored so that a write past the
    // limit fails with an error rather than the signal's default action ending the process. Only
    // the soft limit is lowered, so the destructor may raise it back.
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FBefore);
        FHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FBefore;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is restored before the old handler, so no write can exceed the lowered limit once
    // the default action is back.
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FBefore);
        std::signal(SIGXFSZ, FHandler);
    }

private:
    rlimit FBefore{};
    void (*FHandler)(int) = nullptr;
};

} // namespace

namespace {

// Backs database up with method while another connection adds people with their training records:
// the copy holds as many new training records as new people.
void ExpectConsistentCopy(TConnection& db, const QString& database, const MethodCase& c)
{
    SCOPED_TRACE(c.name);
    // The counts taken before the writer starts are the baseline; every row beyond them was added
    // by the writer.
    const qint64 people = Scalar(db, QStringLiteral("select count(*) from 人员资料"));
    const qint64 training = Scalar(db, QStringLiteral("select count(*) from 培训记录"));
    TWriter writer(database);
    // Waiting for five commits makes sure the writer is already running when the backup begins.
    while (writer.Commits() < 5)
        std::this_thread::yield();
    // Slow steps give the writer every chance to come in between them.
    const auto slowly = [](qint64, qint64) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return true;
    };
    // The method's number goes into the file name, so the two methods write separate files in the
    // same folder.
    const QString target = QStringLiteral("copy-%1.mdb").arg(int(c.method));
    DatabaseSummary summary;
    try {
        summary = DatabaseBackup::Backup(db, target, slowly, c.method);
    } catch (const EDatabaseError& error) {
        // FAIL is fatal and returns from this function, so the checks below never run on a thrown
        // backup.
        FAIL() << error.Message().toStdString();
    }
    EXPECT_GE(writer.Commits(), 5);
    const auto copy = Connect(target);
    EXPECT_EQ(DatabaseBackup::IntegrityCheck(*copy), QStringList{"ok"});
    // A worked case: 4000 people at the start and 37 in the summary beyond that gives newPeople
    // 37, and 培训记录 must also have grown by exactly 37.
    const qint64 newPeople = summary.Rows(QStringLiteral("人员资料")) - people;
    EXPECT_GT(newPeople, 0);
    EXPECT_EQ(summary.Rows(QStringLiteral("培训记录")) - training, newPeople);
    EXPECT_EQ(Scalar(*copy, QStringLiteral("select count(*) from 人员资料")), summary.Rows("人员资料"));
    EXPECT_EQ(summary.Bytes, QFileInfo(target).size());
}

// Restores a backup of 120 people over a database that lost most of them and its departments: the
// backup's rows come back, the state before is kept, and new rows take keys after the restored ones.
void ExpectRestoreOfTheBackup(TConnection& db, const MethodCase& c)
{
    SCOPED_TRACE(c.name);
    const QString backupFile = QStringLiteral("b-%1.mdb").arg(int(c.method));
    const QString safetyFile = QStringLiteral("safety-%1.mdb").arg(int(c.method));
    // The backup is taken before the damage; {} passes no progress callback.
    const DatabaseSummary backup = DatabaseBackup::Backup(db, backupFile, {}, c.method);
    // After these two deletes only people 1 to 20 remain and there are no departments, which is
    // the state the safety file must capture.
    db.Execute(QStringLiteral("delete from 人员资料 where ID > 20"));
    db.Execute(QStringLiteral("delete from 部门管理"));
    // Restore writes the current state to safetyFile before replacing it with the backup.
    const DatabaseSummary restored = DatabaseBackup::Restore(db, backupFile, safetyFile, {}, c.method);
    for (const auto& count : backup.Counts)
        EXPECT_EQ(restored.Rows(count.Table), count.Rows) << count.Table.toStdString();
    EXPECT_EQ(Scalar(db, QStringLiteral("select count(*) from 人员资料")), 120);
    // A max ID of 120 shows the restored keys come back as they were, not renumbered.
    EXPECT_EQ(Scalar(db, QStringLiteral("select max(ID) from 人员资料")), 120);
    const DatabaseSummary safety = DatabaseBackup::CheckFile(safetyFile);
    EXPECT_EQ(safety.Rows(QStringLiteral("人员资料")), 20);
    EXPECT_EQ(safety.Rows(QStringLiteral("部门管理")), 0);
    db.Execute(QStringLiteral("insert into 人员资料(姓名) values('恢复后')"));
    // The next insert gets 121, so the key counter continues after the restored rows instead of
    // reusing a key.
    EXPECT_EQ(Scalar(db, QStringLiteral("select max(ID) from 人员资料")), 121);
}

} // namespace

TEST(DatabaseBackup, CopyIsConsistentWhileAnotherConnectionWrites)
{
    TempWorkDir dir;
    // 4000 people make the copy take long enough for the writer to commit during it.
    const auto db = NewCompany(QStringLiteral("db.mdb"), 4000);
    for (const MethodCase& c : Methods)
        ExpectConsistentCopy(*db, QStringLiteral("db.mdb"), c);
}

TEST(ServerOnlyDatabaseBackup, CopyIsConsistentWhileAnotherConnectionWrites)
{
    if (!TestsOnServer())
        GTEST_SKIP() << "a test of the server engine, run by the PostgreSQL run";
    TempWorkDir dir;
    const auto db = NewServerCompany(4000);
    ExpectConsistentCopy(*db, TestDatabase(), Methods[1]);
}

TEST(DatabaseBackup, FullDiskLeavesNoFileAndTheDatabaseUntouched)
{
    TempWorkDir dir;
    const auto db = NewCompany(QStringLiteral("db.mdb"), 2000);
    const QByteArray before = FileHash(QStringLiteral("db.mdb"));
    // The database must be larger than twice the 128 KiB limit set below, so no whole copy can fit
    // under it.
    ASSERT_GT(QFileInfo(QStringLiteral("db.mdb")).size(), 256 * 1024);
    QDir().mkdir(QStringLiteral("backups"));
    for (const MethodCase& c : Methods) {
        SCOPED_TRACE(c.name);
        try {
            // The limit lives only in the try block, so it is lifted on both the normal and the
            // throwing path before the checks read any files.
            const TFileSizeLimit full(128 * 1024);
            DatabaseBackup::Backup(*db, QStringLiteral("backups/copy.mdb"), {}, c.method);
            ADD_FAILURE() << "a backup larger than the disk was reported done";
        } catch (const EDatabaseError& error) {
            EXPECT_FALSE(error.Message().isEmpty());
        }
        // No partial copy may remain, hidden files included.
        EXPECT_EQ(FolderEntries(QStringLiteral("backups")), QStringList());
        EXPECT_EQ(FileHash(QStringLiteral("db.mdb")), before);
    }
}

TEST(DatabaseBackup, RestoreRefusesAnythingButASoundPersonnelDatabase)
{
    TempWorkDir dir;
    const auto db = NewCompany(QStringLiteral("db.mdb"), 50);
    // sound.mdb holds 300 people, so its midpoint falls in data pages rather than at the start of
    // the file.
    NewCompany(QStringLiteral("sound.mdb"), 300);
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(QStringLiteral("text.mdb"), "工号,姓名\n1,张三\n");
    write(QStringLiteral("empty.mdb"), {});
    {
        // Pages in the middle of a sound file overwritten.
        QFile::copy(QStringLiteral("sound.mdb"), QStringLiteral("damaged.mdb"));
        QFile file(QStringLiteral("damaged.mdb"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // 8192 bytes of one filler byte overwrite the file from its middle onward.
        file.seek(file.size() / 2);
        file.write(QByteArray(8192, '\x5a'));
    }
    {
        // foreign.mdb is a readable database missing a whole table; nocolumn.mdb lacks one column;
        // missing.mdb is never created.
        PersonnelSchema::CreateDatabase(QStringLiteral("foreign.mdb"));
        const auto foreign = Connect(QStringLiteral("foreign.mdb"));
        foreign->Execute(QStringLiteral("drop table 社会关系"));
    }
    {
        PersonnelSchema::CreateDatabase(QStringLiteral("nocolumn.mdb"));
        const auto other = Connect(QStringLiteral("nocolumn.mdb"));
        other->Execute(QStringLiteral("alter table 人员资料 drop column 生日"));
    }
    const QByteArray before = FileHash(QStringLiteral("db.mdb"));
    for (const char* name :
         {"text.mdb", "empty.mdb", "damaged.mdb", "foreign.mdb", "nocolumn.mdb", "missing.mdb"}) {
        SCOPED_TRACE(name);
        try {
            // The safety target's folder does not exist yet. Each refusal must leave no safety
            // file, so the source must be rejected before the current state is saved.
            DatabaseBackup::Restore(*db, QString::fromUtf8(name), QStringLiteral("backups/safety.mdb"));
            ADD_FAILURE() << "restored";
        } catch (const EDatabaseError& error) {
            // The message must name the rejected file and fit on one line.
            EXPECT_TRUE(error.Message().contains(QString::fromUtf8(name))) << error.Message().toStdString();
            EXPECT_FALSE(error.Message().contains(u'\n'));
        }
        EXPECT_EQ(FileHash(QStringLiteral("db.mdb")), before);
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("backups/safety.mdb")));
    }
}

TEST(DatabaseBackup, RestoreBringsTheBackupBackAndKeepsTheStateBefore)
{
    // The TempWorkDir and the database are made inside the loop, so each method restores over a
    // fresh 120-person database.
    for (const MethodCase& c : Methods) {
        TempWorkDir dir;
        const auto db = NewCompany(QStringLiteral("db.mdb"), 120);
        ExpectRestoreOfTheBackup(*db, c);
    }
}

TEST(ServerOnlyDatabaseBackup, RestoreBringsTheBackupBackAndKeepsTheStateBefore)
{
    if (!TestsOnServer())
        GTEST_SKIP() << "a test of the server engine, run by the PostgreSQL run";
    TempWorkDir dir;
    const auto db = NewServerCompany(120);
    ExpectRestoreOfTheBackup(*db, Methods[1]);
}

TEST(DatabaseBackup, RefusesAnExistingTargetAndNamesDefaultsByTime)
{
    TempWorkDir dir;
    const auto db = NewCompany(QStringLiteral("db.mdb"), 5);
    // A fixed time gives a fixed name. A second request for the same second, once the first file
    // exists, gets a -2 suffix instead of the same path.
    const QDateTime when(QDate(2024, 6, 30), QTime(17, 45, 1));
    const QString first = DatabaseBackup::DefaultTarget(db->DatabasePath(), when);
    EXPECT_EQ(first, dir.filePath(QStringLiteral("backups/db-20240630-174501.mdb")));
    DatabaseBackup::Backup(*db, first);
    EXPECT_EQ(DatabaseBackup::DefaultTarget(db->DatabasePath(), when),
              dir.filePath(QStringLiteral("backups/db-20240630-174501-2.mdb")));
    const QByteArray kept = FileHash(first);
    // A backup to an existing target throws and leaves that file byte for byte as it was.
    EXPECT_THROW(DatabaseBackup::Backup(*db, first), EDatabaseError);
    EXPECT_EQ(FileHash(first), kept);
}

TEST(DatabaseBackup, CompactShrinksTheFileAndTheCheckStaysClean)
{
    TempWorkDir dir;
    const auto db = NewCompany(QStringLiteral("db.mdb"), 1500);
    // Deleting 1400 of 1500 people and every work history leaves free space in the file for
    // Compact to give back.
    db->Execute(QStringLiteral("delete from 人员资料 where ID > 100"));
    db->Execute(QStringLiteral("delete from 工作经历"));
    const auto [before, after] = DatabaseBackup::Compact(*db);
    // For example, a 3 MB file must shrink below 2 MB.
    EXPECT_LT(after, before * 2 / 3);
    EXPECT_EQ(after, QFileInfo(QStringLiteral("db.mdb")).size());
    EXPECT_EQ(DatabaseBackup::IntegrityCheck(*db), QStringList{"ok"});
    EXPECT_EQ(Scalar(*db, QStringLiteral("select count(*) from 人员资料")), 100);
}

// On the server the check reads every table and names a missing column; the compaction gives the
// space of deleted rows back; backups go to the user's data folder, named after the database.
TEST(ServerOnlyDatabaseBackup, ChecksCompactsAndKeepsBackupsInTheDataFolder)
{
    if (!TestsOnServer())
        GTEST_SKIP() << "a test of the server engine, run by the PostgreSQL run";
    TempWorkDir dir;
    const auto db = NewServerCompany(1500);
    EXPECT_EQ(DatabaseBackup::IntegrityCheck(*db), QStringList{"ok"});
    db->Execute(QStringLiteral("delete from 人员资料 where ID > 100"));
    db->Execute(QStringLiteral("delete from 工作经历"));
    const auto [before, after] = DatabaseBackup::Compact(*db);
    // On the server the sizes are not file sizes, so the test only checks that the size is
    // positive and has shrunk.
    EXPECT_GT(after, 0);
    EXPECT_LT(after, before);
    EXPECT_EQ(Scalar(*db, QStringLiteral("select count(*) from 人员资料")), 100);

    // TestDatabase() is a URI, so the default target goes to the user's data folder under the name
    // BackupName derives from it.
    const QString target =
        DatabaseBackup::DefaultTarget(TestDatabase(), QDateTime(QDate(2024, 6, 30), QTime(17, 45, 1)));
    EXPECT_TRUE(target.startsWith(dir.filePath(QStringLiteral("data/personnel-records/backups/"))))
        << target.toStdString();
    EXPECT_TRUE(
        target.endsWith(DatabaseBackup::BackupName(TestDatabase()) + QStringLiteral("-20240630-174501.mdb")));
    EXPECT_EQ(DatabaseBackup::Backup(*db, target).Rows(QStringLiteral("人员资料")), 100);

    // Dropping a column the schema needs must make the check report exactly one problem, and that
    // problem must name the column.
    db->Execute(QStringLiteral("alter table 人员资料 drop column 生日"));
    const QStringList problems = DatabaseBackup::IntegrityCheck(*db);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("生日"))) << problems[0].toStdString();
}
