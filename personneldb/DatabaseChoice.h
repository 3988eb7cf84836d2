// Which personnel database the program and the database tool open: a file or a server database.
#pragma once

#include <QString>

// The settings file that names the database for every start, read from the working directory: an
// ini file whose key "database" holds a file path or a PostgreSQL URI. The programs only read it;
// a password belongs in libpq's password file or PGPASSWORD, never here.
inline constexpr char DatabaseSettingsFile[] = "personnel.ini";
// The database file used when nothing names another.
inline constexpr char DefaultDatabaseFile[] = "db.mdb";
// The folder of the program's own files below the user's data folder.
inline constexpr char DataFolderName[] = "personnel-records";

// The user's folder for the program's database, by the desktop's rules: personnel-records in
// $XDG_DATA_HOME, else in ~/.local/share. A program started from the desktop's menu works in the
// home folder, where no database lies; this is where it looks then, and where the first start
// creates one. The backups of a server database are kept here too. It need not exist yet.
QString UserDataFolder();

// The database file in a data folder.
QString DataFolderDatabase(const QString& dataFolder);

// The database to open: given (from --database) when not empty, else the one the settings file
// names, else db.mdb in the working directory when it exists, else db.mdb in dataFolder when it
// exists; empty when there is none of these. A database that given or the settings name is taken
// as it is, even when it is missing: the operator asked for that one and is told what is wrong.
QString FindDatabase(const QString& given = QString(), const QString& dataFolder = UserDataFolder());

// FindDatabase's answer, or db.mdb in the working directory when there is none: where the database
// tool makes a new one when not told where.
QString ChooseDatabase(const QString& given = QString());

// The database as it is shown to people: a file's path, or a server URI without its password.
QString DatabaseDisplayName(const QString& target);
