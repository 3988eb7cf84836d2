// Skinned push button: which state picture it shows, keyboard, focus, default and cancel buttons,
// the glow frame and the default look.
#include "bsSkinButton.h"

#include "SkinMessage.h"
#include "TApplication.h"
#include "bsDefaultLook.h"
#include "bsLayerManager.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// Every focus change in the application reaches FocusChanged, which ignores other windows. The
// connection ends with the button because the button is the context object.
TbsSkinButton::TbsSkinButton(QWidget* parent) : TbsButtonControl(parent)
{
    FLink.SetSkinDataName(QStringLiteral("button"));
    QWidget::resize(75, 25);
    setFocusPolicy(Qt::StrongFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

TbsSkinButton::~TbsSkinButton() = default;

// The base click comes first. A button with a modal result then closes its dialog with that
// result, but only while it can take the focus. A button with a group index has lost that ability
// through SetGroupIndex, so it never closes the dialog.
void TbsSkinButton::ButtonClick()
{
    TbsButtonControl::ButtonClick();
    if (FModalResult != mrNone && FCanFocused)
        if (auto* dialog = qobject_cast<QDialog*>(window()))
            dialog->done(FModalResult);
}

void TbsSkinButton::SetDefault(bool value)
{
    FDefault = value;
    // Works out FActive from the present focus at once, so the default look shows without waiting
    // for the next focus change.
    FocusChanged(QApplication::focusWidget());
    // Does nothing while the button has no window of its own yet; showEvent tries again once it is
    // shown.
    WatchWindowKeys();
    update();
}

void TbsSkinButton::SetCancel(bool value)
{
    FCancel = value;
    WatchWindowKeys();
}

void TbsSkinButton::SetCanFocused(bool value)
{
    FCanFocused = value;
    // NoFocus keeps the button out of Tab and click focus. The mouse, key and Escape paths also
    // check FCanFocused.
    setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
}

void TbsSkinButton::SetGroupIndex(int value)
{
    TbsButtonControl::SetGroupIndex(value);
    // Any nonzero group makes the button unfocusable. Setting the group back to zero does not make
    // it focusable again.
    if (value != 0)
        SetCanFocused(false);
}

void TbsSkinButton::SetTransparent(bool value)
{
    FTransparent = value;
    update();
}

// A focus change in this window decides which button Enter presses; the default button keeps its
// hot look while the focus is on a control that is not a button.
void TbsSkinButton::FocusChanged(QWidget* now)
{
    // A null widget (focus left the application) is not filtered out. It falls through to the
    // non-button case, so the default button becomes active again.
    if (now && now->window() != window())
        return;
    const bool wasActive = FActive;
    // With buttons OK (default) and Cancel: focus on Cancel makes Cancel active and OK inactive.
    // Focus on an edit makes OK active and Cancel inactive.
    if (auto* button = qobject_cast<TbsSkinButton*>(now))
        FActive = button == this;
    else
        FActive = FDefault;
    // Only for a default button that is not focused itself. When it gains or loses the active
    // state, the cross-fade jumps to its end instead of animating.
    if (FDefault && FCanFocused && wasActive != FActive && !hasFocus()) {
        FMorphKf = FActive ? 1 : 0;
        // Drops the hover state when the pointer is elsewhere, so a default button losing the
        // active state does not keep its hot picture.
        if (!FActive && !rect().contains(mapFromGlobal(QCursor::pos())))
            FMouseIn = false;
    }
    update();
}

// Moves the key filter to the button's current top-level window, taking it off the window watched
// before. The filter is skipped while the button is its own window.
void TbsSkinButton::WatchWindowKeys()
{
    QWidget* w = window();
    if (w == this || w == FWatchedWindow)
        return;
    if (FWatchedWindow)
        FWatchedWindow->removeEventFilter(this);
    FWatchedWindow = w;
    w->installEventFilter(this);
}

void TbsSkinButton::showEvent(QShowEvent* event)
{
    TbsButtonControl::showEvent(event);
    // Only default and cancel buttons need the window's keys. Showing is the first moment the real
    // window is sure to be known.
    if (FDefault || FCancel)
        WatchWindowKeys();
    FocusChanged(QApplication::focusWidget());
}

// Enter and Escape that no control of the window took: the active and the cancel button.
bool TbsSkinButton::eventFilter(QObject* watched, QEvent* event)
{
    // The window's filter sees a key press only when it reaches the window itself, and only a
    // visible, enabled button answers it.
    if (watched == FWatchedWindow && event->type() == QEvent::KeyPress && isVisible() && isEnabled()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // A focused button handles Enter in its own keyPressEvent. Skipping it here prevents a
        // second click. Returning true keeps the key from the window.
        if (enter && FActive && !hasFocus()) {
            ButtonClick();
            return true;
        }
        // Shift+Escape is passed on untouched.
        if (key->key() == Qt::Key_Escape && FCancel && FCanFocused &&
            !(key->modifiers() & Qt::ShiftModifier)) {
            ButtonClick();
            return true;
        }
    }
    return TbsButtonControl::eventFilter(watched, event);
}

// Down is drawn as pressed when the button is a group button (it stays down), the pointer is over
// it, or it is held by the keyboard while focused. A mouse press dragged outside has FMouseDown
// set and FMouseIn clear, so it shows unpressed.
bool TbsSkinButton::Pressed() const
{
    if (!FDown)
        return false;
    return FGroupIndex != 0 || FMouseIn || (Focused() && !FMouseDown);
}

void TbsSkinButton::DrawSkinImage(QImage& B)
{
    // A factor strictly between 0 and 1 means a transition is running. The normal and active
    // pictures are blended instead of choosing one.
    if (CanMorph() && FMorphKf > 0 && FMorphKf < 1 && isEnabled()) {
        B = MorphedImage(DrawButtonImage(NormalRect(), false, false),
                         DrawButtonImage(ActiveRect(), true, false), FSkin.MorphKind, FMorphKf);
        return;
    }
    // The order decides which picture wins: disabled, then pressed, then the focused picture (not
    // while animating), then active, then normal.
    const bool focused = Focused();
    if (!isEnabled() && !FSkin.DisabledSkinRect.IsEmpty())
        B = DrawButtonImage(FSkin.DisabledSkinRect, false, false);
    else if (Pressed())
        B = DrawButtonImage(FSkin.DownSkinRect, true, true);
    else if (focused && !FSkin.FocusedSkinRect.IsEmpty() && !Animating())
        B = DrawButtonImage(FSkin.FocusedSkinRect, true, false);
    else if (focused || FMouseIn || DefaultHot() || (CanMorph() && FMorphKf >= 1))
        B = DrawButtonImage(ActiveRect(), true, false);
    else
        B = DrawButtonImage(NormalRect(), false, false);
}

void TbsSkinButton::DrawFocus(QPainter& painter, const QRect& textRect)
{
    // Drawn only in the skin look, with ShowFocus set and the focus on the button.
    if (!FSkin.ShowFocus || !Focused() || SkinIndex() == -1)
        return;
    painter.save();
    const QColor colour = painter.pen().color();
    // Shrinking by one keeps the right and bottom dots inside textRect. For a 10-pixel-wide rect
    // the dots fall at x = 0, 2, 4, 6 and 8.
    const QRect r = textRect.adjusted(0, 0, -1, -1);
    // Every other pixel along the edge, as a dotted focus rectangle.
    for (int x = r.left(); x <= r.right(); x += 2) {
        painter.fillRect(x, r.top(), 1, 1, colour);
        painter.fillRect(x, r.bottom(), 1, 1, colour);
    }
    for (int y = r.top(); y <= r.bottom(); y += 2) {
        painter.fillRect(r.left(), y, 1, 1, colour);
        painter.fillRect(r.right(), y, 1, 1, colour);
    }
    painter.restore();
}

void TbsSkinButton::DrawDefaultImage(QImage& B)
{
    QPainter painter(&B);
    const bool pressed = Pressed();
    // Hot has the same meaning as in the skin look: pointer inside, focus, or the default button
    // shown as active.
    const bool hot = FMouseIn || Focused() || DefaultHot();
    DrawDefaultButtonFace(painter, LogicalPictureRect(B), pressed, hot);
    painter.setFont(FDefaultFont);
    painter.setPen(isEnabled() ? DefaultButtonTextColor(pressed, hot) : SysBtnShadow());
    DrawContent(painter, LogicalPictureRect(B), hot, pressed);
}

void TbsSkinButton::MouseEnter()
{
    TbsButtonControl::MouseEnter();
    // Posted rather than called, so the glow is shown after the current event has finished.
    // event() picks the message up.
    QCoreApplication::postEvent(this, new TbsSkinMessageEvent(smGlowShow));
}

void TbsSkinButton::MouseLeave()
{
    TbsButtonControl::MouseLeave();
    QCoreApplication::postEvent(this, new TbsSkinMessageEvent(smGlowHide));
}

void TbsSkinButton::mousePressEvent(QMouseEvent* event)
{
    // Other buttons do nothing at all, not even take the focus.
    if (event->button() != Qt::LeftButton)
        return;
    if (FCanFocused && !hasFocus()) {
        // The focus moves before the base press, so the control that is losing it gets to refuse
        // first.
        setFocus(Qt::MouseFocusReason);
        // A failure while the focus left another control (a refused value) keeps the focus there.
        if (!hasFocus() && window()->isActiveWindow())
            return;
    }
    TbsButtonControl::mousePressEvent(event);
}

void TbsSkinButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Each press of a fast double click counts as a new press.
    mousePressEvent(event);
}

void TbsSkinButton::keyPressEvent(QKeyEvent* event)
{
    // Buttons that cannot be focused, or that lack space support, leave every key to the base
    // class.
    if (!FCanFocused || !FSpaceSupport) {
        TbsButtonControl::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Space) {
        // Holding Space does not repeat clicks unless repeat mode is on. In repeat mode each press
        // and repeat clicks, and the release clicks once more.
        if (event->isAutoRepeat() && !FRepeatMode)
            return;
        StopAnimate();
        SetDown(true);
        if (FRepeatMode)
            ButtonClick();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ButtonClick();
    } else {
        TbsButtonControl::keyPressEvent(event);
    }
}

void TbsSkinButton::keyReleaseEvent(QKeyEvent* event)
{
    // The release clicks only if the button is still down. A focus loss in between clears FDown,
    // so no click follows.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && FDown && FCanFocused) {
        SetDown(false);
        ButtonClick();
    } else {
        TbsButtonControl::keyReleaseEvent(event);
    }
}

