// The one main of every test executable: a QApplication on the offscreen platform, then GoogleTest.
#include "DialogRecorder.h"
#include "SqliteEngine.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // As the program does, before anything (the data tests' reference driver) starts the engine.
    if (!StartSqliteEngine())
        return 1;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    TUnexpectedDialogs unexpectedDialogs;
    SetDialogs(&unexpectedDialogs);
    return RUN_ALL_TESTS();
}
