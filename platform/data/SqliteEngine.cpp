// SQLite's own C API behind the engine interface: opening a file, statements, reading rows.
#include "SqliteEngine.h"

#include "EDatabaseError.h"
#include "ResultRows.h"

#include <QFileInfo>
#include <sqlite3.h>
#include <vector>

namespace {

[[noreturn]] void RaiseEngineError(sqlite3* handle)
{
    throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)).trimmed());
}

int BindText(sqlite3_stmt* statement, int position, const QString& text)
{
    return sqlite3_bind_text16(statement, position, text.utf16(), int(text.size() * sizeof(char16_t)),
                               SQLITE_TRANSIENT);
}

// Numbers as numbers, dates and times as ISO text, anything else as its text: the files written so
// far hold values bound this way, and the statements compare with them.
int BindValue(sqlite3_stmt* statement, int position, const QVariant& value)
{
    if (BindsAsNull(value))
        return sqlite3_bind_null(statement, position);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, position, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, position, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default:
        return BindText(statement, position, BoundText(value));
    }
}

// The type of a declared column type: only these exact names (case ignored) are told apart, every
// other declared type counts as text.
QMetaType DeclaredType(const QString& declared)
{
    const QString name = declared.toLower();
    if (name == u"integer" || name == u"int")
        return QMetaType::fromType<int>();
    if (name == u"double" || name == u"float" || name == u"real" || name.startsWith(u"numeric"))
        return QMetaType::fromType<double>();
    if (name == u"blob")
        return QMetaType::fromType<QByteArray>();
    if (name == u"boolean" || name == u"bool")
        return QMetaType::fromType<bool>();
    return QMetaType::fromType<QString>();
}

// The type of a computed column, from the storage class of its first value.
QMetaType StorageType(int storageClass)
{
    switch (storageClass) {
    case SQLITE_INTEGER:
        return QMetaType::fromType<int>();
    case SQLITE_FLOAT:
        return QMetaType::fromType<double>();
    case SQLITE_BLOB:
        return QMetaType::fromType<QByteArray>();
    case SQLITE_TEXT:
        return QMetaType::fromType<QString>();
    default:
        return QMetaType();
    }
}

// Read while the first row (if any, hasRow) is current. A name loses its double quotes.
QList<ResultColumn> ReadColumns(sqlite3_stmt* statement, bool hasRow)
{
    QList<ResultColumn> columns;
    const int count = sqlite3_column_count(statement);
    for (int i = 0; i < count; ++i) {
        QString name = QString::fromUtf8(sqlite3_column_name(statement, i));
        name.remove(u'"');
        const QString declared = QString::fromUtf8(sqlite3_column_decltype(statement, i));
        const QMetaType type = !declared.isEmpty() ? DeclaredType(declared)
                               : hasRow            ? StorageType(sqlite3_column_type(statement, i))
                                                   : QMetaType();
        columns.append({name, type});
    }
    return columns;
}

// A cell of the current row read through the statement's column functions. Each of them looks
// the column up again and takes and gives back the connection's mutex.
struct ColumnCell {
    sqlite3_stmt* Statement;
    int Column;
    int Type() const { return sqlite3_column_type(Statement, Column); }
    qint64 Integer() const { return sqlite3_column_int64(Statement, Column); }
    double Real() const { return sqlite3_column_double(Statement, Column); }
    const void* Blob() const { return sqlite3_column_blob(Statement, Column); }
    const unsigned char* Text() const { return sqlite3_column_text(Statement, Column); }
    int Bytes() const { return sqlite3_column_bytes(Statement, Column); }
};

