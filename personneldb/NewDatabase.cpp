// A new database file with its tables, its first account and, on request, a demo company.
#include "NewDatabase.h"

#include "DataAccess.h"
#include "DatabaseChoice.h"
#include "DatabaseTarget.h"
#include "DemoCompany.h"
#include "OperatorPasswords.h"
#include "PersonnelSchema.h"
#include "ResultRows.h"
#include "SchemaMigration.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

QString NewPassword()
{
    // Letters and digits that cannot be mistaken for one another when read off a screen.
    static const QString alphabet = QStringLiteral("abcdefghjkmnpqrstuvwxyzACDEFGHJKLMNPQRTUVWXY34679");
    QString password;
    for (int i = 0; i < 10; ++i)
        password += alphabet[QRandomGenerator::system()->bounded(int(alphabet.size()))];
    return password;
}

// A server database that already holds a table of the personnel database is somebody's data: it is never
// written over.
void RefuseFilledServerDatabase(TConnection& connection, const QString& target)
{
    for (const PersonnelTable& table : PersonnelSchema::Tables()) {
        const ResultRows found = ReadResult(
            connection.Engine(), QStringLiteral("select to_regclass(?) is not null"), {table.Name});
        if (found.RowCount() > 0 && found.Value(0, 0).toBool())
            throw EDatabaseError(
                QStringLiteral("The database '%1' already holds the table %2.").arg(target, table.Name));
    }
}

void FillDatabase(const QString& target, const OperatorAccount& account, int demoPeople)
{
    TConnection connection;
    connection.ConnectionString = TConnection::ConnectionStringFor(target);
    const bool onServer = IsServerDatabase(target);
    connection.Open();
    if (onServer)
        RefuseFilledServerDatabase(connection, target);
    connection.BeginTrans();
    for (const PersonnelTable& table : PersonnelSchema::TablesOf(1))
        connection.Execute(PersonnelSchema::CreateStatement(table, onServer));
    PersonnelSchema::AddSchemaSince(connection, 1);
    connection.Execute(PersonnelSchema::InsertStatement(PersonnelSchema::Table(QStringLiteral("管理员"))),
                       {account.Name, OperatorPasswords::Hash(account.Password)});
    if (demoPeople > 0)
        DemoCompany().Fill(connection, demoPeople);
    connection.CommitTrans();
}

} // namespace

namespace PersonnelSchema {

OperatorAccount CreateDatabase(const QString& target, int demoPeople)
{
    const OperatorAccount account{QStringLiteral("admin"), NewPassword()};
    // The server rolls the transaction back by itself when anything fails.
    if (IsServerDatabase(target)) {
        FillDatabase(target, account, demoPeople);
        return account;
    }
    TConnection::CreateDatabaseFile(target);
    try {
        FillDatabase(target, account, demoPeople);
    } catch (...) {
        QFile::remove(target);
        throw;
    }
    return account;
}

} // namespace PersonnelSchema
