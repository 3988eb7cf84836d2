// Recording personnel changes and reading their history.
#include "PersonnelChanges.h"

#include "DataAccess.h"
#include "PeopleExport.h"

namespace {

// The order of this list fixes each accessor's index below. Reordering it changes what Transfer(),
// Leaving() and the others return.
const QString& Kind(int index)
{
    static const QStringList kinds{QStringLiteral("调动"), QStringLiteral("职称变更"),
                                   QStringLiteral("工种变更"), QStringLiteral("离职"),
                                   QStringLiteral("复职")};
    return kinds[index];
}

QVariant DepartmentKey(const QVariant& value)
{
    // An empty or missing department (every new person's) is no key at all.
    bool ok = false;
    // The key must parse and the text must be non-empty: "12" gives 12, while "" and "abc" give
    // null.
    const qint64 key = value.toLongLong(&ok);
    return ok && !value.toString().trimmed().isEmpty() ? QVariant(key) : QVariant();
}

QString DepartmentName(TConnection& connection, const QVariant& department)
{
    // A null key gives an empty name without a query. A key with no 部门管理 row also gives an empty
    // name.
    if (department.isNull())
        return {};
    TQuery query;
    query.Connection = &connection;
    query.SetSQL(QStringLiteral("select 部门名 from 部门管理 where ID=:id"));
    query.Params(0)->Value = department;
    query.Open();
    return query.RecordCount() > 0 ? query.Fields(0)->AsString() : QString();
}

// What is wrong with change before anything is written; empty when it may be written.
QString Refusal(TConnection& connection, const PersonnelChanges::PersonnelChange& change)
{
    using namespace PersonnelChanges;
    if (!PersonnelChanges::Kinds().contains(change.Kind))
        return QStringLiteral("未知的变更类别“%1”").arg(change.Kind);
    if (!change.Date.isValid())
        return QStringLiteral("请填写变更日期");
    // LeftSince is read for every kind, but only 离职 and 复职 use it.
    const QDate left = LeftSince(connection, change.Person);
    if (change.Kind == Leaving() && left.isValid())
        return QStringLiteral("此人已于 %1 离职").arg(left.toString(Qt::ISODate));
    if (change.Kind == Return() && !left.isValid())
        return QStringLiteral("此人没有离职，无需复职");
    // Prepare leaves After equal to Before for 离职 and 复职, so sameness is expected there. Other
    // kinds must differ somewhere in the whole PersonState, department name included.
    const bool moves = change.Kind == Leaving() || change.Kind == Return();
    if (!moves && change.Before == change.After)
        return QStringLiteral("变更后与变更前相同");
    return {};
}

QVariant TextOrNull(const QString& text)
{
    // An empty title or job type is stored as null rather than empty text.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The value before or after ("原" or "新") in words, by kind.
QString ValueInWords(const QString& side)
{
    // Builds a SQL case over c.类别: side 原 with 调动 gives c.原部门名. 离职 and 复职 give empty text.
    return QStringLiteral("case c.类别 when '调动' then c.%1部门名 when '职称变更' then c.%1职称 "
                          "when '工种变更' then c.%1工种 else '' end")
        .arg(side);
}

} // namespace

namespace PersonnelChanges {

const QString& Transfer()
{
    return Kind(0);
}
const QString& NewTitle()
{
    return Kind(1);
}
const QString& NewJobType()
{
    return Kind(2);
}
const QString& Leaving()
{
    return Kind(3);
}
const QString& Return()
{
    return Kind(4);
}

QStringList Kinds()
{
    return {Transfer(), NewTitle(), NewJobType(), Leaving(), Return()};
}

PersonState CurrentState(TConnection& connection, qint64 person)
{
    TQuery query;
    query.Connection = &connection;
    query.SetSQL(QStringLiteral("select 部门, 职称, 工种 from 人员资料 where ID=:id"));
    query.Params(0)->Value = person;
    query.Open();
    if (query.RecordCount() == 0)
        throw EDatabaseError(QStringLiteral("没有这个人员（ID %1），可能已被删除").arg(person));
    PersonState state;
    // The key comes from 人员资料; its name is read from 部门管理 by a second query.
    state.Department = DepartmentKey(query.Fields(0)->Value());
    state.DepartmentName = DepartmentName(connection, state.Department);
    state.Title = query.Fields(1)->AsString();
    state.JobType = query.Fields(2)->AsString();
    return state;
}

QDate LeftSince(TConnection& connection, qint64 person)
{
    TQuery query;
    query.Connection = &connection;
    query.SetSQL(
        QStringLiteral("select 类别, 日期 from 人事变更 where 人员id=:person and 类别 in ('离职', '复职') "
                       "order by 日期 desc, ID desc"));
    // The person is bound as decimal text, as Apply writes 人员id.
    query.Params(0)->Value = QString::number(person);
    query.Open();
    // No row, or a latest row of 复职, gives a null date.
    if (query.RecordCount() == 0 || query.Fields(0)->AsString() != Leaving())
        return {};
    return QDate::fromString(query.Fields(1)->AsString(), Qt::ISODate);
}

PersonnelChange Prepare(TConnection& connection, qint64 person, const QString& kind, const QDate& date,
                        const PersonState& after)
{
    PersonnelChange change;
    change.Person = person;
    change.Kind = kind;
    change.Date = date;
    // Before is the state read now. Apply reads it again inside its transaction and refuses the
    // change if it differs.
    change.Before = CurrentState(connection, person);
    change.After = change.Before;
    // Only the field of this kind is replaced. For 离职 and 复职, Apply's update writes the unchanged
    // values back.
    if (kind == Transfer()) {
        change.After.Department = after.Department;
        // The name is read for the new key; a key with no department gives an empty name.
        change.After.DepartmentName = DepartmentName(connection, after.Department);
    } else if (kind == NewTitle()) {
        change.After.Title = after.Title;
    } else if (kind == NewJobType()) {
        change.After.JobType = after.JobType;
    }
    return change;
}

qint64 Apply(TConnection& connection, const PersonnelChange& change)
{
    connection.BeginTrans();
    try {
        // Read inside the transaction, so that a change made meanwhile by another operator is seen
        // rather than overwritten.
        if (CurrentState(connection, change.Person) != change.Before)
            throw EDatabaseError(QStringLiteral("此人的档案已被修改，请重新选择此人后再记录变更"));
        // Refusal also runs inside the transaction, so LeftSince sees the latest recorded 离职 or
        // 复职.
        if (const QString refusal = Refusal(connection, change); !refusal.isEmpty())
            throw EDatabaseError(refusal);
        connection.Execute(
            QStringLiteral(
                "insert into 人事变更 (人员id, 日期, 类别, 原部门, 原部门名, 新部门, 新部门名, 原职称, "
                "新职称, 原工种, 新工种, 原因, 操作员) values (:person, :date, :kind, :fromDepartment, "
                ":fromName, :toDepartment, :toName, :fromTitle, :toTitle, :fromJob, :toJob, :reason, "
                ":operator)"),
            {QString::number(change.Person), change.Date.toString(Qt::ISODate), change.Kind,
             change.Before.Department, change.Before.DepartmentName, change.After.Department,
             change.After.DepartmentName, change.Before.Title, change.After.Title, change.Before.JobType,
             change.After.JobType, change.Reason, change.Operator});
        // The key is read right after the insert and before the update, so it is the new 人事变更
        // row's key.
        const QVariant key = connection.Engine().LastInsertId();
        const int updated = connection.Execute(
            QStringLiteral("update 人员资料 set 部门=:department, 职称=:title, 工种=:job where ID=:id"),
            {change.After.Department, TextOrNull(change.After.Title), TextOrNull(change.After.JobType),
             change.Person});
        // ID is the key, so 1 row is expected. 0 means the person is gone, and the insert is
        // rolled back with everything else.
        if (updated != 1)
            throw EDatabaseError(QStringLiteral("没有这个人员（ID %1），可能已被删除").arg(change.Person));
        connection.CommitTrans();
        return key.toLongLong();
    } catch (...) {
        connection.RollbackTrans();
        throw;
    }
}

QString ListStatement(const ChangeFilter& filter, QVariantList& values)
{
    // Values is cleared so parameter :pN sits at index N. ReadSheet binds Params(i) in that same
    // order.
    values.clear();
    QStringList conditions;
    // With From and Kind set, this yields "c.日期 >= :p0 and c.类别 = :p1" with values [date, kind].
    auto place = [&values](const QVariant& value) {
        values.append(value);
        return QStringLiteral(":p%1").arg(values.size() - 1);
    };
    if (filter.From.isValid())
        conditions.append(QStringLiteral("c.日期 >= %1").arg(place(filter.From.toString(Qt::ISODate))));
    if (filter.To.isValid())
        conditions.append(QStringLiteral("c.日期 <= %1").arg(place(filter.To.toString(Qt::ISODate))));
    if (!filter.Kind.isEmpty())
        conditions.append(QStringLiteral("c.类别 = %1").arg(place(filter.Kind)));
    if (!filter.Person.isNull())
        conditions.append(
            QStringLiteral("c.人员id = %1").arg(place(QString::number(filter.Person.toLongLong()))));
    if (!filter.Departments.isEmpty()) {
        // Every placeholder takes its own value, so each department is placed twice. Departments
        // [3, 5] alone give "in (:p0, :p1) or c.新部门 in (:p2, :p3)".
        QStringList from, to;
        for (const qint64 department : filter.Departments)
            from.append(place(department));
        for (const qint64 department : filter.Departments)
            to.append(place(department));
        conditions.append(QStringLiteral("(c.原部门 in (%1) or c.新部门 in (%2))")
                              .arg(from.join(QStringLiteral(", ")), to.join(QStringLiteral(", "))));
    }
    // One person's history runs oldest first, any other list newest first. ID orders changes on
    // the same date.
    const QString order = filter.Person.isNull() ? QStringLiteral("desc") : QStringLiteral("asc");
    // The left join keeps changes of a deleted person, with null 工号 and 姓名. The cast compares the
    // text 人员id with the integer ID.
    return QStringLiteral(
               "select c.ID, c.日期, p.工号, p.姓名, c.类别, %1 as 变更前, %2 as 变更后, c.原因, "
               "c.操作员 from 人事变更 c left join 人员资料 p on p.ID = cast(c.人员id as integer)%3 "
               "order by c.日期 %4, c.ID %4")
        .arg(ValueInWords(QStringLiteral("原")), ValueInWords(QStringLiteral("新")),
             conditions.isEmpty() ? QString()
                                  : QStringLiteral(" where ") + conditions.join(QStringLiteral(" and ")),
             order);
}

QStringList ListTitles()
{
    // These eight titles follow the select's ID column in the same order; ReadSheet relies on the
    // count matching.
    return {QStringLiteral("日期"), QStringLiteral("工号"),   QStringLiteral("姓名"),
            QStringLiteral("类别"), QStringLiteral("变更前"), QStringLiteral("变更后"),
            QStringLiteral("原因"), QStringLiteral("操作员")};
}

ExportSheet ReadSheet(TConnection& connection, const ChangeFilter& filter)
{
    QVariantList values;
    TQuery query;
    query.Connection = &connection;
    query.SetSQL(ListStatement(filter, values));
    for (int i = 0; i < values.size(); ++i)
        query.Params(i)->Value = values[i];
    query.Open();
    ExportSheet sheet;
    sheet.Name = QStringLiteral("人事变更");
    sheet.Titles = ListTitles();
    for (const QString& title : sheet.Titles)
        sheet.DateColumns.append(PeopleExport::IsDateColumn(sheet.Name, title));
    // Fields 1 to 8 skip the key at 0. Each row appends its cells in column order, as
    // ExportSheet::Append expects.
    for (query.First(); !query.Eof(); query.Next())
        for (int column = 1; column <= sheet.Titles.size(); ++column)
            sheet.Append(query.Fields(column)->AsString());
    return sheet;
}

} // namespace PersonnelChanges
