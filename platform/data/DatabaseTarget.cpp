// Choosing the engine by the name of the database.
#include "DatabaseTarget.h"

#include "PostgresEngine.h"
#include "SqliteEngine.h"

bool IsServerDatabase(const QString& target)
{
    return target.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           target.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

std::unique_ptr<TEngineConnection> OpenDatabase(const QString& target)
{
    return IsServerDatabase(target) ? OpenPostgres(target) : OpenSqliteFile(target);
}

bool ConnectionsMayChangeThread(const QString& target)
{
    return IsServerDatabase(target) ? PostgresConnectionsMayChangeThread()
                                    : SqliteConnectionsMayChangeThread();
}
