// The connection: its connection string, where it finds the file, and files it must refuse.
#include "AheadWork.h"
#include "DataSetFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <latch>

TEST(ConnectionString, ValuesAreFoundByKeyIgnoringCaseAndQuotes)
{
    struct Case {
        const char* name;
        QString text;
        QString key;
        QString value;
    };
    // Values may be quoted to hold a semicolon, blanks around keys and values are trimmed, the key
    // matches in any case, and a missing key gives an empty string.
    const std::vector<Case> cases = {
        {"Jet style", JetConnectionString, "Data Source", "db.mdb"},
        {"key case ignored", JetConnectionString, "data source", "db.mdb"},
        {"empty quoted value", JetConnectionString, "Jet OLEDB:System database", ""},
        {"quoted value with a semicolon", "Provider=x;Data Source=\"a;b.mdb\";Mode=1", "Data Source",
         "a;b.mdb"},
        {"blanks around", "Provider=x; Data Source = 人事 库.mdb ;", "Data Source", "人事 库.mdb"},
        {"absent", "Provider=x", "Data Source", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TConnection::ConnectionValue(c.text, c.key), c.value);
    }
}

TEST(Connection, AMissingFileIsAnErrorNamingItAndNoFileIsCreated)
{
    TempWorkDir dir;
    TConnection connection;
    connection.ConnectionString = JetConnectionString;
    try {
        connection.Open();
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        // The message names the full path: the relative Data Source joined to the working
        // directory that TempWorkDir set.
        EXPECT_TRUE(e.Message().contains(dir.filePath(QStringLiteral("db.mdb")))) << e.what();
    }
    EXPECT_FALSE(connection.Connected());
    // Opening must never create the file it failed to find.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("db.mdb"))));

    // Once the connection is set, Open on the query opens the connection too, and the failure
    // surfaces as the same error type.
    TQuery q; // a query opens its connection by itself, and fails the same way
    q.Connection = &connection;
    q.SetSQL(QStringLiteral("select * from 人员资料"));
    EXPECT_THROW(q.Open(), EDatabaseError);
    EXPECT_FALSE(q.Active());
    // The working directory stays completely empty, so no side file was left behind by either
    // attempt.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(Connection, AFileThatIsNoDatabaseIsRefused)
{
    TempWorkDir dir;
    QFile file(QStringLiteral("db.mdb"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is 4096 bytes of 'x', enough content that a size check alone cannot reject it. Open
    // still refuses it.
    file.write(QByteArray(4096, 'x'));
    file.close();
    TConnection connection;
    connection.ConnectionString = JetConnectionString;
    EXPECT_THROW(connection.Open(), EDatabaseError);
    EXPECT_FALSE(connection.Connected());
}

TEST(Connection, AFolderInPlaceOfTheFileIsSaidToBeOne)
{
    TempWorkDir dir;
    // A directory named db.mdb sits where the database file should be. The error says so rather
    // than reporting a missing file.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("db.mdb")));
    TConnection connection;
    connection.ConnectionString = JetConnectionString;
    try {
        connection.Open();
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("is a folder"))) << e.what();
    }
    EXPECT_FALSE(connection.Connected());
}

TEST(Connection, DataSourceIsResolvedAgainstTheWorkingDirectoryWhenOpening)
{
    TempWorkDir dir;
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("子目录")));
    TConnection::CreateDatabaseFile(QStringLiteral("子目录/db.mdb"));
    TConnection connection;
    // The path is not resolved here. Open resolves it against the directory that is current when
    // it runs, which is 子目录.
    connection.ConnectionString = JetConnectionString; // set while db.mdb is not here
    ASSERT_TRUE(QDir::setCurrent(dir.filePath(QStringLiteral("子目录"))));
    connection.Open();
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(connection.DatabasePath(), QDir(dir.filePath(QStringLiteral("子目录"))).filePath("db.mdb"));
    connection.Close();
}

