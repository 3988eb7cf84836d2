// The plain programs the data benchmarks compare with: one statement read through each engine's
// own C library, every cell looked at, nothing kept.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <sqlite3.h>

struct RawFetch {
    long long rows = 0;
    long long filled = 0; // cells that are not empty, to check both reads saw the same data
};

// A plain program opens the file with the engine's default threading mode, serialized (a mutex
// around every call); the layer's first open has switched the process's default to the
// multi-thread mode, so the plain read asks for its default explicitly. withoutMutex reads as the
// layer's connections do.
inline RawFetch RawSqliteFetch(const QString& path, const char* statementText, bool withoutMutex = false)
{
    RawFetch fetch;
    sqlite3* handle = nullptr;
    const int mode = withoutMutex ? SQLITE_OPEN_NOMUTEX : SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY | mode, nullptr) !=
        SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        std::exit(1);
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, statementText, -1, &statement, nullptr);
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++fetch.rows;
        for (int i = 0; i < columns; ++i) {
            const unsigned char* text = sqlite3_column_text(statement, i);
            if (text && sqlite3_column_bytes(statement, i) > 0)
                ++fetch.filled;
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return fetch;
}

// PQexec of the statement on a connection made before, and every cell of the result looked at.
inline RawFetch RawPostgresFetch(PGconn* connection, const char* statementText)
{
    RawFetch fetch;
    PGresult* result = PQexec(connection, statementText);
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s", PQresultErrorMessage(result));
        std::exit(1);
    }
    const int rows = PQntuples(result);
    const int columns = PQnfields(result);
    for (int row = 0; row < rows; ++row) {
        ++fetch.rows;
        for (int i = 0; i < columns; ++i) {
            if (!PQgetisnull(result, row, i) && PQgetlength(result, row, i) > 0 &&
                PQgetvalue(result, row, i)[0])
                ++fetch.filled;
        }
    }
    PQclear(result);
    return fetch;
}

// The test cluster the benchmarks run their PostgreSQL figures on: the socket folder
// PR_BENCH_POSTGRES names (scripts/bench.sh starts one with scripts/pg-cluster.sh); empty when
// unset, and the PostgreSQL figures are then left out.
inline QString BenchServerFolder()
{
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("PR_BENCH_POSTGRES"));
}

inline QString BenchServerUri(const QString& database)
{
    return QStringLiteral("postgresql://personnel@/%1?host=%2").arg(database, BenchServerFolder());
}

// A new, empty database of that name on the bench cluster, any earlier one of the name dropped.
inline QString NewBenchServerDatabase(const QString& database)
{
    PGconn* admin = PQconnectdb(BenchServerUri(QStringLiteral("postgres")).toUtf8().constData());
    if (PQstatus(admin) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(admin));
        std::exit(1);
    }
    for (const QString& text : {QStringLiteral("drop database if exists %1 with (force)").arg(database),
                                QStringLiteral("create database %1").arg(database)})
        PQclear(PQexec(admin, text.toUtf8().constData()));
    PQfinish(admin);
    return BenchServerUri(database);
}
