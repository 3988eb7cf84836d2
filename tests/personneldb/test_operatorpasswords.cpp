// The operators' password hashes, and the login check that moves plain-text rows to hashes.
#include "DataAccess.h"
#include "NewDatabase.h"
#include "OperatorPasswords.h"
#include "TempWorkDir.h"
#include "TestDatabase.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sodium.h>

namespace {

// A new database of the tests' engine, to which each test adds the accounts it needs.
class LoginCheckTest : public ::testing::Test {
public:
    // CreateDatabase gives back the first operator account, which the last test logs in with.
    void SetUp() override
    {
        ClearTestDatabase();
        FAdmin = PersonnelSchema::CreateDatabase(TestDatabase());
        FConnection.ConnectionString = TestConnectionString();
    }
    // The key is taken as max(ID) after the insert. A null QVariant inserts a null 密码.
    QVariant AddAccount(const QString& name, const QVariant& stored)
    {
        FConnection.Execute(QStringLiteral("insert into 管理员(账号, 密码) values(:a, :p)"), {name, stored});
        TQuery query;
        query.Connection = &FConnection;
        query.SetSQL(QStringLiteral("select max(ID) as ID from 管理员"));
        query.Open();
        return query.FieldByName(QStringLiteral("ID"))->Value();
    }
    // 密码 of the row with key id, read on a connection of its own, as another program would.
    QVariant StoredPassword(const QVariant& id)
    {
        TConnection reader;
        reader.ConnectionString = TestConnectionString();
        TQuery query;
        query.Connection = &reader;
        query.SetSQL(QStringLiteral("select 密码 from 管理员 where ID=:id"));
        query.ParamByName(QStringLiteral("id"))->Value = id;
        query.Open();
        return query.FieldByName(QStringLiteral("密码"))->Value();
    }
    // Whether any byte of the database file holds text (a file's only; a server's files are not
    // the program's to read).
    bool FileHolds(const QString& text)
    {
        // On a server nothing is read and false is returned, so the check passes there.
        if (TestsOnServer())
            return false;
        FConnection.Close();
        QFile file(TestDatabase());
        // A file that cannot be opened counts as holding the text, so the test fails rather than
        // passing unread.
        return !file.open(QIODevice::ReadOnly) || file.readAll().contains(text.toUtf8());
    }

    TempWorkDir FDir;
    OperatorAccount FAdmin;
    TConnection FConnection;
};

} // namespace

// The string follows the PHC form: argon2id with m=65536, t=2 and p=1. Matches is exact, so a
// change of case, a trailing blank, an empty password and the hash itself all fail. A fresh hash
// needs no new hash.
TEST(OperatorPasswords, AHashIsAnArgon2idStringThatMatchesItsPasswordOnly)
{
    const QString hash = OperatorPasswords::Hash(QStringLiteral("口令 secret"));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$"))) << hash.toStdString();
    EXPECT_TRUE(OperatorPasswords::IsHash(hash));
    EXPECT_FALSE(hash.contains(QStringLiteral("secret")));
    EXPECT_TRUE(OperatorPasswords::Matches(hash, QStringLiteral("口令 secret")));
    EXPECT_FALSE(OperatorPasswords::Matches(hash, QStringLiteral("口令 Secret")));
    EXPECT_FALSE(OperatorPasswords::Matches(hash, QStringLiteral("口令 secret ")));
    EXPECT_FALSE(OperatorPasswords::Matches(hash, QString()));
    EXPECT_FALSE(OperatorPasswords::Matches(hash, hash));
    EXPECT_FALSE(OperatorPasswords::NeedsNewHash(hash));
}

// Each hash gets its own random salt, so two hashes of one password differ while both verify.
TEST(OperatorPasswords, TheSamePasswordHashesDifferentlyEachTime)
{
    const QString first = OperatorPasswords::Hash(QStringLiteral("123456"));
    const QString second = OperatorPasswords::Hash(QStringLiteral("123456"));
    EXPECT_NE(first, second);
    EXPECT_TRUE(OperatorPasswords::Matches(first, QStringLiteral("123456")));
    EXPECT_TRUE(OperatorPasswords::Matches(second, QStringLiteral("123456")));
}

