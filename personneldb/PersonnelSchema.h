// The tables of the personnel database and the statements made from them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One table: its name and its columns in order, after the integer key "ID" that every table has.
struct PersonnelTable {
    QString Name;
    QStringList Columns;
};

class TConnection;

namespace PersonnelSchema {

// 人员资料, 部门管理, 工作经历, 社会关系, 奖惩记录, 培训记录, 待办事项, 管理员, 人事变更, in this order:
// the tables of a database of the current version (SchemaMigration.h).
const QList<PersonnelTable>& Tables();
// The tables a database of that schema version holds, in the same order.
QList<PersonnelTable> TablesOf(int version);
// The table of that name; raises EDatabaseError for a name that is not one of them.
const PersonnelTable& Table(const QString& name);
// 人员资料.部门, 部门管理.上级部门 and 人事变更.原部门 and 新部门 hold department keys and are
// integers; every other column besides ID is text.
bool IsIntegerColumn(const QString& table, const QString& column);
// Checks that the database at connection is of a version this program knows (a newer one raises
// the one line of CheckedVersion) and holds the tables of its version with every column each needs, ID
// included: a table that cannot be read raises the error its query raises ("no such table: ..."
// for a missing one), and missing columns of any table raise one EDatabaseError whose one line names
// each table with its missing columns (表“人员资料”缺少列“姓名”、“工号”). Columns match without
// regard to letter case, as the engine's do; columns of the database's own are allowed.
void CheckDatabase(TConnection& connection);
// "create table ..." with the key "ID" first: "INTEGER PRIMARY KEY AUTOINCREMENT" in a file, an
// identity column on a server (onServer).
QString CreateStatement(const PersonnelTable& table, bool onServer = false);
// "insert into <table> (<columns>) values (:<column>, ...)", the parameters in column order.
QString InsertStatement(const PersonnelTable& table);

} // namespace PersonnelSchema
