// The backup taken when the program ends after changes: where it goes, how many are kept, and a
// failure kept to be told at the next start.
#pragma once

#include <QString>

class TConnection;

namespace AutoBackup {

constexpr int DefaultKeep = 10;

// How many automatic backups are kept; stored in the folder, DefaultKeep until set.
int KeepCount(const QString& databasePath);
void SetKeepCount(const QString& databasePath, int keep);

// What tells whether the connection's database has changed since: a file's size and time, or the
// server's count of writing transactions. Empty when it cannot be told.
QString Fingerprint(TConnection& connection);

// Backs the connection's database up into its backups folder (DatabaseBackup::Folder) as
// "auto-<name>-<date>-<time>.mdb" and then removes the oldest automatic backups beyond KeepCount;
// backups taken by hand are never removed.
// Only one runs at a time for a folder: another one running makes this one fail. A failure is
// written into the folder for TakeFailure and raised (EDatabaseError); a success clears it.
// Answers the backup's path.
QString Run(TConnection& connection);

// The failure the last automatic backup left, to be reported once: read and removed. Empty when
// the last one succeeded or none ran.
QString TakeFailure(const QString& databasePath);

} // namespace AutoBackup
