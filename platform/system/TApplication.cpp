// The application object and the guarded call of event handlers.
#include "TApplication.h"

#include "Dialogs.h"
#include "Exception.h"
#include "TForm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QStringList>

TApplication* Application = nullptr;

TApplication::TApplication(QObject* parent) : QObject(parent)
{
    Application = this;
    // Qt answers a quit request by closing every window, which the program's windows turn into
    // hiding; the request must end the program instead, the way closing the main window does.
    if (QCoreApplication* core = QCoreApplication::instance())
        core->installEventFilter(this);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this, [this] { QuitRequested(); });
}

TApplication::~TApplication()
{
    if (Application == this)
        Application = nullptr;
}

void TApplication::SetTitle(const QString& title)
{
    // Kept here rather than as Qt's application display name, which the platform would append to
    // every window title.
    FTitle = title;
}

void TApplication::FormCreated(TForm* form)
{
    FForms.append(form);
    if (!FMainForm)
        FMainForm = form;
}

void TApplication::FormDestroyed(TForm* form)
{
    FForms.removeAll(form);
    if (FMainForm == form)
        FMainForm = nullptr;
}

void TApplication::Terminate()
{
    FTerminated = true;
    // exit rather than quit: quit would ask every window to close first (see eventFilter).
    QCoreApplication::exit(0);
}

void TApplication::QuitRequested()
{
    if (FTerminated)
        return;
    if (FMainForm)
        FMainForm->Close();
    else
        Terminate();
}

bool TApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
        CallHandler([this] { QuitRequested(); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

int TApplication::Run()
{
    if (FTerminated)
        return 0;
    return QCoreApplication::exec();
}

namespace {

// How deep CallHandler calls are nested, the texts the error display showed since the outermost
// began, and how many TQuietErrors live. All of it belongs to the main thread, the only one that
// runs handlers.
int HandlerDepth = 0;
QStringList ShownInAction;
int QuietScopes = 0;

} // namespace

void TApplication::HandleException(const std::exception& error)
{
    const QString text = ExceptionMessage(error);
    if (QuietScopes > 0 || ShownInAction.contains(text) || dynamic_cast<const EAbort*>(&error))
        return;
    if (HandlerDepth > 0)
        ShownInAction.append(text);
    ShowErrorBox(text);
}

void CallHandler(const std::function<void()>& handler)
{
    ++HandlerDepth;
    const auto leave = qScopeGuard([] {
        if (--HandlerDepth == 0)
            ShownInAction.clear();
    });
    try {
        handler();
    } catch (const std::exception& error) {
        TApplication::HandleException(error);
    }
}

TQuietErrors::TQuietErrors()
{
    ++QuietScopes;
}

TQuietErrors::~TQuietErrors()
{
    --QuietScopes;
}
