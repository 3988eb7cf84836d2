// The skinned window frame: construction, the properties, the window states and the commands of
// the caption buttons, size limits, skin-minimized bars, transparency and snapping to the work area.
#include "bsSkinForm.h"

#include "Exception.h"
#include "TApplication.h"
#include "TForm.h"
#include "bsFormGrabZone.h"
#include "bsSkinData.h"
#include "bsSkinLink.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <algorithm>

namespace {

// Every skinned form, for the free places of the skin-minimized bars.
std::vector<TbsSkinForm*>& SkinForms()
{
    // Every live skinned form registers here in its constructor and leaves in its destructor;
    // GetMinimizePosition reads the list to find where other forms' bars already sit.
    static std::vector<TbsSkinForm*> forms;
    return forms;
}

} // namespace

// The repository-independent parts come first: the four timers, the fonts, the shortcut, the event
// filter and the grab zones. Then ApplyFrameHint and ChangeSkinData run with no repository yet,
// the same two steps SetSkinData repeats once one is set.
TbsSkinForm::TbsSkinForm(TForm* AForm)
    : TbsSkinMenuHost(AForm), FForm(AForm), FSkinMenu(new TbsSkinMenu(this)),
      FDefaultSysMenu(new TPopupMenu(this)), FMorphTimer(CreateControlTimer(this)),
      FMouseTimer(CreateControlTimer(this)), FAnimateTimer(CreateControlTimer(this)),
      FFadeTimer(CreateControlTimer(this)), FLayerBorder(std::make_unique<TbsFormLayerBorder>())
{
    setObjectName(QStringLiteral("bsSkinForm1"));
    SkinForms().push_back(this);
    FLayerBorder->SetForm(FForm);
    DefCaptionFont = SkinRecordFont(QStringLiteral("Tahoma"), 13, fsBold);
    DefInActiveCaptionFont = DefCaptionFont;
    MenusFont = SkinRecordFont(QStringLiteral("Tahoma"), 13, {});
    FMorphTimer->OnTimer = [this] { MorphTimerTimer(); };
    FAnimateTimer->OnTimer = [this] { AnimateTimerTimer(); };
    FFadeTimer->OnTimer = [this] { FadeTimerTimer(); };
    // The pointer can leave a caption button into the client widget without the window being told.
    FMouseTimer->OnTimer = [this] {
        // P is in window coordinates. With no object capturing the pointer, leaving the active
        // object or the window rectangle ends the hover. Once no object is active, or while the
        // window is being moved or sized, the timer stops itself.
        const QPoint P = QCursor::pos() - ScreenOrigin();
        if (MouseCaptureObject < 0 && (ObjectAt(P) != ActiveObject || !FForm->rect().contains(P)))
            MouseLeaveFrame();
        if (ActiveObject < 0 || FSizeMove)
            FMouseTimer->Stop();
    };
    // Alt+Space opens the system menu from whichever control of the window has the focus.
    auto* sysMenuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), FForm);
    sysMenuKey->setContext(Qt::WindowShortcut);
    connect(sysMenuKey, &QShortcut::activated, this, [this] {
        if (FSkinnableForm)
            PopupSysMenuFromButton();
    });
    FForm->setMouseTracking(true);
    // The frame's sizing cursors stop at the client area.
    FForm->ClientWidget()->setCursor(Qt::ArrowCursor);
    FForm->installEventFilter(this);
    for (TbsFormGrabZone*& zone : FGrabZones)
        zone = new TbsFormGrabZone(FForm);
    ApplyFrameHint();
    ChangeSkinData();
}

TbsSkinForm::~TbsSkinForm()
{
    // The form leaves the list first, so a later GetMinimizePosition never reads a destroyed form.
    std::erase(SkinForms(), this);
    FSkinMenu->OnMenuClose = nullptr;
    FForm->removeEventFilter(this);
}

void TbsSkinForm::SetSkinData(TbsSkinData* AValue)
{
    FSD = AValue;
    // Without a repository the frame stays the component's own and is drawn in the default look.
    FSkinnableForm = AValue ? AValue->SkinnableForm() : true;
    ApplyFrameHint();
    ChangeSkinData();
}

void TbsSkinForm::SetBorderIcons(TbsBorderIcons AValue)
{
    // The check comes before the assignment, so a refused set leaves the icons, the objects and
    // the frame as they were.
    if (AValue.testFlag(biMinimizeToTray))
        throw ENotBuilt(QStringLiteral("TbsSkinForm: minimizing to the notification area is not built"));
    FBorderIcons = AValue;
    CheckObjects();
    CalcObjectRects();
    UpDateFormNC();
}

