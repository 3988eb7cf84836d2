// The schema version and its migration, and personnel changes written and listed, on either engine.
#include "DataAccess.h"
#include "DatabaseBackup.h"
#include "NewDatabase.h"
#include "PeopleExport.h"
#include "PersonnelChanges.h"
#include "PersonnelSchema.h"
#include "SchemaMigration.h"
#include "TempWorkDir.h"
#include "TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

using namespace PersonnelChanges;

namespace {

// Every row of a statement, each row its cells' texts joined by "|".
QStringList RowTexts(TConnection& connection, const QString& sql)
{
    // Any error from opening the statement reaches the caller as it is; HasTable depends on that
    // to tell a missing table.
    TQuery query;
    query.Connection = &connection;
    query.SetSQL(sql);
    query.Open();
    QStringList rows;
    // Each row's cells are joined in column order, so a department row (2, 销售部, 1) comes out as
    // "2|销售部|1".
    for (query.First(); !query.Eof(); query.Next()) {
        QStringList cells;
        for (int i = 0; i < query.FieldCount(); ++i)
            cells.append(query.Fields(i)->AsString());
        rows.append(cells.join(u'|'));
    }
    return rows;
}

// Every row of every table of a version-1 database, in key order.
QStringList EveryOldRow(TConnection& connection)
{
    // Tables come in the order TablesOf(1) gives and rows in ID order, each prefixed with its
    // table, e.g. "部门管理:1|总部|0". Only version-1 tables are read, so a table a migration adds does
    // not change the list and before/after lists can be compared directly.
    QStringList rows;
    for (const PersonnelTable& table : PersonnelSchema::TablesOf(1))
        for (const QString& row :
             RowTexts(connection, QStringLiteral("select * from %1 order by ID").arg(table.Name)))
            rows.append(table.Name + u':' + row);
    return rows;
}

bool HasTable(TConnection& connection, const QString& table)
{
    // The statement matches no rows, so only the table's existence is tested. Any EDatabaseError
    // counts as "no table", not only a missing one.
    try {
        RowTexts(connection, QStringLiteral("select * from %1 where 1=0").arg(table));
        return true;
    } catch (const EDatabaseError&) {
        return false;
    }
}

// A fresh database (a file in a fresh folder, or the emptied server database) with 总部 (1) over
// 销售部 (2) over 华东组 (3), and 财务部 (4) on its own; 张三 (1) in 销售部, 李四 (2) in 财务部.
class ChangesTest : public ::testing::Test {
public:
    // The database is emptied before CreateDatabase, which refuses an existing file or tables. The
    // connection is only made once the schema exists.
    void SetUp() override
    {
        ClearTestDatabase();
        PersonnelSchema::CreateDatabase(TestDatabase());
        FConnection = std::make_unique<TConnection>();
        FConnection->ConnectionString = TestConnectionString();
        TConnection& db = *FConnection;
        // Each department is a text triple turned into integers for the key and the parent. A
        // parent of 0 marks a top-level department. The values bind to :id, :name and :parent in
        // that order.
        const char* departments[][3] = {
            {"1", "总部", "0"}, {"2", "销售部", "1"}, {"3", "华东组", "2"}, {"4", "财务部", "0"}};
        for (const auto& d : departments)
            db.Execute(
                QStringLiteral("insert into 部门管理 (ID, 部门名, 上级部门) values (:id, :name, :parent)"),
                {QString::fromUtf8(d[0]).toInt(), QString::fromUtf8(d[1]), QString::fromUtf8(d[2]).toInt()});
        // The people get explicit keys 1 and 2 so the tests can name them by key.
        db.Execute(QStringLiteral(
            "insert into 人员资料 (ID, 工号, 姓名, 部门, 职称, 工种) values (1, 'A001', '张三', 2, "
            "'助理工程师', '钳工')"));
        db.Execute(QStringLiteral(
            "insert into 人员资料 (ID, 工号, 姓名, 部门, 职称, 工种) values (2, 'A002', '李四', 4, "
            "'会计师', '会计')"));
    }

