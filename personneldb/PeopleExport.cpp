// Reading the selected people into sheets of text and writing them as XLSX or CSV.
#include "PeopleExport.h"

#include "DataAccess.h"
#include "DatabaseEngine.h"
#include "PersonnelSchema.h"
#include "ResultRows.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

const QString PeopleTable = QStringLiteral("人员资料");
const QString PersonKey = QStringLiteral("人员id");
constexpr qsizetype ProgressRows = 2000;

int ColumnOf(const ResultRows& rows, const QString& name)
{
    for (int i = 0; i < rows.ColumnCount(); ++i)
        if (rows.Columns[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    throw EDatabaseError(QStringLiteral("缺少列“%1”").arg(name));
}

ResultRows ReadTable(TConnection& connection, const QString& table)
{
    return ReadResult(connection.Engine(),
                      QStringLiteral("select * from %1 order by ID").arg(QuotedName(table)));
}

// The departments by key: their names, and the keys below each one.
struct Departments {
    QHash<qint64, QString> Names;
    QMultiHash<qint64, qint64> Children;

    explicit Departments(TConnection& connection)
    {
        const ResultRows rows = ReadTable(connection, QStringLiteral("部门管理"));
        const int id = ColumnOf(rows, QStringLiteral("ID"));
        const int name = ColumnOf(rows, QStringLiteral("部门名"));
        const int parent = ColumnOf(rows, QStringLiteral("上级部门"));
        for (qsizetype r = 0; r < rows.RowCount(); ++r) {
            Names.insert(rows.Value(r, id).toLongLong(), rows.Text(r, name));
            Children.insert(rows.Value(r, parent).toLongLong(), rows.Value(r, id).toLongLong());
        }
    }
    // The department and every one below it; a loop in the tree is walked once.
    QSet<qint64> Tree(qint64 top) const
    {
        QSet<qint64> found{top};
        QList<qint64> open{top};
        while (!open.isEmpty()) {
            for (qint64 child : Children.values(open.takeLast()))
                if (!found.contains(child)) {
                    found.insert(child);
                    open.append(child);
                }
        }
        return found;
    }
};

ExportSheet NewSheet(const QString& name, const QString& table, const QStringList& titles)
{
    ExportSheet sheet;
    sheet.Name = name;
    sheet.Titles = titles;
    for (const QString& title : titles)
        sheet.DateColumns.append(PeopleExport::IsDateColumn(table, title));
    return sheet;
}

// The people sheet, and for each person taken the 工号 and 姓名 that head their records.
struct PeopleRead {
    ExportSheet Sheet;
    QHash<qint64, std::pair<QString, QString>> Taken;
};

PeopleRead ReadPeople(TConnection& connection, const PeopleSelection& selection, const WorkProgress& progress)
{
    const Departments departments(connection);
    const QSet<qint64> inTree = selection.Scope == PeopleSelection::DepartmentTree
                                    ? departments.Tree(selection.Department)
                                    : QSet<qint64>();
    const QSet<qint64> listed(selection.People.begin(), selection.People.end());
    const QStringList columns = PersonnelSchema::Table(PeopleTable).Columns;
    const ResultRows rows = ReadTable(connection, PeopleTable);
    QList<int> positions;
    for (const QString& column : columns)
        positions.append(ColumnOf(rows, column));
    const int key = ColumnOf(rows, QStringLiteral("ID"));
    const int department = ColumnOf(rows, QStringLiteral("部门"));
    const int number = ColumnOf(rows, QStringLiteral("工号"));
    const int name = ColumnOf(rows, QStringLiteral("姓名"));

    PeopleRead read{NewSheet(PeopleTable, PeopleTable, columns), {}};
    read.Sheet.Cells.reserve(std::size_t(rows.RowCount() * columns.size()));
    for (qsizetype r = 0; r < rows.RowCount(); ++r) {
        if (r % ProgressRows == 0)
            ReportProgress(progress, r, rows.RowCount());
        const qint64 id = rows.Value(r, key).toLongLong();
        const qint64 place = rows.Value(r, department).toLongLong();
        if ((selection.Scope == PeopleSelection::DepartmentTree && !inTree.contains(place)) ||
            (selection.Scope == PeopleSelection::Listed && !listed.contains(id)))
            continue;
        read.Taken.insert(id, {rows.Text(r, number), rows.Text(r, name)});
        for (int position : positions)
            read.Sheet.Cells.push_back(position == department ? departments.Names.value(place)
                                                              : rows.Text(r, position));
    }
    return read;
}

ExportSheet ReadRecords(TConnection& connection, const QString& table, const PeopleRead& people)
{
    QStringList columns = PersonnelSchema::Table(table).Columns;
    columns.removeAll(PersonKey);
    ExportSheet sheet =
        NewSheet(table, table, QStringList{QStringLiteral("工号"), QStringLiteral("姓名")} + columns);
    const ResultRows rows = ReadTable(connection, table);
    const int person = ColumnOf(rows, PersonKey);
    QList<int> positions;
    for (const QString& column : columns)
        positions.append(ColumnOf(rows, column));
    for (qsizetype r = 0; r < rows.RowCount(); ++r) {
        const auto who = people.Taken.constFind(rows.Value(r, person).toLongLong());
        if (who == people.Taken.constEnd())
            continue;
        sheet.Cells.push_back(who->first);
        sheet.Cells.push_back(who->second);
        for (int position : positions)
            sheet.Cells.push_back(rows.Text(r, position));
    }
    return sheet;
}

// The width a text takes in a spreadsheet column: Chinese characters twice a digit's.
int DisplayWidth(const QString& text)
{
    int width = 0;
    for (QChar c : text)
        width += c.unicode() >= 0x1100 ? 2 : 1;
    return width;
}

QList<double> ColumnWidths(const ExportSheet& sheet)
{
    constexpr qsizetype SampledRows = 1000;
    QList<double> widths;
    for (qsizetype c = 0; c < sheet.Titles.size(); ++c) {
        int widest = DisplayWidth(sheet.Titles[c]) + 3; // room for the filter's button
        for (qsizetype r = 0; r < std::min(sheet.RowCount(), SampledRows); ++r)
            widest = std::max(widest, DisplayWidth(sheet.Cell(r, c)));
        widths.append(std::clamp(widest + 1, 6, 50));
    }
    return widths;
}

class TWorkbook {
public:
    explicit TWorkbook(const QString& path)
    {
        lxw_workbook_options options{};
        // Row after row straight to the file: 100,000 people need no table of every cell in memory.
        options.constant_memory = LXW_TRUE;
        FBook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!FBook)
            throw EDatabaseError(QStringLiteral("无法创建“%1”").arg(path));
        FTitle = workbook_add_format(FBook);
        format_set_bold(FTitle);
        FDate = workbook_add_format(FBook);
        format_set_num_format(FDate, "yyyy-mm-dd");
    }
    ~TWorkbook()
    {
        if (FBook)
            workbook_close(FBook);
    }
    TWorkbook(const TWorkbook&) = delete;
    TWorkbook& operator=(const TWorkbook&) = delete;

    void AddSheet(const ExportSheet& sheet, const WorkProgress& progress)
    {
        lxw_worksheet* page = workbook_add_worksheet(FBook, sheet.Name.toUtf8().constData());
        const auto columns = lxw_col_t(sheet.Titles.size());
        const QList<double> widths = ColumnWidths(sheet);
        for (lxw_col_t c = 0; c < columns; ++c)
            worksheet_set_column(page, c, c, widths[c], nullptr);
        worksheet_freeze_panes(page, 1, 0);
        worksheet_autofilter(page, 0, 0, lxw_row_t(sheet.RowCount()), lxw_col_t(columns - 1));
        for (lxw_col_t c = 0; c < columns; ++c)
            worksheet_write_string(page, 0, c, sheet.Titles[c].toUtf8().constData(), FTitle);
        for (qsizetype r = 0; r < sheet.RowCount(); ++r) {
            if (r % ProgressRows == 0)
                ReportProgress(progress, r, sheet.RowCount());
            for (lxw_col_t c = 0; c < columns; ++c)
                WriteCell(page, lxw_row_t(r + 1), c, sheet.Cell(r, c), sheet.DateColumns[c]);
        }
    }
    void Close()
    {
        const lxw_error status = workbook_close(std::exchange(FBook, nullptr));
        if (status != LXW_NO_ERROR)
            throw EDatabaseError(QString::fromUtf8(lxw_strerror(status)));
    }

private:
    void WriteCell(lxw_worksheet* page, lxw_row_t row, lxw_col_t column, const QString& text, bool dateColumn)
    {
        if (text.isEmpty())
            return;
        if (dateColumn) {
            if (const auto date = PeopleExport::DateOf(text)) {
                lxw_datetime value{date->year(), date->month(), date->day(), 0, 0, 0};
                worksheet_write_datetime(page, row, column, &value, FDate);
                return;
            }
        }
        worksheet_write_string(page, row, column, text.toUtf8().constData(), nullptr);
    }

    lxw_workbook* FBook = nullptr;
    lxw_format* FTitle = nullptr;
    lxw_format* FDate = nullptr;
};

void AppendCsvField(QByteArray& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const bool quoted =
        bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r');
    if (!quoted) {
        out += bytes;
        return;
    }
    out += '"';
    for (char c : bytes) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void AppendCsvLine(QByteArray& out, const ExportSheet& sheet, qsizetype row)
{
    for (qsizetype c = 0; c < sheet.Titles.size(); ++c) {
        if (c > 0)
            out += ',';
        AppendCsvField(out, row < 0 ? sheet.Titles[c] : sheet.Cell(row, c));
    }
    out += "\r\n";
}

void WriteAll(QSaveFile& file, const QByteArray& bytes)
{
    if (file.write(bytes) != bytes.size())
        throw EDatabaseError(QStringLiteral("无法写入“%1”：%2").arg(file.fileName(), file.errorString()));
}

int Digits(QStringView text, qsizetype& at, int most)
{
    int value = 0, count = 0;
    while (at < text.size() && count < most && text[at].isDigit()) {
        value = value * 10 + text[at].digitValue();
        ++at;
        ++count;
    }
    return count > 0 ? value : -1;
}

} // namespace

namespace PeopleExport {

bool IsDateColumn(const QString& table, const QString& column)
{
    static const QSet<QString> dates = {
        QStringLiteral("人员资料.生日"),     QStringLiteral("人员资料.入司时间"),
        QStringLiteral("人员资料.合同开始"), QStringLiteral("人员资料.合同结束"),
        QStringLiteral("工作经历.开始时间"), QStringLiteral("工作经历.结束时间"),
        QStringLiteral("奖惩记录.处理日期"), QStringLiteral("培训记录.开始时间"),
        QStringLiteral("培训记录.结束时间"),
    };
    return dates.contains(table + u'.' + column);
}

std::optional<QDate> DateOf(QStringView text)
{
    qsizetype at = 0;
    const int year = Digits(text, at, 4);
    if (at != 4 || at >= text.size())
        return std::nullopt;
    const QChar separator = text[at++];
    if (separator != u'-' && separator != u'/' && separator != u'.')
        return std::nullopt;
    const int month = Digits(text, at, 2);
    if (at >= text.size() || text[at++] != separator)
        return std::nullopt;
    const int day = Digits(text, at, 2);
    const QDate date(year, month, day);
    if (at != text.size() || !date.isValid())
        return std::nullopt;
    return date;
}

QList<ExportSheet> Read(TConnection& connection, const PeopleSelection& selection, bool records,
                        const WorkProgress& progress)
{
    connection.Open();
    PeopleRead people = ReadPeople(connection, selection, progress);
    QList<ExportSheet> sheets{std::move(people.Sheet)};
    if (records) {
        for (const char* table : {"工作经历", "社会关系", "奖惩记录", "培训记录"})
            sheets.append(ReadRecords(connection, QString::fromUtf8(table), people));
    }
    return sheets;
}

void WriteXlsx(const QList<ExportSheet>& sheets, const QString& path, const WorkProgress& progress)
{
    const QString partial =
        QFileInfo(path).absoluteDir().filePath(u'.' + QFileInfo(path).fileName() + QStringLiteral(".part"));
    try {
        TWorkbook book(partial);
        for (const ExportSheet& sheet : sheets)
            book.AddSheet(sheet, progress);
        book.Close();
        if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0)
            throw EDatabaseError(QStringLiteral("无法写入“%1”").arg(path));
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
}

void WriteCsv(const ExportSheet& sheet, const QString& path, const WorkProgress& progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EDatabaseError(QStringLiteral("无法创建“%1”：%2").arg(path, file.errorString()));
    QByteArray buffer("\xEF\xBB\xBF");
    AppendCsvLine(buffer, sheet, -1);
    for (qsizetype r = 0; r < sheet.RowCount(); ++r) {
        if (r % ProgressRows == 0)
            ReportProgress(progress, r, sheet.RowCount());
        AppendCsvLine(buffer, sheet, r);
        if (buffer.size() > (1 << 20)) {
            WriteAll(file, buffer);
            buffer.clear();
        }
    }
    WriteAll(file, buffer);
    if (!file.commit())
        throw EDatabaseError(QStringLiteral("无法写入“%1”：%2").arg(path, file.errorString()));
}

} // namespace PeopleExport
