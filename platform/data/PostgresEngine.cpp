// The server engine as the data layer sees it: its module, loaded when the first server database
// is opened.
#include "PostgresEngine.h"

#include "EDatabaseError.h"
#include "PostgresModule.h"
#include "ProgramModule.h"

namespace {

// The module's interface, loaded on the first call; a failure to load it raises each time asked.
const TPostgresModule& Module()
{
    static const TPostgresModule* const module = [] {
        try {
            using TEntry = const TPostgresModule* (*)();
            const auto entry = reinterpret_cast<TEntry>(
                ProgramModuleEntry(QStringLiteral(PR_POSTGRES_MODULE), PR_POSTGRES_MODULE_ENTRY));
            const TPostgresModule* found = entry();
            if (!found || found->Version != PostgresModuleVersion)
                throw Exception(
                    QStringLiteral("The program's module %1 is of another version of the program.")
                        .arg(QStringLiteral(PR_POSTGRES_MODULE)));
            return found;
        } catch (const Exception& e) {
            throw EDatabaseError(QStringLiteral("PostgreSQL cannot be used: %1").arg(e.Message()));
        }
    }();
    return *module;
}

} // namespace

std::unique_ptr<TEngineConnection> OpenPostgres(const QString& uri)
{
    return Module().Open(uri);
}

bool PostgresConnectionsMayChangeThread()
{
    return Module().ConnectionsMayChangeThread();
}