void TbsSkinButton::focusInEvent(QFocusEvent* event)
{
    TbsButtonControl::focusInEvent(event);
    if (!FCanFocused)
        return;
    // Starts the animation toward the focused look. focusOutEvent runs it back.
    StartAnimate(true);
    Refresh();
}

void TbsSkinButton::focusOutEvent(QFocusEvent* event)
{
    TbsButtonControl::focusOutEvent(event);
    StopRepeat();
    // Releases a button held down by Space so that a later key release does not click. Mouse-held
    // and group buttons keep their state.
    if (FGroupIndex == 0 && FDown && !FMouseDown) {
        FDown = false;
    }
    StartAnimate(false);
    Refresh();
}

void TbsSkinButton::CheckParentBackground()
{
    // Only a transparent button in its plain state shows the parent through, so only then is a
    // repaint needed.
    if (FTransparent && !FDown && !FMouseIn)
        update();
}

void TbsSkinButton::BeforeChangeSkinData()
{
    TbsButtonControl::BeforeChangeSkinData();
    // The glow is built from the old skin's pictures, so it must go before the data changes.
    HideGlow();
}

void TbsSkinButton::ChangeSkinData()
{
    TbsButtonControl::ChangeSkinData();
    // The mask follows the picture only while the skin gives the size.
    if (!FUseSkinSize)
        clearMask();
    // After a skin change a pointer still over the button brings back the glow with the new
    // pictures.
    if (FMouseIn && underMouse())
        QCoreApplication::postEvent(this, new TbsSkinMessageEvent(smGlowShow));
}

