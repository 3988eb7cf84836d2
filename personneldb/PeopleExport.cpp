// Reading the selected people into sheets of text and writing them as XLSX or CSV.
#include "PeopleExport.h"

#include "DataAccess.h"
#include "DatabaseEngine.h"
#include "PersonnelSchema.h"
#include "ResultRows.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cstdio>
#include <cstring>
#include <functional>
#include <xlsxwriter.h>

namespace {

// The table whose rows become the first sheet; every record sheet is keyed to it through
// PersonKey.
const QString PeopleTable = QStringLiteral("人员资料");
const QString PersonKey = QStringLiteral("人员id");
// Progress is reported once every this many rows, at rows 0, 2000, 4000 and so on, so a large
// export reports often without a report per row.
constexpr qsizetype ProgressRows = 2000;

// Finds a result column by name, ignoring case, so that the engine's spelling of a column name
// does not matter; a missing column raises EDatabaseError instead of answering a position.
int ColumnOf(const ResultRows& rows, const QString& name)
{
    for (int i = 0; i < rows.ColumnCount(); ++i)
        if (rows.Columns[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    throw EDatabaseError(QStringLiteral("缺少列“%1”").arg(name));
}

// Every row of table ordered by key, so each sheet lists its rows in insert order.
ResultRows ReadTable(TConnection& connection, const QString& table)
{
    return ReadResult(connection.Engine(),
                      QStringLiteral("select * from %1 order by ID").arg(QuotedName(table)));
}

// The departments by key: their names, and the keys below each one.
struct DepartmentIndex {
    // Department names by key; a person's 部门 key is replaced by the name found here.
    QHash<qint64, QString> Names;
    // Keyed by the parent (上级部门), so values(k) answers the departments directly below k.
    QMultiHash<qint64, qint64> Children;

    explicit DepartmentIndex(TConnection& connection)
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
        // top is in the result even when no department has that key, so an unknown department
        // still selects whoever has that key.
        QSet<qint64> found{top};
        QList<qint64> open{top};
        while (!open.isEmpty()) {
            // Depth first from the last opened key; found keeps a child already seen from being
            // opened again, which ends the walk even on a cycle.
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
    // Person key to (工号, 姓名); ReadRecords keeps only the records of keys found here.
    QHash<qint64, std::pair<QString, QString>> Taken;
};

PeopleRead ReadPeople(TConnection& connection, const PeopleSelection& selection, const WorkProgress& progress)
{
    const DepartmentIndex departments(connection);
    // Only the tree scope needs the walk; the other scopes leave the set empty and never read it.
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
    // Room for every cell and a guess of 256 text bytes per person, so the buffers rarely grow
    // during the loop.
    read.Sheet.Reserve(std::size_t(rows.RowCount() * columns.size()), std::size_t(rows.RowCount()) * 256);
    for (qsizetype r = 0; r < rows.RowCount(); ++r) {
        if (r % ProgressRows == 0)
            ReportProgress(progress, r, rows.RowCount());
        const qint64 id = rows.Value(r, key).toLongLong();
        const qint64 place = rows.Value(r, department).toLongLong();
        // A row is skipped when it is outside the chosen scope: for a tree, its department is not
        // in the tree; for a list, its key is not listed. Any other scope takes every row.
        if ((selection.Scope == PeopleSelection::DepartmentTree && !inTree.contains(place)) ||
            (selection.Scope == PeopleSelection::Listed && !listed.contains(id)))
            continue;
        read.Taken.insert(id, {rows.Text(r, number), rows.Text(r, name)});
        for (int position : positions)
            read.Sheet.Append(position == department ? departments.Names.value(place)
                                                     : rows.Text(r, position));
    }
    return read;
}

ExportSheet ReadRecords(TConnection& connection, const QString& table, const PeopleRead& people)
{
    QStringList columns = PersonnelSchema::Table(table).Columns;
    // The person key is dropped and 工号 and 姓名 are put first, so each record reads by the person it
    // belongs to.
    columns.removeAll(PersonKey);
    ExportSheet sheet =
        NewSheet(table, table, QStringList{QStringLiteral("工号"), QStringLiteral("姓名")} + columns);
    const ResultRows rows = ReadTable(connection, table);
    const int person = ColumnOf(rows, PersonKey);
    QList<int> positions;
    for (const QString& column : columns)
        positions.append(ColumnOf(rows, column));
    for (qsizetype r = 0; r < rows.RowCount(); ++r) {
        // Records of people not taken, including those whose key has no person row, are left out.
        const auto who = people.Taken.constFind(rows.Value(r, person).toLongLong());
        if (who == people.Taken.constEnd())
            continue;
        sheet.Append(who->first);
        sheet.Append(who->second);
        for (int position : positions)
            sheet.Append(rows.Text(r, position));
    }
    return sheet;
}

// The width a text takes in a spreadsheet column: a character of three or four UTF-8 bytes (the
// Chinese ones) twice a digit's.
int DisplayWidth(std::string_view utf8)
{
    // Bytes below 0x80 count 1; a lead byte of 0xE0 or more (three or four bytes, as for Chinese
    // text) counts 2; a two-byte lead counts 1; continuation bytes count 0. "张三1" is 7 bytes and
    // width 2+2+1 = 5.
    int width = 0;
    for (unsigned char c : utf8) {
        if (c < 0x80)
            width += 1;
        else if (c >= 0xE0)
            width += 2;
        else if (c >= 0xC0)
            width += 1;
    }
    return width;
}

QList<double> ColumnWidths(const ExportSheet& sheet)
{
    constexpr qsizetype SampledRows = 1000;
    QList<double> widths;
    for (qsizetype c = 0; c < sheet.Titles.size(); ++c) {
        // A two-character Chinese title is 4 wide plus 3, so 7 before any value is seen.
        int widest = DisplayWidth(sheet.Titles[c].toUtf8().toStdString()) + 3; // room for the filter's button
        // Only the first 1000 rows are measured, so a large sheet costs no more than a small one.
        for (qsizetype r = 0; r < std::min(sheet.RowCount(), SampledRows); ++r)
            widest = std::max(widest, DisplayWidth(sheet.Utf8(r, c)));
        // One character of padding, then kept between 6 and 50: a widest width of 7 becomes 8, one
        // of 60 becomes 50.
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
        // The path goes through the platform's file name encoding, so non-ASCII paths reach the C
        // library as the file system expects them.
        FBook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!FBook)
            throw EDatabaseError(QStringLiteral("无法创建“%1”").arg(path));
        FTitle = workbook_add_format(FBook);
        format_set_bold(FTitle);
        FDate = workbook_add_format(FBook);
        format_set_num_format(FDate, "yyyy-mm-dd");
    }
    // A book not closed through Close, for instance when AddSheet raises, is still closed here and
    // its error is ignored.
    ~TWorkbook()
    {
        if (FBook)
            workbook_close(FBook);
    }
    TWorkbook(const TWorkbook&) = delete;
    TWorkbook& operator=(const TWorkbook&) = delete;

    void AddSheet(const ExportSheet& sheet, const WorkProgress& progress)
    {
        // In constant memory mode rows reach the file in the order they are written, so the titles
        // are written before any data row and the rows go in ascending order.
        lxw_worksheet* page = workbook_add_worksheet(FBook, sheet.Name.toUtf8().constData());
        const auto columns = lxw_col_t(sheet.Titles.size());
        const QList<double> widths = ColumnWidths(sheet);
        for (lxw_col_t c = 0; c < columns; ++c)
            worksheet_set_column(page, c, c, widths[c], nullptr);
        // The title row stays in view while scrolling, and the filter covers it and every data
        // row.
        worksheet_freeze_panes(page, 1, 0);
        worksheet_autofilter(page, 0, 0, lxw_row_t(sheet.RowCount()), lxw_col_t(columns - 1));
        for (lxw_col_t c = 0; c < columns; ++c)
            worksheet_write_string(page, 0, c, sheet.Titles[c].toUtf8().constData(), FTitle);
        for (qsizetype r = 0; r < sheet.RowCount(); ++r) {
            if (r % ProgressRows == 0)
                ReportProgress(progress, r, sheet.RowCount());
            for (lxw_col_t c = 0; c < columns; ++c)
                WriteCell(page, lxw_row_t(r + 1), c, sheet.Utf8(r, c), sheet.DateColumns[c]);
        }
    }
    void Close()
    {
        // exchange clears FBook first, so the destructor never closes the same book again, even
        // when this throws.
        const lxw_error status = workbook_close(std::exchange(FBook, nullptr));
        if (status != LXW_NO_ERROR)
            throw EDatabaseError(QString::fromUtf8(lxw_strerror(status)));
    }

private:
    // text's data ends in a NUL.
    void WriteCell(lxw_worksheet* page, lxw_row_t row, lxw_col_t column, std::string_view text,
                   bool dateColumn)
    {
        // An empty text leaves no cell at all instead of an empty string cell.
        if (text.empty())
            return;
        if (dateColumn) {
            // A date column cell that DateOf reads becomes a real date with the yyyy-mm-dd format;
            // any other text in it stays text.
            if (const auto date = PeopleExport::DateOf(text)) {
                lxw_datetime value{date->year(), date->month(), date->day(), 0, 0, 0};
                worksheet_write_datetime(page, row, column, &value, FDate);
                return;
            }
        }
        worksheet_write_string(page, row, column, text.data(), nullptr);
    }

    lxw_workbook* FBook = nullptr;
    lxw_format* FTitle = nullptr;
    lxw_format* FDate = nullptr;
};

void AppendCsvField(std::string& out, std::string_view text, bool quoted)
{
    if (!quoted) {
        out += text;
        return;
    }
    // A quoted field doubles each '"' inside, so a"b is written as "a""b".
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void AppendCsvTitles(std::string& out, const ExportSheet& sheet)
{
    // The titles become the one row of a throwaway sheet so they get the same UTF-8 bytes and
    // quoting rule as the data cells.
    ExportSheet titles;
    titles.Titles = sheet.Titles;
    for (const QString& title : sheet.Titles)
        titles.Append(title);
    for (qsizetype c = 0; c < titles.Titles.size(); ++c) {
        if (c > 0)
            out += ',';
        AppendCsvField(out, titles.Utf8(0, c), titles.NeedsQuotes(0, c));
    }
    // Lines end in CR LF, the CSV line break.
    out += "\r\n";
}

// Copies the bytes with every NUL turned into a comma, eight bytes at a time: a byte-wise loop over
// the 25 MB of 100,000 people took three times as long as writing them.
void CopyNulsAsCommas(char* to, const char* from, std::size_t size)
{
    constexpr quint64 Low7 = 0x7F7F7F7F7F7F7F7FULL;
    std::size_t i = 0;
    // Whole eight-byte words first; the tail loop below copies the last size % 8 bytes one by one.
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, from + i, 8);
        // 0x80 in each byte that is 0: the low seven bits added to 0x7F carry into the high bit
        // exactly when one of them is set, and no sum reaches the next byte.
        const quint64 nuls = ~(((word & Low7) + Low7) | word | Low7);
        // Each 0x80 flag shifted to 0x01 and multiplied by ',' puts a comma in that byte; the byte
        // was 0, so OR sets it to exactly ','. A byte of 0x00 gives a flag of 0x80, one of 0x41 or
        // 0x80 gives none.
        word |= (nuls >> 7) * ',';
        std::memcpy(to + i, &word, 8);
    }
    for (; i < size; ++i)
        to[i] = from[i] == '\0' ? ',' : from[i];
}

void AppendCsvLine(std::string& out, const ExportSheet& sheet, qsizetype row)
{
    // A row has a quote flag when any of its cells holds a comma, quote, CR or LF; only such rows
    // are written cell by cell.
    if (!sheet.RowNeedsQuotes(row)) {
        // Most rows need no quotes: the row's bytes with a comma for each NUL between its cells.
        const std::string_view cells = sheet.RowUtf8(row);
        const std::size_t start = out.size();
        out.resize(start + cells.size());
        CopyNulsAsCommas(out.data() + start, cells.data(), cells.size());
    } else {
        for (qsizetype c = 0; c < sheet.Titles.size(); ++c) {
            if (c > 0)
                out += ',';
            AppendCsvField(out, sheet.Utf8(row, c), sheet.NeedsQuotes(row, c));
        }
    }
    out += "\r\n";
}

// Runs write on a new file beside path and renames it to path once write returns; a write that
// raises (a full disk, a cancel) leaves neither that file nor anything at path behind. An export is
// not synced to the disk before the rename: it is made again at will, a backup is not.
void WriteThenRename(const QString& path, const std::function<void(const QString& partial)>& write)
{
    const QFileInfo target(path);
    // The partial file is hidden, beside the target and in the same directory, so the rename stays
    // on one file system.
    const QString partial = target.absoluteDir().filePath(u'.' + target.fileName() + QStringLiteral(".part"));
    try {
        // Any exception from write or the rename reaches the catch, which removes the partial file
        // before passing it on.
        write(partial);
        if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0)
            throw EDatabaseError(QStringLiteral("无法写入“%1”").arg(path));
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
}

void WriteAll(QFile& file, const std::string& bytes)
{
    // A short write counts as a failure, so a full disk raises instead of leaving a truncated
    // file.
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        throw EDatabaseError(QStringLiteral("无法写入“%1”：%2").arg(file.fileName(), file.errorString()));
}

// The number of at most most digits at at, moving at past them; -1 when there is none.
template <class Text> int Digits(const Text& text, std::size_t& at, int most)
{
    int value = 0, count = 0;
    // Stops at the first non-digit, at the end, or after most digits, so "12345" read with most 4
    // leaves at on '5'.
    while (at < std::size_t(text.size()) && count < most && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + int(text[at] - '0');
        ++at;
        ++count;
    }
    return count > 0 ? value : -1;
}

template <class Text> std::optional<QDate> ParseDate(const Text& text)
{
    std::size_t at = 0;
    const std::size_t size = std::size_t(text.size());
    const int year = Digits(text, at, 4);
    // at is 4 only when exactly four digits were read, and a year must be followed by a separator.
    if (at != 4 || at >= size)
        return std::nullopt;
    const auto separator = text[at++];
    if (separator != '-' && separator != '/' && separator != '.')
        return std::nullopt;
    // Month and day take one or two digits; a missing one is -1, which QDate rejects as invalid.
    const int month = Digits(text, at, 2);
    // The second separator must be the same as the first, so mixed forms such as a dash and then a
    // slash are refused.
    if (at >= size || text[at++] != separator)
        return std::nullopt;
    const int day = Digits(text, at, 2);
    const QDate date(year, month, day);
    // Any text after the day, or a day the month does not have, refuses the whole text.
    if (at != size || !date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

void ExportSheet::Append(std::string_view utf8)
{
    // Cells are stored one after another, each ended by a NUL; FEnds holds the position of that
    // NUL, so each cell's view ends in one.
    FText.append(utf8);
    FText.push_back('\0');
    FEnds.push_back(FText.size() - 1);
    const bool quoted = utf8.find_first_of(",\"\r\n") != std::string_view::npos;
    FQuoted.push_back(quoted);
    // Cells fill rows in order, so with three titles the fourth cell (index 3) starts row 1;
    // Titles must be set before the first Append.
    const std::size_t row = (FEnds.size() - 1) / std::size_t(Titles.size());
    if (row == FRowQuoted.size())
        FRowQuoted.push_back(false);
    // A row needs quotes as soon as any of its cells does.
    FRowQuoted[row] = FRowQuoted[row] || quoted;
}

void ExportSheet::Reserve(std::size_t cells, std::size_t bytes)
{
    FEnds.reserve(cells);
    FQuoted.reserve(cells);
    // The max keeps a sheet with no titles yet from dividing by zero.
    FRowQuoted.reserve(cells / std::size_t(std::max<qsizetype>(Titles.size(), 1)));
    FText.reserve(bytes);
}

namespace PeopleExport {

bool IsDateColumn(const QString& table, const QString& column)
{
    static const QSet<QString> dates = {
        QStringLiteral("人员资料.生日"),     QStringLiteral("人员资料.入司时间"),
        QStringLiteral("人员资料.合同开始"), QStringLiteral("人员资料.合同结束"),
        QStringLiteral("工作经历.开始时间"), QStringLiteral("工作经历.结束时间"),
        QStringLiteral("奖惩记录.处理日期"), QStringLiteral("培训记录.开始时间"),
        QStringLiteral("培训记录.结束时间"), QStringLiteral("人事变更.日期"),
    };
    // The set is keyed by "table.column", so the same column name can be a date in one table and
    // not in another.
    return dates.contains(table + u'.' + column);
}

std::optional<QDate> DateOf(QStringView text)
{
    // The parser compares UTF-16 code units with ASCII characters, so the same template reads both
    // kinds of text.
    return ParseDate(std::u16string_view(text.utf16(), std::size_t(text.size())));
}

std::optional<QDate> DateOf(std::string_view utf8)
{
    return ParseDate(utf8);
}

QList<ExportSheet> Read(TConnection& connection, const PeopleSelection& selection, bool records,
                        const WorkProgress& progress)
{
    connection.Open();
    PeopleRead people = ReadPeople(connection, selection, progress);
    // The people sheet is always first; only Sheet is moved out, Taken stays valid for the record
    // tables below.
    QList<ExportSheet> sheets{std::move(people.Sheet)};
    if (records) {
        // The record sheets follow in this order, each holding only the records of people on the
        // first sheet.
        for (const char* table : {"工作经历", "社会关系", "奖惩记录", "培训记录"})
            sheets.append(ReadRecords(connection, QString::fromUtf8(table), people));
    }
    return sheets;
}

void WriteXlsx(const QList<ExportSheet>& sheets, const QString& path, const WorkProgress& progress)
{
    WriteThenRename(path, [&](const QString& partial) {
        // book is declared inside the lambda, so an exception destroys it, which closes the file,
        // before WriteThenRename removes the partial file.
        TWorkbook book(partial);
        for (const ExportSheet& sheet : sheets)
            book.AddSheet(sheet, progress);
        book.Close();
    });
}

void WriteCsv(const ExportSheet& sheet, const QString& path, const WorkProgress& progress)
{
    WriteThenRename(path, [&](const QString& partial) {
        QFile file(partial);
        // NewOnly refuses a partial file that already exists instead of writing over it.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw EDatabaseError(QStringLiteral("无法创建“%1”：%2").arg(path, file.errorString()));
        constexpr std::size_t Chunk = 4 << 20;
        // The buffer starts with the UTF-8 byte order mark, which lets spreadsheet programs read
        // the file as UTF-8.
        std::string buffer("\xEF\xBB\xBF");
        // The extra 64 KiB leaves room for the line that pushes the buffer past Chunk, so it is
        // not reallocated before being written.
        buffer.reserve(Chunk + (64 << 10));
        AppendCsvTitles(buffer, sheet);
        for (qsizetype r = 0; r < sheet.RowCount(); ++r) {
            if (r % ProgressRows == 0)
                ReportProgress(progress, r, sheet.RowCount());
            AppendCsvLine(buffer, sheet, r);
            if (buffer.size() > Chunk) {
                WriteAll(file, buffer);
                buffer.clear();
            }
        }
        WriteAll(file, buffer);
        // The final flush makes a failed write of buffered bytes raise before the file is renamed
        // to path.
        if (!file.flush())
            throw EDatabaseError(QStringLiteral("无法写入“%1”：%2").arg(path, file.errorString()));
    });
}

} // namespace PeopleExport