// IsHash is true only when "$argon2id$" or "$argon2i$" starts the string; the prefix later in it,
// or another "$…$" scheme, is not a hash. NeedsNewHash is expected true for every case here, the
// Argon2id one with the current limits included.
TEST(OperatorPasswords, StoredValuesAreHashesOnlyByTheirPrefix)
{
    struct Case {
        const char* Name;
        const char* Stored;
        bool Hash;
    };
    for (const Case& c :
         {Case{"Argon2id", "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA", true},
          Case{"Argon2i", "$argon2i$v=19$m=32768,t=4,p=1$c2FsdA$aGFzaA", true},
          Case{"PlainText", "secret", false}, Case{"Empty", "", false},
          Case{"PrefixLater", "x$argon2id$", false}, Case{"OtherScheme", "$2y$10$abc", false}}) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(OperatorPasswords::IsHash(QString::fromUtf8(c.Stored)), c.Hash);
        EXPECT_EQ(OperatorPasswords::NeedsNewHash(QString::fromUtf8(c.Stored)), true);
    }
}

// With a QVariant, a plain stored text must equal the typed one exactly. An empty stored text
// matches an empty password, but a null one matches nothing, not even an empty password.
TEST(OperatorPasswords, APlainTextPasswordMatchesExactlyAndNullMatchesNothing)
{
    struct Case {
        const char* Name;
        QVariant Stored;
        const char* Typed;
        bool Matches;
    };
    for (const Case& c :
         {Case{"Same", QStringLiteral("secret"), "secret", true},
          Case{"OtherCase", QStringLiteral("secret"), "Secret", false},
          Case{"TrailingBlank", QStringLiteral("secret"), "secret ", false},
          Case{"EmptyAndEmpty", QStringLiteral(""), "", true}, Case{"NullAndEmpty", QVariant(), "", false},
          Case{"NullAndText", QVariant(), "x", false},
          Case{"Chinese", QStringLiteral("密码"), "密码", true}}) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(OperatorPasswords::Matches(c.Stored, QString::fromUtf8(c.Typed)), c.Matches);
    }
}

// libsodium makes a hash of the six bytes "secret" at its lowest operation and memory limits. It
// still verifies, but its limits differ from those Hash uses, so it is flagged for a new hash.
TEST(OperatorPasswords, AHashMadeWithOtherLimitsIsMadeAgain)
{
    char weaker[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_argon2id_str(weaker, "secret", 6, crypto_pwhash_argon2id_OPSLIMIT_MIN,
                                         crypto_pwhash_argon2id_MEMLIMIT_MIN),
              0);
    EXPECT_TRUE(OperatorPasswords::Matches(QString::fromLatin1(weaker), QStringLiteral("secret")));
    EXPECT_TRUE(OperatorPasswords::NeedsNewHash(QString::fromLatin1(weaker)));
}

// CheckLogin returns the row's ID on a match and rewrites a plain-text 密码 as a hash.
TEST_F(LoginCheckTest, APlainTextRowLogsInAndHoldsItsHashAfterwards)
{
    const QVariant id = AddAccount(QStringLiteral("张三"), QStringLiteral("old secret"));
    EXPECT_EQ(
        OperatorPasswords::CheckLogin(FConnection, QStringLiteral("张三"), QStringLiteral("old secret")), id);
    const QVariant stored = StoredPassword(id);
    EXPECT_TRUE(OperatorPasswords::IsHash(stored.toString())) << stored.toString().toStdString();
    EXPECT_TRUE(OperatorPasswords::Matches(stored, QStringLiteral("old secret")));
    // The hash logs in as the plain text did, and is not written again.
    EXPECT_EQ(
        OperatorPasswords::CheckLogin(FConnection, QStringLiteral("张三"), QStringLiteral("old secret")), id);
    // A rewrite would show as a changed value, because each hash of the same password differs.
    EXPECT_EQ(StoredPassword(id), stored);
    // Nothing of the plain text is left anywhere in the file.
    EXPECT_FALSE(FileHolds(QStringLiteral("old secret")));
}

