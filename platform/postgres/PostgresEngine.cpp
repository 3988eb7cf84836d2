// PostgreSQL through libpq behind the engine interface: connecting, statements prepared on the
// server, whole results read into memory, and connecting again after a lost connection. Built as
// the module personnel-postgres (PostgresModule.h), the one part of the program that links libpq.
#include "PostgresModule.h"

#include "EDatabaseError.h"
#include "ResultRows.h"

#include <QRegularExpression>
#include <QStringList>
#include <charconv>
#include <libpq-fe.h>
#include <vector>

namespace {

// The type numbers of the server's built-in types that are told apart here.
enum : Oid {
    BoolType = 16,
    ByteaType = 17,
    Int8Type = 20,
    Int2Type = 21,
    Int4Type = 23,
    OidType = 26,
    Float4Type = 700,
    Float8Type = 701,
    NumericType = 1700,
};

QString FirstLine(const char* text)
{
    return QString::fromUtf8(text).section(u'\n', 0, 0).trimmed();
}

// The statement text with its "?" placeholders numbered "$1", "$2", ... as the server wants them;
// a "?" inside quotes or a comment is text.
QString NumberedPlaceholders(const QString& text, int& count)
{
    QString result;
    result.reserve(text.size() + 8);
    count = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? size : end + 1;
            result += QStringView(text).sliced(i, stop - i);
            i = stop - 1;
        } else if (c == u'-' && i + 1 < size && text[i + 1] == u'-') {
            const qsizetype end = text.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? size : end;
            result += QStringView(text).sliced(i, stop - i);
            i = stop - 1;
        } else if (c == u'/' && i + 1 < size && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? size : end + 2;
            result += QStringView(text).sliced(i, stop - i);
            i = stop - 1;
        } else if (c == u'?') {
            result += u'$' + QString::number(++count);
        } else {
            result += c;
        }
    }
    return result;
}

