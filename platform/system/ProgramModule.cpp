// Finding and loading the program's own modules.
#include "ProgramModule.h"

#include "Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <map>
#include <mutex>

// Where the package installs the modules, relative to the programs' folder (CMakeLists.txt).
#ifndef PR_MODULE_DIR_FROM_PROGRAM
#error "PR_MODULE_DIR_FROM_PROGRAM is set by the build"
#endif

namespace {

std::mutex Lock;
QString ExplicitFolder;
// The modules loaded so far by name; QLibrary keeps a module loaded once its object is gone.
std::map<QString, QString> Loaded;

// The folder of the running program's file, without asking the application object (a module may
// be needed before there is one, or on the start-up's helper thread).
QString ProgramFolder()
{
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

QStringList Folders()
{
    QStringList folders;
    if (!ExplicitFolder.isEmpty())
        folders << ExplicitFolder;
    const QString program = ProgramFolder();
    folders << QDir::cleanPath(program + u'/' + QStringLiteral(PR_MODULE_DIR_FROM_PROGRAM)) << program;
    return folders;
}

} // namespace

void* ProgramModuleEntry(const QString& AName, const char* AEntry)
{
    const std::lock_guard lock(Lock);
    const QString file = QStringLiteral("lib%1.so").arg(AName);
    QStringList reasons;
    for (const QString& folder : Folders()) {
        const QString path = folder + u'/' + file;
        if (!QFileInfo::exists(path)) {
            reasons << QStringLiteral("%1 does not exist").arg(path);
            continue;
        }
        QLibrary library(path);
        if (!library.load()) {
            reasons << library.errorString();
            continue;
        }
        if (void* entry = reinterpret_cast<void*>(library.resolve(AEntry))) {
            Loaded[AName] = path;
            return entry;
        }
        reasons << library.errorString();
    }
    throw Exception(
        QStringLiteral("The program's module %1 cannot be loaded: %2").arg(file, reasons.join(u"; ")));
}

void SetProgramModuleFolder(const QString& AFolder)
{
    const std::lock_guard lock(Lock);
    ExplicitFolder = AFolder;
}

bool ProgramModuleLoaded(const QString& AName)
{
    const std::lock_guard lock(Lock);
    return Loaded.count(AName) > 0;
}
