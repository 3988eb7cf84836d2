// Failed logins in a row, counted per account, and the wait they put before the next try.
#pragma once

#include <QHash>
#include <QString>
#include <functional>

class TConnection;

// After FreeFailures failed logins in a row an account waits before its next try is checked: 1
// second, then twice as long after each further failure, at most LongestWait seconds. A successful
// login starts the count again. The count lives in the database, in the table 登录失败 (made on
// the first failure, so that an older file without it works as it did), so that neither a restart
// nor another copy of the program starts it again silently. Where the database cannot be written
// (a read-only file, a lock held too long), the count is kept in memory for this run instead.
class LoginThrottle {
public:
    static constexpr int FreeFailures = 5;
    static constexpr int LongestWait = 30;

    // The seconds to wait after failures failed logins in a row.
    static int WaitAfter(int failures);

    // The clock of every throttle: milliseconds since the epoch. Tests replace it.
    static std::function<qint64()> Clock;

    explicit LoginThrottle(TConnection& connection) : FConnection(connection) {}

    // The milliseconds account must still wait before a try is checked; 0 when it may try now. A
    // clock set back never makes a wait longer than the one the failures gave.
    qint64 MsToWait(const QString& account);
    // Counts a failed login of account; answers the wait before its next try.
    int Failed(const QString& account);
    // A successful login of account: its count starts again.
    void Succeeded(const QString& account);

private:
    struct TFailures {
        int Count = 0;
        qint64 Last = 0; // when the last one happened, on Clock
    };
    // What the database holds for account (nothing when it cannot be read, or has no table),
    // or what this run kept in memory, whichever counts more failures.
    TFailures Read(const QString& account);
    // Stores account's failures in the database; in memory when that fails.
    void Write(const QString& account, const TFailures& failures);

    TConnection& FConnection;
    QHash<QString, TFailures> FInMemory;
    bool FTableMade = false;
};
