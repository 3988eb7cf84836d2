// The embedded engine: a database file through SQLite's own C API.
#pragma once

#include "DatabaseEngine.h"

#include <QString>
#include <memory>

// Opens the database file at path read-write, or read-only where the file cannot be written, and
// never creates it: a path that is empty, missing, a folder or a file that is no database raises
// EDatabaseError with a line naming what is wrong. Another connection's write lock is waited for
// for up to two seconds before a statement fails with "database is locked".
std::unique_ptr<TEngineConnection> OpenSqliteFile(const QString& path);

// Whether a connection opened on one thread may be used on another after it was handed over:
// true unless the library was built without any thread support.
bool SqliteConnectionsMayChangeThread();

// Starts the engine for the process in its multi-thread mode, in which a result is read with a third
// of the calls. The mode can be chosen only before anything of the process starts the engine, and
// while no other thread uses it: the program calls this first thing, and the first open does
// otherwise. Answers whether the engine runs in that mode; where something else started it before,
// cells are read through the statement's column functions, as correct and a little slower.
bool StartSqliteEngine();

// A test seam: reads every cell through the statement's column functions, the way taken when the
// engine was started by something else before the first open of the process.
void SetSqliteCellsReadByColumnCalls(bool byColumnCalls);
