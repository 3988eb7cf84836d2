// Start-up order and shut-down of the program's long-lived objects.
#include "StartUp.h"

#include "DatabaseChoice.h"
#include "Exception.h"
#include "FirstRunWindow.h"
#include "FontSetup.h"
#include "QueryActions.h"
#include "SqliteEngine.h"
#include "StartUpClock.h"
#include "TApplication.h"
#include "TConnection.h"
#include "TQuery.h"
#include "Unit1.h"
#include "Unit10.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"
#include "bsDefaultLook.h"
#include "bsMessages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <cstdio>

namespace {

// The times of the start's phases, on the monotonic clock.
struct TStartUpTimes {
    qint64 Main = 0, Application = 0, FontsReady = 0;
    qint64 Begin = 0, LoginWindow = 0, OtherWindowsBegin = 0, OtherWindowsEnd = 0, Shown = 0, FirstPaint = 0;
};
TStartUpTimes Times;

class TFirstPaintWatch;
// The watch while it waits; ShutDown ends it first, so that no event sent while the windows are
// destroyed creates windows again.
QPointer<TFirstPaintWatch> Watch;

// The windows after the login window, in their order; again a no-op once they exist.
void CreateOtherWindows()
{
    if (Form3)
        return;
    Times.OtherWindowsBegin = MonotonicNs();
    new TForm3;
    new TForm6;
    new TForm4;
    new TForm5;
    new TForm7;
    new TForm8;
    new TForm9;
    new TForm10;
    Times.OtherWindowsEnd = MonotonicNs();
}

// Watches the whole application until the login window's first paint is done: then it creates the
// other windows when they are still missing, and with QuitAfterFirstPaint reports and ends the
// program. An input event or a close that comes earlier creates them first, so that no handler
// ever runs while a window is missing.
class TFirstPaintWatch : public QObject {
public:
    // Lives on the login window, so that it ends with the program however early that comes.
    explicit TFirstPaintWatch(bool quit) : QObject(Form1), FQuit(quit)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->isInputEvent() || event->type() == QEvent::Close) {
            CreateOtherWindows();
            if (!FQuit)
                Finish();
        } else if (event->type() == QEvent::Paint && watched == Form1 && !FSeen) {
            FSeen = true;
            // The paint event is handled after the filter: what follows it runs once it is done.
            QTimer::singleShot(0, this, [this] { FirstPaintDone(); });
        }
        return false;
    }

private:
    void FirstPaintDone()
    {
        Times.FirstPaint = MonotonicNs();
        CreateOtherWindows();
        if (FQuit) {
            std::printf("%s\n", FirstPaintReport().toUtf8().constData());
            std::fflush(stdout);
            Application->Terminate();
        }
        Finish();
    }
    void Finish()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }

    bool FQuit;
    bool FSeen = false;
};

double Ms(qint64 from, qint64 to)
{
    return double(to - from) / 1e6;
}

} // namespace

void MarkMainEntered()
{
    Times.Main = MonotonicNs();
}

void MarkApplicationMade()
{
    Times.Application = MonotonicNs();
}

QString FirstPaintReport()
{
    const qint64 start = ProcessStartNs();
    // Moments main did not mark read as the start of StartUp, so the phases still add up.
    const qint64 main = Times.Main ? Times.Main : Times.Begin;
    const qint64 application = Times.Application ? Times.Application : Times.Begin;
    return QStringLiteral("first paint %1 ms after the process start: until main %2 ms, application "
                          "object %3 ms, until StartUp %4 ms, until the font configuration is read "
                          "%5 ms, login window with skin and database %6 ms, show to paint %7 ms, "
                          "other windows %8 ms %9; window %10 x %11")
        .arg(Ms(start, Times.FirstPaint), 0, 'f', 1)
        .arg(Ms(start, main), 0, 'f', 1)
        .arg(Ms(main, application), 0, 'f', 1)
        .arg(Ms(application, Times.Begin), 0, 'f', 1)
        .arg(Ms(Times.Begin, Times.FontsReady), 0, 'f', 1)
        .arg(Ms(Times.FontsReady, Times.LoginWindow), 0, 'f', 1)
        .arg(Ms(Times.Shown, Times.FirstPaint), 0, 'f', 1)
        .arg(Ms(Times.OtherWindowsBegin, Times.OtherWindowsEnd), 0, 'f', 1)
        .arg(Times.OtherWindowsBegin < Times.Shown ? QStringLiteral("before the show")
                                                   : QStringLiteral("after the first paint"))
        .arg(Form1 ? Form1->width() : 0)
        .arg(Form1 ? Form1->height() : 0);
}

