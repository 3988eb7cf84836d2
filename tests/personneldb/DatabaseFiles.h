// Personnel database files for the tests of backups, export and import, and reading them back.
#pragma once

#include "DataAccess.h"
#include "NewDatabase.h"
#include "TestDatabase.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>
#include <memory>

// A connection to the file at path.
inline std::unique_ptr<TConnection> Connect(const QString& path)
{
    auto connection = std::make_unique<TConnection>();
    connection->ConnectionString = TConnection::ConnectionStringFor(path);
    connection->Open();
    return connection;
}

// A new demo company of that many people at path.
inline std::unique_ptr<TConnection> NewCompany(const QString& path, int people)
{
    PersonnelSchema::CreateDatabase(path, people);
    return Connect(path);
}

// A new company of that many people in the test's server database, emptied first.
inline std::unique_ptr<TConnection> NewServerCompany(int people)
{
    ClearTestDatabase();
    PersonnelSchema::CreateDatabase(TestDatabase(), people);
    return Connect(TestDatabase());
}

// The first value of a statement's first row as a number.
inline qint64 Scalar(TConnection& connection, const QString& sql)
{
    TQuery query;
    query.Connection = &connection;
    query.SetSQL(sql);
    query.Open();
    return query.Fields(0)->Value().toLongLong();
}

inline QByteArray FileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The names in a folder, hidden ones included.
inline QStringList FolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
