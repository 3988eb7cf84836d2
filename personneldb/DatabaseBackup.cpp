// Backing up, checking, restoring and compacting the personnel database.
#include "DatabaseBackup.h"

#include "DataAccess.h"
#include "DatabaseChoice.h"
#include "DatabaseEngine.h"
#include "DatabaseTarget.h"
#include "PersonnelSchema.h"
#include "ResultRows.h"
#include "SchemaMigration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>
#include <QUrlQuery>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace {

// The database file of the connection when its engine keeps the database in one; empty otherwise.
QString DatabaseFile(TConnection& connection)
{
    connection.Open();
    const QString path = connection.DatabasePath();
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

// A server database as a file name: "<database>@<host>", or just the database's name when it is
// reached through a local socket.
QString ServerDatabaseName(const QString& uri)
{
    const QUrl url(uri);
    const QUrlQuery query(url);
    QString name = url.path().mid(1);
    if (name.isEmpty())
        name = query.queryItemValue(QStringLiteral("dbname"));
    if (name.isEmpty())
        name = QStringLiteral("postgres");
    if (!url.host().isEmpty())
        name += u'@' + url.host() + (url.port() > 0 ? QStringLiteral("-%1").arg(url.port()) : QString());
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.isSpace())
            c = u'_';
    return name;
}

struct SqliteCloser {
    void operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

[[noreturn]] void RaiseSqlite(sqlite3* handle)
{
    throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)));
}

SqliteHandle OpenSqlite(const QString& path, int flags)
{
    sqlite3* raw = nullptr;
    const int status = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteHandle handle(raw);
    if (status != SQLITE_OK)
        RaiseSqlite(raw);
    sqlite3_busy_timeout(raw, 5000);
    return handle;
}

void RunSqlite(sqlite3* handle, const char* statement)
{
    if (sqlite3_exec(handle, statement, nullptr, nullptr, nullptr) != SQLITE_OK)
        RaiseSqlite(handle);
}

// Copies every page of from's database into to's as one transaction of to. A write of another
// connection to from between two steps makes the engine start again; from's caller keeps a read
// transaction open so that no such write can come in.
void CopyPages(sqlite3* from, sqlite3* to, const WorkProgress& progress)
{
    constexpr int PagesPerStep = 256; // a megabyte between two reports of progress
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        RaiseSqlite(to);
    int status = SQLITE_OK;
    int busyWaits = 0;
    try {
        while (status == SQLITE_OK || status == SQLITE_BUSY || status == SQLITE_LOCKED) {
            status = sqlite3_backup_step(backup, PagesPerStep);
            if (status == SQLITE_BUSY || status == SQLITE_LOCKED) {
                if (++busyWaits > 250) // five seconds of another connection's lock
                    break;
                sqlite3_sleep(20);
            }
            const int total = sqlite3_backup_pagecount(backup);
            ReportProgress(progress, total - sqlite3_backup_remaining(backup), total);
        }
    } catch (...) {
        sqlite3_backup_finish(backup);
        throw;
    }
    sqlite3_backup_finish(backup);
    if (status != SQLITE_DONE)
        throw EDatabaseError(QString::fromUtf8(sqlite3_errstr(status)));
}

void SyncFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || ::fsync(file.handle()) != 0)
        throw EDatabaseError(QStringLiteral("无法写入“%1”：%2").arg(path, file.errorString()));
}

