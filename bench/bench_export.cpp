// Benchmark of the people list out to XLSX and CSV and of a backup, on 100,000 people, each against
// the plain way of doing the same: libxlsxwriter writing the same cells directly, the same CSV text
// in one buffered write, and a copy of the database file.
#include "BestTime.h"
#include "BigCompany.h"
#include "DataAccess.h"
#include "DatabaseBackup.h"
#include "GoalLine.h"
#include "PeopleExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>
#include <xlsxwriter.h>

namespace {

// The sheet's cells as libxlsxwriter takes them, made before the clock starts: UTF-8 text, or a
// date for a date column's date.
struct DirectCell {
    // Text is always kept; Date is used only when IsDate is set.
    std::string Text;
    bool IsDate = false;
    lxw_datetime Date{};
};

std::vector<DirectCell> DirectCells(const ExportSheet& sheet)
{
    std::vector<DirectCell> cells;
    // One cell per row and column, in row order: 100,000 people with 30 columns would make
    // 3,000,000 cells.
    cells.reserve(std::size_t(sheet.RowCount() * sheet.Titles.size()));
    for (qsizetype r = 0; r < sheet.RowCount(); ++r)
        for (qsizetype c = 0; c < sheet.Titles.size(); ++c) {
            DirectCell cell{std::string(sheet.Utf8(r, c))};
            // In a date column, text that DateOf cannot read stays a text cell.
            if (sheet.DateColumns[c])
                if (const auto date = PeopleExport::DateOf(sheet.Utf8(r, c))) {
                    cell.IsDate = true;
                    // The fields are year, month, day, hour, minute and second, with the time left
                    // at midnight.
                    cell.Date = {date->year(), date->month(), date->day(), 0, 0, 0};
                }
            cells.push_back(std::move(cell));
        }
    return cells;
}

// libxlsxwriter alone: the same workbook options, formats, frozen title row and filter.
void WriteDirect(const ExportSheet& sheet, const std::vector<DirectCell>& cells, const QString& path)
{
    lxw_workbook_options options{};
    // In constant-memory mode libxlsxwriter flushes each row as it goes, so rows must be written
    // in increasing order, which the loops below keep.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "yyyy-mm-dd");
    lxw_worksheet* page = workbook_add_worksheet(book, sheet.Name.toUtf8().constData());
    const auto columns = lxw_col_t(sheet.Titles.size());
    for (lxw_col_t c = 0; c < columns; ++c)
        worksheet_set_column(page, c, c, 12, nullptr);
    worksheet_freeze_panes(page, 1, 0);
    // The filter covers the title row 0 down to row RowCount, the last data row, since the data
    // starts on row 1.
    worksheet_autofilter(page, 0, 0, lxw_row_t(sheet.RowCount()), lxw_col_t(columns - 1));
    for (lxw_col_t c = 0; c < columns; ++c)
        worksheet_write_string(page, 0, c, sheet.Titles[c].toUtf8().constData(), bold);
    // i walks cells in the same row-major order DirectCells built them in, one step per column.
    std::size_t i = 0;
    for (qsizetype r = 0; r < sheet.RowCount(); ++r)
        for (lxw_col_t c = 0; c < columns; ++c, ++i) {
            const DirectCell& cell = cells[i];
            if (cell.IsDate)
                worksheet_write_datetime(page, lxw_row_t(r + 1), c, const_cast<lxw_datetime*>(&cell.Date),
                                         dateFormat);
            else if (!cell.Text.empty())
                worksheet_write_string(page, lxw_row_t(r + 1), c, cell.Text.c_str(), nullptr);
        }
    // workbook_close writes the file and frees the workbook.
    workbook_close(book);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void WriteOnce(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncate makes each round write the whole file anew rather than over an earlier one.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    file.close();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = BigCompanyFile(argc, argv, dir, QStringLiteral("big.mdb"));
    const QDir out(dir.path());
    TConnection connection;
    connection.ConnectionString = TConnection::ConnectionStringFor(path);
    connection.Open();

    QList<ExportSheet> sheets;
    // Reading the people is timed on its own, and the sheets it gives are reused by every write
    // below.
    const double readMs = BestMs([&] { sheets = PeopleExport::Read(connection, {}, false); });
    const ExportSheet& people = sheets.first();
    std::printf("read %lld people with %lld columns: %.0f ms\n", qint64(people.RowCount()),
                qint64(people.Titles.size()), readMs);

    // The cells are made before any timing, so the direct figure covers the writing only.
    const std::vector<DirectCell> cells = DirectCells(people);
    const QString xlsx = out.filePath(QStringLiteral("people.xlsx"));
    const double oursXlsx = BestMs([&] { PeopleExport::WriteXlsx(sheets, xlsx); });
    const double directXlsx =
        BestMs([&] { WriteDirect(people, cells, out.filePath(QStringLiteral("direct.xlsx"))); });
    std::printf("xlsx: export %.0f ms, libxlsxwriter directly %.0f ms\n", oursXlsx, directXlsx);

    const QString csv = out.filePath(QStringLiteral("people.csv"));
    const double oursCsv = BestMs([&] { PeopleExport::WriteCsv(people, csv); });
    // The export's own CSV output is read back, so the one-write baseline writes exactly the same
    // bytes.
    const QByteArray text = ReadFile(csv);
    const double onceCsv = BestMs([&] { WriteOnce(out.filePath(QStringLiteral("once.csv")), text); });
    std::printf("csv: export %.0f ms, the same %lld bytes in one write %.0f ms\n", oursCsv,
                qint64(text.size()), onceCsv);

    const QString copy = out.filePath(QStringLiteral("copy.mdb"));
    const QString backup = out.filePath(QStringLiteral("backup.mdb"));
    // Removing both files between rounds makes each copy and backup create a new file.
    const auto removeCopies = [&] {
        QFile::remove(copy);
        QFile::remove(backup);
    };
    const double copyMs = BestMs([&] { QFile::copy(path, copy); }, removeCopies);
    // A backup is on the disk before it is reported done; a copy that is too is the fairer measure.
    const double syncedCopyMs = BestMs(
        [&] {
            QFile::copy(path, copy);
            QFile file(copy);
            // The file is opened read-write so that its handle can be passed to fsync.
            file.open(QIODevice::ReadWrite);
            ::fsync(file.handle());
        },
        removeCopies);
    // The page copy ends with the last report of progress; syncing and checking the copy follow.
    double pagesMs = 1e300;
    const double backupMs = BestMs(
        [&] {
            QElapsedTimer timer;
            timer.start();
            DatabaseBackup::Backup(connection, backup, [&](qint64 done, qint64 total) {
                // Only the progress report with done equal to total marks the end of the page
                // copy.
                if (done == total)
                    pagesMs = std::min(pagesMs, timer.nsecsElapsed() / 1e6);
                return true;
            });
        },
        removeCopies);
    std::printf("backup of %lld bytes: %.0f ms copied, synced and checked, of which the page copy %.0f ms; "
                "file copy %.0f ms, synced %.0f ms\n",
                qint64(QFileInfo(path).size()), backupMs, pagesMs, copyMs, syncedCopyMs);

    PrintGoal("bench_export", "xlsx/direct", oursXlsx / directXlsx, "<=", 1.5);
    PrintGoal("bench_export", "csv/one_write", oursCsv / onceCsv, "<=", 2);
    // A backup of 300 ms against a plain copy of 200 ms gives 1.5, within the goal of 2.
    PrintGoal("bench_export", "backup/copy", backupMs / copyMs, "<=", 2);
    PrintGoal("bench_export", "backup_pages/copy", pagesMs / copyMs, "<=", 2);
    // The synced copy is the baseline that, like the backup, waits for the data to reach the disk.
    PrintGoal("bench_export", "backup/synced_copy", backupMs / syncedCopyMs, "<=", 2);
    return 0;
}
