// The database engine the tests of this process run on, and the database the fixtures make there.
#pragma once

#include <QString>

// With PR_TEST_ENGINE=postgres the fixtures' databases live on the test cluster whose socket folder
// PR_TEST_POSTGRES names (scripts/pg-cluster.sh): one database for the process, emptied for each
// test. Otherwise they are db.mdb in the fixture's fresh working directory.
bool TestsOnServer();

// Checks the choice once before the tests run: asked for the server without one, or with one that
// cannot be reached, answers why (the run must then fail, never pass without its engine).
QString TestEngineProblem();

// The database a fixture makes and the program opens: "db.mdb", or the process's server URI.
QString TestDatabase();
// A connection string of the data set layer for TestDatabase().
QString TestConnectionString();
// The key column of a table a test makes itself, as the engine writes an automatic key.
QString TestKeyColumn();

// From now on the engine refuses every write on connection, as on a database the program may only
// read (a read-only file, a read-only account on the server).
class TConnection;
void RefuseWrites(TConnection& connection);

// Empties the server database for a new test (every table dropped); nothing for a file, which each
// fixture makes anew in its own folder.
void ClearTestDatabase();

// How many people the database (a file or a server URI) holds.
int PeopleIn(const QString& database);
