// The operators' passwords: their salted, slow hashes, the check of a login against 管理员 and the
// rewriting of a password still stored as plain text.
#pragma once

#include <QString>
#include <QVariant>

class TConnection;

namespace OperatorPasswords {

// The fewest characters a new password has.
constexpr int MinimumLength = 6;

// The hash of password as 管理员.密码 keeps it: libsodium's Argon2id string with the library's
// interactive limits and a fresh random salt, so the same password hashes differently each time.
// It starts with "$argon2id$". Needs sodium_init() first; raises Exception when the library cannot
// (out of memory).
QString Hash(const QString& password);

// Whether a stored 密码 is a hash (it starts with an Argon2 hash string's own prefix); any other
// value is a password of an older file, stored as plain text.
bool IsHash(const QString& stored);

// Whether typed is the password of a stored 密码: a hash is checked by libsodium, plain text is
// compared as the engine compares text (exactly). A null value matches nothing, not even an empty
// password.
bool Matches(const QVariant& stored, const QString& typed);

// Whether a stored 密码 that matched should be written again: plain text, or a hash made with
// other limits than Hash uses now.
bool NeedsNewHash(const QString& stored);

// Checks a login against 管理员: answers the key (ID) of the first row whose 账号 is account and
// whose 密码 matches password, or an invalid QVariant when none does. The account name is compared
// by the engine, as a bound parameter. A matching row whose password NeedsNewHash is rewritten with
// its hash at once, only while it still holds what was read; a file that cannot be written keeps
// it, and the login still succeeds. Database failures while reading raise EDatabaseError.
QVariant CheckLogin(TConnection& connection, const QString& account, const QString& password);

} // namespace OperatorPasswords
