// Choosing the database from the command line, the settings file or the default.
#include "DatabaseChoice.h"

#include "DatabaseTarget.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

QString ChooseDatabase(const QString& given)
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
    return QString::fromLatin1(DefaultDatabaseFile);
}

QString UserDataFolder()
{
    // The generic location, not the application's: the program and the database tool share it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/personnel");
}

QString DatabaseDisplayName(const QString& target)
{
    if (!IsServerDatabase(target))
        return target;
    return QUrl(target).toDisplayString(QUrl::RemovePassword);
}
