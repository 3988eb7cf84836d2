// Reading and recording the schema version, and the migrations from older versions.
#include "SchemaMigration.h"

#include "DataAccess.h"
#include "DatabaseBackup.h"
#include "DatabaseTarget.h"
#include "PersonnelSchema.h"
#include "ResultRows.h"

#include <QDir>
#include <QFileInfo>

namespace {

const PersonnelTable& VersionTable()
{
    // Built once on the first call and then shared; it describes the version table with its one
    // column, so that CreateStatement can make it just as it makes the schema's own tables.
    static const PersonnelTable table{QStringLiteral("数据库版本"), {QStringLiteral("版本")}};
    return table;
}

bool OnServer(TConnection& connection)
{
    return IsServerDatabase(connection.DatabasePath());
}

void WriteVersion(TConnection& connection, int version)
{
    // Execute answers how many rows the update touched, so 0 means the table has no row yet and
    // one is inserted; writing the version again updates that row instead of adding another.
    if (connection.Execute(QStringLiteral("update 数据库版本 set 版本=:version"), {version}) == 0)
        connection.Execute(QStringLiteral("insert into 数据库版本 (版本) values (:version)"), {version});
}

void AddPersonnelChanges(TConnection& connection)
{
    const bool server = OnServer(connection);
    connection.Execute(
        PersonnelSchema::CreateStatement(PersonnelSchema::Table(QStringLiteral("人事变更")), server));
    // The window lists by period and by person; both find their rows through these.
    connection.Execute(QStringLiteral("create index 人事变更_日期 on 人事变更 (日期, ID)"));
    connection.Execute(QStringLiteral("create index 人事变更_人员 on 人事变更 (人员id)"));
    // The version table is made in this step, so a version 1 file gains it only here; WriteVersion
    // in AddSchemaSince runs after the steps and relies on it existing by then.
    connection.Execute(PersonnelSchema::CreateStatement(VersionTable(), server));
}

// Each step takes a database of the version before it to its own; steps only add.
struct MigrationStep {
    int Version;
    void (*Run)(TConnection&);
};

// AddSchemaSince runs these in array order, so they stay in ascending Version and the next step
// goes at the end.
const MigrationStep Steps[] = {
    {2, AddPersonnelChanges},
};

} // namespace

namespace PersonnelSchema {

int DatabaseVersion(TConnection& connection)
{
    connection.Open();
    ResultRows rows;
    try {
        // Any EDatabaseError from this read is taken to mean the table is missing.
        rows = ReadResult(connection.Engine(), QStringLiteral("select max(版本) from 数据库版本"));
    } catch (const EDatabaseError&) {
        // No version table: a file of a program that recorded no version.
        return 1;
    }
    // Over an empty table, max answers one row holding NULL; that case and no row at all both
    // count as version 1.
    return rows.RowCount() > 0 && !rows.Value(0, 0).isNull() ? rows.Value(0, 0).toInt() : 1;
}

int CheckedVersion(TConnection& connection)
{
    const int version = DatabaseVersion(connection);
    // For example, a database recording 3 is refused while CurrentVersion is 2, before anything is
    // written.
    if (version > CurrentVersion)
        throw EDatabaseError(
            QStringLiteral("数据库版本为 %1，本程序只能打开版本 %2 及以前的数据库，请使用新版程序")
                .arg(version)
                .arg(CurrentVersion));
    return version;
}

void AddSchemaSince(TConnection& connection, int version)
{
    // From version 1 this runs step 2; from version 2 it runs no step but still writes the
    // version.
    for (const MigrationStep& step : Steps)
        if (step.Version > version)
            step.Run(connection);
    WriteVersion(connection, CurrentVersion);
}

MigrationResult BringUpToDate(TConnection& connection, const std::function<QString(TConnection&)>& backUp)
{
    MigrationResult result;
    result.From = CheckedVersion(connection);
    // Nothing is backed up and no transaction is begun, so Backup stays empty and Migrated()
    // answers false.
    if (result.From == CurrentVersion)
        return result;
    // Taken before BeginTrans so the copy holds the untouched database; if backUp throws, nothing
    // has been changed yet.
    if (backUp)
        result.Backup = backUp(connection);
    connection.BeginTrans();
    try {
        AddSchemaSince(connection, result.From);
        connection.CommitTrans();
    } catch (...) {
        // Rolled back before rethrowing, so the caller sees the step's own error and the database
        // as it was.
        connection.RollbackTrans();
        throw;
    }
    return result;
}

QString BackUpBeforeMigration(TConnection& connection)
{
    const QFileInfo database(connection.DatabasePath());
    // For example, at version 2, db.mdb gives before-v2-db.mdb beside it; DefaultTarget makes the
    // final path from that.
    const QString name = QStringLiteral("before-v%1-%2").arg(CurrentVersion).arg(database.fileName());
    const QString target = DatabaseBackup::DefaultTarget(QFileInfo(database.absoluteDir(), name).filePath());
    DatabaseBackup::Backup(connection, target);
    return target;
}

} // namespace PersonnelSchema