void TbsSkinForm::SetHideCaptionButtons(bool AValue)
{
    FHideCaptionButtons = AValue;
    CheckObjects();
    CalcObjectRects();
    UpDateFormNC();
}

void TbsSkinForm::SetBorderStyle(TFormBorderStyle AValue)
{
    FBorderStyle = AValue;
    LayoutGrabZones();
}

void TbsSkinForm::SetAlwaysResize(bool AValue)
{
    FAlwaysResize = AValue;
    LayoutGrabZones();
}

void TbsSkinForm::SetDisableSystemMenu(bool AValue)
{
    FDisableSystemMenu = AValue;
    CheckObjects();
    UpDateFormNC();
}

bool TbsSkinForm::GetFormActive() const
{
    return FFormActive;
}

// --- window states and commands ------------------------------------------------------------------

// Under a reparenting window manager the platform's own mapping of a frameless window can miss
// the window's place; the window's geometry has it.
QPoint TbsSkinForm::ScreenOrigin() const
{
    return FForm->geometry().topLeft();
}

QRect TbsSkinForm::WorkArea(bool AWhole) const
{
    // A window not yet placed on a screen falls back to the primary screen. With no screen at all,
    // a fixed 1024x768 rectangle is used.
    QScreen* screen = FForm->screen() ? FForm->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return QRect(0, 0, 1024, 768);
    return AWhole ? screen->geometry() : screen->availableGeometry();
}

int TbsSkinForm::GetMinWidth() const
{
    // The repository counts only while the skin frames the window. A skin-minimized window is
    // measured as its bar.
    return MinFrameWidth(FSkinSupport ? FSD.data() : nullptr, FPicture.size(), MinWidth,
                         FWindowState == wsMinimized);
}

int TbsSkinForm::GetMinHeight() const
{
    // A rolled-up window is measured like a minimized one: only as high as its caption bar.
    return MinFrameHeight(FSkinSupport ? FSD.data() : nullptr, FPicture.size(), MinHeight,
                          FRollUpState || FWindowState == wsMinimized);
}

int TbsSkinForm::GetMaxWidth() const
{
    // A limit of 0 means none, and the work area's size stands in (the whole screen with
    // MaximizeOnFullScreen).
    return MaxWidth != 0 ? MaxWidth : WorkArea(MaximizeOnFullScreen).width();
}

int TbsSkinForm::GetMaxHeight() const
{
    return MaxHeight != 0 ? MaxHeight : WorkArea(MaximizeOnFullScreen).height();
}

// The window manager keeps the window within these while the user sizes it. The maximum is set
// only when asked for: a window laid out larger than a small screen keeps its size.
void TbsSkinForm::ApplySizeLimits()
{
    if (!FSkinnableForm) {
        FForm->setMinimumSize(0, 0);
        FForm->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        return;
    }
    // The maximum is never below the minimum: MaxWidth 100 with a minimum width of 150 gives a
    // maximum of 150.
    FForm->setMinimumSize(GetMinWidth(), GetMinHeight());
    FForm->setMaximumSize(MaxWidth > 0 ? std::max(MaxWidth, GetMinWidth()) : QWIDGETSIZE_MAX,
                          MaxHeight > 0 ? std::max(MaxHeight, GetMinHeight()) : QWIDGETSIZE_MAX);
    FitClientToWindow();
}

// A hidden window hears of its new size only when shown; its client area follows at once.
void TbsSkinForm::FitClientToWindow()
{
    // The client size is the window size less the frame margins. A 400x300 window with margins 4,
    // 24, 4, 4 gives a 392x272 client.
    const QSize client = FForm->size().shrunkBy(FForm->FrameMargins());
    if (client != FForm->ClientWidget()->size())
        FForm->SetClientSize(client.width(), client.height());
}

void TbsSkinForm::SetGeometryAndFrame(const QRect& R)
{
    // The limits for the new state come first, because setGeometry bounds the size by the widget's
    // minimum and maximum. The rolled-up or bar height would otherwise be held to the old minimum.
    ApplySizeLimits();
    FForm->setGeometry(R);
    FitClientToWindow();
    SizeChanged();
    LayoutGrabZones();
    UpDateFormNC();
}

