// The server engine: a PostgreSQL database through libpq.
#pragma once

#include "DatabaseEngine.h"

#include <QString>
#include <memory>

// Opens a connection to the database a libpq connection URI names ("postgresql://user@host:port/db",
// with libpq's own parameters, password file and environment). A server that cannot be reached or
// refuses the account raises EDatabaseError with libpq's first line on the cause.
//
// A connection lost while the program runs (the server restarted, the network dropped) fails the
// statement that meets it with the cause; the next statement connects again. A transaction the loss
// cut off is never continued outside it: every statement then fails until the transaction is rolled
// back.
std::unique_ptr<TEngineConnection> OpenPostgres(const QString& uri);

// Whether libpq allows a connection made on one thread to be used on another after it was handed
// over.
bool PostgresConnectionsMayChangeThread();
