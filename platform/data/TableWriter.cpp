// Insert, update and delete of single rows with bound values.
#include "TableWriter.h"

#include "DatabaseEngine.h"
#include "ResultRows.h"

TableWriter::TableWriter(TEngineConnection& connection, const QString& table, const QStringList& columns,
                         int keyColumn)
    : FConnection(connection), FTable(table), FColumns(columns), FKeyColumn(keyColumn)
{
}

QString TableWriter::QuotedTable() const
{
    // Each dot-separated part is quoted on its own, so "main.people" becomes two quoted names
    // joined by a dot, not one name containing a dot.
    QStringList parts = FTable.split(u'.');
    for (QString& part : parts)
        part = QuotedName(part);
    return parts.join(u'.');
}

QString TableWriter::QuotedKey() const
{
    return QuotedName(FColumns[FKeyColumn]);
}

qint64 TableWriter::Run(const QString& text, const QVariantList& values)
{
    // The prepared statement lives only for this one run; the answer is the count of rows the
    // engine reports as touched.
    return FConnection.Prepare(text)->Execute(values);
}

QVariantList TableWriter::Insert(const QList<int>& columns, std::span<const QVariant> row)
{
    QString text;
    QVariantList values;
    // With no column set, no column list is written at all and every column takes its default.
    if (columns.isEmpty()) {
        text = QStringLiteral("insert into %1 default values").arg(QuotedTable());
    } else {
        QStringList names, marks;
        for (int column : columns) {
            names.append(QuotedName(FColumns[column]));
            marks.append(QStringLiteral("?"));
            // Values are appended in the order of columns, so the nth "?" binds the nth chosen
            // column.
            values.append(row[column]);
        }
        text = QStringLiteral("insert into %1 (%2) values (%3)")
                   .arg(QuotedTable(), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    Run(text, values);
    return ReadRow(FConnection.LastInsertId());
}

bool TableWriter::Update(const QVariant& key, const QList<int>& columns, std::span<const QVariant> row,
                         std::span<const QVariant> original)
{
    // With nothing changed, no statement runs and the row counts as written.
    if (columns.isEmpty())
        return true;
    QStringList assignments, conditions{QuotedKey() + QStringLiteral(" = ?")};
    QVariantList values, matches{key};
    for (int column : columns) {
        const QString name = QuotedName(FColumns[column]);
        assignments.append(name + QStringLiteral(" = ?"));
        values.append(row[column]);
        // "=" that also finds null equal to null, in the words both engines know.
        conditions.append(name + QStringLiteral(" is not distinct from ?"));
        matches.append(original[column]);
    }
    const QString text = QStringLiteral("update %1 set %2 where %3")
                             .arg(QuotedTable(), assignments.join(QStringLiteral(", ")),
                                  conditions.join(QStringLiteral(" and ")));
    // Placeholders in the set clause come before those in the where clause, so values precede
    // matches. For columns {2, 5} the binding order is row[2], row[5], key, original[2],
    // original[5]. Zero rows touched means the row is gone or a compared column differs.
    return Run(text, values + matches) > 0;
}

void TableWriter::Remove(const QVariant& key)
{
    // The count of rows touched is ignored, so deleting a missing row raises nothing.
    Run(QStringLiteral("delete from %1 where %2 = ?").arg(QuotedTable(), QuotedKey()), {key});
}

QVariantList TableWriter::ReadRow(const QVariant& key)
{
    const ResultRows result = ReadResult(
        FConnection, QStringLiteral("select * from %1 where %2 = ?").arg(QuotedTable(), QuotedKey()), {key});
    // Only the first row is taken, since the key names at most one.
    return result.RowCount() > 0 ? result.Row(0) : QVariantList();
}
