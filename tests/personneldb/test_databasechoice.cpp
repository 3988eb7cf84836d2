// Where the programs look for their database: --database, the settings file, the working
// directory, the user's data folder, in this order.
#include "DatabaseChoice.h"
#include "TempWorkDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What lies where before the lookup; each is made only when asked for.
struct LookupCase {
    const char* Name;
    const char* Given;          // --database, empty for none
    const char* SettingsNames;  // the settings file's database key; null for no settings file
    bool WorkingFolderDatabase; // db.mdb in the working directory
    bool DataFolderDatabase;    // db.mdb in the data folder
    const char* Expected;       // "DATA" stands for the data folder's db.mdb, empty for none found
};

// Sets an environment variable while it lives, and restores what was there before.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QString& value)
        : FName(name), FHad(qEnvironmentVariableIsSet(name)), FPrevious(qgetenv(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnvironment()
    {
        if (FHad)
            qputenv(FName, FPrevious);
        else
            qunsetenv(FName);
    }

private:
    const char* FName;
    bool FHad;
    QByteArray FPrevious;
};

void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

class DatabaseLookupTest : public ::testing::TestWithParam<LookupCase> {
protected:
    TempWorkDir FWork;
    QTemporaryDir FData;
};

TEST_P(DatabaseLookupTest, FindsTheFirstPlaceThatHoldsOne)
{
    const LookupCase& c = GetParam();
    if (c.SettingsNames) {
        QFile settings(QString::fromLatin1(DatabaseSettingsFile));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(QByteArray("[General]\ndatabase=") + c.SettingsNames + '\n');
    }
    if (c.WorkingFolderDatabase)
        Touch(QStringLiteral("db.mdb"));
    const QString dataFolder = FData.filePath(QStringLiteral("personnel-records"));
    if (c.DataFolderDatabase) {
        ASSERT_TRUE(QDir().mkpath(dataFolder));
        Touch(DataFolderDatabase(dataFolder));
    }
    const QString expected = QString::fromUtf8(c.Expected) == u"DATA" ? DataFolderDatabase(dataFolder)
                                                                      : QString::fromUtf8(c.Expected);

    EXPECT_EQ(FindDatabase(QString::fromUtf8(c.Given), dataFolder), expected);
}

INSTANTIATE_TEST_SUITE_P(
    , DatabaseLookupTest,
    ::testing::Values(
        // A named database is taken even when missing: the start-up then says what is wrong with it.
        LookupCase{"GivenBeforeEverything", "missing.mdb", "named.mdb", true, true, "missing.mdb"},
        LookupCase{"GivenServer", "postgresql://hr@db/personnel", nullptr, true, false,
                   "postgresql://hr@db/personnel"},
        LookupCase{"SettingsBeforeTheFolders", "", "named.mdb", true, true, "named.mdb"},
        LookupCase{"SettingsWithoutADatabaseKey", "", "", true, true, "db.mdb"},
        LookupCase{"WorkingFolderBeforeDataFolder", "", nullptr, true, true, "db.mdb"},
        LookupCase{"OnlyTheDataFolder", "", nullptr, false, true, "DATA"},
        LookupCase{"NoneAtAll", "", nullptr, false, false, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DatabaseLookup, TheDatabaseToolMakesDbMdbHereWhenThereIsNone)
{
    TempWorkDir work;
    QTemporaryDir data;
    const ScopedEnvironment dataHome("XDG_DATA_HOME", data.path());
    EXPECT_EQ(ChooseDatabase(), QStringLiteral("db.mdb"));
}

TEST(DatabaseLookup, TheDataFolderFollowsXdgDataHome)
{
    QTemporaryDir data;
    {
        const ScopedEnvironment dataHome("XDG_DATA_HOME", data.path());
        EXPECT_EQ(UserDataFolder(), QDir(data.path()).filePath(QStringLiteral("personnel-records")));
    }
    const ScopedEnvironment noDataHome("XDG_DATA_HOME", QString());
    EXPECT_EQ(UserDataFolder(), QDir::home().filePath(QStringLiteral(".local/share/personnel-records")));
}

} // namespace
