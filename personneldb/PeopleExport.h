// Lists out to a spreadsheet (XLSX) or a CSV file: the people, whole or in part, and any other
// list read into sheets (the history of personnel changes).
#pragma once

#include "WorkProgress.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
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

// One sheet of an export: its name, the titles of its columns, which of them hold dates, and its
// cells row after row as UTF-8 text in one buffer, each followed by a NUL. A spreadsheet and a CSV
// file both take UTF-8, so writing a cell is a copy; whether CSV must quote it is found once, as
// it is added.
class ExportSheet {
public:
    QString Name;
    QStringList Titles;
    QList<bool> DateColumns;

    qsizetype RowCount() const { return Titles.isEmpty() ? 0 : qsizetype(FEnds.size()) / Titles.size(); }
    // The cell's UTF-8; its data ends in a NUL.
    std::string_view Utf8(qsizetype row, qsizetype column) const
    {
        const std::size_t i = Index(row, column);
        const std::size_t begin = i == 0 ? 0 : FEnds[i - 1] + 1;
        return std::string_view(FText.data() + begin, FEnds[i] - begin);
    }
    QString Cell(qsizetype row, qsizetype column) const
    {
        const std::string_view text = Utf8(row, column);
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    // The row's cells one after another, a NUL between two of them.
    std::string_view RowUtf8(qsizetype row) const
    {
        const std::size_t first = Index(row, 0);
        const std::size_t begin = first == 0 ? 0 : FEnds[first - 1] + 1;
        return std::string_view(FText.data() + begin, FEnds[first + Titles.size() - 1] - begin);
    }
    // Whether the cell holds a comma, a quote or a line break, which CSV must quote.
    bool NeedsQuotes(qsizetype row, qsizetype column) const { return FQuoted[Index(row, column)]; }
    bool RowNeedsQuotes(qsizetype row) const { return FRowQuoted[std::size_t(row)]; }

    // Adds the next cell (rows are filled column by column, row after row); the titles come first.
    void Append(std::string_view utf8);
    void Append(const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        Append(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    }
    void Reserve(std::size_t cells, std::size_t bytes);

private:
    std::size_t Index(qsizetype row, qsizetype column) const
    {
        return std::size_t(row * Titles.size() + column);
    }

    std::string FText;
    std::vector<std::size_t> FEnds;
    std::vector<bool> FQuoted;
    std::vector<bool> FRowQuoted;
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
std::optional<QDate> DateOf(std::string_view utf8);

} // namespace PeopleExport