bool StartUp(const TProgramOptions& AOptions)
{
    Times = {Times.Main, Times.Application};
    Times.Begin = MonotonicNs();
    // Before the database opens on the helper thread, while nothing else uses the engine.
    StartSqliteEngine();
    ProgramSkinChoice() = AOptions.Skin;
    InstallFontSubstitutes();
    // Controls that name no font of their own draw in the skinned controls' own face and size,
    // rather than in the platform's default font. The stock editors inside the skinned ones lay
    // out their text once before they take that font; in any other font that layout alone would
    // load one more font before the login window shows.
    QApplication::setFont(DefaultControlFont());
    ProgramDatabase() = FindDatabase(AOptions.Database);
    if (ProgramDatabase().isEmpty()) {
        // Before the application object, so that this window is not taken for the main window.
        AwaitFontSetup();
        ProgramDatabase() = OfferNewDatabase(UserDataFolder());
        if (ProgramDatabase().isEmpty())
            return false;
    }
    new TApplication;
    Application->SetTitle(QStringLiteral("人事管理系统"));
    new Tdb;
    // The login window's account list is the first query: the database opens meanwhile.
    db->acPer->OpenAhead();
    // The font configuration, read on the helper thread since the process began, is complete
    // before any window exists, so no window can measure or draw text without it.
    AwaitFontSetup();
    Times.FontsReady = MonotonicNs();
    // Later windows link to the skin repository on the login window, and the archive window loads
    // the picker's tree: hence this order.
    new TForm1;
    Times.LoginWindow = MonotonicNs();
    // A message of the login window's creation means the later windows may have theirs too: all of
    // them come before any window is visible. When it said that the database cannot be used, the
    // windows' lists fail for the same reason, which the operator has been told already.
    if (Form1->ReadFailureShown()) {
        const TQuietErrors told;
        CreateOtherWindows();
    } else if (!AOptions.PaintLoginFirst || Form1->MessageShown()) {
        CreateOtherWindows();
    }
    if (AOptions.QuitAfterFirstPaint || !Form3)
        Watch = new TFirstPaintWatch(AOptions.QuitAfterFirstPaint);
    Times.Shown = MonotonicNs();
    Form1->Show();
    return true;
}

namespace {
template <class T> void Destroy(T*& global)
{
    delete global;
    global = nullptr;
}

// Writes the query's change not yet posted. While that fails (another program holds the file's
// write lock longer than the engine waits, the disk is full), the operator is told that the change
// is not saved and chooses to try again or to end without it, which drops it: nothing typed is
// lost unseen.
void SaveAtEnd(TQuery& query)
{
    for (;;) {
        try {
            PostPendingChange(query);
            return;
        } catch (const std::exception& error) {
            const QString text = QStringLiteral("修改未能保存：%1\n\n重试，还是放弃这项修改并退出？")
                                     .arg(ExceptionMessage(error).section(u'\n', 0, 0));
            if (Form1->bsSkinMessage1->MessageDlg(text, mtWarning, {mbRetry, mbAbort}) != mrRetry) {
                query.Cancel();
                return;
            }
        }
    }
}
} // namespace

void ShutDown()
{
    delete Watch;
    // Nothing typed is lost at the end: a change not yet posted is written now.
    if (db && Form1) {
        for (TQuery* query : {db->ADOQuery1, db->ADOQuery3, db->ADOQuery4, db->ADOQuery5, db->ADOQuery6,
                              db->ADOQuery7, db->ADOQuery8})
            SaveAtEnd(*query);
    }
    // After the last change is written, so that the backup holds it.
    if (Form9)
        Form9->BackUpIfChanged();
    Destroy(Form10);
    Destroy(Form9);
    Destroy(Form8);
    Destroy(Form7);
    Destroy(Form5);
    Destroy(Form4);
    Destroy(Form6);
    Destroy(Form3);
    Destroy(Form1);
    Destroy(db);
    Destroy(Application);
}