    // Only Department is set, for use as a transfer's "after" state. The first test checks that
    // the title and job type stay as they were.
    PersonState Department(qint64 key)
    {
        PersonState state;
        state.Department = key;
        return state;
    }
    // Prepare builds the change from the person as read now, and Apply writes it and returns the
    // new history row's key. The date is parsed as ISO, so "2024-03-01" gives 1 March 2024. The
    // operator is always "admin", which the expected rows rely on.
    qint64 Record(qint64 person, const QString& kind, const QString& date, const PersonState& after = {},
                  const QString& reason = {})
    {
        PersonnelChange change =
            Prepare(*FConnection, person, kind, QDate::fromString(date, Qt::ISODate), after);
        change.Reason = reason;
        change.Operator = QStringLiteral("admin");
        return Apply(*FConnection, change);
    }
    QStringList History()
    {
        // Whole rows of the history table in key order; an empty list means nothing was written.
        return RowTexts(*FConnection, QStringLiteral("select * from 人事变更 order by ID"));
    }
    QStringList Person(qint64 person)
    {
        // One row "部门|职称|工种", e.g. "2|助理工程师|钳工" right after SetUp; an empty list once the person
        // is deleted.
        return RowTexts(*FConnection,
                        QStringLiteral("select 部门, 职称, 工种 from 人员资料 where ID=%1").arg(person));
    }
    // The listed rows, each "日期 姓名 类别 变更前>变更后".
    QStringList Listed(const ChangeFilter& filter)
    {
        // ListStatement fills values in the order of its placeholders, and they are bound by
        // position before opening.
        QVariantList values;
        TQuery query;
        query.Connection = FConnection.get();
        query.SetSQL(ListStatement(filter, values));
        for (int i = 0; i < values.size(); ++i)
            query.Params(i)->Value = values[i];
        query.Open();
        QStringList rows;
        for (query.First(); !query.Eof(); query.Next())
            rows.append(QStringLiteral("%1 %2 %3 %4>%5")
                            .arg(query.FieldByName(QStringLiteral("日期"))->AsString(),
                                 query.FieldByName(QStringLiteral("姓名"))->AsString(),
                                 query.FieldByName(QStringLiteral("类别"))->AsString(),
                                 query.FieldByName(QStringLiteral("变更前"))->AsString(),
                                 query.FieldByName(QStringLiteral("变更后"))->AsString()));
        return rows;
    }

    // Members are destroyed in reverse order, so the connection is closed before the working
    // directory goes.
    TempWorkDir FDir;
    std::unique_ptr<TConnection> FConnection;
};

} // namespace

TEST_F(ChangesTest, ATransferWritesTheHistoryRowAndThePersonsDepartmentTogether)
{
    // 张三 moves from 销售部 (2) to 财务部 (4) with a reason.
    const qint64 key =
        Record(1, Transfer(), QStringLiteral("2024-03-01"), Department(4), QStringLiteral("工作需要"));
    EXPECT_GT(key, 0);
    EXPECT_EQ(Person(1), QStringList{QStringLiteral("4|助理工程师|钳工")});
    // The history row keeps both department keys with their names as they were then. A transfer
    // copies the unchanged title into both 原职称 and 新职称.
    EXPECT_EQ(RowTexts(*FConnection,
                       QStringLiteral("select 人员id, 日期, 类别, 原部门, 原部门名, 新部门, 新部门名, "
                                      "原职称, 新职称, 原因, 操作员 from 人事变更 where ID=%1")
                           .arg(key)),
              QStringList{QStringLiteral(
                  "1|2024-03-01|调动|2|销售部|4|财务部|助理工程师|助理工程师|工作需要|admin")});

    // A new title and a new job type each move only their own value.
    Record(1, NewTitle(), QStringLiteral("2024-04-01"), {{}, {}, QStringLiteral("工程师"), {}});
    // The third and fourth members of PersonState carry the title and the job type, as the
    // expected row below shows.
    Record(1, NewJobType(), QStringLiteral("2024-05-01"), {{}, {}, {}, QStringLiteral("车工")});
    EXPECT_EQ(Person(1), QStringList{QStringLiteral("4|工程师|车工")});
    // One history row for each of the three changes.
    EXPECT_EQ(History().size(), 3);
}

