// The narrow interface between the data set layer and a database engine: a connection, its
// prepared statements, reading their rows, and the key of the row last inserted.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

class ResultRows;

// A statement prepared once and run any number of times, each time with its "?" placeholders bound
// to values in order: numbers as numbers, dates and times as ISO text, null and empty variants as
// NULL, anything else as its text. Every failure raises EDatabaseError with the engine's own text.
// A statement whose text holds no statement at all runs and reads nothing.
class TEngineStatement {
public:
    virtual ~TEngineStatement() = default;

    // Runs the statement to its end; answers the rows an insert, update or delete touched, 0 for
    // any other statement.
    virtual qint64 Execute(const QVariantList& values) = 0;
    // Runs the statement and appends every row it answers to rows, after setting rows' columns;
    // a statement that answers no columns leaves rows empty. A failure at any row raises: a list
    // cut off part way is no result.
    virtual void Read(const QVariantList& values, ResultRows& rows) = 0;
};

// An open connection to one database. Used by one thread at a time; handing it to another thread
// needs a happens-before between the last use on one and the first on the other.
class TEngineConnection {
public:
    virtual ~TEngineConnection() = default;

    // Raises EDatabaseError when the engine refuses the text, or when the text holds more than
    // one statement.
    virtual std::unique_ptr<TEngineStatement> Prepare(const QString& text) = 0;
    // The key the engine gave the row the last insert on this connection added.
    virtual QVariant LastInsertId() = 0;
    // Whether the engine can only read this database (the file or the account allows no writing).
    virtual bool ReadOnly() = 0;
};

// Whether a value binds as null: an empty variant, and also a null string or byte array and an
// invalid date or time, which Qt 6 variants no longer call null themselves.
bool BindsAsNull(const QVariant& value);

// The text a value that is not a number, bytes or null binds as: dates and times as ISO text (with
// milliseconds), anything else as its own text. Every engine binds it so, and the statements and
// the files written so far compare with it.
QString BoundText(const QVariant& value);

// The name of a table or column as statement text, whatever characters it holds.
QString QuotedName(const QString& name);

// Runs one statement on the connection and reads all its rows.
ResultRows ReadResult(TEngineConnection& connection, const QString& text, const QVariantList& values = {});
