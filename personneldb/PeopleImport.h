// People read in from a CSV file: the columns found by their Chinese titles, every row checked
// and shown before anything is written, and then all rows written together or none.
#pragma once

#include "WorkProgress.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TConnection;

// One row of the file: its number as a spreadsheet shows it (the title row is 1), its values for
// the columns of 人员资料 in their order (the department as its key, dates as yyyy-MM-dd, a column
// the file lacks as null), and what is wrong with it.
struct ImportRow {
    int Line = 0;
    QVariantList Values;
    QStringList Problems;
};

// What an import would write, before it writes it.
struct ImportPreview {
    QString Encoding;          // "UTF-8" or "GBK"
    QStringList Columns;       // the columns of 人员资料 the file supplies
    QStringList IgnoredTitles; // titles that name none of them
    QStringList FileProblems;  // what keeps the whole file out (a required column missing)
    QList<ImportRow> Rows;

    // Every problem of the file and its rows, one line each ("第 3 行：部门“销售九部”不存在").
    QStringList ProblemLines() const;
    bool CanImport() const { return ProblemLines().isEmpty() && !Rows.isEmpty(); }
};

namespace PeopleImport {

// The file's text: UTF-8 with or without its byte-order mark, or else GBK, which Excel writes on
// Chinese systems; encoding is set to the one taken.
QString DecodeText(const QByteArray& bytes, QString* encoding = nullptr);
// The records of CSV text: fields split at commas, quoted fields with doubled quotes, commas and
// line breaks inside, lines ending in CR LF or LF. Blank lines are skipped.
QList<QStringList> ParseCsv(const QString& text);

// Reads the file's people and checks each row against the connection's database: 工号 and 姓名
// are required columns; a row is refused for an empty or repeated 工号 (in the file or already in
// the database), a department that does not exist or is named twice in the tree, and a date column
// that holds no date.
ImportPreview Preview(TConnection& connection, const QByteArray& fileBytes);

// Writes the preview's rows in one transaction: all of them, or, when anything fails, none.
// Refuses a preview with problems. Answers the number of people added.
int Write(TConnection& connection, const ImportPreview& preview, const WorkProgress& progress = {});

} // namespace PeopleImport
