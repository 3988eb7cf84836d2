// The people list out to XLSX and CSV: read back by an independent reader, dates as dates, the
// CSV back in through the import, and nothing left behind by a cancel.
#include "DatabaseBackup.h"
#include "DatabaseFiles.h"
#include "PeopleExport.h"
#include "PeopleImport.h"
#include "TempWorkDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The sheets as openpyxl reads them, run by the system's Python that the Debian package serves; a
// test fails when Python or openpyxl is missing.
QJsonArray ReadBack(const QString& path)
{
    // Runs the interpreter given by PR_PYTHON3 on read_xlsx.py, found under PR_TEST_DATA, giving
    // it 60 s. On any failure the test is marked failed and an empty array comes back, so the
    // caller's size check stops the test. On success the output is one JSON object per sheet.
    QProcess reader;
    reader.start(QStringLiteral(PR_PYTHON3),
                 {qEnvironmentVariable("PR_TEST_DATA") + QStringLiteral("/read_xlsx.py"), path});
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0) {
        ADD_FAILURE() << "the XLSX reader (python3 with openpyxl) failed: "
                      << reader.readAllStandardError().toStdString() << reader.errorString().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
}

// Counts the rows with a non-empty cell in the column, which gives how many date cells a date
// column should yield.
qsizetype CountNonEmpty(const ExportSheet& sheet, qsizetype column)
{
    qsizetype count = 0;
    for (qsizetype r = 0; r < sheet.RowCount(); ++r)
        count += !sheet.Cell(r, column).isEmpty();
    return count;
}

} // namespace

TEST(PeopleExport, XlsxReadsBackWithTheSameValuesAndDatesAsDates)
{
    TempWorkDir dir;
    const auto db = NewCompany(QStringLiteral("db.mdb"), 60);
    // A remark with a comma, a quote and a line break, so that quoting in the written cells is
    // exercised.
    db->Execute(QStringLiteral("update 人员资料 set 备注='逗号,引号\"换行\n完' where ID=3"));
    // With true, Read also returns the related sheets: five in all here.
    const QList<ExportSheet> sheets = PeopleExport::Read(*db, {}, true);
    ASSERT_EQ(sheets.size(), 5);
    PeopleExport::WriteXlsx(sheets, QStringLiteral("people.xlsx"));
    const QJsonArray book = ReadBack(QStringLiteral("people.xlsx"));
    ASSERT_EQ(book.size(), sheets.size());
    for (qsizetype s = 0; s < sheets.size(); ++s) {
        const ExportSheet& sheet = sheets[s];
        const QJsonObject read = book[s].toObject();
        SCOPED_TRACE(sheet.Name.toStdString());
        EXPECT_EQ(read["name"].toString(), sheet.Name);
        EXPECT_EQ(read["freeze"].toString(), "A2");
        EXPECT_TRUE(read["filter"].toString().startsWith("A1:")) << read["filter"].toString().toStdString();
        const QJsonArray rows = read["rows"].toArray();
        // One extra row for the titles, which must read back as the sheet's Titles.
        ASSERT_EQ(rows.size(), sheet.RowCount() + 1);
        for (qsizetype c = 0; c < sheet.Titles.size(); ++c)
            EXPECT_EQ(rows[0].toArray()[c].toString(), sheet.Titles[c]);
        int dates = 0;
        for (qsizetype r = 0; r < sheet.RowCount(); ++r) {
            const QJsonArray cells = rows[r + 1].toArray();
            for (qsizetype c = 0; c < sheet.Titles.size(); ++c) {
                // A row that reads back shorter than the titles has its missing trailing cells
                // taken as empty.
                const QJsonValue cell = c < cells.size() ? cells[c] : QJsonValue(QString());
                // The reader gives a date cell as an object with a "date" text. It must sit in a
                // date column and equal the sheet's text.
                if (cell.isObject()) {
                    ++dates;
                    EXPECT_TRUE(sheet.DateColumns[c]);
                    EXPECT_EQ(cell["date"].toString(), sheet.Cell(r, c));
                } else {
                    EXPECT_EQ(cell.toString(), sheet.Cell(r, c)) << "row " << r << " column " << c;
                }
            }
        }
        qsizetype expectedDates = 0;
        for (qsizetype c = 0; c < sheet.Titles.size(); ++c)
            expectedDates += sheet.DateColumns[c] ? CountNonEmpty(sheet, c) : 0;
        // Every non-empty cell of a date column must come back as a real date, and no other cell
        // may.
        EXPECT_EQ(dates, expectedDates);
        if (s == 0) {
            // With 60 people, the first sheet must hold more than 60 dates, more than one per
            // person on average.
            EXPECT_GT(dates, 60);
        }
    }
}

