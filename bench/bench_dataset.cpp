// Benchmark of the data set layer: opening and walking 100,000 people, against the raw engine, on
// the file engine and (with PR_BENCH_POSTGRES) on the server.
#include "BestTime.h"
#include "BigCompany.h"
#include "DataAccess.h"
#include "GoalLine.h"
#include "RawFetch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const char* const Statement = "select * from 人员资料";

using Walk = RawFetch;

// Every field of every row read as text through FieldByName, as the program's code reads them.
Walk LayerWalk(TQuery& query, const QStringList& names)
{
    Walk walk;
    for (query.First(); !query.Eof(); query.Next()) {
        ++walk.rows;
        for (const QString& name : names) {
            if (!query.FieldByName(name)->AsString().isEmpty())
                ++walk.filled;
        }
    }
    return walk;
}

// The layer's open and walk of the people against PQexec and a look at every cell of the same
// statement, on the bench cluster's server.
void BenchServer()
{
    if (BenchServerFolder().isEmpty()) {
        std::printf(
            "PostgreSQL: not measured (PR_BENCH_POSTGRES names no cluster; scripts/bench.sh starts one)\n");
        return;
    }
    const QString uri = NewBenchServerDatabase(QStringLiteral("bench_dataset"));
    MakeBigCompany(uri);
    TConnection connection;
    connection.ConnectionString = TConnection::ConnectionStringFor(uri);
    connection.Open();
    TQuery query;
    query.Connection = &connection;
    query.SetSQL(QString::fromUtf8(Statement));
    PGconn* plain = PQconnectdb(uri.toUtf8().constData());
    Walk raw;
    const double rawMs = BestMs([&] { raw = RawPostgresFetch(plain, Statement); });
    // The engine lists a whole table in key order, as the file engine does: the statement it sends.
    const std::string ordered = std::string(Statement) + " order by 1";
    const double rawOrderedMs = BestMs([&] { RawPostgresFetch(plain, ordered.c_str()); });
    PQfinish(plain);
    const double openMs = BestMs([&] { query.Open(); }, [&] { query.Close(); });
    QStringList names;
    for (int i = 0; i < query.FieldCount(); ++i)
        names.append(query.Fields(i)->FieldName());
    Walk layer;
    const double walkMs = BestMs([&] { layer = LayerWalk(query, names); });
    std::printf("PostgreSQL: rows %lld, filled cells: raw %lld, layer %lld%s\n", raw.rows, raw.filled,
                layer.filled, raw.rows == layer.rows && raw.filled == layer.filled ? "" : "  MISMATCH");
    std::printf("raw libpq fetch        %8.1f ms\n", rawMs);
    std::printf("  in key order         %8.1f ms   (layer open + walk %.2f x that)\n", rawOrderedMs,
                (openMs + walkMs) / rawOrderedMs);
    std::printf("layer open             %8.1f ms\n", openMs);
    std::printf("layer walk             %8.1f ms\n", walkMs);
    std::printf("layer open + walk      %8.1f ms   ratio to raw %.2f (goal: at most 1.5)\n", openMs + walkMs,
                (openMs + walkMs) / rawMs);
    PrintGoal("bench_dataset", "pg-open+walk/raw", (openMs + walkMs) / rawMs, "<=", 1.5);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = BigCompanyFile(argc, argv, dir, QStringLiteral("big.mdb"));

    TConnection connection;
    connection.ConnectionString = TConnection::ConnectionStringFor(path);
    connection.Open();
    TQuery query;
    query.Connection = &connection;
    query.SetSQL(QString::fromUtf8(Statement));

    Walk raw;
    RawSqliteFetch(path, Statement); // warm the file cache
    const double rawMs = BestMs([&] { raw = RawSqliteFetch(path, Statement); });
    const double rawWithoutMutexMs = BestMs([&] { RawSqliteFetch(path, Statement, true); });
    // The first open fills fresh memory; later ones fill the blocks the rows before them left.
    const double firstOpenMs = BestMs([&] { query.Open(); }, [] {}, 1);
    const double openMs = BestMs([&] { query.Open(); }, [&] { query.Close(); });
    QStringList names;
    for (int i = 0; i < query.FieldCount(); ++i)
        names.append(query.Fields(i)->FieldName());
    Walk layer;
    const double walkMs = BestMs([&] { layer = LayerWalk(query, names); });

    std::printf("rows %lld, fields %lld, filled cells: raw %lld, layer %lld%s\n", raw.rows,
                qint64(names.size()), raw.filled, layer.filled,
                raw.rows == layer.rows && raw.filled == layer.filled ? "" : "  MISMATCH");
    std::printf("raw engine walk        %8.1f ms\n", rawMs);
    std::printf("  without its mutex    %8.1f ms   (layer open + walk %.2f x that)\n", rawWithoutMutexMs,
                (openMs + walkMs) / rawWithoutMutexMs);
    std::printf("layer first open       %8.1f ms   ratio to raw %.2f with the walk\n", firstOpenMs,
                (firstOpenMs + walkMs) / rawMs);
    std::printf("layer open             %8.1f ms   (goal: under 1000 ms)\n", openMs);
    std::printf("layer walk             %8.1f ms   ratio to raw %.2f\n", walkMs, walkMs / rawMs);
    std::printf("layer open + walk      %8.1f ms   ratio to raw %.2f (goal: at most 1.5)\n", openMs + walkMs,
                (openMs + walkMs) / rawMs);
    PrintGoal("bench_dataset", "open-ms", openMs, "<", 1000);
    PrintGoal("bench_dataset", "open+walk/raw", (openMs + walkMs) / rawMs, "<=", 1.5);
    BenchServer();
    return raw.rows == layer.rows && raw.filled == layer.filled ? 0 : 1;
}
