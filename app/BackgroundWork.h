// Database work on a thread of its own, with its progress shown and a cancel, while the windows
// stay responsive.
#pragma once

#include "WorkProgress.h"

#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>

class TConnection;

// Runs one piece of work at a time. The work gets a connection of its own to the database the
// connection string names, made and closed on the work's thread, so that nothing of the windows'
// connection crosses threads; it answers a line for the operator. Progress and the end are taken
// from the thread by a timer of the owner's thread, so the handlers run there.
class TBackgroundWork : public QObject {
    Q_OBJECT
public:
    using Work = std::function<QString(TConnection& connection, const WorkProgress& progress)>;
    // The work's line, or the error's one line; cancelled when the operator called it off.
    using Done = std::function<void(const QString& report, const QString& error, bool cancelled)>;

    explicit TBackgroundWork(QObject* owner = nullptr);
    // Calls running work off and waits for it.
    ~TBackgroundWork() override;

    bool Busy() const { return FThread.joinable(); }
    // Starts work; refused (false) while other work runs.
    bool Start(const QString& connectionString, Work work, Done done);
    // Asks the work to stop at its next report of progress.
    void Cancel() { FCancel = true; }
    // Waits for running work and delivers its end now.
    void Wait();

    std::function<void(qint64 done, qint64 total)> OnProgress;

private:
    void Poll();
    void Finish();

    QTimer FTimer;
    std::thread FThread;
    std::atomic<qint64> FDoneSoFar = 0;
    std::atomic<qint64> FTotal = 0;
    std::atomic<bool> FCancel = false;
    std::atomic<bool> FFinished = false;
    // Written by the thread before FFinished is set, read here after.
    QString FReport;
    QString FError;
    bool FCancelled = false;
    Done FDone;
};
