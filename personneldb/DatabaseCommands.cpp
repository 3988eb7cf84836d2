// The database tool's commands on an existing database, each a few lines over the data library.
#include "DatabaseCommands.h"

#include "DataAccess.h"
#include "DatabaseBackup.h"
#include "DatabaseChoice.h"
#include "DatabaseTarget.h"
#include "PeopleExport.h"
#include "PeopleImport.h"
#include "SchemaMigration.h"

#include <QFile>
#include <QFileInfo>
#include <functional>

namespace DatabaseCommands {

namespace {

// The words after the database: its options (each maybe with a value) and the rest in order.
struct Arguments {
    // Set by --database or, failing that, taken from the first plain word; when both are missing
    // it stays empty and Run answers with the usage text.
    QString Database;
    QStringList Plain;
    // Only --records and --dry-run land here, and any command may carry either; each command looks
    // only for its own.
    QStringList Flags;
    QString Department;
    // Turned false by any other word starting with '-', including --department or --database with
    // no value after them and a second --database.
    bool Ok = true;
};

// For "db.mdb out.csv --department X", Database becomes db.mdb, Plain holds out.csv and Department
// is X. With "--database db.mdb out.csv", Plain keeps out.csv as its first file. A later
// --department replaces an earlier one.
Arguments Parse(const QStringList& words)
{
    Arguments parsed;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i] == u"--department" && i + 1 < words.size())
            parsed.Department = words[++i];
        else if (words[i] == u"--database" && i + 1 < words.size() && parsed.Database.isEmpty())
            parsed.Database = words[++i];
        else if (words[i] == u"--records" || words[i] == u"--dry-run")
            parsed.Flags.append(words[i]);
        else if (words[i].startsWith(u'-'))
            parsed.Ok = false;
        else
            parsed.Plain.append(words[i]);
    }
    // Without --database the database comes first.
    if (parsed.Database.isEmpty() && !parsed.Plain.isEmpty())
        parsed.Database = parsed.Plain.takeFirst();
    return parsed;
}

// Status 2 keeps misunderstood arguments apart from the 1 of a command that failed.
int Usage(QTextStream& err)
{
    err << "usage: mkdb backup DATABASE [FILE]    consistent copy (default: the database's backups folder)\n"
           "       mkdb restore DATABASE FILE     replace DATABASE by the backup FILE (backed up first)\n"
           "       mkdb check DATABASE            integrity check and row counts\n"
           "       mkdb compact DATABASE          rebuild the database without its free pages\n"
           "       mkdb export DATABASE FILE.xlsx|FILE.csv [--department NAME] [--records]\n"
           "       mkdb import DATABASE FILE.csv [--dry-run]\n"
           "  DATABASE is a file or a postgresql:// URI, given first or as --database DATABASE.\n";
    return 2;
}

QString SummaryLine(const DatabaseSummary& summary)
{
    return QStringLiteral("%1 bytes; %2").arg(summary.Bytes).arg(summary.CountsText());
}

// Without a file of its own, the copy goes where DatabaseBackup::DefaultTarget places it for this
// database. The printed line names that path, so a scheduled job can log it.
int Backup(TConnection& db, const Arguments& args, QTextStream& out)
{
    const QString target =
        !args.Plain.isEmpty() ? args.Plain[0] : DatabaseBackup::DefaultTarget(db.DatabasePath());
    const DatabaseSummary summary = DatabaseBackup::Backup(db, target);
    out << target << ": backup checked, " << SummaryLine(summary) << "\n";
    return 0;
}

int Restore(TConnection& db, const Arguments& args, QTextStream& out)
{
    // The safety copy's path is fixed before the restore and printed after it, so the operator
    // learns where the replaced state went.
    const QString safety = DatabaseBackup::DefaultTarget(db.DatabasePath());
    const DatabaseSummary summary = DatabaseBackup::Restore(db, args.Plain[0], safety);
    out << DatabaseDisplayName(db.DatabasePath()) << ": restored from " << args.Plain[0] << ", "
        << SummaryLine(summary) << "\nthe state before is kept in " << safety << "\n";
    return 0;
}

int Check(TConnection& db, const Arguments&, QTextStream& out)
{
    const QStringList result = DatabaseBackup::IntegrityCheck(db);
    out << DatabaseDisplayName(db.DatabasePath())
        << ": integrity check: " << result.join(QStringLiteral("\n  ")) << "\n";
    // Any answer other than the single line "ok" returns 1 before the schema is touched, so a
    // damaged database is not migrated here.
    if (result != QStringList{QStringLiteral("ok")})
        return 1;
    // A sound file of an older version is brought up to date as the program would at its start.
    const PersonnelSchema::MigrationResult migration =
        PersonnelSchema::BringUpToDate(db, PersonnelSchema::BackUpBeforeMigration);
    if (migration.Migrated())
        out << "schema upgraded from version " << migration.From << " to " << PersonnelSchema::CurrentVersion
            << "; the file before is kept in " << migration.Backup << "\n";
    out << SummaryLine(DatabaseBackup::Summary(db)) << "\n";
    return 0;
}

