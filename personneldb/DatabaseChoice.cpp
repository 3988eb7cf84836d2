// Choosing the database from the command line, the settings file, the working directory or the
// user's data folder.
#include "DatabaseChoice.h"

#include "DatabaseTarget.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

QString UserDataFolder()
{
    // The generic location is $XDG_DATA_HOME itself; the application's own would depend on the
    // program's name, which the tools and the tests do not share.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QString::fromLatin1(DataFolderName));
}

QString DataFolderDatabase(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QString::fromLatin1(DefaultDatabaseFile));
}

QString FindDatabase(const QString& given, const QString& dataFolder)
{
    if (!given.isEmpty())
        return given;
    const QString settings = QString::fromLatin1(DatabaseSettingsFile);
    if (QFileInfo(settings).isFile()) {
        const QString named =
            QSettings(settings, QSettings::IniFormat).value(QStringLiteral("database")).toString();
        if (!named.trimmed().isEmpty())
            return named.trimmed();
    }
    // Whatever is called db.mdb here counts, a folder too: it is what the operator meant, and a
    // database elsewhere opened instead would hide the fault.
    const QString local = QString::fromLatin1(DefaultDatabaseFile);
    if (QFileInfo::exists(local))
        return local;
    if (!dataFolder.isEmpty() && QFileInfo::exists(DataFolderDatabase(dataFolder)))
        return DataFolderDatabase(dataFolder);
    return QString();
}

QString ChooseDatabase(const QString& given)
{
    const QString found = FindDatabase(given);
    return found.isEmpty() ? QString::fromLatin1(DefaultDatabaseFile) : found;
}

QString DatabaseDisplayName(const QString& target)
{
    if (!IsServerDatabase(target))
        return target;
    return QUrl(target).toDisplayString(QUrl::RemovePassword);
}
