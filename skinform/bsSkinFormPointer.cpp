// The skinned window frame under the pointer: hit testing, the frame objects' hover and presses,
// moving and sizing by the frame, activation, and the event filter that stands in for the window
// procedure.
#include "bsSkinForm.h"

#include "TApplication.h"
#include "TForm.h"
#include "bsSkinData.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

// --- hit testing ---------------------------------------------------------------------------------

TbsHitState TbsSkinForm::HitState() const
{
    // Collects in one value everything the hit-code functions read, so the skin path and the
    // default path classify a point against the same window size, state, shape and caption.
    TbsHitState state;
    state.Window = FForm->size();
    state.State = FWindowState;
    state.RolledUp = FRollUpState;
    state.CanResize = CanResize();
    state.ObjectUnderPointer = ActiveObject != -1;
    state.SizeMove = FSizeMove;
    const TbsSkinCaptionObject* caption = CaptionObject();
    // A hidden or missing caption object leaves Caption at its default value, so no caption area
    // comes from it.
    if (caption && caption->Visible)
        state.Caption = caption->ObjectRect;
    state.Shape = FForm->mask();
    return state;
}

int TbsSkinForm::HitTest(const QPoint& P) const
{
    // Both paths take the same HitState; only the frame rectangles differ: the skin's FrameRects
    // and border width, or the default caption rectangle.
    return FSkinSupport ? SkinHitTest(P) : DefaultHitTest(P);
}

int TbsSkinForm::SkinHitTest(const QPoint& P) const
{
    return SkinHitCode(P, FrameRects, FSD->BorderW, HitState());
}

int TbsSkinForm::DefaultHitTest(const QPoint& P) const
{
    return DefaultHitCode(P, NewDefCaptionRect, HitState());
}

// --- pointer -------------------------------------------------------------------------------------

