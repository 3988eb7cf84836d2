// The database tool: creates a new personnel database file, empty, as a demo company, or large.
#include "DatabaseTool.h"

#include <QCoreApplication>
#include <sodium.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // the arguments in the locale's encoding
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The first account's password is stored as its hash.
    if (sodium_init() < 0) {
        err << "mkdb: the password library cannot start\n";
        return 1;
    }
    return DatabaseTool::Run(app.arguments().mid(1), out, err);
}
