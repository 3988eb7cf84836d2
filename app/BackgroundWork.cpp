// The work thread, its progress taken by a timer, and its end delivered on the owner's thread.
#include "BackgroundWork.h"

#include "DataAccess.h"

TBackgroundWork::TBackgroundWork(QObject* owner) : QObject(owner)
{
    // The 50 ms ticks are how progress and the end reach the owner's thread; the timer runs only
    // from Start until Finish.
    FTimer.setInterval(50);
    connect(&FTimer, &QTimer::timeout, this, [this] { Poll(); });
}

TBackgroundWork::~TBackgroundWork()
{
    // Tells the work to stop at its next progress report and joins it; the Done handler is not
    // called from here.
    FCancel = true;
    if (FThread.joinable())
        FThread.join();
}

bool TBackgroundWork::Start(const QString& connectionString, Work work, Done done)
{
    if (Busy())
        return false;
    // Every shared field is reset before the thread exists, since the thread writes them and Poll
    // reads them.
    FDoneSoFar = 0;
    FTotal = 0;
    FCancel = false;
    FFinished = false;
    FReport.clear();
    FError.clear();
    FCancelled = false;
    FDone = std::move(done);
    FThread = std::thread([this, connectionString, work = std::move(work)] {
        const WorkProgress progress = [this](qint64 done, qint64 total) {
            FDoneSoFar = done;
            FTotal = total;
            return !FCancel;
        };
        try {
            TConnection connection;
            connection.ConnectionString = connectionString;
            FReport = work(connection, progress);
        } catch (const EWorkCancelled&) {
            FCancelled = true;
        } catch (const std::exception& error) {
            // Only the message's first line is kept, so a two-line message reports its first line
            // alone.
            FError = ExceptionMessage(error).section(u'\n', 0, 0);
        }
        // Set last, so Poll and Wait read the report, error and cancel flag only after the thread
        // has written them.
        FFinished = true;
    });
    FTimer.start();
    return true;
}

void TBackgroundWork::Wait()
{
    if (!Busy())
        return;
    FThread.join();
    Finish();
}

void TBackgroundWork::Poll()
{
    if (OnProgress)
        OnProgress(FDoneSoFar, FTotal);
    if (FFinished) {
        FThread.join();
        Finish();
    }
}

void TBackgroundWork::Finish()
{
    FTimer.stop();
    if (OnProgress)
        OnProgress(FDoneSoFar, FTotal);
    // Taken out before the call, so the handler runs at most once and may call Start without the
    // new handler replacing the one that is running.
    const Done done = std::exchange(FDone, {});
    if (done)
        done(FReport, FError, FCancelled);
}