// The file engine lists the rows of a table in the order of their keys; the server lists them in
// the order it stores them, and a changed row is stored anew at the end, so a list read again would
// move every edited person to its bottom. A plain select of one table ("select * from <table>",
// with a where clause or not) is therefore ordered by its first column, the key of every table
// here. Anything else (an order of its own, a limit, a join, a union, a group) stays as written.
QString InKeyOrder(const QString& text)
{
    static const QRegularExpression plainSelect(
        QStringLiteral(R"(^\s*select\s+\*\s+from\s+[^\s,()]+(\s+where\s.*)?$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression otherClauses(
        QStringLiteral(
            R"(\b(order|limit|offset|fetch|union|intersect|except|group|having|window|for|join)\b|;|--|/\*)"),
        QRegularExpression::CaseInsensitiveOption);
    if (!plainSelect.match(text).hasMatch() || otherClauses.match(text).hasMatch())
        return text;
    return text.trimmed() + QStringLiteral(" order by 1");
}

// What an insert statement is: the table it writes (empty for any other statement, and for an
// insert that asks for rows back itself) and whether it names the key column "ID".
struct TInsertShape {
    QString Table;
    bool WritesKey = false;
};

TInsertShape InsertShape(const QString& text)
{
    static const QRegularExpression insert(
        QStringLiteral(R"(^\s*insert\s+into\s+([^\s(]+)\s*(\(([^)]*)\))?)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression returning(QStringLiteral(R"(\breturning\b|;)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = insert.match(text);
    if (!match.hasMatch() || returning.match(text).hasMatch())
        return {};
    bool writesKey = false;
    for (const QString& column : match.captured(3).split(u','))
        writesKey =
            writesKey || column.trimmed().remove(u'"').compare(QLatin1String("id"), Qt::CaseInsensitive) == 0;
    return {match.captured(1), writesKey};
}

// Every value goes as text the server reads by the type the statement gives the place (the column
// it is compared with or written to): numbers as numbers, dates and times as ISO text, as the
// file engine binds them. Bytes go as they are.
struct BoundValues {
    std::vector<QByteArray> Texts;
    std::vector<const char*> Pointers;
    std::vector<int> Lengths;
    std::vector<int> Formats;

    explicit BoundValues(const QVariantList& values)
    {
        const std::size_t count = std::size_t(values.size());
        Texts.reserve(count);
        Pointers.assign(count, nullptr);
        Lengths.assign(count, 0);
        Formats.assign(count, 0);
        for (std::size_t i = 0; i < count; ++i) {
            const QVariant& value = values[qsizetype(i)];
            if (BindsAsNull(value)) {
                Texts.emplace_back();
                continue;
            }
            Texts.push_back(Text(value));
            Pointers[i] = Texts.back().constData();
            Lengths[i] = int(Texts.back().size());
            Formats[i] = value.typeId() == QMetaType::QByteArray ? 1 : 0;
        }
    }

    static QByteArray Text(const QVariant& value)
    {
        switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool() ? "1" : "0";
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
            return QByteArray::number(value.toLongLong());
        case QMetaType::ULongLong:
            return QByteArray::number(value.toULongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return QByteArray::number(value.toDouble(), 'g', 17);
        case QMetaType::QByteArray:
            return value.toByteArray();
        default:
            return BoundText(value).toUtf8();
        }
    }
};

QMetaType ColumnType(Oid type)
{
    switch (type) {
    case Int2Type:
    case Int4Type:
    case Int8Type:
    case OidType:
        return QMetaType::fromType<int>();
    case Float4Type:
    case Float8Type:
    case NumericType:
        return QMetaType::fromType<double>();
    case BoolType:
        return QMetaType::fromType<bool>();
    case ByteaType:
        return QMetaType::fromType<QByteArray>();
    default:
        return QMetaType::fromType<QString>();
    }
}

struct ResultClearer {
    void operator()(PGresult* result) const { PQclear(result); }
};
using ResultHandle = std::unique_ptr<PGresult, ResultClearer>;

// Integers as qlonglong, reals as double, truth values as bool, bytes as QByteArray, null as a null
// QString and text as the server's UTF-8.
void AppendCell(ResultRows& rows, const PGresult* result, int row, int column, Oid type, ColumnTextPool& pool)
{
    if (PQgetisnull(result, row, column)) {
        rows.AppendNullText();
        return;
    }
    const char* text = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    switch (type) {
    case Int2Type:
    case Int4Type:
    case Int8Type:
    case OidType: {
        qint64 value = 0;
        std::from_chars(text, text + length, value);
        rows.AppendInteger(value);
        return;
    }
    case Float4Type:
    case Float8Type:
    case NumericType:
        rows.AppendValue(QByteArray::fromRawData(text, length).toDouble());
        return;
    case BoolType:
        rows.AppendValue(text[0] == 't');
        return;
    case ByteaType: {
        std::size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        rows.AppendValue(QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size)));
        PQfreemem(bytes);
        return;
    }
    default:
        pool.Append(rows, std::string_view(text, std::size_t(length)));
    }
}

void AppendResult(const PGresult* result, ResultRows& rows)
{
    const int columns = PQnfields(result);
    if (columns == 0)
        return;
    std::vector<Oid> types(static_cast<std::size_t>(columns), 0);
    for (int i = 0; i < columns; ++i) {
        types[std::size_t(i)] = PQftype(result, i);
        rows.Columns.append({QString::fromUtf8(PQfname(result, i)), ColumnType(types[std::size_t(i)])});
    }
    std::vector<ColumnTextPool> pools(static_cast<std::size_t>(columns));
    const int count = PQntuples(result);
    for (int row = 0; row < count; ++row) {
        for (int i = 0; i < columns; ++i)
            AppendCell(rows, result, row, i, types[std::size_t(i)], pools[std::size_t(i)]);
    }
}

// The server connection the statements of one engine connection share; they may outlive the engine
// connection, which is only a handle on it.
class TPostgresSession {
public:
    explicit TPostgresSession(PGconn* connection) : FConnection(connection)
    {
        PQsetNoticeProcessor(
            FConnection, [](void*, const char*) {}, nullptr);
    }
    ~TPostgresSession() { PQfinish(FConnection); }
    TPostgresSession(const TPostgresSession&) = delete;
    TPostgresSession& operator=(const TPostgresSession&) = delete;

    // Counts the connections made: a statement prepared on an earlier one is prepared again.
    int Generation() const { return FGeneration; }

    // Runs text on the server, connecting again first where the connection was lost.
    ResultHandle Run(const QString& text)
    {
        Connect(text);
        return Check(PQexec(FConnection, text.toUtf8().constData()));
    }

    ResultHandle Prepare(const QByteArray& name, const QString& text)
    {
        Connect(text);
        return Check(PQprepare(FConnection, name.constData(), text.toUtf8().constData(), 0, nullptr));
    }

    ResultHandle RunPrepared(const QByteArray& name, const BoundValues& values)
    {
        return Check(PQexecPrepared(FConnection, name.constData(), int(values.Pointers.size()),
                                    values.Pointers.data(), values.Lengths.data(), values.Formats.data(), 0));
    }

    // A fresh name for a server-side statement.
    QByteArray NewName() { return "s" + QByteArray::number(++FNames); }

    // Lets the server forget a statement, with the next statement that runs.
    void Forget(const QByteArray& name, int generation)
    {
        if (generation == FGeneration)
            FForgotten.append(QStringLiteral("deallocate ") + QString::fromLatin1(name));
    }

    // The key of the row the last insert of this session added (its last row), null before one.
    const QVariant& LastInsertId() const { return FLastInsertId; }
    void SetLastInsertId(const QVariant& key) { FLastInsertId = key; }

    PGconn* Handle() const { return FConnection; }

private:
    // Connects again after a loss. Inside a transaction that the loss ended nothing runs but the
    // rollback that ends it here too: statements after it would otherwise each be committed on
    // their own while those before it are gone.
    void Connect(const QString& text)
    {
        if (PQstatus(FConnection) == CONNECTION_OK) {
            ForgetStatements();
            return;
        }
        const bool rollback = text.trimmed().compare(QLatin1String("rollback"), Qt::CaseInsensitive) == 0;
        if (FLostInTransaction && !rollback)
            throw EDatabaseError(QStringLiteral(
                "与数据库服务器的连接在一个事务中断开，服务器已撤销这个事务，其中的修改都没有保存"));
        PQreset(FConnection);
        if (PQstatus(FConnection) != CONNECTION_OK)
            throw EDatabaseError(QStringLiteral("与数据库服务器的连接已断开，重新连接没有成功：%1")
                                     .arg(FirstLine(PQerrorMessage(FConnection))));
        PQsetClientEncoding(FConnection, "UTF8");
        FLostInTransaction = false;
        FForgotten.clear();
        FLastInsertId = QVariant();
        ++FGeneration;
    }

    void ForgetStatements()
    {
        const PGTransactionStatusType state = PQtransactionStatus(FConnection);
        if (FForgotten.isEmpty() || (state != PQTRANS_IDLE && state != PQTRANS_INTRANS))
            return;
        PQclear(PQexec(FConnection, FForgotten.join(u';').toUtf8().constData()));
        FForgotten.clear();
    }

    ResultHandle Check(PGresult* raw)
    {
        ResultHandle result(raw);
        const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY)
            return result;
        // The server's own sentence, without its "ERROR:" and the lines of detail after it.
        const char* primary = result ? PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        const QString message = FirstLine(primary  ? primary
                                          : result ? PQresultErrorMessage(result.get())
                                                   : PQerrorMessage(FConnection));
        if (PQstatus(FConnection) != CONNECTION_OK) {
            FLostInTransaction = FLostInTransaction || FWasInTransaction;
            throw EDatabaseError(
                QStringLiteral("与数据库服务器的连接已断开：%1")
                    .arg(message.isEmpty() ? FirstLine(PQerrorMessage(FConnection)) : message));
        }
        throw EDatabaseError(message);
    }

public:
    // Whether the last statement found the connection gone while no transaction ran: one that
    // changes nothing (a prepare, a read) may then simply run again on a new connection, which is
    // what the server restarted since the last statement needs.
    bool LostOutsideTransaction() const
    {
        return PQstatus(FConnection) != CONNECTION_OK && !FWasInTransaction && !FLostInTransaction;
    }

    // Remembered before each statement, since a lost connection no longer tells.
    void NoteTransactionState()
    {
        if (PQstatus(FConnection) == CONNECTION_OK)
            FWasInTransaction = PQtransactionStatus(FConnection) != PQTRANS_IDLE;
    }

private:
    PGconn* FConnection;
    int FGeneration = 0;
    int FNames = 0;
    QStringList FForgotten;
    bool FLostInTransaction = false;
    bool FWasInTransaction = false;
    QVariant FLastInsertId;
};

