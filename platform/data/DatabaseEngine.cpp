// What the data set layer does the same way on every engine.
#include "DatabaseEngine.h"

#include "ResultRows.h"

#include <QDateTime>
#include <QUuid>

bool BindsAsNull(const QVariant& value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        // Only a null string binds as NULL; an empty but non-null string binds as text.
        return static_cast<const QString*>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(value.constData())->isNull();
    case QMetaType::QDateTime:
        // An invalid date, time or date-time binds as NULL rather than as empty text.
        return !value.toDateTime().isValid();
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    case QMetaType::QUuid:
        return value.toUuid().isNull();
    default:
        return false;
    }
}

QString BoundText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        // Milliseconds are kept, so values written and compared as text match to the millisecond.
        return value.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
    default:
        return value.toString();
    }
}

QString QuotedName(const QString& name)
{
    QString quoted = name;
    // Embedded quotes are doubled: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

ResultRows ReadResult(TEngineConnection& connection, const QString& text, const QVariantList& values)
{
    ResultRows rows;
    // The prepared statement is a temporary and is freed once Read returns.
    connection.Prepare(text)->Read(values, rows);
    return rows;
}
