// Table definitions of the personnel database and the statements made from them.
#include "PersonnelSchema.h"

#include "DataAccess.h"

namespace {

// Column lists are written as one string with single spaces between names.
QStringList Split(const char* columns)
{
    return QString::fromUtf8(columns).split(u' ');
}

} // namespace

namespace PersonnelSchema {

const QList<PersonnelTable>& Tables()
{
    // The list is built once on first call. Table returns references into it that stay valid for
    // the rest of the program.
    static const QList<PersonnelTable> tables = {
        {QStringLiteral("人员资料"),
         Split("工号 姓名 性别 生日 部门 工种 职称 省市 民族 学历 专业 身份证号 备注 政治面貌 技术等级 "
               "婚姻状况 入司时间 健康状况 合同期限 合同开始 合同结束 家庭地址 邮编")},
        {QStringLiteral("部门管理"), Split("部门名 上级部门")},
        {QStringLiteral("工作经历"), Split("人员id 开始时间 结束时间 公司 部门 职责")},
        {QStringLiteral("社会关系"), Split("人员id 姓名 关系 联系电话 单位 备注")},
        {QStringLiteral("奖惩记录"), Split("人员id 类别 事件 处理单位 处理日期 结果")},
        {QStringLiteral("培训记录"), Split("人员id 课程名称 开始时间 结束时间 培训单位 所得证书")},
        {QStringLiteral("待办事项"), Split("事项目 日期 说明")},
        {QStringLiteral("管理员"), Split("账号 密码")},
    };
    return tables;
}

const PersonnelTable& Table(const QString& name)
{
    // Tables are searched in order for an exact name match.
    for (const PersonnelTable& table : Tables()) {
        if (table.Name == name)
            return table;
    }
    throw EDatabaseError(QStringLiteral("No table %1 in the personnel database").arg(name));
}

bool IsIntegerColumn(const QString& table, const QString& column)
{
    // Only the keys that point at departments; 工作经历.部门 is free text naming a former employer's.
    return (table == u"人员资料" && column == u"部门") || (table == u"部门管理" && column == u"上级部门");
}

void CheckDatabase(TConnection& connection)
{
    QStringList problems;
    for (const PersonnelTable& table : Tables()) {
        TQuery query;
        query.Connection = &connection;
        // The condition 1=0 returns no rows but still gives the column list, so each name can be
        // looked for with FindField. A missing table raises from Open.
        query.SetSQL(QStringLiteral("select * from %1 where 1=0").arg(table.Name));
        query.Open();
        QStringList missing;
        for (const QString& column : QStringList{QStringLiteral("ID")} + table.Columns)
            if (!query.FindField(column))
                missing.append(QStringLiteral("“%1”").arg(column));
        // Missing columns of every table are gathered before one throw, for example
        // 表“人员资料”缺少列“姓名”、“工号”, with tables joined by ；.
        if (!missing.isEmpty())
            problems.append(QStringLiteral("表“%1”缺少列%2").arg(table.Name, missing.join(u'、')));
    }
    if (!problems.isEmpty())
        throw EDatabaseError(problems.join(QStringLiteral("；")));
}

QString CreateStatement(const PersonnelTable& table)
{
    // ID comes first, ahead of the table's own columns.
    QStringList columns{QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const QString& column : table.Columns) {
        // Only columns IsIntegerColumn names as department keys get INTEGER; all others are TEXT.
        columns.append(column + (IsIntegerColumn(table.Name, column) ? QStringLiteral(" INTEGER")
                                                                     : QStringLiteral(" TEXT")));
    }
    return QStringLiteral("create table %1 (%2)").arg(table.Name, columns.join(QStringLiteral(", ")));
}

QString InsertStatement(const PersonnelTable& table)
{
    QStringList parameters;
    // Each column gets a named parameter in column order, so ":工号" is bound by that name.
    for (const QString& column : table.Columns)
        parameters.append(u':' + column);
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(table.Name, table.Columns.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", ")));
}

} // namespace PersonnelSchema
