// Choosing the database from the command line, the settings file or the default.
#include "DatabaseChoice.h"

#include <QFileInfo>
#include <QSettings>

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

QString DatabaseConnectionString(const QString& target)
{
    return QStringLiteral("Data Source=\"%1\"").arg(target);
}
