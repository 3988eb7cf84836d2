// The one main of every test executable: a QApplication on the offscreen platform, then GoogleTest.
#include "DialogRecorder.h"
#include "ProgramModule.h"
#include "SqliteEngine.h"
#include "TestDatabase.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>
#include <sodium.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // As the program does, before anything (the data tests' reference driver) starts the engine.
    if (!StartSqliteEngine())
        return 1;
    // As the program does, before any password is hashed.
    if (sodium_init() < 0)
        return 1;
    // The program's modules are built beside the programs, not beside the tests.
    SetProgramModuleFolder(QStringLiteral(PR_MODULE_BUILD_DIR));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A run meant for the server engine that cannot reach it fails instead of passing on nothing.
    if (const QString problem = TestEngineProblem(); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    if (TestsOnServer())
        std::printf("engine: PostgreSQL (%s)\n", qPrintable(TestDatabase()));
    TUnexpectedDialogs unexpectedDialogs;
    SetDialogs(&unexpectedDialogs);
    return RUN_ALL_TESTS();
}
