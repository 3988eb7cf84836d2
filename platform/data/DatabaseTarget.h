// The engine a database is opened with, chosen by what names it: a server URI or a file path.
#pragma once

#include "DatabaseEngine.h"

#include <QString>
#include <memory>

// Whether target names a database on a server, a PostgreSQL connection URI
// ("postgresql://..." or "postgres://..."), rather than a database file.
bool IsServerDatabase(const QString& target);
// Opens target: the server database a URI names, else the database file at that path.
std::unique_ptr<TEngineConnection> OpenDatabase(const QString& target);
// Whether a connection to target opened on one thread may be used on another after it was handed
// over.
bool ConnectionsMayChangeThread(const QString& target);
