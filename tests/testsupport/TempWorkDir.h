// A fresh temporary folder that is the working directory, and holds the user's data folder, while
// the fixture lives.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Makes a temporary folder, changes into it, and on destruction changes back to the folder it
// started in and removes the temporary one. Use it as a member of a test fixture wherever a
// relative path (such as a connection's "Data Source=db.mdb") must land in a clean place. The
// desktop's data folder (XDG_DATA_HOME) is its "data" meanwhile, so that nothing a test makes
// there reaches the home folder of whoever runs the tests.
class TempWorkDir {
public:
    TempWorkDir();
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;

    QString path() const { return FDir.path(); }
    QString filePath(const QString& name) const { return FDir.filePath(name); }

private:
    QString FPrevious;
    QByteArray FPreviousDataHome;
    QTemporaryDir FDir;
};