TEST_F(ChangesTest, ARefusedChangeWritesNothing)
{
    struct RefusalCase {
        const char* name;
        // Only the Apply call sits inside EXPECT_THROW, so Prepare has to accept every case here
        // and the refusal must come from Apply.
        std::function<PersonnelChange(ChangesTest&)> change;
    };
    const std::vector<RefusalCase> cases = {
        // In this order: the last two change the person for good.
        {"same department",
         [](ChangesTest& t) {
             // 张三 is already in 销售部 (2).
             return Prepare(*t.FConnection, 1, Transfer(), QDate(2024, 1, 1), t.Department(2));
         }},
        {"no date",
         [](ChangesTest& t) { return Prepare(*t.FConnection, 1, Transfer(), QDate(), t.Department(4)); }},
        {"unknown kind",
         [](ChangesTest& t) {
             // A kind none of the helpers name.
             return Prepare(*t.FConnection, 1, QStringLiteral("降职"), QDate(2024, 1, 1), {});
         }},
        {"return without leaving",
         [](ChangesTest& t) { return Prepare(*t.FConnection, 1, Return(), QDate(2024, 1, 1), {}); }},
        {"record changed since it was read",
         [](ChangesTest& t) {
             // The change holds the state read now. A second connection then moves 张三 to 华东组 (3),
             // so the stored row no longer matches what Prepare read. The move stays, which is why
             // this case comes late.
             PersonnelChange change =
                 Prepare(*t.FConnection, 1, Transfer(), QDate(2024, 1, 1), t.Department(4));
             TConnection other;
             other.ConnectionString = TestConnectionString();
             other.Execute(QStringLiteral("update 人员资料 set 部门=3 where ID=1"));
             return change;
         }},
        {"person deleted since it was read",
         [](ChangesTest& t) {
             PersonnelChange change =
                 Prepare(*t.FConnection, 1, Transfer(), QDate(2024, 1, 1), t.Department(4));
             // After this, Person(1) is empty both before and after the refused Apply.
             t.FConnection->Execute(QStringLiteral("delete from 人员资料 where ID=1"));
             return change;
         }},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The change is built before `before` is read, so what the last two cases did to the
        // person is already in it. The comparison checks only what Apply did.
        const PersonnelChange change = c.change(*this);
        const QStringList before = Person(1);
        EXPECT_THROW(Apply(*FConnection, change), EDatabaseError);
        // History is never written by a refused case, so it stays empty through the whole loop.
        EXPECT_EQ(History(), QStringList());
        EXPECT_EQ(Person(1), before);
    }
}

// The history row is written first; when the person's row then cannot be written, neither is kept.
TEST_F(ChangesTest, AFailureBetweenTheTwoWritesKeepsNeither)
{
    // A trigger makes every update of 人员资料 fail after the history row has been inserted.
    // PostgreSQL needs a trigger function to raise the error, while SQLite raises inside the
    // trigger body.
    if (TestsOnServer()) {
        FConnection->Execute(
            QStringLiteral("create function refuse_person_update() returns trigger language plpgsql "
                           "as $$ begin raise exception 'injected failure'; end $$"));
        FConnection->Execute(
            QStringLiteral("create trigger refuse_update before update on 人员资料 for each row "
                           "execute function refuse_person_update()"));
    } else {
        FConnection->Execute(QStringLiteral("create trigger refuse_update before update on 人员资料 begin "
                                            "select raise(abort, 'injected failure'); end"));
    }
    try {
        Record(1, Transfer(), QStringLiteral("2024-03-01"), Department(4));
        // Reached only if Record returned; FAIL ends the test here.
        FAIL() << "the transfer was not refused";
    } catch (const EDatabaseError& error) {
        // The trigger's own message must come through in the error, so the refusal is known to
        // come from the injected failure.
        EXPECT_TRUE(error.Message().contains(QStringLiteral("injected failure")))
            << error.Message().toStdString();
    }
    EXPECT_EQ(History(), QStringList());
    // 张三 is still in 销售部, and the history row inserted first has been undone with it.
    EXPECT_EQ(Person(1), QStringList{QStringLiteral("2|助理工程师|钳工")});
}

TEST_F(ChangesTest, LeavingKeepsThePersonAndReturningEndsIt)
{
    // An invalid date means the person has not left.
    EXPECT_FALSE(LeftSince(*FConnection, 1).isValid());
    Record(1, Leaving(), QStringLiteral("2024-06-30"), {}, QStringLiteral("个人原因"));
    EXPECT_EQ(LeftSince(*FConnection, 1), QDate(2024, 6, 30));
    // Leaving changes no department, title or job type.
    EXPECT_EQ(Person(1), QStringList{QStringLiteral("2|助理工程师|钳工")});
    // A person who has already left cannot leave again.
    EXPECT_THROW(Record(1, Leaving(), QStringLiteral("2024-07-01")), EDatabaseError);
    Record(1, Return(), QStringLiteral("2025-01-02"));
    EXPECT_FALSE(LeftSince(*FConnection, 1).isValid());
    // 李四 never left, and 张三's return does not touch him.
    EXPECT_FALSE(LeftSince(*FConnection, 2).isValid());
}

