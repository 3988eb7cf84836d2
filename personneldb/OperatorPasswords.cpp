// Password hashes through libsodium and the login check against 管理员.
#include "OperatorPasswords.h"

#include "DataAccess.h"

#include <QByteArray>
#include <sodium.h>

namespace OperatorPasswords {

namespace {

const unsigned long long OpsLimit = crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE;
const size_t MemLimit = crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE;

} // namespace

QString Hash(const QString& password)
{
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_argon2id_STRBYTES];
    if (crypto_pwhash_argon2id_str(hash, bytes.constData(), size_t(bytes.size()), OpsLimit, MemLimit) != 0)
        throw Exception(QStringLiteral("密码无法加密：内存不足"));
    return QString::fromLatin1(hash);
}

bool IsHash(const QString& stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)) ||
           stored.startsWith(QLatin1String(crypto_pwhash_argon2i_STRPREFIX));
}

bool Matches(const QVariant& stored, const QString& typed)
{
    if (stored.isNull())
        return false;
    const QString text = stored.toString();
    if (!IsHash(text))
        return text == typed;
    const QByteArray hash = text.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    // The library reads the hash as a C string of at most its own length.
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), size_t(bytes.size())) == 0;
}

bool NeedsNewHash(const QString& stored)
{
    if (!IsHash(stored))
        return true;
    const QByteArray hash = stored.toLatin1();
    return hash.size() >= crypto_pwhash_STRBYTES ||
           crypto_pwhash_argon2id_str_needs_rehash(hash.constData(), OpsLimit, MemLimit) != 0;
}

QVariant CheckLogin(TConnection& connection, const QString& account, const QString& password)
{
    TQuery query;
    query.Connection = &connection;
    query.SetSQL(QStringLiteral("select ID, 密码 from 管理员 where 账号=:UserName"));
    // Bound parameters send a null string as a null value, which equals nothing.
    query.ParamByName(QStringLiteral("UserName"))->Value = account.isNull() ? QStringLiteral("") : account;
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        const QVariant stored = query.FieldByName(QStringLiteral("密码"))->Value();
        if (!Matches(stored, password))
            continue;
        const QVariant key = query.FieldByName(QStringLiteral("ID"))->Value();
        if (NeedsNewHash(stored.toString())) {
            try {
                // Only while the row still holds what was checked: another program's change stands.
                connection.Execute(QStringLiteral("update 管理员 set 密码=:hash where ID=:id and 密码=:old"),
                                   {Hash(password), key, stored});
            } catch (const Exception&) {
                // A file that cannot be written now keeps the old value; the next login tries again.
            }
        }
        return key;
    }
    return QVariant();
}

} // namespace OperatorPasswords