void TbsSkinForm::SetWindowState(TbsWindowState AValue)
{
    if (!FSkinnableForm) {
        if (AValue == wsMaximized)
            FForm->showMaximized();
        else if (AValue == wsMinimized)
            FForm->showMinimized();
        else
            FForm->showNormal();
        return;
    }
    if (AValue == FWindowState)
        return;
    // The main window, or any window with MinimizeDefault, minimizes through the window system and
    // leaves FWindowState unchanged.
    const bool mainForm = Application && Application->MainForm() == FForm;
    if (AValue == wsMinimized && (mainForm || MinimizeDefault)) {
        FForm->showMinimized();
        FireEvent(OnMinimize);
        return;
    }
    // The state is stored before the Do step. DoMinimize's GetMinWidth and GetMinHeight read it to
    // size the bar.
    FWindowState = AValue;
    switch (AValue) {
    case wsNormal:
        DoRestore();
        break;
    case wsMinimized:
        DoMinimize();
        break;
    case wsMaximized:
        DoMaximize();
        break;
    }
}

void TbsSkinForm::DoMaximize()
{
    // A rolled-up window maximizes to its full size and rolls up again when restored.
    FRollUpBeforeMaximize = FRollUpState;
    FRollUpState = false;
    MaxRollUpState = false;
    // Only the first bounds are kept. Going from minimized to maximized still restores the normal
    // bounds.
    if (OldBoundsRect.isEmpty())
        OldBoundsRect = FForm->geometry();
    QRect target = WorkArea(MaximizeOnFullScreen);
    const QScreen* primary = QGuiApplication::primaryScreen();
    // No visible task bar: a hair of the screen stays free, so that one that hides can come back.
    if (target.size() == WorkArea(true).size() && primary && WorkArea(true) == primary->geometry())
        target.adjust(1, 1, -1, -1);
    FLayerBorder->Hide();
    SetGeometryAndFrame(target);
    FMouseTimer->Stop();
    FireEvent(OnMaximize);
}

void TbsSkinForm::DoMinimize()
{
    if (OldBoundsRect.isEmpty())
        OldBoundsRect = FForm->geometry();
    FLayerBorder->Hide();
    ApplySizeLimits();
    SetGeometryAndFrame(QRect(GetMinimizePosition(), QSize(GetMinWidth(), GetMinHeight())));
    FireEvent(OnMinimize);
}

void TbsSkinForm::DoRestore()
{
    // If the window was rolled up only while maximized, restoring unrolls it. If it was rolled up
    // before maximizing, it is rolled up again.
    if (MaxRollUpState && !FRollUpBeforeMaximize)
        FRollUpState = false;
    else if (FRollUpBeforeMaximize)
        FRollUpState = true;
    FRollUpBeforeMaximize = false;
    MaxRollUpState = false;
    // Without saved bounds the current geometry is reapplied, so the limits, client size and frame
    // still follow the new state.
    if (!OldBoundsRect.isEmpty())
        SetGeometryAndFrame(OldBoundsRect);
    else
        SetGeometryAndFrame(FForm->geometry());
    OldBoundsRect = QRect();
    FollowWithLayeredBorder();
    FireEvent(OnRestore);
}

QPoint TbsSkinForm::GetMinimizePosition() const
{
    const TForm* mainForm = Application ? Application->MainForm() : nullptr;
    std::vector<QPoint> taken;
    // The main window, hidden windows and windows not skin-minimized hold no bar place.
    for (const TbsSkinForm* f : SkinForms())
        if (f != this && f->FForm != mainForm && f->FForm->isVisible() && f->FWindowState == wsMinimized)
            taken.push_back(f->FForm->pos());
    return FreeBarPosition(WorkArea(), QSize(GetMinWidth(), GetMinHeight()), taken);
}

void TbsSkinForm::SetRollUpState(bool AValue)
{
    // Nothing happens without the roll-up icon, while skin-minimized, or when the state would not
    // change.
    if (!FBorderIcons.testFlag(biRollUp) || FWindowState == wsMinimized || AValue == FRollUpState)
        return;
    // A maximized window that is rolled up only unrolls if it was rolled up while maximized.
    if (FWindowState == wsMaximized && FRollUpState && !MaxRollUpState)
        return;
    if (FWindowState == wsMaximized)
        MaxRollUpState = AValue;
    FRollUpState = AValue;
    if (AValue) {
        // The full height is kept for rolling down when ClientHeight is 0.
        OldHeight = FForm->height();
        SetGeometryAndFrame(QRect(FForm->pos(), QSize(FForm->width(), GetMinHeight())));
    } else if (ClientHeight != 0) {
        ApplySizeLimits();
        FForm->SetClientSize(FForm->ClientWidth(), ClientHeight);
        SizeChanged();
        LayoutGrabZones();
        UpDateFormNC();
    } else {
        SetGeometryAndFrame(QRect(FForm->pos(), QSize(FForm->width(), OldHeight)));
    }
    FireEvent(OnChangeRollUpState);
}

