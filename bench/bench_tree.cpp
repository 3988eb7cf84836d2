// Benchmark of the archive window: loading a tree of 5,000 departments against the raw fetch of
// its one query, on the file engine and (with PR_BENCH_POSTGRES) on the server; "查询所有" and
// walking the people on 100,000 people.
#include "BestTime.h"
#include "BigCompany.h"
#include "DataAccess.h"
#include "DepartmentTree.h"
#include "GoalLine.h"
#include "NewDatabase.h"
#include "RawFetch.h"
#include "StartUp.h"
#include "TNodeData.h"
#include "Unit2.h"
#include "Unit4.h"
#include "bsSkinTreeView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <sodium.h>

namespace {

const int Departments = 5000;
// A department tree as a company grows one: ten top-level departments, every later one under a
// department made before it.
void AddDepartments(TConnection& connection)
{
    std::mt19937 random(4242);
    connection.BeginTrans();
    for (int id = 1; id <= Departments; ++id) {
        const int parent = id <= 10 ? 0 : int(std::uniform_int_distribution<int>(1, id - 1)(random));
        connection.Execute(QStringLiteral("insert into 部门管理(部门名,上级部门) values(:部门名,:上级部门)"),
                           {QStringLiteral("部门%1").arg(id), parent});
    }
    connection.CommitTrans();
}

void Reload(TbsSkinTreeView& tree, const std::function<void()>& load)
{
    tree.Items().BeginUpdate();
    tree.Items().Clear();
    load();
    tree.Items().EndUpdate();
    tree.FullExpand();
}

// The per-department queries the tree was loaded with before: one for each department.
double PerDepartmentQueriesMs(TConnection& connection)
{
    QElapsedTimer timer;
    timer.start();
    std::vector<int> parents{0};
    while (!parents.empty()) {
        const int parent = parents.back();
        parents.pop_back();
        for (const DepartmentRow& row : ChildDepartments(&connection, parent))
            parents.push_back(row.ID);
    }
    return timer.nsecsElapsed() / 1e6;
}

// Loading the tree on the database target (one read of the table and every node built) against a
// plain program's fetch of that read.
void BenchTreeOn(const char* engine, const QString& target, const std::function<RawFetch()>& rawFetch)
{
    PersonnelSchema::CreateDatabase(target);
    TConnection connection;
    connection.ConnectionString = TConnection::ConnectionStringFor(target);
    AddDepartments(connection);

    TbsSkinTreeView tree;
    tree.resize(187, 380);
    tree.show();
    const double loadMs =
        BestMs([&] { Reload(tree, [&] { LoadDepartments(&connection, &tree, 0, nullptr); }); });
    RawFetch raw;
    const double rawMs = BestMs([&] { raw = rawFetch(); });
    const double queriesMs = PerDepartmentQueriesMs(connection);
    std::printf("department tree on %s, %d departments (nodes %d, rows fetched %lld)\n", engine, Departments,
                tree.Items().Count(), raw.rows);
    std::printf("  tree loaded (one query, nodes built)  %8.1f ms\n", loadMs);
    std::printf("  raw fetch of that query               %8.1f ms   ratio %.2f (goal: at most 2)\n", rawMs,
                loadMs / rawMs);
    std::printf("  the per-department queries alone      %8.1f ms\n", queriesMs);
    PrintGoal("bench_tree", engine == std::string("SQLite") ? "tree-load/raw" : "pg-tree-load/raw",
              loadMs / rawMs, "<=", 2);
}

void BenchTree(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("tree.mdb"));
    BenchTreeOn("SQLite", path, [&] { return RawSqliteFetch(path, "SELECT * FROM 部门管理"); });
    if (BenchServerFolder().isEmpty()) {
        std::printf("department tree on PostgreSQL: not measured (PR_BENCH_POSTGRES names no cluster)\n");
        return;
    }
    const QString uri = NewBenchServerDatabase(QStringLiteral("bench_tree"));
    PGconn* plain = nullptr;
    BenchTreeOn("PostgreSQL", uri, [&] {
        if (!plain)
            plain = PQconnectdb(uri.toUtf8().constData());
        return RawPostgresFetch(plain, "SELECT * FROM 部门管理");
    });
    PQfinish(plain);
}

// A walk through the people that has not reached the end after this many seconds stops there:
// PR_BENCH_WALK_CAP_S, 60 by default.
double WalkCapMs()
{
    bool ok = false;
    const double seconds = qEnvironmentVariable("PR_BENCH_WALK_CAP_S").toDouble(&ok);
    return (ok && seconds > 0 ? seconds : 60) * 1000;
}

struct TWalk {
    qint64 Steps = 0;
    double Ms = 0;
    bool Capped = false;
};

// First, Next ... to the end with the archive window open, and the event loop's turn after it, in
// which the window catches up with the person the walk ended on.
TWalk WalkToTheEnd(TQuery& people)
{
    const double capMs = WalkCapMs();
    TWalk walk;
    QElapsedTimer timer;
    timer.start();
    // As code that walks the rows (an export, a count) does: the controls catch up once at the end.
    people.DisableControls();
    for (people.First(); !people.Eof(); people.Next()) {
        ++walk.Steps;
        if (walk.Steps % 256 == 0 && timer.nsecsElapsed() / 1e6 > capMs) {
            walk.Capped = true;
            break;
        }
    }
    people.EnableControls();
    QApplication::processEvents();
    walk.Ms = timer.nsecsElapsed() / 1e6;
    return walk;
}

void BenchPeople(const QTemporaryDir& dir, const QString& source)
{
    // The program opens db.mdb in its working directory.
    QDir::setCurrent(dir.path());
    QFile::remove(QStringLiteral("db.mdb"));
    if (!QFile::copy(source, QStringLiteral("db.mdb"))) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
        std::exit(1);
    }
    QElapsedTimer timer;
    timer.start();
    StartUp();
    const double startMs = timer.nsecsElapsed() / 1e6;
    TQuery& people = *db->ADOQuery1;

    const double firstQuery = BestMs([] { Form4->N4Click(); });
    Form4->Show();
    QApplication::processEvents();
    const double shownQuery = BestMs([] {
        Form4->N4Click();
        QApplication::processEvents();
    });
    const double last = BestMs([&] { people.Last(); }, [&] { people.First(); });
    const TWalk walk = WalkToTheEnd(people);
    std::printf("archive window, %d people\n", people.RecordCount());
    std::printf("  program start-up (trees loaded)    %8.1f ms\n", startMs);
    std::printf("  查询所有, window hidden             %8.1f ms\n", firstQuery);
    std::printf("  查询所有, window shown and painted  %8.1f ms\n", shownQuery);
    std::printf("  Last                                %8.1f ms\n", last);
    if (walk.Capped)
        std::printf("  First, Next ... stopped after %.0f s at step %lld of %d, not at the end\n",
                    walk.Ms / 1000, walk.Steps, people.RecordCount());
    else
        std::printf("  First, Next ... to the end (%lld)   %8.1f ms\n", walk.Steps, walk.Ms);
    const double perStep = walk.Ms / double(std::max<qint64>(1, walk.Steps));
    std::printf("  a step of that walk                 %8.4f ms\n", perStep);
    PrintGoal("bench_tree", "walk-ms-per-step", perStep, "<=", 0.05);
    ShutDown();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The databases it makes store their first account's password as its hash.
    if (sodium_init() < 0)
        return 1;
    QTemporaryDir dir;
    BenchTree(dir);
    const QString people = BigCompanyFile(argc, argv, dir, QStringLiteral("people.mdb"));
    BenchPeople(dir, people);
    return 0;
}
