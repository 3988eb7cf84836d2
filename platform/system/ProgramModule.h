// The parts of the program built as modules of their own: shared objects of this project, each
// with one entry function that hands over its declared interface, installed with the program and
// loaded the first time they are needed. What only they use (the PostgreSQL engine with libpq and
// the security libraries libpq brings) is then neither loaded nor linked while the program starts.
#pragma once

#include <QString>

// The entry function AEntry of the module lib<AName>.so, loaded on the first call and kept loaded
// for the life of the process. The module is looked for in the folder SetProgramModuleFolder named,
// then where the package installs it relative to the running program (../lib/personnel-records/
// modules from bin/), then in the program's own folder, where the build puts it. Raises Exception
// naming the module and the loader's reason when it cannot be loaded or has no such entry.
// Thread-safe.
void* ProgramModuleEntry(const QString& AName, const char* AEntry);

// For programs that do not lie beside their modules (the tests): a folder looked in first.
void SetProgramModuleFolder(const QString& AFolder);

// Whether the module named AName was loaded in this process (by ProgramModuleEntry).
bool ProgramModuleLoaded(const QString& AName);
