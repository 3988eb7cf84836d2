// Opening the database, and the connection string it is named by.
#include "TConnection.h"

#include "AheadWork.h"
#include "DatabaseTarget.h"
#include "EDatabaseError.h"
#include "TQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {

// The entries of a connection string: "key=value" separated by ";", values optionally quoted.
QList<std::pair<QString, QString>> ConnectionEntries(const QString& text)
{
    // Each "key=value" entry is read in turn. A quoted value may hold ";" and runs to its closing
    // quote; any text after that quote up to the next ";" is dropped. For example, `Data
    // Source="a;b.db"; Mode=ro` gives ("Data Source", "a;b.db") and ("Mode", "ro"). Reading stops
    // at the first stretch with no "=".
    QList<std::pair<QString, QString>> entries;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype eq = text.indexOf(u'=', i);
        if (eq < 0)
            break;
        const QString key = text.mid(i, eq - i).trimmed();
        qsizetype j = eq + 1;
        // Only plain spaces are skipped before a value, not tabs.
        while (j < n && text[j] == u' ')
            ++j;
        QString value;
        if (j < n && (text[j] == u'"' || text[j] == u'\'')) {
            const QChar quote = text[j];
            qsizetype close = text.indexOf(quote, j + 1);
            if (close < 0)
                close = n;
            value = text.mid(j + 1, close - j - 1);
            j = text.indexOf(u';', close);
        } else {
            const qsizetype semi = text.indexOf(u';', j);
            value = text.mid(j, (semi < 0 ? n : semi) - j).trimmed();
            j = semi;
        }
        entries.append({key, value});
        if (j < 0)
            break;
        i = j + 1;
    }
    return entries;
}

} // namespace

TConnection::TConnection(QObject* owner) : QObject(owner) {}

TConnection::~TConnection()
{
    Close();
}

QString TConnection::ConnectionValue(const QString& connectionString, const QString& key)
{
    // The first entry whose key matches, ignoring case, wins; a missing key gives a null string.
    for (const auto& [k, v] : ConnectionEntries(connectionString)) {
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    }
    return QString();
}

QString TConnection::ConnectionStringFor(const QString& target)
{
    return QStringLiteral("Data Source=\"%1\"").arg(target);
}

QString TConnection::DatabasePath() const
{
    // While connected, this is the path actually opened, so edits to ConnectionString take effect
    // only after a reopen.
    if (Connected())
        return FOpenPath;
    const QString source = ConnectionValue(ConnectionString, QStringLiteral("Data Source"));
    if (source.isEmpty() || IsServerDatabase(source))
        return source;
    // A relative file path is resolved against the current directory at the moment of the call.
    return QDir::cleanPath(QDir::current().absoluteFilePath(source));
}

void TConnection::Open()
{
    if (Connected())
        return;
    const QString path = DatabasePath();
    // An ahead open is used only if it was made for this same path; otherwise a fresh open happens
    // here.
    std::unique_ptr<TEngineConnection> ahead = TakeOverAhead(path);
    FEngine = ahead ? std::move(ahead) : OpenDatabase(path);
    FOpenPath = path;
}

void TConnection::OpenAhead()
{
    // Settles any pending ahead open first; the connection it returns is dropped at once.
    TakeOverAhead(QString());
    if (Connected() || !ConnectionsMayChangeThread(DatabasePath()))
        return;
    FAheadPath = DatabasePath();
    // The path is captured by value, so the background open is unaffected by later changes to
    // FAheadPath.
    FAhead = TAheadResult<std::unique_ptr<TEngineConnection>>::Begin(
        [path = FAheadPath] { return OpenDatabase(path); });
}

std::unique_ptr<TEngineConnection> TConnection::TakeOverAhead(const QString& path)
{
    // Moving the job out leaves FAhead empty, so a second call finds nothing to await. Await
    // blocks until the open finishes; an empty result gives null.
    const auto ahead = std::move(FAhead);
    if (!ahead)
        return nullptr;
    std::optional<std::unique_ptr<TEngineConnection>>& result = ahead->Await();
    std::unique_ptr<TEngineConnection> engine = result ? std::move(*result) : nullptr;
    // One opened where the connection no longer points is closed here.
    return FAheadPath == path ? std::move(engine) : nullptr;
}

TEngineConnection& TConnection::Engine() const
{
    CheckConnected();
    return *FEngine;
}

void TConnection::Close()
{
    TakeOverAhead(QString());
    if (!FEngine)
        return;
    // Emitted while FEngine is still set, so listeners run before the engine is released.
    emit Closing();
    FEngine.reset();
    FOpenPath.clear();
    // The flag is cleared without any rollback statement being sent.
    FInTransaction = false;
}

int TConnection::Execute(const QString& sql, const QVariantList& values)
{
    TQuery query;
    query.Connection = this;
    query.SetSQL(sql);
    // Values are matched to the query's parameters by position and must match their count exactly.
    if (values.size() != query.ParamCount()) {
        throw EDatabaseError(
            QStringLiteral("%1 values given for %2 parameters").arg(values.size()).arg(query.ParamCount()));
    }
    for (int i = 0; i < query.ParamCount(); ++i)
        query.Params(i)->Value = values[i];
    return query.ExecSQL();
}

void TConnection::CheckConnected() const
{
    if (!Connected())
        throw EDatabaseError(QStringLiteral("The connection is closed."));
}

void TConnection::RunTransactionStatement(const QString& text)
{
    Engine().Prepare(text)->Execute({});
}

void TConnection::BeginTrans()
{
    Open();
    RunTransactionStatement(QStringLiteral("begin"));
    FInTransaction = true;
}

void TConnection::BeginReadSnapshot()
{
    Open();
    // A server database gets a read-only repeatable-read snapshot; a file database gets a plain
    // "begin".
    RunTransactionStatement(IsServerDatabase(FOpenPath)
                                ? QStringLiteral("begin isolation level repeatable read, read only")
                                : QStringLiteral("begin"));
    FInTransaction = true;
}

void TConnection::CommitTrans()
{
    // Unlike begin, this does not open: when closed, Engine() throws before the flag changes.
    RunTransactionStatement(QStringLiteral("commit"));
    FInTransaction = false;
}

void TConnection::RollbackTrans()
{
    RunTransactionStatement(QStringLiteral("rollback"));
    FInTransaction = false;
}

void TConnection::CreateDatabaseFile(const QString& path)
{
    // An empty file is an empty database to the engine; NewOnly refuses an existing path
    // atomically, so two creators never share one file.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // The message depends on whether the path exists after the failed open.
        throw EDatabaseError(QFileInfo::exists(path)
                                 ? QStringLiteral("The file '%1' already exists.").arg(path)
                                 : QStringLiteral("Cannot create '%1': %2").arg(path, file.errorString()));
    }
}