int Compact(TConnection& db, const Arguments&, QTextStream& out)
{
    const auto [before, after] = DatabaseBackup::Compact(db);
    out << DatabaseDisplayName(db.DatabasePath()) << ": compacted from " << before << " to " << after
        << " bytes\n";
    return 0;
}

// Answers the ID of the one department with exactly this name. A name with no row, or with
// several, throws an error naming the department and which of the two cases it was.
qint64 DepartmentNamed(TConnection& db, const QString& name)
{
    TQuery query;
    query.Connection = &db;
    query.SetSQL(QStringLiteral("select ID from 部门管理 where 部门名=:name"));
    query.Params(0)->Value = name;
    query.Open();
    if (query.RecordCount() != 1)
        throw EDatabaseError(
            QStringLiteral("部门“%1”%2").arg(name, query.RecordCount() ? "不唯一" : "不存在"));
    return query.Fields(0)->AsInteger();
}

int Export(TConnection& db, const Arguments& args, QTextStream& out)
{
    const QString file = args.Plain[0];
    PeopleSelection selection;
    if (!args.Department.isEmpty())
        selection = {PeopleSelection::DepartmentTree, DepartmentNamed(db, args.Department), {}};
    // The extension alone picks the format, ignoring case. A CSV holds only the first sheet, so
    // --records is not asked for then.
    const bool csv = file.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    const QList<ExportSheet> sheets =
        PeopleExport::Read(db, selection, !csv && args.Flags.contains(u"--records"));
    if (csv)
        PeopleExport::WriteCsv(sheets.first(), file);
    else
        PeopleExport::WriteXlsx(sheets, file);
    // The count reported is always the first sheet's rows, whether or not record sheets were
    // added.
    out << file << ": " << sheets.first().RowCount() << " people\n";
    return 0;
}

int Import(TConnection& db, const Arguments& args, QTextStream& out, QTextStream& err)
{
    QFile file(args.Plain[0]);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("无法读取“%1”：%2").arg(file.fileName(), file.errorString()));
    // The whole file is read at once and checked by Preview before anything is written.
    const ImportPreview preview = PeopleImport::Preview(db, file.readAll());
    for (const QString& line : preview.ProblemLines())
        err << line << "\n";
    out << file.fileName() << ": " << preview.Rows.size() << " rows (" << preview.Encoding << "), "
        << preview.ProblemLines().size() << " problems\n";
    // Any problem stops the import with status 1 and nothing added; --dry-run stops after a clean
    // preview with status 0.
    if (!preview.ProblemLines().isEmpty())
        return 1;
    if (args.Flags.contains(u"--dry-run"))
        return 0;
    out << PeopleImport::Write(db, preview) << " people added\n";
    return 0;
}

} // namespace

bool IsCommand(const QString& word)
{
    // Built once. Run relies on these six words to know that its last branch can only be import.
    static const QStringList commands = {QStringLiteral("backup"), QStringLiteral("restore"),
                                         QStringLiteral("check"),  QStringLiteral("compact"),
                                         QStringLiteral("export"), QStringLiteral("import")};
    return commands.contains(word);
}

int Run(const QStringList& words, QTextStream& out, QTextStream& err)
{
    const QString command = words.value(0);
    const Arguments args = Parse(words.mid(1));
    // The files after the database: the backup's own is optional, check and compact take none.
    const bool needsFile = command == u"restore" || command == u"export" || command == u"import";
    const qsizetype files = args.Plain.size();
    if (!IsCommand(command) || !args.Ok || args.Database.isEmpty() || files > 1 ||
        (needsFile && files != 1) || ((command == u"check" || command == u"compact") && files != 0))
        return Usage(err);
    try {
        // A file target must already exist; a missing one fails here with status 1 before any
        // connection is made. A URI is left for Open to judge.
        if (!IsServerDatabase(args.Database) && !QFileInfo(args.Database).isFile())
            throw EDatabaseError(QStringLiteral("Could not find file '%1'.").arg(args.Database));
        TConnection db;
        db.ConnectionString = TConnection::ConnectionStringFor(args.Database);
        db.Open();
        if (command == u"backup")
            return Backup(db, args, out);
        if (command == u"restore")
            return Restore(db, args, out);
        if (command == u"check")
            return Check(db, args, out);
        if (command == u"compact")
            return Compact(db, args, out);
        if (command == u"export")
            return Export(db, args, out);
        // Reached only for import, since IsCommand let through just six words and the other five
        // have returned.
        return Import(db, args, out, err);
    } catch (const Exception& e) {
        err << "mkdb " << command << ": " << e.Message() << "\n";
        return 1;
    }
}

} // namespace DatabaseCommands