class TPostgresStatement : public TEngineStatement {
public:
    TPostgresStatement(std::shared_ptr<TPostgresSession> session, const QString& text)
        : FSession(std::move(session)), FInsert(InsertShape(text)),
          FText(NumberedPlaceholders(
              FInsert.Table.isEmpty() ? InKeyOrder(text) : text.trimmed() + " returning *", FParameters)),
          FEmpty(text.trimmed().isEmpty())
    {
        if (!FEmpty)
            OnceMoreAfterALoss([this] { PrepareOnServer(); });
    }
    ~TPostgresStatement() override
    {
        if (!FName.isEmpty())
            FSession->Forget(FName, FGeneration);
    }
    TPostgresStatement(const TPostgresStatement&) = delete;
    TPostgresStatement& operator=(const TPostgresStatement&) = delete;

    qint64 Execute(const QVariantList& values) override
    {
        const ResultHandle result = Run(values);
        if (!result)
            return 0;
        const char* touched = PQcmdTuples(result.get());
        const qint64 rows = *touched ? QByteArray(touched).toLongLong() : 0;
        if (!FInsert.Table.isEmpty() && rows > 0)
            Inserted(result.get());
        return rows;
    }

    void Read(const QVariantList& values, ResultRows& rows) override
    {
        ResultHandle result;
        OnceMoreAfterALoss([&] { result = Run(values); });
        if (result)
            AppendResult(result.get(), rows);
    }

private:
    // An insert's key comes back with its rows ("returning *", the key column named "ID"), as the
    // file engine tells the key of its last row. A key written by the insert itself is passed on
    // to the identity column's sequence, which would otherwise hand the same key out again later:
    // the file engine always continues after the largest key.
    void Inserted(const PGresult* result)
    {
        const int key = PQfnumber(result, "id");
        const int last = PQntuples(result) - 1;
        FSession->SetLastInsertId(key < 0 || last < 0 || PQgetisnull(result, last, key)
                                      ? QVariant()
                                      : QVariant(QByteArray(PQgetvalue(result, last, key)).toLongLong()));
        if (key >= 0 && FInsert.WritesKey) {
            QString asText = FInsert.Table;
            asText.replace(u'\'', QStringLiteral("''"));
            FSession->Run(
                QStringLiteral(
                    "select setval(pg_get_serial_sequence('%1', 'id'), greatest(max(id), 1)) from %2")
                    .arg(asText, FInsert.Table));
        }
    }