TEST(Connection, CreatingRefusesAnExistingFile)
{
    TempWorkDir dir;
    TConnection::CreateDatabaseFile(QStringLiteral("db.mdb"));
    // Creating the file again throws, and so does creating it in a directory that does not exist.
    EXPECT_THROW(TConnection::CreateDatabaseFile(QStringLiteral("db.mdb")), EDatabaseError);
    EXPECT_THROW(TConnection::CreateDatabaseFile(QStringLiteral("无此目录/db.mdb")), EDatabaseError);
}

TEST_F(DataSetTest, ClosingTheConnectionClosesItsQueries)
{
    OpenPeople();
    q.Edit();
    // The change is left unposted, so closing the connection must drop it. After reopening, the
    // row still reads 张三.
    q.FieldByName(QStringLiteral("姓名"))->SetAsString(QStringLiteral("未保存"));
    connection.Close();
    EXPECT_FALSE(q.Active());
    q.Open(); // and the next open reconnects
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(q.FieldByName(QStringLiteral("姓名"))->AsString(), QStringLiteral("张三"));
}

TEST_F(DataSetTest, ATransactionRollsBackOrCommitsEveryStatementInIt)
{
    connection.BeginTrans();
    Exec(QStringLiteral("delete from 人员"));
    connection.RollbackTrans();
    // The fixture holds three people. The rollback restores every row deleted, and the committed
    // delete of ID 1 leaves two.
    EXPECT_EQ(FileNames().size(), 3);
    connection.BeginTrans();
    Exec(QStringLiteral("delete from 人员 where ID=1"));
    connection.CommitTrans();
    EXPECT_EQ(FileNames().size(), 2);
    EXPECT_FALSE(connection.InTransaction());
}

namespace {

// How many database files named db.mdb the process has open: one per open connection.
int ConnectionCount()
{
    // The loop counts open descriptors whose link target ends in db.mdb. On any error read_symlink
    // returns an empty path, which is not counted.
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        if (std::filesystem::read_symlink(entry.path(), error).filename() == "db.mdb")
            ++count;
    }
    return count;
}

QStringList TableNames(TConnection& connection)
{
    TQuery read;
    read.Connection = &connection;
    // The database is SQLite, so table names come from sqlite_master, sorted by name.
    read.SetSQL(QStringLiteral("select name from sqlite_master where type='table' order by name"));
    read.Open();
    QStringList names;
    for (; !read.Eof(); read.Next())
        names.append(read.Fields(0)->AsString());
    return names;
}

} // namespace

// Opened on the helper thread, the connection is taken over by the first Open, whether that comes
// before the helper has begun, while it opens, or after: then it is used, and writes, on the
// thread it belongs to.
TEST_F(DataSetTest, AConnectionOpenedAheadIsTakenOverByTheFirstOpen)
{
    // Four timings are checked. In BeforeTheHelperBegins, a blocking job occupies the helper, so
    // Open runs before the ahead open starts. In WithoutAHelperThread, no thread can be made, so
    // OpenAhead opens the file itself before it returns.
    enum class TWhen { BeforeTheHelperBegins, WhileItRuns, AfterItIsDone, WithoutAHelperThread };
    for (const TWhen when : {TWhen::BeforeTheHelperBegins, TWhen::WhileItRuns, TWhen::AfterItIsDone,
                             TWhen::WithoutAHelperThread}) {
        SCOPED_TRACE(int(when));
        const int before = ConnectionCount();
        std::latch release(1);
        if (when == TWhen::BeforeTheHelperBegins)
            RunAhead([&] { release.wait(); });
        TConnection ahead;
        ahead.ConnectionString = JetConnectionString;
        // Thread creation fails only around OpenAhead and is restored at once, so later jobs still
        // get a helper.
        SetAheadThreadCreationFails(when == TWhen::WithoutAHelperThread);
        ahead.OpenAhead();
        SetAheadThreadCreationFails(false);
        if (when == TWhen::WithoutAHelperThread) {
            EXPECT_EQ(ConnectionCount(), before + 1) << "not opened by the time OpenAhead returned";
        }
        if (when == TWhen::AfterItIsDone)
            FinishAheadWork();
        ahead.Open();
        // The latch is released only after Open, so in the first timing Open truly came before the
        // helper began. In the other timings nothing waits on it.
        release.count_down();
        FinishAheadWork();
        ASSERT_TRUE(ahead.Connected());
        // One descriptor more, not two: the file opened ahead is the one Open uses.
        EXPECT_EQ(ConnectionCount(), before + 1);
        EXPECT_EQ(ahead.Execute(QStringLiteral("update 人员 set 姓名='赵六' where ID=3")), 1);
        EXPECT_EQ(FileNames().last(), QStringLiteral("赵六"));
        // Row 3 is restored so the next timing starts from the same data.
        Exec(QStringLiteral("update 人员 set 姓名='王五' where ID=3"));
        ahead.Close();
        EXPECT_EQ(ConnectionCount(), before);
    }
}