TEST_F(ChangesTest, TheListFiltersByPeriodKindDepartmentAndPerson)
{
    // Four changes in date order, so the keys ascend with the dates.
    Record(1, Transfer(), QStringLiteral("2023-05-01"), Department(3)); // 销售部 -> 华东组
    Record(2, NewTitle(), QStringLiteral("2024-02-01"), {{}, {}, QStringLiteral("高级会计师"), {}});
    Record(1, Transfer(), QStringLiteral("2024-03-01"), Department(4)); // 华东组 -> 财务部
    Record(1, Leaving(), QStringLiteral("2024-08-01"));

    struct FilterCase {
        const char* name;
        ChangeFilter filter;
        QStringList expected;
    };
    const QString first = QStringLiteral("2023-05-01 张三 调动 销售部>华东组");
    const QString title = QStringLiteral("2024-02-01 李四 职称变更 会计师>高级会计师");
    const QString second = QStringLiteral("2024-03-01 张三 调动 华东组>财务部");
    // A leaving row has empty before and after texts, hence the bare ">".
    const QString left = QStringLiteral("2024-08-01 张三 离职 >");
    // ChangeFilter members are, in order: from date, to date, kind, department keys, person. The
    // period 2024-01-01 to 2024-03-01 keeps the change dated exactly 2024-03-01. The department
    // case passes 销售部 and 华东组 itself as keys 2 and 3, which leaves out 李四's title change and the
    // leaving, both in 财务部. With 华东组 alone in 2024, only the transfer out of 3 remains. Filtering
    // by person turns the order oldest first.
    const std::vector<FilterCase> cases = {
        {"everything, newest first", {}, {left, second, title, first}},
        {"a period", {QDate(2024, 1, 1), QDate(2024, 3, 1), {}, {}, {}}, {second, title}},
        {"a kind", {{}, {}, Transfer(), {}, {}}, {second, first}},
        {"销售部 with 华东组 below it", {{}, {}, {}, {2, 3}, {}}, {second, first}},
        {"华东组 alone, in 2024", {QDate(2024, 1, 1), {}, {}, {3}, {}}, {second}},
        {"one person, oldest first", {{}, {}, {}, {}, qint64(1)}, {first, second, left}},
    };
    // Every case reads the same four records.
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Listed(c.filter), c.expected);
    }
}

