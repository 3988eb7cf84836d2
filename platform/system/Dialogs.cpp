// The dialog seam: the installed implementation and the platform dialogs expressed through it.
#include "Dialogs.h"

#include "TApplication.h"
#include "TQtDialogs.h"

namespace {

// One row per button kind: the modal result its press answers and its default caption; mbHelp
// answers mrNone.
struct TButtonKind {
    TModalResult Result;
    const char* Caption;
};

// Indexed by TMsgDlgBtn.
constexpr TButtonKind ButtonKinds[] = {
    {mrYes, "&Yes"},           {mrNo, "&No"},       {mrOk, "OK"},
    {mrCancel, "Cancel"},      {mrAbort, "&Abort"}, {mrRetry, "&Retry"},
    {mrIgnore, "&Ignore"},     {mrAll, "&All"},     {mrNoToAll, "N&oToAll"},
    {mrYesToAll, "&YesToAll"}, {mrNone, "&Help"},   {mrClose, "Close"},
};

// Set only through SetDialogs and never deleted here, so whoever installs an implementation keeps
// owning it; null selects the Qt dialogs.
TDialogs* Installed = nullptr;

// An empty caption while no application object exists.
QString ApplicationTitle()
{
    return Application ? Application->Title() : QString();
}

// Every platform dialog passes through the installed implementation, so a test's recorder receives
// the same request the Qt dialogs would build.
TModalResult ShowPlatformDialog(TDialogKind kind, const QString& caption, const QString& text,
                                TMsgDlgType type, TMsgDlgButtons buttons)
{
    return Dialogs().Show(TDialogRequest{kind, caption, text, type, buttons});
}

} // namespace

TModalResult ModalResultOf(TMsgDlgBtn button)
{
    return ButtonKinds[button].Result;
}

QString DefaultButtonCaption(TMsgDlgBtn button)
{
    return QString::fromLatin1(ButtonKinds[button].Caption);
}

QString DefaultDialogCaption(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QStringLiteral("Warning");
    case mtError:
        return QStringLiteral("Error");
    case mtInformation:
        return QStringLiteral("Information");
    case mtConfirmation:
        return QStringLiteral("Confirm");
    case mtCustom:
        break;
    }
    // Reached for mtCustom.
    return ApplicationTitle();
}

TDialogs& Dialogs()
{
    // Built on first use and kept for the rest of the process, even while another implementation
    // is installed.
    static TQtDialogs platformDialogs;
    return Installed ? *Installed : platformDialogs;
}

TDialogs* SetDialogs(TDialogs* dialogs)
{
    TDialogs* previous = Installed;
    Installed = dialogs;
    return previous;
}

void ShowErrorBox(const QString& text)
{
    ShowPlatformDialog(TDialogKind::ErrorBox, ApplicationTitle(), text, mtError, {mbOK});
}

void ShowMessage(const QString& text)
{
    ShowPlatformDialog(TDialogKind::MessageBox, ApplicationTitle(), text, mtCustom, {mbOK});
}

// The caption follows the type, so mtError gives "Error", whereas ShowErrorBox uses the
// application's title.
TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    return ShowPlatformDialog(TDialogKind::MessageDlg, DefaultDialogCaption(type), text, type, buttons);
}