// A new empty file beside target whose name no one else has; removed again unless Keep is called.
class TPartialFile {
public:
    explicit TPartialFile(const QString& target)
    {
        const QFileInfo info(target);
        if (!QDir().mkpath(info.absolutePath()))
            throw EDatabaseError(QStringLiteral("无法创建文件夹“%1”").arg(info.absolutePath()));
        QTemporaryFile file(
            info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.part").arg(info.fileName())));
        file.setAutoRemove(false);
        if (!file.open())
            throw EDatabaseError(QStringLiteral("无法创建“%1”：%2").arg(target, file.errorString()));
        FPath = file.fileName();
    }
    ~TPartialFile()
    {
        if (!FPath.isEmpty())
            QFile::remove(FPath);
    }
    TPartialFile(const TPartialFile&) = delete;
    TPartialFile& operator=(const TPartialFile&) = delete;

    const QString& Path() const { return FPath; }
    // Renames the file to target, which must not exist; the file is then no longer removed.
    void MoveTo(const QString& target)
    {
        if (QFileInfo::exists(target))
            throw EDatabaseError(QStringLiteral("文件“%1”已存在").arg(target));
        if (std::rename(QFile::encodeName(FPath).constData(), QFile::encodeName(target).constData()) != 0)
            throw EDatabaseError(QStringLiteral("无法写入“%1”").arg(target));
        FPath.clear();
    }

private:
    QString FPath;
};

void CopyFilePages(const QString& databaseFile, const QString& target, const WorkProgress& progress)
{
    const SqliteHandle from = OpenSqlite(databaseFile, SQLITE_OPEN_READONLY);
    // One read transaction over every step: the copy is the database as of its first read.
    RunSqlite(from.get(), "begin; select count(*) from sqlite_master");
    const SqliteHandle to = OpenSqlite(target, SQLITE_OPEN_READWRITE);
    // A partial copy is thrown away whole, so it needs no journal of its own.
    RunSqlite(to.get(), "pragma journal_mode=off; pragma synchronous=off");
    CopyPages(from.get(), to.get(), progress);
}

// The rows of every table of schema, read in one transaction of the connection.
std::vector<ResultRows> ReadAllTables(TConnection& connection, const QList<PersonnelTable>& schema,
                                      const WorkProgress& progress)
{
    std::vector<ResultRows> tables;
    // One moment for every table: a person written between two tables' reads is in both or neither.
    connection.BeginReadSnapshot();
    try {
        for (const PersonnelTable& table : schema) {
            ReportProgress(progress, qint64(tables.size()), 2 * schema.size());
            tables.push_back(
                ReadResult(connection.Engine(),
                           QStringLiteral("select * from %1 order by ID").arg(QuotedName(table.Name))));
        }
        connection.RollbackTrans();
    } catch (...) {
        connection.RollbackTrans();
        throw;
    }
    return tables;
}

// The position of each of the table's columns, its key first, among the result's columns.
QList<int> ColumnPositions(const PersonnelTable& table, const ResultRows& rows)
{
    QList<int> positions;
    for (const QString& name : QStringList{QStringLiteral("ID")} + table.Columns) {
        int found = -1;
        for (int i = 0; i < rows.ColumnCount() && found < 0; ++i)
            if (rows.Columns[i].Name.compare(name, Qt::CaseInsensitive) == 0)
                found = i;
        if (found < 0)
            throw EDatabaseError(QStringLiteral("表“%1”缺少列“%2”").arg(table.Name, name));
        positions.append(found);
    }
    return positions;
}

// Writes the rows of schema's tables, keys included, into the connection's tables inside its
// transaction.
void WriteAllTables(TConnection& connection, const QList<PersonnelTable>& schema,
                    const std::vector<ResultRows>& tables, const WorkProgress& progress)
{
    for (qsizetype t = 0; t < schema.size(); ++t) {
        ReportProgress(progress, schema.size() + t, 2 * schema.size());
        const PersonnelTable& table = schema[t];
        const QList<int> positions = ColumnPositions(table, tables[t]);
        QStringList names, places;
        // The key unquoted: the server folds it to its own lower-case name, the file engine matches
        // it whatever its case.
        names.append(QStringLiteral("ID"));
        places.append(QStringLiteral("?"));
        for (const QString& name : table.Columns) {
            names.append(QuotedName(name));
            places.append(QStringLiteral("?"));
        }
        const auto insert = connection.Engine().Prepare(
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(QuotedName(table.Name), names.join(u','), places.join(u',')));
        QVariantList values(positions.size());
        for (qsizetype row = 0; row < tables[t].RowCount(); ++row) {
            for (qsizetype c = 0; c < positions.size(); ++c)
                values[c] = tables[t].Value(row, positions[c]);
            insert->Execute(values);
        }
    }
}

// The copy keeps the source's schema version, so that it opens and restores as the source would.
void WriteSnapshot(TConnection& source, const QString& target, const WorkProgress& progress)
{
    const int version = PersonnelSchema::CheckedVersion(source);
    const QList<PersonnelTable> schema = PersonnelSchema::TablesOf(version);
    const std::vector<ResultRows> tables = ReadAllTables(source, schema, progress);
    TConnection copy;
    copy.ConnectionString = TConnection::ConnectionStringFor(target);
    copy.BeginTrans();
    for (const PersonnelTable& table : PersonnelSchema::TablesOf(1))
        copy.Execute(PersonnelSchema::CreateStatement(table));
    if (version > 1)
        PersonnelSchema::AddSchemaSince(copy, 1);
    WriteAllTables(copy, schema, tables, progress);
    copy.CommitTrans();
}

qint64 ServerDatabaseBytes(TConnection& connection)
{
    return ReadResult(connection.Engine(), QStringLiteral("select pg_database_size(current_database())"))
        .Value(0, 0)
        .toLongLong();
}

// The tables the connection's database holds by its schema version (a newer database's are those
// this program knows).
QList<PersonnelTable> TablesOfDatabase(TConnection& connection)
{
    return PersonnelSchema::TablesOf(PersonnelSchema::DatabaseVersion(connection));
}

DatabaseSummary Summarize(TConnection& connection, const QString& file)
{
    DatabaseSummary summary;
    for (const PersonnelTable& table : TablesOfDatabase(connection)) {
        const ResultRows rows = ReadResult(
            connection.Engine(), QStringLiteral("select count(*) from %1").arg(QuotedName(table.Name)));
        summary.Counts.append({table.Name, rows.Value(0, 0).toLongLong()});
    }
    if (!file.isEmpty()) {
        const QFileInfo info(file);
        summary.Bytes = info.size();
        summary.Modified = info.lastModified();
    } else if (IsServerDatabase(connection.DatabasePath())) {
        summary.Bytes = ServerDatabaseBytes(connection);
    }
    return summary;
}

// The file engine's check of every page of the connection's file: "ok", or a line per problem.
QStringList FilePageCheck(TConnection& connection)
{
    const ResultRows rows = ReadResult(connection.Engine(), QStringLiteral("pragma integrity_check"));
    QStringList lines;
    for (qsizetype row = 0; row < rows.RowCount(); ++row)
        lines.append(rows.Text(row, 0));
    return lines;
}

// The first line of what the schema check finds missing; empty when every table and column is there.
QString SchemaProblem(TConnection& connection)
{
    try {
        PersonnelSchema::CheckDatabase(connection);
        return {};
    } catch (const EDatabaseError& error) {
        return error.Message().section(u'\n', 0, 0);
    }
}

// The server's check of the personnel tables. The server has no check of its pages that every
// installation offers, so this reads every row of every table (a damaged page or value fails the
// read) and checks the tables' columns; where the server's index check is installed (the amcheck
// extension), every index of the tables is checked too.
QStringList ServerCheck(TConnection& connection)
{
    QStringList problems;
    if (const QString problem = SchemaProblem(connection); !problem.isEmpty())
        problems.append(problem);
    const bool indexCheck =
        ReadResult(connection.Engine(),
                   QStringLiteral("select count(*) from pg_extension where extname='amcheck'"))
            .Value(0, 0)
            .toLongLong() > 0;
    for (const PersonnelTable& table : TablesOfDatabase(connection)) {
        try {
            ReadResult(connection.Engine(), QStringLiteral("select * from %1").arg(QuotedName(table.Name)));
            if (indexCheck)
                ReadResult(connection.Engine(),
                           QStringLiteral("select bt_index_check(indexrelid) from pg_index where indrelid = "
                                          "to_regclass(?)"),
                           {QuotedName(table.Name)});
        } catch (const EDatabaseError& error) {
            problems.append(QStringLiteral("%1：%2").arg(table.Name, error.Message().section(u'\n', 0, 0)));
        }
    }
    return problems.isEmpty() ? QStringList{QStringLiteral("ok")} : problems;
}

} // namespace