    // Runs step, and once more when it found the connection gone outside a transaction. Only for
    // steps that change nothing on the server: a write that met the loss may or may not have been
    // done, and is left to the operator's next try.
    template <class Step> void OnceMoreAfterALoss(const Step& step)
    {
        try {
            step();
        } catch (const EDatabaseError&) {
            if (!FSession->LostOutsideTransaction())
                throw;
            step();
        }
    }

    void PrepareOnServer()
    {
        FName = FSession->NewName();
        FSession->NoteTransactionState();
        FSession->Prepare(FName, FText);
        FGeneration = FSession->Generation();
    }

    ResultHandle Run(const QVariantList& values)
    {
        if (values.size() != FParameters)
            throw EDatabaseError(QStringLiteral("Parameter count mismatch"));
        if (FEmpty)
            return nullptr;
        FSession->NoteTransactionState();
        // After a lost connection the server no longer knows the statement.
        if (FGeneration != FSession->Generation() || PQstatus(FSession->Handle()) != CONNECTION_OK)
            PrepareOnServer();
        return FSession->RunPrepared(FName, BoundValues(values));
    }

    std::shared_ptr<TPostgresSession> FSession;
    int FParameters = 0;
    TInsertShape FInsert;
    QString FText;
    bool FEmpty;
    QByteArray FName;
    int FGeneration = 0;
};

class TPostgresConnection : public TEngineConnection {
public:
    explicit TPostgresConnection(std::shared_ptr<TPostgresSession> session) : FSession(std::move(session)) {}

    std::unique_ptr<TEngineStatement> Prepare(const QString& text) override
    {
        return std::make_unique<TPostgresStatement>(FSession, text);
    }

    QVariant LastInsertId() override { return FSession->LastInsertId(); }

    bool ReadOnly() override
    {
        ResultRows rows;
        AppendResult(FSession->Run(QStringLiteral("show transaction_read_only")).get(), rows);
        return rows.RowCount() > 0 && rows.Text(0, 0) == u"on";
    }

private:
    std::shared_ptr<TPostgresSession> FSession;
};

std::unique_ptr<TEngineConnection> OpenPostgresConnection(const QString& uri)
{
    PGconn* raw = PQconnectdb(uri.toUtf8().constData());
    if (!raw)
        throw EDatabaseError(QStringLiteral("Out of memory connecting to the database server."));
    auto session = std::make_shared<TPostgresSession>(raw);
    if (PQstatus(raw) != CONNECTION_OK)
        throw EDatabaseError(FirstLine(PQerrorMessage(raw)));
    if (PQsetClientEncoding(raw, "UTF8") != 0)
        throw EDatabaseError(FirstLine(PQerrorMessage(raw)));
    return std::make_unique<TPostgresConnection>(std::move(session));
}

bool LibpqIsThreadSafe()
{
    return PQisthreadsafe() != 0;
}

const TPostgresModule Module{PostgresModuleVersion, OpenPostgresConnection, LibpqIsThreadSafe};

} // namespace

extern "C" __attribute__((visibility("default"))) const TPostgresModule* PersonnelPostgresModule()
{
    return &Module;
}