bool TbsSkinButton::event(QEvent* event)
{
    // The two private message types posted by MouseEnter and MouseLeave are consumed here.
    // Everything else goes to the base class.
    if (int(event->type()) == smGlowShow) {
        ShowGlow();
        return true;
    }
    if (int(event->type()) == smGlowHide) {
        HideGlow();
        return true;
    }
    return TbsButtonControl::event(event);
}

// The glow picture (or its mask) widened to the button as the resize mode allows; null when this
// mode shows no glow.
QImage TbsSkinButton::GlowImage(int index) const
{
    const QImage picture = FLink.Picture(index);
    if (picture.isNull())
        return QImage();
    // dW and dH are how far the control differs from the skin's own size.
    const int dW = width() - SkinRect.width(), dH = height() - SkinRect.height();
    switch (FResizeMode) {
    case 0:
        // Mode 0 uses the picture at its own size.
        return picture;
    case 2: {
        // Mode 2 widens only, by the offset-bordered horizontal strip, and shows a glow only when
        // the skin gives the size.
        if (!FUseSkinSize)
            return QImage();
        QImage B;
        PaintHStrip(FSkin.GlowLayerOffsetLeft, FSkin.GlowLayerOffsetRight, B, false, picture.width() + dW,
                    picture.rect(), picture);
        return B;
    }
    case 1: {
        // Mode 1 grows both ways: a 100 x 40 glow for a 75 x 25 skin on a 95 x 25 button becomes
        // 120 x 40.
        const QSize size(picture.width() + dW, picture.height() + dH);
        // A button much smaller than the skin can leave no size at all, and then no glow is shown.
        if (size.width() <= 0 || size.height() <= 0)
            return QImage();
        QImage B(size, QImage::Format_RGB32);
        const QRect inner =
            picture.rect().adjusted(FSkin.GlowLayerOffsetLeft, FSkin.GlowLayerOffsetTop,
                                    -FSkin.GlowLayerOffsetRight, -FSkin.GlowLayerOffsetBottom);
        PaintStretchedPart(B, picture, picture.rect(), true, inner);
        return B;
    }
    default:
        return QImage();
    }
}

