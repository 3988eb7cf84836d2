// Personnel changes: transfers, new titles and job types, leaving and returning, each written as a
// row of 人事变更 together with the person's record, and the history read back.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class ExportSheet;
class TConnection;

namespace PersonnelChanges {

// The kinds, as 类别 holds them: 调动, 职称变更, 工种变更, 离职, 复职.
const QString& Transfer();
const QString& NewTitle();
const QString& NewJobType();
const QString& Leaving();
const QString& Return();
QStringList Kinds();

// What a change moves: the department (its key, null for none, and its name), the title and the
// job type.
struct PersonState {
    QVariant Department;
    QString DepartmentName;
    QString Title;
    QString JobType;
    bool operator==(const PersonState&) const = default;
};

struct PersonnelChange {
    qint64 Person = 0;
    QDate Date;
    QString Kind;
    PersonState Before;
    PersonState After;
    QString Reason;
    QString Operator;
};

// The person's department, its name, title and job type as the database holds them now; raises
// EDatabaseError when there is no such person.
PersonState CurrentState(TConnection& connection, qint64 person);
// The date the person left when the person's latest 离职 or 复职 is a 离职; a null date otherwise.
QDate LeftSince(TConnection& connection, qint64 person);

// A change of kind for person on date, from the person's current state to the same state with
// what the kind moves replaced by after's (the others kept as they are).
PersonnelChange Prepare(TConnection& connection, qint64 person, const QString& kind, const QDate& date,
                        const PersonState& after);

// Writes change as a new row of 人事变更 and the person's 部门, 职称 and 工种 as change.After, in
// one transaction: both or neither. Refused (EDatabaseError, nothing written) when the kind is
// unknown or the date missing, when the change changes nothing, when 离职 meets a person who has
// left or 复职 one who has not, and when the person's record no longer holds change.Before (another
// operator changed it since it was read, or deleted the person). Answers the new row's key.
qint64 Apply(TConnection& connection, const PersonnelChange& change);

// Which changes the history lists. Empty parts do not filter; Departments matches a change from or
// to any of them; a Person lists that person's own history oldest first, any other list is newest
// first.
struct ChangeFilter {
    QDate From;
    QDate To;
    QString Kind;
    QList<qint64> Departments;
    QVariant Person;
};

// The statement listing the filtered history with the person's 工号 and 姓名 and the values before
// and after in words, and its parameters ("?" in order).
QString ListStatement(const ChangeFilter& filter, QVariantList& values);
// The column titles of that list, in order, after its key ID.
QStringList ListTitles();
// The filtered history as one sheet for the exporter (PeopleExport::WriteXlsx, WriteCsv).
ExportSheet ReadSheet(TConnection& connection, const ChangeFilter& filter);

} // namespace PersonnelChanges