// What keeps the file from opening ahead is what Open then reports, as it does without.
TEST(Connection, WhatFailsAheadIsReportedByTheOpenAfter)
{
    TempWorkDir dir;
    // The same failure is produced with and without an ahead open, and each pair of messages must
    // match word for word.
    const auto openError = [](bool ahead) {
        TConnection connection;
        connection.ConnectionString = JetConnectionString;
        if (ahead) {
            connection.OpenAhead();
            FinishAheadWork();
        }
        try {
            connection.Open();
        } catch (const EDatabaseError& e) {
            EXPECT_FALSE(connection.Connected());
            return e.Message();
        }
        return QStringLiteral("no error");
    };
    const int before = ConnectionCount();
    EXPECT_EQ(openError(true), openError(false)) << "a missing file";
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("db.mdb")));
    EXPECT_EQ(openError(true), openError(false)) << "a folder";
    ASSERT_TRUE(QDir().rmdir(QStringLiteral("db.mdb")));
    QFile file(QStringLiteral("db.mdb"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_EQ(openError(true), openError(false)) << "no database";
    // None of the failed opens, ahead or not, leaves a descriptor on the file open.
    EXPECT_EQ(ConnectionCount(), before);
}

// The file opened ahead is let go of when the connection would now open another one, is closed,
// or ends before it is taken over.
TEST(Connection, AConnectionOpenedAheadOfAnotherFileOrNeverTakenOverIsLetGo)
{
    TempWorkDir dir;
    // Each folder gets its own database holding one table named after the folder. Execute opens
    // maker on demand, and the file is let go when maker is destroyed.
    for (const char* folder : {"甲", "乙"}) {
        ASSERT_TRUE(QDir().mkdir(QString::fromUtf8(folder)));
        TConnection maker;
        maker.ConnectionString = QStringLiteral("Data Source=%1/db.mdb").arg(QString::fromUtf8(folder));
        TConnection::CreateDatabaseFile(maker.DatabasePath());
        maker.Execute(QStringLiteral("create table 表%1 (ID INTEGER)").arg(QString::fromUtf8(folder)));
    }
    const int before = ConnectionCount();
    {
        // The ahead open runs in 甲. Open then runs in 乙, so it must drop that file and open 乙's;
        // the table list and the single extra descriptor show it did.
        ASSERT_TRUE(QDir::setCurrent(dir.filePath(QStringLiteral("甲"))));
        TConnection connection;
        connection.ConnectionString = JetConnectionString;
        connection.OpenAhead();
        FinishAheadWork();
        ASSERT_TRUE(QDir::setCurrent(dir.filePath(QStringLiteral("乙"))));
        connection.Open();
        EXPECT_EQ(TableNames(connection), QStringList{QStringLiteral("表乙")});
        EXPECT_EQ(ConnectionCount(), before + 1);
    }
    EXPECT_EQ(ConnectionCount(), before);
    // After FinishAheadWork the ahead open holds the file. Both an explicit Close and destruction
    // without ever calling Open must release it.
    for (const bool close : {true, false}) {
        TConnection connection;
        connection.ConnectionString = JetConnectionString;
        connection.OpenAhead();
        FinishAheadWork();
        EXPECT_EQ(ConnectionCount(), before + 1);
        if (close)
            connection.Close();
    }
    EXPECT_EQ(ConnectionCount(), before);
}
