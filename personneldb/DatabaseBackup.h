// Copies of the personnel database: backing it up, checking a copy, restoring one, and the
// engine's own check and compaction of the open database.
#pragma once

#include "WorkProgress.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class TConnection;

// What a personnel database file holds: its size and the rows of each table its schema version holds.
struct DatabaseSummary {
    struct TableRows {
        QString Table;
        qint64 Rows = 0;
    };
    qint64 Bytes = 0;
    QDateTime Modified;
    QList<TableRows> Counts;

    qint64 Rows(const QString& table) const;
    // "人员资料 300 行，部门管理 25 行，…", for a report line.
    QString CountsText() const;
};

// How a backup reads the database. An engine with a file of its own is copied page by page
// through the engine's online backup while one read transaction keeps the copy consistent; any
// other engine is read table by table in one transaction and written into a new file.
enum class BackupMethod { Automatic, TableSnapshot };

namespace DatabaseBackup {

// The folder of the database's backups: backups/ beside a file; for a server database, a folder
// named after it under backups/ in the user's data folder (UserDataFolder).
QString Folder(const QString& databasePath);
// What its backups are named after: the file's name without its extension, or the server
// database's name.
QString BackupName(const QString& databasePath);

// The file a backup of the database goes to by default: in Folder, named after the database with
// the date and time ("backups/db-20240630-174501.mdb"), after prefix, one that does not exist yet.
QString DefaultTarget(const QString& databasePath, const QDateTime& when = QDateTime::currentDateTime(),
                      const QString& prefix = QString());

// Writes a consistent copy of the connection's database to target, always as a personnel database
// file of the embedded engine, while other connections may go on writing. The copy is written
// under a temporary name beside target, checked (CheckFile) and only then renamed to target, so
// that a failure (a full disk, a cancel) leaves neither a partial file nor any change to the
// database. Refuses a target that exists. Answers the summary of the checked copy.
DatabaseSummary Backup(TConnection& connection, const QString& target, const WorkProgress& progress = {},
                       BackupMethod method = BackupMethod::Automatic);

// Checks that the file at path is a sound personnel database: the engine's integrity check passes
// and every table holds every column. Raises EDatabaseError with one line saying what is wrong
// (not a database, damaged, a table or column missing); answers its summary otherwise.
DatabaseSummary CheckFile(const QString& path);

// Replaces the connection's database by the backup at backupFile: checks the file first (nothing
// changes when it fails), then backs the current state up to safetyCopy, then copies the backup in
// as one transaction. Answers the summary of the restored database.
DatabaseSummary Restore(TConnection& connection, const QString& backupFile, const QString& safetyCopy,
                        const WorkProgress& progress = {}, BackupMethod method = BackupMethod::Automatic);

// The engine's check of the connection's database: "ok", or one line per problem found. A file is
// checked page by page by the file engine; a server database table by table (every row read, and
// every index where the server offers its index check). Both then check every table and column.
QStringList IntegrityCheck(TConnection& connection);

// The connection's database's size and row counts.
DatabaseSummary Summary(TConnection& connection);

// Rebuilds the database without its free pages (the file, or the tables on the server); answers its
// size before and after.
std::pair<qint64, qint64> Compact(TConnection& connection);

} // namespace DatabaseBackup
