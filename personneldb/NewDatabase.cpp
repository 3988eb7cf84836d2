// A new database file with its tables, its first account and, on request, a demo company.
#include "NewDatabase.h"

#include "DataAccess.h"
#include "DemoCompany.h"
#include "PersonnelSchema.h"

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

void FillDatabase(const QString& path, const OperatorAccount& account, int demoPeople)
{
    TConnection connection;
    connection.ConnectionString = QStringLiteral("Data Source=\"%1\"").arg(path);
    connection.BeginTrans();
    for (const PersonnelTable& table : PersonnelSchema::Tables())
        connection.Execute(PersonnelSchema::CreateStatement(table));
    connection.Execute(PersonnelSchema::InsertStatement(PersonnelSchema::Table(QStringLiteral("管理员"))),
                       {account.Name, account.Password});
    if (demoPeople > 0)
        DemoCompany().Fill(connection, demoPeople);
    connection.CommitTrans();
}

} // namespace

namespace PersonnelSchema {

OperatorAccount CreateDatabase(const QString& path, int demoPeople)
{
    TConnection::CreateDatabaseFile(path);
    const OperatorAccount account{QStringLiteral("admin"), NewPassword()};
    try {
        FillDatabase(path, account, demoPeople);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    return account;
}

} // namespace PersonnelSchema
