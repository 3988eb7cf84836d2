// Changing into a temporary folder and back.
#include "TempWorkDir.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

// Members initialize in declaration order, so the current folder and XDG_DATA_HOME are saved
// before FDir exists.
TempWorkDir::TempWorkDir() : FPrevious(QDir::currentPath()), FPreviousDataHome(qgetenv("XDG_DATA_HOME"))
{
    if (!FDir.isValid() || !QDir::setCurrent(FDir.path()))
        throw std::runtime_error("cannot make or enter a temporary working directory");
    qputenv("XDG_DATA_HOME", QFile::encodeName(FDir.filePath(QStringLiteral("data"))));
}

TempWorkDir::~TempWorkDir()
{
    // An empty saved value counts as unset, so the variable is removed again.
    if (FPreviousDataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", FPreviousDataHome);
    // This runs before FDir's destructor removes the folder.
    QDir::setCurrent(FPrevious);
}