namespace {

Qt::CursorShape CursorOf(int AHitCode)
{
    // Corners pair up by diagonal: top-left and bottom-right share one cursor, top-right and
    // bottom-left the other. Every other code, HTCAPTION included, gets the arrow.
    switch (AHitCode) {
    case HTLEFT:
    case HTRIGHT:
        return Qt::SizeHorCursor;
    case HTTOP:
    case HTBOTTOM:
        return Qt::SizeVerCursor;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return Qt::SizeFDiagCursor;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

void TbsSkinForm::UpdateCursor(int AHitCode)
{
    const Qt::CursorShape shape = CursorOf(AHitCode);
    // The arrow is given by unsetting the form's cursor. Another shape is set only if it differs
    // or no cursor was set explicitly, so repeated moves over one edge do not reset the cursor
    // each time.
    if (shape == Qt::ArrowCursor)
        FForm->unsetCursor();
    else if (FForm->cursor().shape() != shape || !FForm->testAttribute(Qt::WA_SetCursor))
        FForm->setCursor(shape);
}

void TbsSkinForm::MouseMove(const QPoint& P)
{
    // An inactive window shows no hover, so the object under the pointer is released instead of
    // tracked.
    if (GetFormActive())
        TrackPointer(P);
    else
        MouseLeaveFrame();
}

void TbsSkinForm::TrackPointer(const QPoint& P)
{
    int index = ObjectAt(P);
    // Example: with object 2 held, moving onto object 3 gives -1, so object 2 gets MouseLeave and
    // object 3 never gets MouseEnter.
    if (MouseCaptureObject >= 0 && index != MouseCaptureObject)
        index = -1; // a held button only reacts to the pointer over itself
    // Enter and leave fire only when the object under the pointer changes, not on every move
    // within one object.
    if (index == ActiveObject)
        return;
    // ActiveObject is range-checked because it can outlive a rebuild of ObjectList.
    if (ActiveObject >= 0 && ActiveObject < int(ObjectList.size()))
        ObjectList[size_t(ActiveObject)]->MouseLeave();
    ActiveObject = index;
    if (index >= 0 && (MouseCaptureObject < 0 || MouseCaptureObject == index)) {
        ObjectList[size_t(index)]->MouseEnter();
        // Starts the 50 ms mouse timer only when an object gains the pointer and the timer is not
        // already running.
        if (!FMouseTimer->Active())
            FMouseTimer->Start(50);
    }
}

void TbsSkinForm::MouseLeaveFrame()
{
    if (ActiveObject >= 0 && ActiveObject < int(ObjectList.size()))
        ObjectList[size_t(ActiveObject)]->MouseLeave();
    ActiveObject = -1;
}

void TbsSkinForm::BeginDrag(int AHitCode, const QPoint& AGlobal, const QPoint& ALocal)
{
    // Only records the drag. Nothing moves until the first DragTo, so a plain click starts neither
    // a system move nor the form's own loop.
    FDragMode = dmPending;
    FDragCode = AHitCode;
    FDragStart = AGlobal;
    // The press itself tells where the window is on the screen.
    FDragStartGeometry = QRect(AGlobal - ALocal, FForm->size());
    FMagnet = TbsMagnetState();
}

void TbsSkinForm::DragTo(const QPoint& AGlobal)
{
    // Runs once, on the first move after the press, to choose between the system's loop and the
    // form's own.
    if (FDragMode == dmPending) {
        // Entering the move or size loop: the objects lose the pointer.
        MouseLeaveFrame();
        MouseCaptureObject = -1;
        FMouseTimer->Stop();
        QWindow* window = FForm->windowHandle();
        // Snapping needs every position, so a magnetic window moves itself. The window manager
        // starts from where the platform believes the window is; a reparenting one can leave that
        // belief behind the truth, and then the form moves and sizes the window itself.
        const bool moving = FDragCode == HTCAPTION;
        const bool trusted = window && window->position() == FDragStartGeometry.topLeft();
        // The system is used only when the platform's position matches, the move is not a magnetic
        // caption move, and the start call succeeds. A false return from the start call falls back
        // to the form's own loop.
        const bool bySystem =
            trusted && !(moving && Magnetic) &&
            (moving ? window->startSystemMove() : window->startSystemResize(HitEdges(FDragCode)));
        // After a system start, dmNone keeps later moves out of this method. FSizeMove marks the
        // form's own loop for HitState and MouseRelease.
        FDragMode = bySystem ? dmNone : dmOwn;
        FSizeMove = !bySystem;
        if (bySystem)
            return;
    }
    // Each position comes from the press point and the start geometry, not from the last step.
    // Example: start (480,290), pointer moved from (500,300) to (530,320), delta (30,20), window
    // at (510,310).
    const QPoint delta = AGlobal - FDragStart;
    const QRect g = FDragStartGeometry;
    if (FDragCode == HTCAPTION) {
        QPoint at = g.topLeft() + delta;
        if (Magnetic)
            at = DoMagnetic(at, AGlobal);
        FForm->move(at);
        return;
    }
    // Any code other than the caption is a size drag. SizedGeometry applies the delta to the edges
    // named by the code, bounded by the minimum and maximum sizes.
    FForm->setGeometry(SizedGeometry(g, FDragCode, delta, QSize(GetMinWidth(), GetMinHeight()),
                                     QSize(GetMaxWidth(), GetMaxHeight())));
}

bool TbsSkinForm::MousePress(QMouseEvent* event)
{
    const QPoint P = event->position().toPoint();
    const bool dblClick = event->type() == QEvent::MouseButtonDblClick;
    // A press reaches the window before it hears that the press activated it.
    TrackPointer(P);
    const int code = HitTest(P);
    // Every press is consumed. A right press opens the system menu only on the caption, at the
    // pointer.
    if (event->button() == Qt::RightButton) {
        if (code == HTCAPTION) {
            MouseCaptureObject = -1;
            PopupSysMenu(QRect(event->globalPosition().toPoint(), QSize(0, 0)));
        }
        return true;
    }
    if (event->button() != Qt::LeftButton)
        return true;
    if (ActiveObject >= 0) {
        // The object under the pointer captures the button, so later moves and the release go only
        // to it.
        MouseCaptureObject = ActiveObject;
        TbsActiveSkinObject* object = ObjectList[size_t(ActiveObject)].get();
        object->MouseDown(P.x(), P.y(), event->button());
        // DblClick runs only if ActiveObject is still set after MouseDown.
        if (dblClick && ActiveObject >= 0)
            object->DblClick();
        return true;
    }
    if (code == HTCAPTION && dblClick) {
        MouseCaptureObject = -1;
        CaptionDblClick();
        return true;
    }
    // A maximized window stays where it is.
    if ((code == HTCAPTION && FWindowState != wsMaximized) || HitEdges(code))
        BeginDrag(code, event->globalPosition().toPoint(), P);
    return true;
}

bool TbsSkinForm::MouseRelease(QMouseEvent* event)
{
    // Ends a pending drag or the form's own loop and recomputes the frame for the final size.
    if (FDragMode != dmNone || FSizeMove) {
        FDragMode = dmNone;
        FSizeMove = false;
        // Capture is cleared here too, so a release that ends a drag reaches no object and returns
        // false.
        ActiveObject = MouseCaptureObject = -1;
        SizeChanged();
        UpDateFormNC();
    }
    const QPoint P = event->position().toPoint();
    // Capture is cleared before MouseUp runs, so any press or close that MouseUp causes finds no
    // object held.
    const int captured = MouseCaptureObject;
    MouseCaptureObject = -1;
    if (captured >= 0 && captured < int(ObjectList.size())) {
        ObjectList[size_t(captured)]->MouseUp(P.x(), P.y(), event->button());
        // The size is checked again in case MouseUp changed ObjectList, before hover is brought up
        // to date at the release point.
        if (captured < int(ObjectList.size()))
            MouseMove(P);
        return true;
    }
    // Nothing captured: false lets the release go on to the form.
    return false;
}

// --- activation and the window's events ----------------------------------------------------------

void TbsSkinForm::FormActiveChanged()
{
    const bool active = FForm->isActiveWindow();
    // Repeated activation events with no change do nothing.
    if (active == FFormActive)
        return;
    FFormActive = active;
    // The window's own menu popping up takes no activation away from it.
    if (!active && !QApplication::activePopupWidget())
        CloseSkinMenus();
    // All objects lose hover and pressed state, and ActiveObject is reset, so no highlight is left
    // from the previous activation state.
    for (auto& object : ObjectList) {
        object->Active = object->FMouseIn = false;
        object->FMorphKf = 0;
    }
    ActiveObject = -1;
    ActivateCaption(active);
    // The layered border takes the new active look at the current frame geometry.
    if (CanShowLayeredBorder() && FLayerBorder->Visible()) {
        FLayerBorder->SetActive(active, FForm->frameGeometry());
        // The window manager raised the window: where it overlaps another, its rim comes along.
        if (active)
            FLayerBorder->Raise();
    }
    UpDateFormNC();
    // Fires after the frame has been redrawn for the new state.
    FireEvent(active ? OnActivate : OnDeActivate);
}

namespace {

// The messages on which an open skinned menu of the window closes.
bool ClosesMenus(QEvent::Type AType)
{
    switch (AType) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TbsSkinForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only the skinned form's own events are handled; everything else passes untouched.
    if (watched != FForm)
        return false;
    // Open skinned menus close before the event itself is handled.
    if (ClosesMenus(event->type()))
        CloseSkinMenus();
    switch (event->type()) {
    case QEvent::Paint:
        // A form that is not skinnable paints itself.
        if (!FSkinnableForm)
            return false;
        PaintWindow(static_cast<QPaintEvent*>(event));
        return true;
    case QEvent::Resize:
        // A new size invalidates the magnet state, then rects, objects, mask, grab zones and
        // layered border follow in that order. False lets the form see the resize too.
        FMagnet = TbsMagnetState();
        SizeChanged();
        LayoutGrabZones();
        FollowWithLayeredBorder();
        return false;
    case QEvent::Move:
        if (FLayerBorder->Visible())
            FLayerBorder->SetBoundsWithForm(FForm->frameGeometry());
        return false;
    case QEvent::Show:
        // Only a show the program asks for, not a spontaneous one from the window system, applies
        // size limits and fades in.
        if (!event->spontaneous() && FSkinnableForm) {
            ApplySizeLimits();
            StartFadeIn();
        }
        FollowWithLayeredBorder();
        if (FLayerBorder->Visible())
            FLayerBorder->Raise();
        return false;
    case QEvent::WindowStateChange:
        FollowWithLayeredBorder();
        return false;
    case QEvent::Hide:
        FLayerBorder->Hide();
        return false;
    case QEvent::ActivationChange:
        FormActiveChanged();
        return false;
    case QEvent::WindowTitleChange:
        UpDateFormNC();
        return false;
    case QEvent::MouseMove: {
        if (!FSkinnableForm)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Drag moves are handled only while the left button is held, and are consumed.
        if (FDragMode != dmNone && mouse->buttons().testFlag(Qt::LeftButton)) {
            DragTo(mouse->globalPosition().toPoint());
            return true;
        }
        const QPoint P = mouse->position().toPoint();
        MouseMove(P);
        // Hover is updated first, then the cursor shape for the hit code at that point.
        UpdateCursor(HitTest(P));
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A form that is not skinnable returns false here without calling MousePress.
        return FSkinnableForm && MousePress(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return FSkinnableForm && MouseRelease(static_cast<QMouseEvent*>(event));
    case QEvent::Leave:
        MouseLeaveFrame();
        // During a drag the sizing cursor stays even when the pointer leaves the window.
        if (FDragMode == dmNone)
            FForm->unsetCursor();
        return false;
    default:
        break;
    }
    // Events at or above QEvent::User go to HandleSkinMessage.
    if (int(event->type()) >= QEvent::User)
        return HandleSkinMessage(event);
    return false;
}
