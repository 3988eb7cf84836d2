// Up-down control: button layout in both looks, stepping on release and the held-button repeat.
#include "bsSkinUpDown.h"

#include "TApplication.h"
#include "bsDefaultLook.h"
#include "bsLineGlyphs.h"

#include <QMouseEvent>
#include <QPainter>

// The timer is created before the body runs, so the handler hooked here is in place before any
// press can start it. The first CalcRects gives the buttons their halves of the 50 x 25 default
// size before the first paint.
TbsSkinUpDown::TbsSkinUpDown(QWidget* parent) : TbsSkinCustomControl(parent), FTimer(CreateControlTimer(this))
{
    FTimer->OnTimer = [this] { TimerTick(); };
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    FLink.SetSkinDataName(QStringLiteral("hupdown"));
    QWidget::resize(50, 25);
    CalcRects();
}

TbsSkinUpDown::~TbsSkinUpDown() = default;

// Raising Min pulls Position up to it without firing OnChange: Position 3 with SetMin(10) becomes
// 10.
void TbsSkinUpDown::SetMin(int value)
{
    FMin = value;
    FPosition = std::max(FPosition, FMin);
}

// Lowering Max pulls Position down to it, also without OnChange.
void TbsSkinUpDown::SetMax(int value)
{
    FMax = value;
    FPosition = std::min(FPosition, FMax);
}

void TbsSkinUpDown::SetPosition(int value)
{
    // Steps from the buttons and the repeat pass through here too, so a step past a bound is
    // refused whole: Position 99, Max 100 and Increment 2 stays at 99.
    if (value < FMin || value > FMax)
        return;
    FPosition = value;
    FireEvent(OnChange);
}

void TbsSkinUpDown::SetOrientation(TbsUpDownOrientation value)
{
    FOrientation = value;
    CalcRects();
    update();
}

void TbsSkinUpDown::SetUseSkinSize(bool value)
{
    FUseSkinSize = value;
    ChangeSkinData();
}

void TbsSkinUpDown::GetSkinData()
{
    TbsSkinCustomControl::GetSkinData();
    if (const auto* r = FLink.Typed<TbsDataSkinUpDownControl>()) {
        FPictureIndex = r->PictureIndex;
        UpButtonRect = ExactRect(r->UpButtonRect);
        ActiveUpButtonRect = r->ActiveUpButtonRect.ToQRect();
        // A skin without a pressed picture shows the hot picture while the button is pressed.
        DownUpButtonRect = r->DownUpButtonRect.IsEmpty() ? ActiveUpButtonRect : r->DownUpButtonRect.ToQRect();
        DownButtonRect = ExactRect(r->DownButtonRect);
        ActiveDownButtonRect = r->ActiveDownButtonRect.ToQRect();
        DownDownButtonRect =
            r->DownDownButtonRect.IsEmpty() ? ActiveDownButtonRect : r->DownDownButtonRect.ToQRect();
        // The control is never resized by corner points.
        FPart = FNew = TbsPartGeometry();
    }
    CalcRects();
}

void TbsSkinUpDown::CalcSkinSize(int& W, int& H)
{
    // Without UseSkinSize, W and H keep the values passed in, so the control keeps its own size.
    if (FUseSkinSize)
        TbsSkinCustomControl::CalcSkinSize(W, H);
}

void TbsSkinUpDown::resizeEvent(QResizeEvent* event)
{
    TbsSkinCustomControl::resizeEvent(event);
    CalcRects();
}

void TbsSkinUpDown::CalcRects()
{
    // The skin's button rectangles name pictures; on the control the buttons share it in halves.
    const int W = width(), H = height();
    // For example, with W 50 the down button covers x 0 to 24 and the up button starts at 25.
    if (FOrientation == udHorizontal) {
        Buttons[DownButton].R = QRect(0, 0, W / 2, H);
        Buttons[UpButton].R = EdgeRect(W / 2, 0, W, H);
    } else {
        Buttons[UpButton].R = QRect(0, 0, W, H / 2);
        Buttons[DownButton].R = EdgeRect(0, H / 2, W, H);
    }
}

void TbsSkinUpDown::DrawArrow(QPainter& painter, const QRect& r, bool up, bool pressed, bool hot) const
{
    // Up points right (horizontal) or up (vertical); down the other way.
    const TbsArrowDirection direction =
        FOrientation == udHorizontal ? (up ? adRight : adLeft) : (up ? adUp : adDown);
    DrawSmallArrow(painter, r, DefaultGlyphColor(isEnabled(), pressed, hot), direction);
}