void TbsSkinForm::RunCommand(TbsStdCommand ACommand)
{
    // The hovered object is told it lost the pointer, and tracking is reset, before the command
    // runs, since the command may resize, move or close the window.
    if (ActiveObject >= 0 && ActiveObject < int(ObjectList.size()))
        ObjectList[size_t(ActiveObject)]->MouseLeave();
    ActiveObject = MouseCaptureObject = -1;
    switch (ACommand) {
    case cmClose:
        FForm->Close();
        break;
    case cmMaximize:
        SetWindowState(FWindowState == wsMaximized ? wsNormal : wsMaximized);
        break;
    case cmMinimize:
        SetWindowState(FWindowState == wsMinimized ? wsNormal : wsMinimized);
        break;
    case cmRollUp:
        SetRollUpState(!FRollUpState);
        break;
    default:
        break;
    }
}

void TbsSkinForm::CaptionDblClick()
{
    // The first matching case wins. Minimized restores; normal and unrolled maximizes if it has
    // the icon; maximized restores unless it was rolled up while maximized. Every other case,
    // including windows that cannot resize, toggles the roll-up.
    if (CanResize() && FWindowState == wsMinimized)
        SetWindowState(wsNormal);
    else if (CanResize() && FWindowState == wsNormal && !FRollUpState && FBorderIcons.testFlag(biMaximize))
        SetWindowState(wsMaximized);
    else if (CanResize() && FWindowState == wsMaximized && !MaxRollUpState)
        SetWindowState(wsNormal);
    else
        SetRollUpState(!FRollUpState);
}

// --- transparency --------------------------------------------------------------------------------

void TbsSkinForm::SetCurrentAlpha(int AValue)
{
    // The opacity is stored on the 0 to 255 scale and applied as a fraction: 200 gives about 0.78.
    FCurrentAlpha = std::clamp(AValue, 0, 255);
    FForm->setWindowOpacity(FCurrentAlpha / 255.0);
}

void TbsSkinForm::SetAlphaBlend(bool AValue)
{
    FAlphaBlend = AValue;
    FFadeTimer->Stop();
    // Turning blending off makes the window opaque at once and cancels a running fade.
    SetCurrentAlpha(AValue ? FAlphaBlendValue : 255);
}

void TbsSkinForm::SetAlphaBlendValue(int AValue)
{
    FAlphaBlendValue = std::clamp(AValue, 0, 255);
    if (FAlphaBlend) {
        FFadeTimer->Stop();
        SetCurrentAlpha(FAlphaBlendValue);
    }
}

void TbsSkinForm::StartFadeIn()
{
    // With neither option set, the window is shown at its current opacity with no fade.
    if (!FAlphaBlend && !AlphaBlendAnimation)
        return;
    SetCurrentAlpha(0);
    FFadeStarted = false;
    FFadeTimer->Start(1);
}

// The first tick picks the target; then the opacity rises by a fifteenth of it every step.
void TbsSkinForm::FadeTimerTimer()
{
    if (!FFadeStarted) {
        FFadeStarted = true;
        // Animating without AlphaBlend fades to opaque, otherwise to AlphaBlendValue. Without
        // animation the window jumps straight to AlphaBlendValue on the first tick.
        FFadeTarget = AlphaBlendAnimation && !FAlphaBlend ? 255 : FAlphaBlendValue;
        if (!AlphaBlendAnimation) {
            FFadeTimer->Stop();
            SetCurrentAlpha(FFadeTarget);
            return;
        }
        FFadeTimer->Start(6);
        return;
    }
    // A target of 255 gives steps of 17 and arrives in 15 steps. A target of 200 gives steps of 13
    // and needs a 16th step, cut to 200 by min. The max keeps a target below 15 moving by 1.
    const int step = std::max(1, FFadeTarget / 15);
    SetCurrentAlpha(std::min(FFadeTarget, FCurrentAlpha + step));
    if (FCurrentAlpha >= FFadeTarget)
        FFadeTimer->Stop();
}

// --- magnetic edges ------------------------------------------------------------------------------

QPoint TbsSkinForm::DoMagnetic(const QPoint& ALeftTop, const QPoint& APointer)
{
    const TbsMagnetSnap snap =
        MagneticPosition(ALeftTop, APointer, FForm->size(), WorkArea(), MagneticSize, FMagnet);
    // The snap state is kept between calls, so a window stays held at an edge until the pointer
    // moves on by more than MagneticSize.
    FMagnet = snap.State;
    return snap.LeftTop;
}
