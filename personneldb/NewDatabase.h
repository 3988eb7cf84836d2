// Making a new personnel database file: its tables, the first operator account and, on
// request, a demo company.
#pragma once

#include <QString>

// The operator account a new database is made with.
struct OperatorAccount {
    QString Name;
    QString Password;
};

namespace PersonnelSchema {

// Creates a new personnel database at target with every table of the current schema version and one operator
// account (answering its name and a fresh random password, which the database holds only as its hash); with
// demoPeople > 0 it also fills a demo company with that many people. All of it is one transaction.
// A file path makes a new file and refuses a path that exists; when anything fails the new file is
// removed again. A server URI (IsServerDatabase) names a database that exists on its server, and is
// refused when it already holds any of the tables. Refusals raise EDatabaseError.
OperatorAccount CreateDatabase(const QString& target, int demoPeople = 0);

} // namespace PersonnelSchema