void TbsSkinUpDown::DrawDefaultImage(QImage& B)
{
    QPainter painter(&B);
    painter.fillRect(LogicalPictureRect(B), SysBtnFace());
    for (int i : {UpButton, DownButton}) {
        const TbsCBButtonX& b = Buttons[i];
        // A button looks pressed only while it is held and the pointer is over it. Dragging off a
        // held button shows it raised again.
        const bool pressed = b.Down && b.MouseIn;
        DrawDefaultButtonFace(painter, b.R, pressed, !pressed && b.MouseIn);
        DrawArrow(painter, b.R, i == UpButton, pressed, !pressed && b.MouseIn);
    }
}

void TbsSkinUpDown::DrawSkinImage(QImage& B)
{
    // Without UseSkinSize or an up-down object, the default look is drawn instead.
    if (!FUseSkinSize || !FLink.Typed<TbsDataSkinUpDownControl>()) {
        DrawDefaultImage(B);
        return;
    }
    TbsSkinCustomControl::DrawSkinImage(B);
    const QImage picture = FLink.Picture(FPictureIndex, PaintRatio());
    if (picture.isNull())
        return;
    QPainter painter(&B);
    for (int i : {UpButton, DownButton}) {
        const TbsCBButtonX& b = Buttons[i];
        const bool up = i == UpButton;
        QRect look;
        // The normal state leaves look empty, so only the base picture shows. Hot and pressed
        // buttons are overlaid with their part of the picture.
        if (b.Down && b.MouseIn)
            look = up ? DownUpButtonRect : DownDownButtonRect;
        else if (b.MouseIn)
            look = up ? ActiveUpButtonRect : ActiveDownButtonRect;
        if (!look.isEmpty())
            DrawPicturePart(painter, b.R, picture, look);
    }
}

int TbsSkinUpDown::HitButton(const QPoint& p) const
{
    return HitButtonPart(Buttons, {UpButton, DownButton}, p);
}

void TbsSkinUpDown::TestActive(const QPoint& p)
{
    // Work is done only when TrackHotButton answers true. Leaving a held button stops the repeat,
    // and coming back onto it restarts the timer at 50 ms, so stepping resumes almost at once.
    if (!TrackHotButton(Buttons, {UpButton, DownButton}, p, CaptureButton, ActiveButton, OldActiveButton))
        return;
    if (OldActiveButton != -1 && Buttons[OldActiveButton].Down)
        FTimer->Stop();
    if (ActiveButton != -1 && Buttons[ActiveButton].Down && FIncrement != 0)
        FTimer->Start(50);
    update();
}

void TbsSkinUpDown::TimerTick()
{
    // The first tick only ends the wait and restarts the timer at 100 ms. The step itself comes on
    // the next tick.
    if (WaitMode) {
        WaitMode = false;
        FTimer->Start(100);
        return;
    }
    if (TimerMode == 1)
        SetPosition(FPosition - FIncrement);
    else if (TimerMode == 2)
        SetPosition(FPosition + FIncrement);
}

void TbsSkinUpDown::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    TestActive(p);
    const int hit = HitButton(p);
    if (hit != -1) {
        CaptureButton = hit;
        Buttons[hit].MouseIn = true;
        Buttons[hit].Down = true;
        update();
        if (FIncrement != 0) {
            // The up button increments (mode 2) and the down button decrements (mode 1). The timer
            // runs only when there is something to step.
            TimerMode = hit == UpButton ? 2 : 1;
            WaitMode = true;
            FTimer->Start(500);
        }
    }
}

void TbsSkinUpDown::mouseMoveEvent(QMouseEvent* event)
{
    TestActive(event->position().toPoint());
}

void TbsSkinUpDown::mouseReleaseEvent(QMouseEvent* event)
{
    const int captured = CaptureButton;
    CaptureButton = -1;
    // A release that no press captured is ignored.
    if (captured == -1)
        return;
    if (FIncrement != 0) {
        FTimer->Stop();
        TimerMode = 0;
    }
    TbsCBButtonX& b = Buttons[captured];
    b.Down = false;
    const bool over = b.R.contains(event->position().toPoint());
    // A release away from the button cancels the click. A release over it steps once more, even
    // after repeats, and fires the click event even when Increment is 0.
    if (!over)
        b.MouseIn = false;
    update();
    if (!over)
        return;
    if (captured == UpButton) {
        if (FIncrement != 0)
            SetPosition(FPosition + FIncrement);
        FireEvent(OnUpButtonClick);
    } else {
        if (FIncrement != 0)
            SetPosition(FPosition - FIncrement);
        FireEvent(OnDownButtonClick);
    }
}

void TbsSkinUpDown::leaveEvent(QEvent* event)
{
    TbsSkinCustomControl::leaveEvent(event);
    // Only the hot state is cleared. Down and CaptureButton stay, so a release after leaving is
    // still handled.
    for (TbsCBButtonX& b : Buttons)
        b.MouseIn = false;
    ActiveButton = OldActiveButton = -1;
    update();
}
