// Reading the database tool's arguments and reporting what it made.
#include "DatabaseTool.h"

#include "DatabaseChoice.h"
#include "DatabaseCommands.h"
#include "Exception.h"
#include "NewDatabase.h"

namespace DatabaseTool {

namespace {

int Usage(QTextStream& err)
{
    err << "usage: mkdb [--demo | --people N] [--database] [file | postgresql://...]\n"
           "  Creates a personnel database with the eight tables and one operator account: a new\n"
           "  file, or the tables in an existing PostgreSQL database named by a libpq URI. Without\n"
           "  one, the database personnel.ini names, else db.mdb.\n"
           "  --demo      also fill it with a demo company of "
        << DemoPeople
        << " people\n"
           "  --people N  also fill it with a company of N people (for benchmarks)\n"
           "  An existing file, or a server database that holds any of the tables, is never\n"
           "  written over.\n"
           "  mkdb backup|restore|check|compact|export|import DATABASE ...: see mkdb backup\n";
    return 2;
}

} // namespace

int Run(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // The six command words are checked first, so "mkdb check ..." never reaches the creation
    // options below.
    if (!args.isEmpty() && DatabaseCommands::IsCommand(args.first()))
        return DatabaseCommands::Run(args, out, err);
    int people = 0;
    QString path;
    bool pathGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == u"--demo") {
            // Options are read left to right, so of --demo and --people, the later one sets the
            // size.
            people = DemoPeople;
        } else if (args[i] == u"--people" && i + 1 < args.size()) {
            bool ok = false;
            people = args[++i].toInt(&ok);
            // A count that does not parse, or is below 1, gets the usage text. A trailing
            // "--people" with no value falls to the '-' branch and does the same.
            if (!ok || people < 1)
                return Usage(err);
        } else if (args[i] == u"--database" && i + 1 < args.size() && !pathGiven) {
            path = args[++i];
            pathGiven = true;
        } else if (args[i].startsWith(u'-') || pathGiven) {
            return Usage(err);
        } else {
            path = args[i];
            pathGiven = true;
        }
    }
    // An empty path becomes what the settings or the default rules name, else db.mdb in the
    // working directory.
    path = ChooseDatabase(path);
    try {
        const OperatorAccount account = PersonnelSchema::CreateDatabase(path, people);
        out << path << ": new personnel database";
        if (people > 0)
            out << " with a company of " << people << " people";
        // The generated password is reported here, on out, together with the account name.
        out << "\noperator account: " << account.Name << "\npassword: " << account.Password << "\n";
        return 0;
    } catch (const Exception& e) {
        err << "mkdb: " << e.Message() << "\n";
        return 1;
    }
}

} // namespace DatabaseTool
