// What the data set layer does the same way on every engine.
#include "DatabaseEngine.h"

#include "ResultRows.h"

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
