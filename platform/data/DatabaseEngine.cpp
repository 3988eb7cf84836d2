// What the data set layer does the same way on every engine.
#include "DatabaseEngine.h"

#include "PostgresEngine.h"
#include "ResultRows.h"
#include "SqliteEngine.h"

QString QuotedName(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

ResultRows ReadResult(TEngineConnection& connection, const QString& text, const QVariantList& values)
{
    ResultRows rows;
    connection.Prepare(text)->Read(values, rows);
    return rows;
}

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