// The same cell read through its value object, looked up once: a large open then asks the engine
// a third as often. The engine allows reading a column's value object only where values need no
// mutex, that is in its multi-thread mode (StartSqliteEngine).
struct ValueCell {
    sqlite3_value* Value;
    int Type() const { return sqlite3_value_type(Value); }
    qint64 Integer() const { return sqlite3_value_int64(Value); }
    double Real() const { return sqlite3_value_double(Value); }
    const void* Blob() const { return sqlite3_value_blob(Value); }
    const unsigned char* Text() const { return sqlite3_value_text(Value); }
    int Bytes() const { return sqlite3_value_bytes(Value); }
};

// Integers as qlonglong, reals as double, text as QString, blobs as QByteArray, null as a null
// QString.
template <class Cell> void AppendCell(ResultRows& rows, const Cell& cell, ColumnTextPool& pool)
{
    switch (cell.Type()) {
    case SQLITE_INTEGER:
        rows.AppendInteger(cell.Integer());
        return;
    case SQLITE_FLOAT:
        rows.AppendValue(cell.Real());
        return;
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(cell.Blob());
        rows.AppendValue(QByteArray(data, cell.Bytes()));
        return;
    }
    case SQLITE_NULL:
        rows.AppendNullText();
        return;
    default: {
        // The file's own UTF-8 read directly: the engine's conversion to UTF-16 costs more.
        const auto* text = reinterpret_cast<const char*>(cell.Text());
        pool.Append(rows, std::string_view(text, std::size_t(cell.Bytes())));
    }
    }
}

bool ReadsByColumnCalls = false; // a test's choice

bool CellsReadThroughValues()
{
    return StartSqliteEngine() && !ReadsByColumnCalls;
}

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

class TSqliteStatement : public TEngineStatement {
public:
    // statement is null for a text that holds no statement.
    TSqliteStatement(sqlite3* handle, StatementHandle statement)
        : FHandle(handle), FStatement(std::move(statement))
    {
    }

    qint64 Execute(const QVariantList& values) override
    {
        const TRun run(*this, values);
        if (!FStatement)
            return 0;
        const sqlite3_int64 before = sqlite3_total_changes64(FHandle);
        int status = SQLITE_ROW;
        while (status == SQLITE_ROW)
            status = sqlite3_step(FStatement.get());
        if (status != SQLITE_DONE)
            RaiseEngineError(FHandle);
        // The count of the last insert, update or delete stays as it was through any other
        // statement; the connection's total tells whether this one changed anything.
        return sqlite3_total_changes64(FHandle) != before ? sqlite3_changes64(FHandle) : 0;
    }

    void Read(const QVariantList& values, ResultRows& rows) override
    {
        const TRun run(*this, values);
        if (!FStatement)
            return;
        sqlite3_stmt* const statement = FStatement.get();
        int status = sqlite3_step(statement);
        const int count = sqlite3_column_count(statement);
        if (count > 0 && (status == SQLITE_ROW || status == SQLITE_DONE))
            rows.Columns = ReadColumns(statement, status == SQLITE_ROW);
        std::vector<ColumnTextPool> pools(count);
        const bool throughValues = CellsReadThroughValues();
        for (; status == SQLITE_ROW; status = sqlite3_step(statement)) {
            for (int i = 0; i < count; ++i) {
                if (throughValues)
                    AppendCell(rows, ValueCell{sqlite3_column_value(statement, i)}, pools[i]);
                else
                    AppendCell(rows, ColumnCell{statement, i}, pools[i]);
            }
        }
        if (status != SQLITE_DONE)
            RaiseEngineError(FHandle);
    }

private:
    // One run: the values bound on the way in; on the way out, whatever happened, the statement is
    // reset, so that it holds no lock on the file between runs.
    class TRun {
    public:
        TRun(TSqliteStatement& owner, const QVariantList& values) : FOwner(owner) { owner.Bind(values); }
        ~TRun()
        {
            if (FOwner.FStatement) {
                sqlite3_reset(FOwner.FStatement.get());
                sqlite3_clear_bindings(FOwner.FStatement.get());
            }
        }
        TRun(const TRun&) = delete;
        TRun& operator=(const TRun&) = delete;

