// The program's own modules: found, loaded once, and a missing one named in the error.
#include "EDatabaseError.h"
#include "PostgresModule.h"
#include "ProgramModule.h"

#include <gtest/gtest.h>

TEST(ProgramModule, TheServerEngineIsAModuleOfThisBuildThatAnswersItsInterface)
{
    using TEntry = const TPostgresModule* (*)();
    const auto entry = reinterpret_cast<TEntry>(
        ProgramModuleEntry(QStringLiteral(PR_POSTGRES_MODULE), PR_POSTGRES_MODULE_ENTRY));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(ProgramModuleLoaded(QStringLiteral(PR_POSTGRES_MODULE)));
    const TPostgresModule* module = entry();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->Version, PostgresModuleVersion);
    // An error raised inside the module is the program's own error class where it is caught.
    try {
        module->Open(QStringLiteral("postgresql://nobody@/nothing?host=/nonexistent-socket-folder"));
        ADD_FAILURE() << "a server that does not exist was reached";
    } catch (const EDatabaseError& e) {
        EXPECT_FALSE(e.Message().isEmpty());
    }
}

TEST(ProgramModule, AMissingModuleOrEntryIsAnErrorThatNamesIt)
{
    const auto failure = [](const QString& name, const char* entry) {
        try {
            ProgramModuleEntry(name, entry);
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("(loaded)");
    };
    EXPECT_TRUE(failure(QStringLiteral("personnel-no-such-module"), "Entry")
                    .contains(u"libpersonnel-no-such-module.so"));
    EXPECT_FALSE(ProgramModuleLoaded(QStringLiteral("personnel-no-such-module")));
    EXPECT_TRUE(
        failure(QStringLiteral(PR_POSTGRES_MODULE), "NoSuchEntry").contains(u"libpersonnel-postgres.so"));
}
