// The people list out to a spreadsheet (XLSX) or a CSV file, whole or in part.
#pragma once

#include "WorkProgress.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TConnection;

// Which people an export takes: the whole company, one department with every department below
// it, or the people of a list (the archive's current filter).
struct PeopleSelection {
    enum Kind { Company, DepartmentTree, Listed };
    Kind Scope = Company;
    qint64 Department = 0;
    QList<qint64> People;
};

// One sheet of an export as text: its name, the titles of its columns, which of them hold dates,
// and its cells row after row.
struct ExportSheet {
    QString Name;
    QStringList Titles;
    QList<bool> DateColumns;
    std::vector<QString> Cells;

    qsizetype RowCount() const { return Titles.isEmpty() ? 0 : qsizetype(Cells.size()) / Titles.size(); }
    const QString& Cell(qsizetype row, qsizetype column) const
    {
        return Cells[std::size_t(row * Titles.size() + column)];
    }
};

namespace PeopleExport {

// Reads the selected people in key order: every basic-record column under its own title, the
// department by its name. With records, a sheet follows for each of the four record kinds, the
// person's 工号 and 姓名 in front of the record's own columns.
QList<ExportSheet> Read(TConnection& connection, const PeopleSelection& selection, bool records,
                        const WorkProgress& progress = {});

// Writes the sheets to an XLSX workbook at path: bold titles in a frozen first row with an
// auto-filter, column widths from their contents, dates as dates. The file appears whole or not at
// all: it is written under another name and renamed when complete.
void WriteXlsx(const QList<ExportSheet>& sheets, const QString& path, const WorkProgress& progress = {});

// Writes the sheet as CSV at path: UTF-8 with a byte-order mark, lines ending in CR LF, a field
// quoted when it holds a comma, a quote or a line break. Whole or not at all, as WriteXlsx.
void WriteCsv(const ExportSheet& sheet, const QString& path, const WorkProgress& progress = {});

// Whether the column of that table of the personnel database holds dates.
bool IsDateColumn(const QString& table, const QString& column);
// The date a cell's text writes: 2024-06-30, 2024/6/30 or 2024.6.30; nothing for other text.
std::optional<QDate> DateOf(QStringView text);

} // namespace PeopleExport
