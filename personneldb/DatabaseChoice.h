// Which personnel database the program and the database tool open: a file or a server database.
#pragma once

#include <QString>

// The settings file that names the database for every start, read from the working directory: an
// ini file whose key "database" holds a file path or a PostgreSQL URI. The programs only read it;
// a password belongs in libpq's password file or PGPASSWORD, never here.
inline constexpr char DatabaseSettingsFile[] = "personnel.ini";
// The database file used when nothing names another.
inline constexpr char DefaultDatabaseFile[] = "db.mdb";

// The database to open: given (from --database) when not empty, else the settings file's, else
// db.mdb in the working directory.
QString ChooseDatabase(const QString& given = QString());

// The user's own folder of the programs' files, by the desktop's rules ($XDG_DATA_HOME/personnel,
// normally ~/.local/share/personnel); where what belongs to no database file is kept.
QString UserDataFolder();

// The database as it is shown to people: a file's path, or a server URI without its password.
QString DatabaseDisplayName(const QString& target);
