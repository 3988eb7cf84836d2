// Making a new personnel database file: the eight tables, the first operator account and, on
// request, a demo company.
#pragma once

#include <QString>

// The operator account a new database is made with.
struct OperatorAccount {
    QString Name;
    QString Password;
};

namespace PersonnelSchema {

// Creates a new database file at path with the eight tables and one operator account (answering its
// name and a fresh random password); with demoPeople > 0 it also fills a demo company with that
// many people. All of it is one transaction. Refuses a path that exists (EDatabaseError); when
// anything fails the new file is removed again.
OperatorAccount CreateDatabase(const QString& path, int demoPeople = 0);

} // namespace PersonnelSchema
