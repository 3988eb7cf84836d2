// Benchmark of the personnel-changes list: 100,000 rows of history, listed by the window's
// statement for a period and a department with its sub-departments, through the data set layer
// against the raw engine's fetch of the same statement, on the file engine and (with
// PR_BENCH_POSTGRES) on the server.
#include "BestTime.h"
#include "BigCompany.h"
#include "DataAccess.h"
#include "GoalLine.h"
#include "PersonnelChanges.h"
#include "RawFetch.h"
#include "ResultRows.h"

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int HistoryRows = 100000;

// Adds HistoryRows changes spread over ten years, people and departments, in one transaction.
void AddHistory(TConnection& connection)
{
    // Departments are read in ID order so that a row position picks the same department on every
    // run.
    const ResultRows departments =
        ReadResult(connection.Engine(), QStringLiteral("select ID, 部门名 from 部门管理 order by ID"));
    const auto insert = connection.Engine().Prepare(
        QStringLiteral("insert into 人事变更 (人员id, 日期, 类别, 原部门, 原部门名, 新部门, 新部门名, "
                       "原职称, 新职称, 原工种, "
                       "新工种, 原因, 操作员) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Only the first three change kinds are used, one after another, by i % 3.
    const QStringList kinds = PersonnelChanges::Kinds().mid(0, 3);
    const QDate first(2015, 1, 1);
    // All 100,000 inserts go into one transaction, so they are committed once.
    connection.BeginTrans();
    for (int i = 0; i < HistoryRows; ++i) {
        // from and to step through the departments by position; with 50 departments and i = 3,
        // from is 21 and to is 44, and the two can be equal.
        const qsizetype from = (i * 7) % departments.RowCount();
        const qsizetype to = (i * 13 + 5) % departments.RowCount();
        // Person ids run from 1 to 100000, and the date is up to 3649 days after the first; i = 10
        // gives 370 days, which is 2016-01-06.
        insert->Execute({QString::number(i % 100000 + 1),
                         first.addDays((i * 37) % 3650).toString(Qt::ISODate), kinds[i % 3],
                         departments.Value(from, 0), departments.Text(from, 1), departments.Value(to, 0),
                         departments.Text(to, 1), QStringLiteral("工程师"), QStringLiteral("高级工程师"),
                         QStringLiteral("钳工"), QStringLiteral("车工"), QStringLiteral("工作需要"),
                         QStringLiteral("admin")});
    }
    connection.CommitTrans();
}

// The top-level department with the most departments below it, and those below it.
QList<qint64> LargestTopDepartment(TConnection& connection)
{
    const ResultRows rows =
        ReadResult(connection.Engine(), QStringLiteral("select ID, 上级部门 from 部门管理"));
    // Children are keyed by their parent's ID, and top-level departments are the ones whose parent
    // is 0.
    QMultiHash<qint64, qint64> children;
    for (qsizetype r = 0; r < rows.RowCount(); ++r)
        children.insert(rows.Value(r, 1).toLongLong(), rows.Value(r, 0).toLongLong());
    QList<qint64> best;
    for (const qint64 top : children.values(0)) {
        QList<qint64> tree{top};
        // An index is used rather than an iterator because tree grows while it is walked, and
        // contains keeps a department from being listed twice.
        for (qsizetype i = 0; i < tree.size(); ++i)
            for (const qint64 child : children.values(tree[i]))
                if (!tree.contains(child))
                    tree.append(child);
        // The strict comparison keeps the first of two equal trees; with no top-level department
        // the result stays empty.
        if (tree.size() > best.size())
            best = tree;
    }
    return best;
}

// The statement with its values written in, for the raw engines, which bind nothing.
std::string Literal(QString statement, const QVariantList& values)
{
    // Values are written in from the last to the first, so that ":p1" is never replaced inside
    // ":p10"; going forward would turn ":p10" into the first value followed by "0".
    for (qsizetype i = values.size() - 1; i >= 0; --i) {
        const QVariant& value = values[i];
        const QString text =
            value.typeId() == QMetaType::QString ? u'\'' + value.toString() + u'\'' : value.toString();
        statement.replace(QStringLiteral(":p%1").arg(i), text);
    }
    return statement.toStdString();
}

// What the window does to list: the statement opened through the layer and every cell read.
RawFetch LayerList(TQuery& query)
{
    // A cell counts as filled when its text is not empty, which is the rule the raw fetches count
    // by, so the two totals can be compared.
    RawFetch walk;
    for (query.First(); !query.Eof(); query.Next()) {
        ++walk.rows;
        for (int i = 0; i < query.FieldCount(); ++i)
            if (!query.Fields(i)->AsString().isEmpty())
                ++walk.filled;
    }
    return walk;
}

struct Figures {
    double Raw, Open, Walk;
    RawFetch RawRows, LayerRows;
};

Figures Measure(TConnection& connection, const PersonnelChanges::ChangeFilter& filter,
                const std::function<RawFetch(const char*)>& raw)
{
    // ListStatement fills values in the same order the query binds them by position and Literal
    // writes them in, so both reads run one statement.
    QVariantList values;
    const QString statement = PersonnelChanges::ListStatement(filter, values);
    const std::string literal = Literal(statement, values);
    TQuery query;
    query.Connection = &connection;
    query.SetSQL(statement);
    for (int i = 0; i < values.size(); ++i)
        query.Params(i)->Value = values[i];
    Figures figures{};
    // The first raw read is discarded so that the file cache is warm before either side is timed.
    raw(literal.c_str()); // warm the cache
    figures.Raw = BestMs([&] { figures.RawRows = raw(literal.c_str()); });
    // Close is passed to BestMs as the step between timed opens.
    figures.Open = BestMs([&] { query.Open(); }, [&] { query.Close(); });
    // LayerList starts from First, so each round walks the whole open result.
    figures.Walk = BestMs([&] { figures.LayerRows = LayerList(query); });
    return figures;
}

bool Report(const char* engine, const char* what, const Figures& f, const char* goalName)
{
    const bool same = f.RawRows.rows == f.LayerRows.rows && f.RawRows.filled == f.LayerRows.filled;
    // With raw 40 ms, open 30 ms and walk 40 ms, the ratio is 1.75, which is within the goal of 2.
    const double ratio = (f.Open + f.Walk) / f.Raw;
    std::printf("%s, %s: rows %lld, filled cells: raw %lld, layer %lld%s\n", engine, what, f.RawRows.rows,
                f.RawRows.filled, f.LayerRows.filled, same ? "" : "  MISMATCH");
    std::printf("  raw fetch              %8.1f ms\n", f.Raw);
    std::printf("  window list (open)     %8.1f ms\n", f.Open);
    std::printf("  window list (walk)     %8.1f ms\n", f.Walk);
    std::printf("  open + walk            %8.1f ms   ratio to raw %.2f (goal: at most 2)\n", f.Open + f.Walk,
                ratio);
    // Only the filtered listing has a goal name; the unfiltered one is printed but states no goal.
    if (goalName)
        PrintGoal("bench_changes", goalName, ratio, "<=", 2);
    return same;
}

bool Run(TConnection& connection, const char* engine, const std::function<RawFetch(const char*)>& raw,
         const char* goalName)
{
    // Each call of Run adds its own history, so each connection is filled before it is measured.
    AddHistory(connection);
    PersonnelChanges::ChangeFilter filter;
    filter.From = QDate(2020, 1, 1);
    filter.To = QDate(2021, 12, 31);
    filter.Departments = LargestTopDepartment(connection);
    // filter.Departments holds the top department itself as well, so one is taken off the count of
    // those below it.
    std::printf("%s: %d rows of history; the filter: 2020-2021 and a department with %lld below it\n", engine,
                HistoryRows, qint64(filter.Departments.size() - 1));
    bool same = Report(engine, "period and department", Measure(connection, filter, raw), goalName);
    // Report is called before && so the second listing is printed even when the first one
    // mismatched.
    same = Report(engine, "everything", Measure(connection, {}, raw), nullptr) && same;
    return same;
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
    bool same = Run(
        connection, "SQLite", [&](const char* text) { return RawSqliteFetch(path, text); }, "list/raw");

    // Without a cluster folder the server figures are skipped, and only the SQLite result decides
    // the exit code.
    if (BenchServerFolder().isEmpty()) {
        std::printf(
            "PostgreSQL: not measured (PR_BENCH_POSTGRES names no cluster; scripts/bench.sh starts one)\n");
    } else {
        // A fresh database is made on the cluster and then filled with the same big company by
        // mkdb.
        const QString uri = NewBenchServerDatabase(QStringLiteral("bench_changes"));
        MakeBigCompany(uri);
        TConnection server;
        server.ConnectionString = TConnection::ConnectionStringFor(uri);
        server.Open();
        // The raw fetch uses its own libpq connection, separate from the layer's.
        PGconn* plain = PQconnectdb(uri.toUtf8().constData());
        same = Run(
                   server, "PostgreSQL", [&](const char* text) { return RawPostgresFetch(plain, text); },
                   "pg-list/raw") &&
               same;
        PQfinish(plain);
    }
    // The exit code is 1 when any listing's row or filled-cell counts differ between the layer and
    // the raw fetch.
    return same ? 0 : 1;
}
