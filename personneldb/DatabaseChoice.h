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

// A connection string of the data set layer whose Data Source is target.
QString DatabaseConnectionString(const QString& target);
