// The declared interface of the PostgreSQL engine's module (ProgramModule.h): the program's data
// layer reaches the engine only through it, and the module reaches libpq.
#pragma once

#include "DatabaseEngine.h"

#include <memory>

// The module's name (libpersonnel-postgres.so) and its entry function, which answers the interface.
#define PR_POSTGRES_MODULE "personnel-postgres"
#define PR_POSTGRES_MODULE_ENTRY "PersonnelPostgresModule"

struct TPostgresModule {
    // PostgresModuleVersion of the module's build; a module of another one is not used.
    int Version;
    // OpenPostgres and PostgresConnectionsMayChangeThread (PostgresEngine.h).
    std::unique_ptr<TEngineConnection> (*Open)(const QString& uri);
    bool (*ConnectionsMayChangeThread)();
};

// Raised whenever the interface or the classes it passes (TEngineConnection, ResultRows,
// EDatabaseError) change in a way that an older module would misread.
constexpr int PostgresModuleVersion = 1;

extern "C" const TPostgresModule* PersonnelPostgresModule();
