// Reading a CSV file of people, checking it row by row, and writing it in one transaction.
#include "PeopleImport.h"

#include "AnsiCodePage.h"
#include "DataAccess.h"
#include "DatabaseEngine.h"
#include "PeopleExport.h"
#include "PersonnelSchema.h"
#include "ResultRows.h"

#include <QHash>
#include <QStringDecoder>

namespace {

// Only 人员资料 is imported. Value compares each schema column name against these two names to give 工号
// and 部门 their own checks.
const QString ImportedTable = QStringLiteral("人员资料");
const QString NumberColumn = QStringLiteral("工号");
const QString DepartmentColumn = QStringLiteral("部门");

// Department keys by name; a name the tree holds twice maps to 0.
QHash<QString, qint64> DepartmentKeys(TConnection& connection)
{
    // Department names are trimmed, so "销售部" and " 销售部" count as one name.
    QHash<QString, qint64> keys;
    const ResultRows rows =
        ReadResult(connection.Engine(), QStringLiteral("select ID, 部门名 from 部门管理"));
    for (qsizetype r = 0; r < rows.RowCount(); ++r) {
        const QString name = rows.Text(r, 1).trimmed();
        // For names A, B, A, the second A overwrites its key with 0, and a third A keeps it at 0.
        // Value can then tell an unknown name (absent, read as -1) from an ambiguous one (0).
        keys.insert(name, keys.contains(name) ? 0 : rows.Value(r, 0).toLongLong());
    }
    return keys;
}

QSet<QString> NumbersInDatabase(TConnection& connection)
{
    QSet<QString> numbers;
    // Stored numbers are trimmed as file fields are, so a padded 工号 in the database still counts
    // as taken.
    const ResultRows rows = ReadResult(connection.Engine(), QStringLiteral("select 工号 from 人员资料"));
    for (qsizetype r = 0; r < rows.RowCount(); ++r)
        numbers.insert(rows.Text(r, 0).trimmed());
    return numbers;
}

// Columns and FilePositions run in parallel in schema order. Preview fills every field before the
// first Check.
struct RowChecker {
    QStringList Columns;
    QList<int> FilePositions; // per column of 人员资料: where the file holds it, or -1
    QHash<QString, qint64> Departments;
    QSet<QString> KnownNumbers;
    // Preview fills this after each row's Check, so a row is compared only with rows above it. The
    // first row holding a 工号 passes, and each later one names that first row's line.
    QHash<QString, int> NumbersSeen; // 工号 -> line

    ImportRow Check(int line, const QStringList& fields)
    {
        ImportRow row;
        row.Line = line;
        // There is one value per schema column, however many fields the record has. Values
        // therefore lines up with Write's placeholders, and a short record or a column the file
        // lacks gives empty text, which becomes null.
        for (qsizetype c = 0; c < Columns.size(); ++c) {
            const int at = FilePositions[c];
            const QString text = at >= 0 && at < fields.size() ? fields[at].trimmed() : QString();
            row.Values.append(Value(Columns[c], text, row.Problems));
        }
        return row;
    }

