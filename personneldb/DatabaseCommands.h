// The database tool's commands on an existing database: backup, restore, check, compact, export
// and import, for administrators and scheduled jobs.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace DatabaseCommands {

// Whether the word names one of the commands.
bool IsCommand(const QString& word);

// Runs "mkdb <command> <database> ..." (args start with the command). Answers the exit status: 0
// when done, 1 when it failed (one line on err, nothing changed), 2 for arguments it does not
// understand.
int Run(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace DatabaseCommands