TEST_F(ChangesTest, TheFilteredHistoryGoesOutThroughTheExporter)
{
    // A reason with a comma, to see the CSV quote it.
    Record(1, Transfer(), QStringLiteral("2024-03-01"), Department(4), QStringLiteral("调往财务, 支援"));
    // An empty filter; the one transfer gives one row.
    const ExportSheet sheet = ReadSheet(*FConnection, {});
    ASSERT_EQ(sheet.RowCount(), 1);
    EXPECT_EQ(sheet.Titles, ListTitles());
    PeopleExport::WriteCsv(sheet, FDir.filePath(QStringLiteral("changes.csv")));
    QFile csv(FDir.filePath(QStringLiteral("changes.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The file starts with the UTF-8 byte order mark, ends lines with CRLF, and quotes only the
    // field holding a comma. The columns follow ListTitles.
    EXPECT_EQ(csv.readAll(),
              QByteArray("\xEF\xBB\xBF") +
                  QStringLiteral("日期,工号,姓名,类别,变更前,变更后,原因,操作员\r\n"
                                 "2024-03-01,A001,张三,调动,销售部,财务部,\"调往财务, 支援\",admin\r\n")
                      .toUtf8());
}

// A database as the program made it before versions were recorded: the eight tables only.
class SchemaMigrationTest : public ChangesTest {
public:
    void SetUp() override
    {
        // The base SetUp runs first so the departments and people stay in place as the old rows.
        ChangesTest::SetUp();
        // Dropping the two later tables leaves the eight tables of version 1.
        FConnection->Execute(QStringLiteral("drop table 人事变更"));
        FConnection->Execute(QStringLiteral("drop table 数据库版本"));
    }
};

TEST_F(SchemaMigrationTest, AnOlderDatabaseIsBackedUpThenBroughtUpToDateWithEveryRowKept)
{
    TConnection& db = *FConnection;
    // Without a version table the database reads as version 1 and still passes the check.
    ASSERT_EQ(PersonnelSchema::DatabaseVersion(db), 1);
    EXPECT_NO_THROW(PersonnelSchema::CheckDatabase(db));
    const QStringList before = EveryOldRow(db);

    const PersonnelSchema::MigrationResult result =
        PersonnelSchema::BringUpToDate(db, PersonnelSchema::BackUpBeforeMigration);
    EXPECT_EQ(result.From, 1);
    EXPECT_EQ(PersonnelSchema::DatabaseVersion(db), PersonnelSchema::CurrentVersion);
    // Migration keeps every old row exactly.
    EXPECT_EQ(EveryOldRow(db), before);
    EXPECT_NO_THROW(PersonnelSchema::CheckDatabase(db));
    // The added history table takes a change right away.
    EXPECT_NO_THROW(Record(1, Transfer(), QStringLiteral("2024-03-01"), Department(4)));

    // The backup is the database as it was: version 1, the same rows.
    ASSERT_TRUE(QFileInfo::exists(result.Backup)) << result.Backup.toStdString();
    TConnection backup;
    // The backup is a database file of its own, opened by its path.
    backup.ConnectionString = TConnection::ConnectionStringFor(result.Backup);
    EXPECT_EQ(PersonnelSchema::DatabaseVersion(backup), 1);
    EXPECT_EQ(EveryOldRow(backup), before);

    // Once current, nothing more is done and no backup is taken.
    EXPECT_FALSE(PersonnelSchema::BringUpToDate(db, [](TConnection&) -> QString {
                     // This callback would throw if called, so Migrated() being false on a current
                     // database also proves no backup was attempted.
                     throw EDatabaseError("no backup expected");
                 }).Migrated());
}

TEST_F(SchemaMigrationTest, AMigrationThatFailsLeavesTheDatabaseAsItWas)
{
    // A table of that name made by hand is in the way of the one the migration adds.
    FConnection->Execute(QStringLiteral("create table 人事变更 (ID integer primary key, 备注 text)"));
    const QStringList before = EveryOldRow(*FConnection);
    // No backup function is given; the migration is expected to fail on the existing 人事变更.
    EXPECT_THROW(PersonnelSchema::BringUpToDate(*FConnection, {}), EDatabaseError);
    EXPECT_EQ(PersonnelSchema::DatabaseVersion(*FConnection), 1);
    // Checks 数据库版本, since the hand-made 人事变更 is there either way. The failed migration leaves no
    // version table behind, so nothing of it is kept.
    EXPECT_FALSE(HasTable(*FConnection, QStringLiteral("数据库版本")));
    EXPECT_EQ(EveryOldRow(*FConnection), before);
}

TEST_F(ChangesTest, ADatabaseOfANewerProgramIsRefusedWithOneLine)
{
    // One above the current version, as a newer program would leave it.
    FConnection->Execute(
        QStringLiteral("update 数据库版本 set 版本=%1").arg(PersonnelSchema::CurrentVersion + 1));
    for (const auto& attempt :
         std::vector<std::function<void()>>{[this] { PersonnelSchema::CheckDatabase(*FConnection); },
                                            [this] { PersonnelSchema::BringUpToDate(*FConnection, {}); }}) {
        try {
            attempt();
            ADD_FAILURE() << "not refused";
        } catch (const EDatabaseError& error) {
            // The expected text names versions 3 and 2, so it holds only while CurrentVersion is
            // 2. Both the check and the migration must give the same single line.
            EXPECT_EQ(error.Message(),
                      QStringLiteral("数据库版本为 3，本程序只能打开版本 2 及以前的数据库，请使用新版程序"));
        }
    }
    // Neither refusal changes the stored version.
    EXPECT_EQ(PersonnelSchema::DatabaseVersion(*FConnection), PersonnelSchema::CurrentVersion + 1);
}

// A backup taken before versions were recorded restores as it was and is brought up to date.
TEST_F(SchemaMigrationTest, RestoringAnOlderBackupBringsItUpToDate)
{
    // The restore replaces the database file, which a server database does not have.
    if (TestsOnServer())
        GTEST_SKIP() << "restores into the database file";
    const QString old = FDir.filePath(QStringLiteral("old.mdb"));
    // The backup is taken while the database is still version 1.
    DatabaseBackup::Backup(*FConnection, old);
    PersonnelSchema::BringUpToDate(*FConnection, {});
    Record(1, Transfer(), QStringLiteral("2024-03-01"), Department(4));
    // Each method restores the old backup over the live database, writing a safety copy first to a
    // file named by the method's number. The second pass restores over the first's result. Each
    // time the restored database is brought to the current version with an empty history, and 张三
    // is back in 销售部.
    for (const BackupMethod method : {BackupMethod::Automatic, BackupMethod::TableSnapshot}) {
        const DatabaseSummary restored = DatabaseBackup::Restore(
            *FConnection, old, FDir.filePath(QStringLiteral("safety-%1.mdb").arg(int(method))), {}, method);
        EXPECT_EQ(PersonnelSchema::DatabaseVersion(*FConnection), PersonnelSchema::CurrentVersion);
        EXPECT_EQ(restored.Rows(QStringLiteral("人事变更")), 0);
        EXPECT_EQ(Person(1), QStringList{QStringLiteral("2|助理工程师|钳工")});
    }
}
