// The database tool's command line: what it creates, what it says, and what it refuses.
#include "DataAccess.h"
#include "DatabaseFiles.h"
#include "DatabaseTool.h"
#include "TempWorkDir.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Holds the tool's exit status and everything it wrote to each stream.
struct ToolRun {
    int status;
    QString out;
    QString err;
};

// Runs the tool in-process with both streams writing into strings.
ToolRun RunTool(const QStringList& args)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int status = DatabaseTool::Run(args, outStream, errStream);
    // QTextStream buffers its writes, so without the flushes the strings could miss the end of the
    // output.
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}

// One run of the tool, and what it must answer.
struct ToolStep {
    const char* name;
    QStringList args;
    int status;
    // The output is matched with contains, so an empty text matches any output.
    const char* out; // a text the report holds
};

// Runs the steps in order; a step that fails says why on stderr.
void RunSteps(const std::vector<ToolStep>& steps)
{
    for (const ToolStep& s : steps) {
        SCOPED_TRACE(s.name);
        const ToolRun run = RunTool(s.args);
        EXPECT_EQ(run.status, s.status) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(s.out))) << run.out.toStdString();
        // Any nonzero status must come with a message on stderr.
        if (s.status != 0) {
            EXPECT_FALSE(run.err.isEmpty());
        }
    }
}

} // namespace

TEST(DatabaseTool, CreatesTheNamedFileAndReportsTheOperatorAccount)
{
    struct Case {
        const char* name;
        QStringList args;
        QString file;
        int people;
    };
    // Expected counts are 0 with no options, DemoPeople for --demo, and the given number for
    // --people.
    const std::vector<Case> cases = {
        {"empty, default name", {}, "db.mdb", 0},
        {"demo company", {"--demo", "演示.mdb"}, "演示.mdb", DatabaseTool::DemoPeople},
        {"sized company", {"--people", "12", "big.mdb"}, "big.mdb", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty());
        EXPECT_TRUE(run.out.startsWith(c.file + QStringLiteral(": new personnel database")));
        // The report must end with the account name and a password of at least eight word
        // characters; $ anchors the match at the end of the output.
        EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("\noperator account: admin\n"
                                                                       "password: \\w{8,}\n$"))))
            << run.out.toStdString();
        EXPECT_EQ(PeopleIn(c.file), c.people);
    }
}

TEST(DatabaseTool, RefusesToOverwriteAndSaysSoOnOneLine)
{
    TempWorkDir dir;
    ASSERT_EQ(RunTool({}).status, 0);
    // The file's bytes are captured now so the refused run can be compared against them.
    const QByteArray before = [] {
        QFile file(QStringLiteral("db.mdb"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const ToolRun run = RunTool({QStringLiteral("--demo"), QStringLiteral("db.mdb")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("mkdb: ")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("db.mdb")));
    // Exactly one newline means the refusal is a single line.
    EXPECT_EQ(run.err.count(u'\n'), 1);
    QFile file(QStringLiteral("db.mdb"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // The refused --demo run added no people to the empty database.
    EXPECT_EQ(PeopleIn(QStringLiteral("db.mdb")), 0);
}

TEST(DatabaseTool, ArgumentsItDoesNotUnderstandCreateNothing)
{
    struct Case {
        const char* name;
        QStringList args;
        int status;
    };
    // Status 2 is for arguments the tool cannot parse; status 1 is for parsed arguments that then
    // fail, such as a missing folder.
    const std::vector<Case> cases = {
        {"no count", {"--people"}, 2},
        {"zero people", {"--people", "0"}, 2},
        {"count not a number", {"--people", "many", "x.mdb"}, 2},
        {"unknown option", {"--bogus"}, 2},
        {"two files", {"a.mdb", "b.mdb"}, 2},
        {"folder missing", {"无此目录/x.mdb"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_FALSE(run.err.isEmpty());
        // Each failure must leave the working directory empty, not even partly written.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }
}

TEST(DatabaseTool, BacksUpChecksExportsImportsAndRestoresAnExistingDatabase)
{
    TempWorkDir dir;
    ASSERT_EQ(RunTool({"--people", "40", "db.mdb"}).status, 0);
    // The steps share one database and depend on their order. The second backup is refused because
    // the first one created copy.mdb, the import reads the CSV the export wrote, and the final
    // restore uses copy.mdb.
    const std::vector<ToolStep> steps = {
        {"backup", {"backup", "db.mdb", "copy.mdb"}, 0, "copy.mdb: backup checked"},
        {"backup to an existing file", {"backup", "db.mdb", "copy.mdb"}, 1, ""},
        {"check", {"check", "db.mdb"}, 0, "integrity check: ok"},
        {"export csv", {"export", "db.mdb", "people.csv"}, 0, "people.csv: 40 people"},
        {"export xlsx with records",
         {"export", "db.mdb", "people.xlsx", "--records"},
         0,
         "people.xlsx: 40 people"},
        {"import of the same people", {"import", "db.mdb", "people.csv"}, 1, "40 problems"},
        {"compact", {"compact", "db.mdb"}, 0, "compacted from"},
        {"restore a file that is no database", {"restore", "db.mdb", "people.csv"}, 1, ""},
        {"restore", {"restore", "db.mdb", "copy.mdb"}, 0, "restored from copy.mdb"},
        {"missing database", {"check", "nothing.mdb"}, 1, ""},
        {"no database", {"backup"}, 2, ""},
        {"unknown option", {"export", "db.mdb", "x.csv", "--all"}, 2, ""},
    };
    RunSteps(steps);
    // The failed import and the refused restore leave the 40 people unchanged.
    EXPECT_EQ(PeopleIn(QStringLiteral("db.mdb")), 40);
    // The restore kept the state before it in backups/ beside the database.
    EXPECT_EQ(QDir(QStringLiteral("backups")).entryList(QDir::Files).size(), 1);
}

// The commands take a server database by its URI, first or after --database, and never print a
// password the URI holds.
TEST(ServerOnlyDatabaseTool, TheCommandsTakeAServerDatabase)
{
    if (!TestsOnServer())
        GTEST_SKIP() << "a test of the server engine, run by the PostgreSQL run";
    TempWorkDir dir;
    ClearTestDatabase();
    const QString uri = TestDatabase();
    // The server database is named through --database and created with 40 people.
    ASSERT_EQ(RunTool({"--people", "40", "--database", uri}).status, 0);
    RunSteps({
        {"backup", {"backup", "--database", uri, "copy.mdb"}, 0, "copy.mdb: backup checked"},
        {"check", {"check", uri}, 0, "integrity check: ok"},
        {"export csv", {"export", "--database", uri, "people.csv"}, 0, "people.csv: 40 people"},
        {"compact", {"compact", "--database", uri}, 0, "compacted from"},
        {"restore", {"restore", "--database", uri, "copy.mdb"}, 0, "restored from copy.mdb"},
        {"two databases", {"check", "--database", uri, "db.mdb"}, 2, ""},
    });
    EXPECT_EQ(PeopleIn(uri), 40);
    // A password is put into the URI's user part; the check must not echo it on either stream.
    const QString withPassword =
        QString(uri).replace(QStringLiteral("personnel@"), QStringLiteral("personnel:geheim@"));
    const ToolRun check = RunTool({"check", withPassword});
    EXPECT_FALSE(check.out.contains(QStringLiteral("geheim")) || check.err.contains(QStringLiteral("geheim")))
        << check.out.toStdString() << check.err.toStdString();
}
