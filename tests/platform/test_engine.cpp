// The embedded engine under the data set layer: what a statement answers, the key of a new row,
// errors, and that a statement holds no lock on the file between its runs.
#include "DataSetFixture.h"
#include "SqliteEngine.h"

#include <QElapsedTimer>

// Opens the fixture's connection before each test and reaches its engine directly, so these tests
// run statements with no query in between.
class EngineTest : public DataSetTest {
protected:
    EngineTest() { connection.Open(); }

    TEngineConnection& Engine() { return connection.Engine(); }
    // Prepares a new statement on every call and answers what Execute returns; the statement is a
    // temporary, so it is destroyed once the call returns.
    qint64 Run(const QString& text, const QVariantList& values = {})
    {
        return Engine().Prepare(text)->Execute(values);
    }
};

// The rows a statement touched, never the count an earlier statement left behind.
TEST_F(EngineTest, ExecuteAnswersTheRowsThisStatementTouched)
{
    struct Case {
        const char* name;
        QString text;
        qint64 rows;
    };
    // The cases run in this order on one file and depend on each other: the update turns both rows
    // of 部门 1 into 3, the insert copies the three names into 备份, and the delete then removes the
    // second copy. The zeros expected from begin and commit, right after statements that changed
    // rows, show that no earlier count is carried over.
    const std::vector<Case> cases = {
        {"update of two rows", "update 人员 set 部门 = 3 where 部门 = 1", 2},
        {"a table made", "create table 备份 (ID INTEGER PRIMARY KEY, 姓名 TEXT)", 0},
        {"insert from a select", "insert into 备份 (姓名) select 姓名 from 人员", 3},
        {"update that matches nothing", "update 人员 set 部门 = 4 where ID = 99", 0},
        {"a select", "select * from 人员", 0},
        {"a transaction's statements", "begin", 0},
        {"delete of one row", "delete from 备份 where ID = 2", 1},
        {"the transaction's end", "commit", 0},
        {"a statement of blanks only", "  ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.text), c.rows);
    }
    // The file confirms the changes: 部门 reads 3, 3, 2, and 备份 keeps only the first and third
    // names.
    EXPECT_EQ(FileColumn(QStringLiteral("部门")), (QStringList{"3", "3", "2"}));
    EXPECT_EQ(FileColumn(QStringLiteral("姓名"), QStringLiteral("备份")), (QStringList{"张三", "王五"}));
}

// The table holds three rows, so the two inserts through one prepared statement get the keys 4 and
// 5.
TEST_F(EngineTest, TheKeyOfTheRowLastInsertedIsTheEnginesNewKey)
{
    const std::unique_ptr<TEngineStatement> insert =
        Engine().Prepare(QStringLiteral("insert into 人员 (姓名) values (?)"));
    EXPECT_EQ(insert->Execute({QStringLiteral("赵六")}), 1);
    EXPECT_EQ(Engine().LastInsertId(), QVariant(qlonglong(4)));
    EXPECT_EQ(insert->Execute({QStringLiteral("孙七")}), 1);
    EXPECT_EQ(Engine().LastInsertId(), QVariant(qlonglong(5)));
    EXPECT_EQ(FileNames().last(), QStringLiteral("孙七"));
}

TEST_F(EngineTest, ErrorsCarryTheEnginesTextAndTheStatementRunsAgainAfterOne)
{
    // Answers the error's text, or "no error" when nothing is thrown, so a missing error fails the
    // comparison instead of ending the test.
    const auto message = [](const std::function<void()>& run) {
        try {
            run();
        } catch (const EDatabaseError& e) {
            return e.Message();
        }
        return QStringLiteral("no error");
    };
    // Prepare itself raises the unknown table, and also a text holding two statements.
    EXPECT_EQ(message([&] { Engine().Prepare(QStringLiteral("select * from 无此表")); }),
              QStringLiteral("no such table: 无此表"));
    EXPECT_EQ(message([&] { Engine().Prepare(QStringLiteral("select 1; select 2")); }),
              QStringLiteral("Unable to execute multiple statements at a time"));
    const std::unique_ptr<TEngineStatement> insert =
        Engine().Prepare(QStringLiteral("insert into 人员 (ID, 姓名) values (?, ?)"));
    // One value for two placeholders is refused when run, not when prepared.
    EXPECT_EQ(message([&] { insert->Execute({1}); }), QStringLiteral("Parameter count mismatch"));
    EXPECT_EQ(message([&] {
                  insert->Execute({1, QStringLiteral("重号")});
              }),
              QStringLiteral("UNIQUE constraint failed: 人员.ID"));
    // After two failed runs the same statement inserts a fresh key, so a failure leaves it usable.
    EXPECT_EQ(insert->Execute({7, QStringLiteral("七号")}), 1);
    EXPECT_EQ(FileNames(), (QStringList{"张三", "李四", "王五", "七号"}));
}

// Another program's write waits for no reader of ours: a statement read to its end, or stopped by
// an error part way, lets go of the file at once.
TEST_F(EngineTest, AStatementHoldsNoLockOnTheFileBetweenItsRuns)
{
    const std::unique_ptr<TEngineStatement> read = Engine().Prepare(QStringLiteral("select * from 人员"));
    ResultRows rows;
    read->Read({}, rows);
    // Only the row with ID 2 takes the abs branch, whose argument has no positive 64-bit
    // counterpart, so the engine stops this read with an error part way through the table.
    const std::unique_ptr<TEngineStatement> failing = Engine().Prepare(
        QStringLiteral("select case when ID = 2 then abs(-9223372036854775807 - 1) else ID end from 人员"));
    ResultRows partial;
    EXPECT_THROW(failing->Read({}, partial), EDatabaseError);

    // A second connection on the same file stands for the other program; its update has to finish
    // within a second, which it could not do if either statement still held the file.
    TConnection other;
    other.ConnectionString = DataSetConnectionString();
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(other.Execute(QStringLiteral("update 人员 set 姓名 = '改' where ID = 1")), 1);
    EXPECT_LT(waited.elapsed(), 1000) << "the write waited for a lock";
    // Rows read before the other program's write stay as they were read.
    EXPECT_EQ(rows.RowCount(), 3);
}

TEST(SqliteEngine, OpensOnlyAnExistingDatabaseFileAndSaysWhatElseItWasGiven)
{
    TempWorkDir dir;
    QFile notDatabase(QStringLiteral("text.mdb"));
    ASSERT_TRUE(notDatabase.open(QIODevice::WriteOnly));
    // Four kilobytes of one repeated letter give a file that exists but that the engine does not
    // accept as a database.
    notDatabase.write(QByteArray(4096, 'x'));
    notDatabase.close();
    struct Case {
        const char* name;
        QString path;
        QString message;
    };
    const std::vector<Case> cases = {
        {"no path", "", "The connection string names no Data Source."},
        {"a folder", dir.path(), QStringLiteral("'%1' is a folder, not a database file.").arg(dir.path())},
        {"a missing file", dir.filePath(QStringLiteral("无.mdb")),
         QStringLiteral("Could not find file '%1'.").arg(dir.filePath(QStringLiteral("无.mdb")))},
        {"a file that is no database", dir.filePath(QStringLiteral("text.mdb")), "file is not a database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            OpenSqliteFile(c.path);
            ADD_FAILURE() << "opened";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // No attempt may create a file, so afterwards the folder still holds only text.mdb.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("text.mdb")});
}
