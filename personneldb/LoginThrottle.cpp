// The login throttle: its waits and the table 登录失败 that keeps the count.
#include "LoginThrottle.h"

#include "DataAccess.h"

#include <QDateTime>
#include <algorithm>

std::function<qint64()> LoginThrottle::Clock = [] { return QDateTime::currentMSecsSinceEpoch(); };

int LoginThrottle::WaitAfter(int failures)
{
    if (failures < FreeFailures)
        return 0;
    const int doublings = failures - FreeFailures;
    // 2^5 = 32 is past the longest wait already; larger shifts are not computed.
    return doublings >= 5 ? LongestWait : std::min(LongestWait, 1 << doublings);
}

qint64 LoginThrottle::MsToWait(const QString& account)
{
    const TFailures failures = Read(account);
    const qint64 wait = WaitAfter(failures.Count) * qint64(1000);
    return std::clamp<qint64>(failures.Last + wait - Clock(), 0, wait);
}

int LoginThrottle::Failed(const QString& account)
{
    TFailures failures = Read(account);
    ++failures.Count;
    failures.Last = Clock();
    Write(account, failures);
    return WaitAfter(failures.Count);
}

void LoginThrottle::Succeeded(const QString& account)
{
    FInMemory.remove(account);
    try {
        FConnection.Execute(QStringLiteral("delete from 登录失败 where 账号=:account"), {account});
    } catch (const Exception&) {
        // No table (no failure was ever counted), or a file that cannot be written now: the count
        // stays, and the next success clears it.
    }
}

LoginThrottle::TFailures LoginThrottle::Read(const QString& account)
{
    TFailures found = FInMemory.value(account);
    try {
        TQuery query;
        query.Connection = &FConnection;
        query.SetSQL(QStringLiteral("select 连续失败, 最后失败 from 登录失败 where 账号=:account"));
        query.ParamByName(QStringLiteral("account"))->Value = account;
        query.Open();
        for (query.First(); !query.Eof(); query.Next()) {
            const int count = query.FieldByName(QStringLiteral("连续失败"))->AsInteger();
            if (count > found.Count)
                found = {count, query.FieldByName(QStringLiteral("最后失败"))->Value().toLongLong()};
        }
    } catch (const Exception&) {
        // An older file has no such table until the first failure; what memory holds counts.
    }
    return found;
}

void LoginThrottle::Write(const QString& account, const TFailures& failures)
{
    try {
        // Integer and text columns and statements that every engine of the program reads alike; the
        // time is in milliseconds, hence the wider integer.
        if (!FTableMade) {
            FConnection.Execute(QStringLiteral("create table if not exists 登录失败 (ID integer primary key, "
                                               "账号 text, 连续失败 integer, 最后失败 bigint)"));
            FTableMade = true;
        }
        const QVariantList values{failures.Count, failures.Last, account};
        const int updated = FConnection.Execute(
            QStringLiteral("update 登录失败 set 连续失败=:count, 最后失败=:last where 账号=:account"),
            values);
        if (updated == 0) {
            FConnection.Execute(QStringLiteral("insert into 登录失败 (ID, 连续失败, 最后失败, 账号) values "
                                               "((select coalesce(max(ID), 0) + 1 from 登录失败), :count, "
                                               ":last, :account)"),
                                values);
        }
        FInMemory.remove(account);
    } catch (const Exception&) {
        FInMemory.insert(account, failures);
    }
}
