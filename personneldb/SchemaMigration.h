// The schema version a personnel database records, and the additive steps that bring an older
// database up to the current one.
#pragma once

#include <QString>
#include <functional>

class TConnection;

namespace PersonnelSchema {

// Version 1: the eight tables of every file made before versions were recorded. Version 2: 人事变更
// with its indexes, and the table 数据库版本 that records the version.
constexpr int CurrentVersion = 2;

// The version the database records; 1 when it records none (a file of an older program). Reads
// outside any transaction, since on a server a failed read ends the transaction it is in.
int DatabaseVersion(TConnection& connection);
// DatabaseVersion, refusing a database newer than this program with one line (EDatabaseError).
int CheckedVersion(TConnection& connection);
// Adds what a database of CurrentVersion holds beyond one of version (its steps in order) and
// records CurrentVersion; inside the caller's transaction. A new database (made as version 1) and
// the migration share it.
void AddSchemaSince(TConnection& connection, int version);

struct MigrationResult {
    int From = CurrentVersion;
    QString Backup; // the backup taken before; empty when nothing was migrated or none was asked
    bool Migrated() const { return From != CurrentVersion; }
};

// Brings the database up to CurrentVersion by adding what it lacks, every step in one transaction:
// a failure leaves it as it was. Before the first change it runs backUp, which answers where the
// copy went; a database already current is not touched, and one newer is refused (CheckedVersion).
MigrationResult BringUpToDate(TConnection& connection, const std::function<QString(TConnection&)>& backUp);
// The backup BringUpToDate takes by default: DatabaseBackup::Backup into the backups folder beside
// the database, named "before-v<version>-<name>-<date>-<time>.mdb".
QString BackUpBeforeMigration(TConnection& connection);

} // namespace PersonnelSchema