    private:
        TSqliteStatement& FOwner;
    };

    void Bind(const QVariantList& values)
    {
        const int expected = FStatement ? sqlite3_bind_parameter_count(FStatement.get()) : 0;
        if (expected != values.size())
            throw EDatabaseError(QStringLiteral("Parameter count mismatch"));
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (BindValue(FStatement.get(), int(i + 1), values[i]) != SQLITE_OK)
                RaiseEngineError(FHandle);
        }
    }

    sqlite3* FHandle;
    StatementHandle FStatement;
};

class TSqliteConnection : public TEngineConnection {
public:
    // Takes the handle over, also one whose opening failed, which must be closed all the same.
    explicit TSqliteConnection(sqlite3* handle) : FHandle(handle) {}
    // A statement not yet finalized keeps the handle alive until it is.
    ~TSqliteConnection() override { sqlite3_close_v2(FHandle); }
    TSqliteConnection(const TSqliteConnection&) = delete;
    TSqliteConnection& operator=(const TSqliteConnection&) = delete;

    sqlite3* Handle() const { return FHandle; }

    std::unique_ptr<TEngineStatement> Prepare(const QString& text) override
    {
        sqlite3_stmt* prepared = nullptr;
        const void* tail = nullptr;
        if (sqlite3_prepare16_v2(FHandle, text.utf16(), int(text.size() * sizeof(char16_t)), &prepared,
                                 &tail) != SQLITE_OK)
            RaiseEngineError(FHandle);
        StatementHandle statement(prepared);
        const qsizetype used = static_cast<const QChar*>(tail) - text.constData();
        if (!QStringView(text).mid(used).trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("Unable to execute multiple statements at a time"));
        return std::make_unique<TSqliteStatement>(FHandle, std::move(statement));
    }

    QVariant LastInsertId() override
    {
        const sqlite3_int64 key = sqlite3_last_insert_rowid(FHandle);
        return key != 0 ? QVariant(qlonglong(key)) : QVariant();
    }

    bool ReadOnly() override { return sqlite3_db_readonly(FHandle, "main") == 1; }

private:
    sqlite3* FHandle;
};

} // namespace

std::unique_ptr<TEngineConnection> OpenSqliteFile(const QString& path)
{
    if (path.isEmpty())
        throw EDatabaseError(QStringLiteral("The connection string names no Data Source."));
    const QFileInfo file(path);
    if (file.isDir())
        throw EDatabaseError(QStringLiteral("'%1' is a folder, not a database file.").arg(path));
    if (!file.isFile())
        throw EDatabaseError(QStringLiteral("Could not find file '%1'.").arg(path));

    // Without SQLITE_OPEN_CREATE the engine never makes a file, even one that vanished after the
    // check. Without its own mutex the connection is for one thread at a time, which is how every
    // connection here is used.
    StartSqliteEngine();
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open_v2(path.toUtf8().constData(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto connection = std::make_unique<TSqliteConnection>(handle);
    if (opened != SQLITE_OK)
        RaiseEngineError(handle);
    sqlite3_busy_timeout(handle, 2000);
    // The engine reads the file lazily; one read now tells a database from any other file.
    ResultRows probe;
    connection->Prepare(QStringLiteral("select count(*) from sqlite_master"))->Read({}, probe);
    return connection;
}

bool StartSqliteEngine()
{
    // Every connection here is used by one thread at a time and opened without a mutex of its
    // own, so the mode takes nothing from them.
    static const bool multiThread = sqlite3_config(SQLITE_CONFIG_MULTITHREAD) == SQLITE_OK;
    return multiThread;
}

void SetSqliteCellsReadByColumnCalls(bool byColumnCalls)
{
    ReadsByColumnCalls = byColumnCalls;
}

bool SqliteConnectionsMayChangeThread()
{
    return sqlite3_threadsafe() != 0;
}
