// The automatic backup at the end of a run, its rotation, and the failure it leaves for the next.
#include "AutoBackup.h"

#include "DataAccess.h"
#include "DatabaseBackup.h"
#include "DatabaseEngine.h"
#include "DatabaseTarget.h"
#include "ResultRows.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <sys/stat.h>

namespace {

const QString Prefix = QStringLiteral("auto-");

QString SettingsPath(const QString& databasePath)
{
    return QDir(DatabaseBackup::Folder(databasePath)).filePath(QStringLiteral("autobackup.ini"));
}

QString FailurePath(const QString& databasePath)
{
    return QDir(DatabaseBackup::Folder(databasePath)).filePath(QStringLiteral("autobackup-failed.txt"));
}

void RemoveOldest(const QString& databasePath, int keep)
{
    const QDir folder(DatabaseBackup::Folder(databasePath));
    const QString stem = Prefix + DatabaseBackup::BackupName(databasePath) + u'-';
    // Two backups of one second differ only in a suffix; their times tell their order.
    QStringList backups =
        folder.entryList({stem + QStringLiteral("*.mdb")}, QDir::Files, QDir::Time | QDir::Reversed);
    while (backups.size() > keep)
        QFile::remove(folder.filePath(backups.takeFirst()));
}

void WriteFailure(const QString& databasePath, const QString& message)
{
    QDir().mkpath(DatabaseBackup::Folder(databasePath));
    QFile file(FailurePath(databasePath));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(
            QStringLiteral("%1 %2")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")), message)
                .toUtf8());
}

} // namespace

namespace AutoBackup {

int KeepCount(const QString& databasePath)
{
    const QSettings settings(SettingsPath(databasePath), QSettings::IniFormat);
    const int keep = settings.value(QStringLiteral("keep"), DefaultKeep).toInt();
    return keep > 0 ? keep : DefaultKeep;
}

void SetKeepCount(const QString& databasePath, int keep)
{
    QDir().mkpath(DatabaseBackup::Folder(databasePath));
    QSettings settings(SettingsPath(databasePath), QSettings::IniFormat);
    settings.setValue(QStringLiteral("keep"), std::max(keep, 1));
}

QString Fingerprint(TConnection& connection)
{
    const QString databasePath = connection.DatabasePath();
    if (IsServerDatabase(databasePath)) {
        // The server numbers the transactions that write; the number after the last one finished
        // moves on with every change, of any database of the server, and with nothing else.
        if (!connection.Connected())
            return {};
        try {
            return ReadResult(connection.Engine(),
                              QStringLiteral("select pg_snapshot_xmax(pg_current_snapshot())"))
                .Text(0, 0);
        } catch (const EDatabaseError&) {
            return {};
        }
    }
    // To the nanosecond: a change within the same millisecond as the last one still shows.
    struct stat status {};
    if (::stat(QFile::encodeName(databasePath).constData(), &status) != 0)
        return {};
    return QStringLiteral("%1 %2.%3")
        .arg(status.st_size)
        .arg(status.st_mtim.tv_sec)
        .arg(status.st_mtim.tv_nsec);
}

QString Run(TConnection& connection)
{
    const QString databasePath = connection.DatabasePath();
    try {
        QDir().mkpath(DatabaseBackup::Folder(databasePath));
        QLockFile lock(
            QDir(DatabaseBackup::Folder(databasePath)).filePath(QStringLiteral(".autobackup.lock")));
        if (!lock.tryLock(0))
            throw EDatabaseError(QStringLiteral("另一个备份正在进行"));
        const QString target =
            DatabaseBackup::DefaultTarget(databasePath, QDateTime::currentDateTime(), Prefix);
        DatabaseBackup::Backup(connection, target);
        RemoveOldest(databasePath, KeepCount(databasePath));
        QFile::remove(FailurePath(databasePath));
        return target;
    } catch (const Exception& error) {
        WriteFailure(databasePath, error.Message());
        throw;
    }
}

QString TakeFailure(const QString& databasePath)
{
    QFile file(FailurePath(databasePath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString failure = QString::fromUtf8(file.readAll()).trimmed();
    file.remove();
    return failure;
}

} // namespace AutoBackup