void TbsSkinButton::ShowGlow()
{
    const TbsSkinData* data = SkinData();
    // Needs a usable skin with a glow picture and a visible button.
    if (!FLink.Usable() || SkinIndex() == -1 || FSkin.GlowLayerPictureIndex == -1 || !isVisible())
        return;
    // Glow frames appear when the skin data turns them on for all buttons, or when this button
    // always asks for them.
    if (!data->ShowButtonGlowFrames() && !FAlwaysShowGlowFrame)
        return;
    const QImage image = GlowImage(FSkin.GlowLayerPictureIndex);
    if (image.isNull())
        return;
    if (!FLayerManager)
        FLayerManager = new TbsLayerManager(this);
    // The layer stays on top only when the button's window does, so the glow does not float over
    // other programs.
    FLayerManager->TopMostMode = window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    // The layer's corner sits left of and above the button by the skin's show offsets, so the glow
    // reaches past the button's edges.
    const QPoint at =
        mapToGlobal(QPoint(0, 0)) - QPoint(FSkin.GlowLayerShowOffsetX, FSkin.GlowLayerShowOffsetY);
    // The mask is built the same way as the picture. An index with no picture gives a null mask.
    FLayerManager->Show(at.x(), at.y(), FSkin.GlowLayerAlphaBlendValue,
                        GlowImage(FSkin.GlowLayerMaskPictureIndex), image);
}

void TbsSkinButton::HideGlow()
{
    if (FLayerManager && FLayerManager->IsVisible())
        FLayerManager->Hide();
}