    QVariant Value(const QString& column, const QString& text, QStringList& problems)
    {
        // 工号 is checked before the empty test, so an empty 工号 is reported rather than passed as
        // null.
        if (column == NumberColumn)
            return Number(text, problems);
        if (text.isEmpty())
            return QVariant();
        if (column == DepartmentColumn) {
            const qint64 key = Departments.value(text, -1);
            if (key < 0)
                problems.append(QStringLiteral("部门“%1”不存在").arg(text));
            else if (key == 0)
                problems.append(QStringLiteral("部门名“%1”不唯一").arg(text));
            // Only a key above 0 is stored. An unknown or ambiguous name leaves a problem and a
            // null department.
            return key > 0 ? QVariant(key) : QVariant();
        }
        // A date is stored normalised, so "2024/6/30" becomes "2024-06-30". Text that is no date
        // gives a problem and null.
        if (PeopleExport::IsDateColumn(ImportedTable, column)) {
            const auto date = PeopleExport::DateOf(text);
            if (!date)
                problems.append(QStringLiteral("%1“%2”不是日期").arg(column, text));
            return date ? QVariant(date->toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
        }
        // Any other column keeps the trimmed text as it stands.
        return text;
    }

    QVariant Number(const QString& text, QStringList& problems)
    {
        // Only the first matching problem is reported. The text is returned even when faulty, so
        // Preview can still record it in NumbersSeen.
        if (text.isEmpty())
            problems.append(QStringLiteral("工号为空"));
        else if (KnownNumbers.contains(text))
            problems.append(QStringLiteral("工号“%1”已在数据库中").arg(text));
        else if (NumbersSeen.contains(text))
            problems.append(QStringLiteral("工号“%1”与第 %2 行重复").arg(text).arg(NumbersSeen.value(text)));
        return text;
    }
};

} // namespace

QStringList ImportPreview::ProblemLines() const
{
    // File problems come first, then each row's problems in row order.
    QStringList lines = FileProblems;
    for (const ImportRow& row : Rows)
        for (const QString& problem : row.Problems)
            lines.append(QStringLiteral("第 %1 行：%2").arg(row.Line).arg(problem));
    return lines;
}

namespace PeopleImport {

QString DecodeText(const QByteArray& bytes, QString* encoding)
{
    // The decoder is stateless, so hasError reflects this call alone. The byte-order mark is
    // dropped only for the UTF-8 attempt; bytes that fail as UTF-8 go whole to AnsiToUnicode and
    // are labelled GBK.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    const bool isUtf8 = !utf8.hasError();
    if (encoding)
        *encoding = isUtf8 ? QStringLiteral("UTF-8") : QStringLiteral("GBK");
    return isUtf8 ? text : AnsiToUnicode(bytes);
}

QList<QStringList> ParseCsv(const QString& text)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    // fieldStarted marks that the line has begun a field, even an empty one. A line holding only
    // "" gives the record [""], while a blank line gives none.
    bool quoted = false, fieldStarted = false;
    auto endRecord = [&] {
        if (fieldStarted || !record.isEmpty() || !field.isEmpty()) {
            record.append(field);
            records.append(record);
        }
        record.clear();
        field.clear();
        fieldStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote. For 1,"王""小" followed by CR LF,
            // the records are ["1", "王\"小"].
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                // Characters after the closing quote join the same field, so "a"b gives ab.
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            // A quote outside quoting starts it wherever in the field it appears.
            quoted = fieldStarted = true;
        } else if (c == u',') {
            record.append(field);
            field.clear();
            fieldStarted = true;
        } else if (c == u'\r' || c == u'\n') {
            // CR LF counts as one break; a lone CR or a lone LF also ends the record.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endRecord();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // The last record needs no trailing line break.
    endRecord();
    return records;
}

ImportPreview Preview(TConnection& connection, const QByteArray& fileBytes)
{
    // The connection is opened before DepartmentKeys and NumbersInDatabase read through it.
    connection.Open();
    ImportPreview preview;
    const QList<QStringList> records = ParseCsv(DecodeText(fileBytes, &preview.Encoding));
    if (records.isEmpty()) {
        preview.FileProblems.append(QStringLiteral("文件是空的"));
        return preview;
    }
    RowChecker checker;
    // The first record is the title row. Positions come from the titles as written; a title counts
    // as ignored only when, even trimmed, it names no column.
    const QStringList titles = records.first();
    for (const QString& column : PersonnelSchema::Table(ImportedTable).Columns) {
        // For a repeated title, indexOf gives the first occurrence.
        const qsizetype at = titles.indexOf(column);
        checker.FilePositions.append(int(at));
        if (at >= 0)
            preview.Columns.append(column);
    }
    // FilePositions was built by walking this same list, so the indices of both agree.
    checker.Columns = PersonnelSchema::Table(ImportedTable).Columns;
    for (const QString& title : titles)
        if (!checker.Columns.contains(title.trimmed()))
            preview.IgnoredTitles.append(title);
    for (const QString& required : {NumberColumn, QStringLiteral("姓名")})
        if (!preview.Columns.contains(required))
            preview.FileProblems.append(QStringLiteral("文件没有“%1”列").arg(required));
    // A file problem returns before the database is read, which leaves Rows empty.
    if (!preview.FileProblems.isEmpty())
        return preview;
    checker.Departments = DepartmentKeys(connection);
    checker.KnownNumbers = NumbersInDatabase(connection);
    // 工号 sits at the same index in every row's Values, because Check yields one value per schema
    // column.
    const qsizetype numberAt = checker.Columns.indexOf(NumberColumn);
    for (qsizetype r = 1; r < records.size(); ++r) {
        preview.Rows.append(checker.Check(int(r + 1), records[r]));
        const QString number = preview.Rows.last().Values[numberAt].toString();
        // Only the first line holding each 工号 is kept.
        if (!checker.NumbersSeen.contains(number))
            checker.NumbersSeen.insert(number, int(r + 1));
    }
    return preview;
}

int Write(TConnection& connection, const ImportPreview& preview, const WorkProgress& progress)
{
    // CanImport also refuses a preview with no rows. The count in the message is then 0.
    if (!preview.CanImport())
        throw EDatabaseError(QStringLiteral("文件有 %1 处问题，没有导入").arg(preview.ProblemLines().size()));
    const PersonnelTable& table = PersonnelSchema::Table(ImportedTable);
    QStringList names, places;
    // Names and placeholders come from the same table definition Check used, so each row's Values
    // binds one to one.
    for (const QString& column : table.Columns) {
        names.append(QuotedName(column));
        places.append(QStringLiteral("?"));
    }
    connection.BeginTrans();
    try {
        const auto insert = connection.Engine().Prepare(
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(QuotedName(table.Name), names.join(u','), places.join(u',')));
        for (qsizetype r = 0; r < preview.Rows.size(); ++r) {
            // Progress is reported at rows 0, 2000, 4000 and so on, before each of those rows is
            // inserted.
            if (r % 2000 == 0)
                ReportProgress(progress, r, preview.Rows.size());
            insert->Execute(preview.Rows[r].Values);
        }
        connection.CommitTrans();
    } catch (...) {
        // Any exception rolls back every row inserted so far, then is rethrown to the caller.
        connection.RollbackTrans();
        throw;
    }
    // Reached only after commit, so every row was inserted.
    return int(preview.Rows.size());
}

} // namespace PeopleImport