qint64 DatabaseSummary::Rows(const QString& table) const
{
    for (const TableRows& count : Counts)
        if (count.Table == table)
            return count.Rows;
    return 0;
}

QString DatabaseSummary::CountsText() const
{
    QStringList parts;
    for (const TableRows& count : Counts)
        parts.append(QStringLiteral("%1 %2 行").arg(count.Table).arg(count.Rows));
    return parts.join(QStringLiteral("，"));
}

namespace DatabaseBackup {

QString Folder(const QString& databasePath)
{
    if (IsServerDatabase(databasePath))
        return QDir(UserDataFolder()).filePath(QStringLiteral("backups/") + ServerDatabaseName(databasePath));
    return QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("backups"));
}

QString BackupName(const QString& databasePath)
{
    return IsServerDatabase(databasePath) ? ServerDatabaseName(databasePath).section(u'@', 0, 0)
                                          : QFileInfo(databasePath).completeBaseName();
}

QString DefaultTarget(const QString& databasePath, const QDateTime& when, const QString& prefix)
{
    const QDir folder(Folder(databasePath));
    const QString stem =
        prefix + BackupName(databasePath) + u'-' + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = folder.filePath(stem + QStringLiteral(".mdb"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1-%2.mdb").arg(stem).arg(n));
    return path;
}

DatabaseSummary Backup(TConnection& connection, const QString& target, const WorkProgress& progress,
                       BackupMethod method)
{
    if (QFileInfo::exists(target))
        throw EDatabaseError(QStringLiteral("文件“%1”已存在").arg(target));
    const QString databaseFile = DatabaseFile(connection);
    TPartialFile partial(target);
    if (!databaseFile.isEmpty() && method == BackupMethod::Automatic)
        CopyFilePages(databaseFile, partial.Path(), progress);
    else
        WriteSnapshot(connection, partial.Path(), progress);
    SyncFile(partial.Path());
    DatabaseSummary summary = CheckFile(partial.Path());
    partial.MoveTo(target);
    summary.Modified = QFileInfo(target).lastModified();
    return summary;
}

DatabaseSummary CheckFile(const QString& path)
{
    TConnection connection;
    connection.ConnectionString = TConnection::ConnectionStringFor(path);
    try {
        connection.Open();
        const QStringList problems = FilePageCheck(connection);
        if (problems != QStringList{QStringLiteral("ok")})
            throw EDatabaseError(QStringLiteral("文件已损坏：%1").arg(problems.first()));
        PersonnelSchema::CheckDatabase(connection);
        return Summarize(connection, path);
    } catch (const EDatabaseError& error) {
        throw EDatabaseError(QStringLiteral("“%1”不是可用的人事数据库：%2")
                                 .arg(QFileInfo(path).fileName(), error.Message().section(u'\n', 0, 0)));
    }
}

DatabaseSummary Restore(TConnection& connection, const QString& backupFile, const QString& safetyCopy,
                        const WorkProgress& progress, BackupMethod method)
{
    CheckFile(backupFile);
    Backup(connection, safetyCopy, {}, method);
    const QString databaseFile = DatabaseFile(connection);
    // A backup of an older version restores as it was taken and is then brought up to date, as the
    // program would at its next start; the safety copy is the backup of what was there.
    if (!databaseFile.isEmpty() && method == BackupMethod::Automatic) {
        {
            const SqliteHandle from = OpenSqlite(backupFile, SQLITE_OPEN_READONLY);
            const SqliteHandle to = OpenSqlite(databaseFile, SQLITE_OPEN_READWRITE);
            CopyPages(from.get(), to.get(), progress);
        }
        PersonnelSchema::BringUpToDate(connection, {});
    } else {
        TConnection backup;
        backup.ConnectionString = TConnection::ConnectionStringFor(backupFile);
        const QList<PersonnelTable> schema =
            PersonnelSchema::TablesOf(PersonnelSchema::CheckedVersion(backup));
        const std::vector<ResultRows> tables = ReadAllTables(backup, schema, progress);
        PersonnelSchema::BringUpToDate(connection, {});
        connection.BeginTrans();
        try {
            for (const PersonnelTable& table : PersonnelSchema::Tables())
                connection.Execute(QStringLiteral("delete from %1").arg(QuotedName(table.Name)));
            WriteAllTables(connection, schema, tables, progress);
            connection.CommitTrans();
        } catch (...) {
            connection.RollbackTrans();
            throw;
        }
    }
    return Summarize(connection, databaseFile);
}

QStringList IntegrityCheck(TConnection& connection)
{
    connection.Open();
    if (IsServerDatabase(connection.DatabasePath()))
        return ServerCheck(connection);
    const QStringList lines = FilePageCheck(connection);
    if (lines == QStringList{QStringLiteral("ok")})
        if (const QString problem = SchemaProblem(connection); !problem.isEmpty())
            return {problem};
    return lines;
}

DatabaseSummary Summary(TConnection& connection)
{
    return Summarize(connection, DatabaseFile(connection));
}

std::pair<qint64, qint64> Compact(TConnection& connection)
{
    connection.Open();
    if (IsServerDatabase(connection.DatabasePath())) {
        const qint64 before = ServerDatabaseBytes(connection);
        // A plain vacuum keeps the freed space for the table's next rows; the full one gives it back.
        for (const PersonnelTable& table : TablesOfDatabase(connection))
            connection.Execute(QStringLiteral("vacuum full %1").arg(QuotedName(table.Name)));
        return {before, ServerDatabaseBytes(connection)};
    }
    const QString file = DatabaseFile(connection);
    const qint64 before = QFileInfo(file).size();
    connection.Engine().Prepare(QStringLiteral("vacuum"))->Execute({});
    return {before, QFileInfo(file).size()};
}

} // namespace DatabaseBackup
