// The data module: its components, their names and settings, and that nothing is open at first.
#include "NewDatabase.h"
#include "OperatorPasswords.h"
#include "TempWorkDir.h"
#include "Unit2.h"

#include <gtest/gtest.h>

namespace {

struct QueryCase {
    int number;
    QString statement;
};

const std::vector<QueryCase> Queries = {
    {1, "select * from 人员资料"}, {2, "select * from 部门管理"}, {3, "select * from 工作经历"},
    {4, "select * from 社会关系"}, {5, "select * from 奖惩记录"}, {6, "select * from 培训记录"},
    {7, "select * from 待办事项"}, {8, "select * from 管理员"},
};

} // namespace

TEST(Tdb, HoldsTheConnectionAndEightClosedQueriesWithTheirDataSources)
{
    Tdb module;
    // Constructing a Tdb must leave the global db pointing at that instance.
    EXPECT_EQ(db, &module);
    // The connection must be a named child of the module, so a lookup by its name returns the same
    // object as the acPer member.
    EXPECT_EQ(module.findChild<TConnection*>(QStringLiteral("acPer")), module.acPer);
    EXPECT_FALSE(module.acPer->Connected());
    EXPECT_FALSE(module.acPer->LoginPrompt);
    // The data source is a bare relative name, so it resolves against the working directory; the
    // second test relies on this by creating db.mdb inside a TempWorkDir.
    EXPECT_EQ(TConnection::ConnectionValue(module.acPer->ConnectionString, QStringLiteral("Data Source")),
              QStringLiteral("db.mdb"));
    // startsWith rather than equality lets further settings follow the data source.
    EXPECT_TRUE(module.acPer->ConnectionString.startsWith(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=db.mdb;")));

    const TQuery* members[] = {module.ADOQuery1, module.ADOQuery2, module.ADOQuery3, module.ADOQuery4,
                               module.ADOQuery5, module.ADOQuery6, module.ADOQuery7, module.ADOQuery8};
    const TDataSource* sources[] = {module.DataSource1, module.DataSource2, module.DataSource3,
                                    module.DataSource4, module.DataSource5, module.DataSource6,
                                    module.DataSource7, module.DataSource8};
    // Each case checks one pair. For number 3, members[2] must be ADOQuery3, the child named
    // "ADOQuery3" must be that object, its SQL must read from 工作经历, and DataSource3 must feed it.
    for (const QueryCase& c : Queries) {
        SCOPED_TRACE(c.number);
        const TQuery* query = members[c.number - 1];
        const TDataSource* source = sources[c.number - 1];
        EXPECT_EQ(module.findChild<TQuery*>(QStringLiteral("ADOQuery%1").arg(c.number)), query);
        EXPECT_EQ(module.findChild<TDataSource*>(QStringLiteral("DataSource%1").arg(c.number)), source);
        EXPECT_EQ(query->SQL(), c.statement);
        EXPECT_EQ(query->Connection, module.acPer);
        // Nothing may open at construction; the module is built with no database file present.
        EXPECT_FALSE(query->Active());
        EXPECT_EQ(source->DataSet(), query);
    }
}

TEST(Tdb, QueriesOpenTheirTablesInTheWorkingDirectorysDatabase)
{
    // The test runs in a fresh TempWorkDir, so the relative db.mdb in the connection string names
    // the file created on the next line.
    TempWorkDir dir;
    const OperatorAccount account = PersonnelSchema::CreateDatabase(QStringLiteral("db.mdb"));
    Tdb module;
    TQuery* queries[] = {module.ADOQuery1, module.ADOQuery2, module.ADOQuery3, module.ADOQuery4,
                         module.ADOQuery5, module.ADOQuery6, module.ADOQuery7, module.ADOQuery8};
    for (TQuery* query : queries) {
        SCOPED_TRACE(query->objectName().toStdString());
        query->Open();
        EXPECT_TRUE(query->CanModify());
    }
    EXPECT_TRUE(module.acPer->Connected());
    EXPECT_EQ(module.ADOQuery1->RecordCount(), 0);
    // CreateDatabase adds no people but writes exactly one operator row into 管理员, which ADOQuery8
    // reads.
    EXPECT_EQ(module.ADOQuery8->RecordCount(), 1);
    EXPECT_EQ(module.ADOQuery8->FieldByName(QStringLiteral("账号"))->AsString(), account.Name);
    const QString stored = module.ADOQuery8->FieldByName(QStringLiteral("密码"))->AsString();
    // The stored password is a hash, not the plain text in account.Password; Matches compares the
    // two.
    EXPECT_TRUE(OperatorPasswords::IsHash(stored));
    EXPECT_TRUE(OperatorPasswords::Matches(stored, account.Password));
}
