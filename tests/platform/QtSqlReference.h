// Qt SQL's SQLite driver as an independent reference: the program read every file through it
// before it had an engine of its own, so what was stored and what the code expects are its values.
#pragma once

#include "EDatabaseError.h"
#include "ResultRows.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

class QtSqlReference {
public:
    explicit QtSqlReference(const QString& path)
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        database.setDatabaseName(path);
        if (!database.open())
            throw EDatabaseError(database.lastError().text());
    }
    ~QtSqlReference() { QSqlDatabase::removeDatabase(Name); }
    QtSqlReference(const QtSqlReference&) = delete;
    QtSqlReference& operator=(const QtSqlReference&) = delete;

    // Every row the driver reads for the statement with its "?" placeholders bound to values;
    // raises the driver's error.
    ResultRows Read(const QString& text, const QVariantList& values) const
    {
        QSqlQuery query(QSqlDatabase::database(Name));
        query.setForwardOnly(true);
        if (!query.prepare(text))
            throw Error(query.lastError());
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bindValue(int(i), values[i]);
        if (!query.exec())
            throw Error(query.lastError());
        ResultRows result;
        if (!query.isSelect())
            return result;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            result.Columns.append({record.fieldName(i), record.field(i).metaType()});
        while (query.next()) {
            for (int i = 0; i < record.count(); ++i)
                result.AppendValue(query.value(i));
        }
        // The driver ends the rows quietly when reading one fails.
        if (query.lastError().isValid())
            throw Error(query.lastError());
        return result;
    }

private:
    static EDatabaseError Error(const QSqlError& error)
    {
        const QString text = error.databaseText().trimmed();
        return EDatabaseError(text.isEmpty() ? error.text().trimmed() : text);
    }

    static inline const QString Name = QStringLiteral("reference");
};