// A refusal is an invalid QVariant. The list includes quote-laden input, the other account's
// password, and for 李四 a change of case.
TEST_F(LoginCheckTest, AWrongPasswordIsRefusedAndChangesNothing)
{
    const QVariant plain = AddAccount(QStringLiteral("张三"), QStringLiteral("old secret"));
    const QVariant hashed =
        AddAccount(QStringLiteral("李四"), OperatorPasswords::Hash(QStringLiteral("new secret")));
    const QVariant hashedBefore = StoredPassword(hashed);
    for (const char* typed : {"", "old", "old secret ", "new secret", "' or '1'='1"})
        EXPECT_FALSE(
            OperatorPasswords::CheckLogin(FConnection, QStringLiteral("张三"), QString::fromUtf8(typed))
                .isValid())
            << typed;
    for (const char* typed : {"", "new", "old secret", "NEW SECRET"})
        EXPECT_FALSE(
            OperatorPasswords::CheckLogin(FConnection, QStringLiteral("李四"), QString::fromUtf8(typed))
                .isValid())
            << typed;
    EXPECT_FALSE(
        OperatorPasswords::CheckLogin(FConnection, QStringLiteral("王五"), QStringLiteral("old secret"))
            .isValid());
    // The refused plain-text row stays plain, and the hashed row keeps its exact value.
    EXPECT_EQ(StoredPassword(plain), QVariant(QStringLiteral("old secret")));
    EXPECT_EQ(StoredPassword(hashed), hashedBefore);
}

// Rows sharing a name are each tried in turn. The matching row's own ID is returned, and only that
// row is rehashed, so the null 密码 row stays null.
TEST_F(LoginCheckTest, TheSameNameWithTwoPasswordsLogsInWithEitherAsItsOwnRow)
{
    const QVariant first = AddAccount(QStringLiteral("张三"), QStringLiteral("first one"));
    const QVariant second =
        AddAccount(QStringLiteral("张三"), OperatorPasswords::Hash(QStringLiteral("second one")));
    const QVariant none = AddAccount(QStringLiteral("张三"), QVariant());
    EXPECT_EQ(
        OperatorPasswords::CheckLogin(FConnection, QStringLiteral("张三"), QStringLiteral("second one")),
        second);
    EXPECT_EQ(OperatorPasswords::CheckLogin(FConnection, QStringLiteral("张三"), QStringLiteral("first one")),
              first);
    EXPECT_TRUE(OperatorPasswords::IsHash(StoredPassword(first).toString()));
    EXPECT_TRUE(StoredPassword(none).isNull());
}

// With writes refused, the login still succeeds, and the row keeps its plain text because the
// rehash could not be stored.
TEST_F(LoginCheckTest, AFileThatCannotBeWrittenStillLogsInWithItsPlainText)
{
    const QVariant id = AddAccount(QStringLiteral("张三"), QStringLiteral("old secret"));
    RefuseWrites(FConnection);
    EXPECT_EQ(
        OperatorPasswords::CheckLogin(FConnection, QStringLiteral("张三"), QStringLiteral("old secret")), id);
    EXPECT_EQ(StoredPassword(id), QVariant(QStringLiteral("old secret")));
}

TEST_F(LoginCheckTest, TheFirstAccountOfANewFileIsStoredAsAHash)
{
    EXPECT_TRUE(OperatorPasswords::CheckLogin(FConnection, FAdmin.Name, FAdmin.Password).isValid());
    // The account made with the database has key 1.
    EXPECT_TRUE(OperatorPasswords::IsHash(StoredPassword(1).toString()));
    EXPECT_FALSE(FileHolds(FAdmin.Password));
}