TEST(PeopleExport, CsvComesBackInThroughTheImport)
{
    TempWorkDir dir;
    const auto db = NewCompany(QStringLiteral("db.mdb"), 80);
    // A line break, comma and quote in 备注, and blanks around 家庭地址, so that quoting and trimming
    // are both exercised on the way back in.
    db->Execute(
        QStringLiteral("update 人员资料 set 备注='逗号,引号\"换行\r\n完', 家庭地址=' 前后空格 ' where ID=7"));
    const QList<ExportSheet> exported = PeopleExport::Read(*db, {}, false);
    PeopleExport::WriteCsv(exported.first(), QStringLiteral("people.csv"));
    QFile file(QStringLiteral("people.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // UTF-8 with its byte-order mark, and the titles start 工号,姓名.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF工号,姓名,"));

    // A backup of the same file gives a database with the same departments, emptied of people
    // below, so the import can match department names.
    DatabaseBackup::Backup(*db, QStringLiteral("empty.mdb"));
    const auto other = Connect(QStringLiteral("empty.mdb"));
    other->Execute(QStringLiteral("delete from 人员资料"));
    const ImportPreview preview = PeopleImport::Preview(*other, bytes);
    EXPECT_EQ(preview.ProblemLines(), QStringList());
    EXPECT_EQ(preview.Encoding, "UTF-8");
    // All 80 rows are written with no problems found.
    EXPECT_EQ(PeopleImport::Write(*other, preview), 80);
    const ExportSheet back = PeopleExport::Read(*other, {}, false).first();
    ASSERT_EQ(back.RowCount(), exported.first().RowCount());
    for (qsizetype r = 0; r < back.RowCount(); ++r)
        for (qsizetype c = 0; c < back.Titles.size(); ++c) {
            // The import takes values without surrounding blanks, as a spreadsheet shows them.
            EXPECT_EQ(back.Cell(r, c), exported.first().Cell(r, c).trimmed())
                << "row " << r << " column " << c;
        }
}

TEST(PeopleExport, SelectsADepartmentWithItsSubDepartmentsOrAListOfPeople)
{
    TempWorkDir dir;
    const auto db = NewCompany(QStringLiteral("db.mdb"), 300);
    // A top department (no parent) with departments below it holds the people of all of them.
    const qint64 top =
        Scalar(*db, QStringLiteral("select min(ID) from 部门管理 where 上级部门 in "
                                   "(select ID from 部门管理) and ID in (select 上级部门 from 部门管理)"));
    // The recursive query collects the department and every department below it, then counts their
    // people.
    const qint64 inTree =
        Scalar(*db, QStringLiteral("with recursive t(id) as (select %1 union select d.ID from "
                                   "部门管理 d join t on d.上级部门=t.id) select count(*) from "
                                   "人员资料 where 部门 in (select id from t)")
                        .arg(top));
    const qint64 direct = Scalar(*db, QStringLiteral("select count(*) from 人员资料 where 部门=%1").arg(top));
    // There must be people below the top department, or the tree and the department alone could
    // not be told apart.
    ASSERT_GT(inTree, direct);
    PeopleSelection department{PeopleSelection::DepartmentTree, top, {}};
    EXPECT_EQ(PeopleExport::Read(*db, department, false).first().RowCount(), inTree);
    // Three listed people give three rows. The second sheet holds only their 工作经历 rows.
    PeopleSelection listed{PeopleSelection::Listed, 0, {5, 9, 200}};
    const QList<ExportSheet> sheets = PeopleExport::Read(*db, listed, true);
    EXPECT_EQ(sheets.first().RowCount(), 3);
    EXPECT_EQ(sheets[1].RowCount(),
              Scalar(*db, QStringLiteral("select count(*) from 工作经历 where 人员id in (5,9,200)")));
}

TEST(PeopleExport, ACancelledExportLeavesNoFileBehind)
{
    TempWorkDir dir;
    const auto db = NewCompany(QStringLiteral("db.mdb"), 5000);
    const QList<ExportSheet> sheets = PeopleExport::Read(*db, {}, false);
    QDir().mkdir(QStringLiteral("out"));
    // The callback returns false from the halfway point on, which each of the three calls below
    // must turn into EWorkCancelled.
    const auto stopHalfWay = [](qint64 done, qint64 total) { return done < total / 2; };
    EXPECT_THROW(PeopleExport::WriteXlsx(sheets, QStringLiteral("out/people.xlsx"), stopHalfWay),
                 EWorkCancelled);
    EXPECT_THROW(PeopleExport::WriteCsv(sheets.first(), QStringLiteral("out/people.csv"), stopHalfWay),
                 EWorkCancelled);
    EXPECT_THROW(PeopleExport::Read(*db, {}, false, stopHalfWay), EWorkCancelled);
    // Neither the cancelled XLSX nor the cancelled CSV leaves a file, partial or temporary, in
    // out.
    EXPECT_EQ(FolderEntries(QStringLiteral("out")), QStringList());
}

TEST(PeopleExport, ReadsDatesInTheFormsSpreadsheetsWrite)
{
    struct Case {
        const char* text;
        QDate date;
    };
    // Four-digit years with -, / or . between the parts are accepted, with or without leading
    // zeros. An invalid day, a missing day, mixed separators, a two-digit year, a trailing blank
    // and empty text give no date.
    const Case cases[] = {
        {"2024-06-30", QDate(2024, 6, 30)},
        {"2024/6/3", QDate(2024, 6, 3)},
        {"1999.12.01", QDate(1999, 12, 1)},
        {"2024-02-30", QDate()},
        {"2024-06", QDate()},
        {"2024-6/3", QDate()},
        {"24-06-30", QDate()},
        {"2024-06-30 ", QDate()},
        {"", QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto date = PeopleExport::DateOf(QString::fromUtf8(c.text));
        EXPECT_EQ(date.value_or(QDate()), c.date);
    }
}
