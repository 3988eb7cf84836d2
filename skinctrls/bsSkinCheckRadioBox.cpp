// Skinned check box: box image and caption in the skin look and the default look, the state and
// its toggling by the pointer and the keyboard.
#include "bsSkinCheckRadioBox.h"

#include "TApplication.h"
#include "bsColors.h"
#include "bsDefaultLook.h"
#include "bsSkinGrids.h"
#include "bsTextHelpers.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Room between the default box and the caption.
constexpr int CaptionGap = 5;

QRect PickRect(const TRect& preferred, const TRect& fallback)
{
    // Uses the state's own picture, or falls back to the plain one. A disabled checked box with an
    // empty UnEnabledCheckImageRect uses CheckImageRect.
    const QRect r = ExactRect(preferred);
    return r.isEmpty() ? ExactRect(fallback) : r;
}

} // namespace

TbsSkinCheckRadioBox::TbsSkinCheckRadioBox(QWidget* parent) : TbsSkinCustomControl(parent)
{
    FLink.SetSkinDataName(QStringLiteral("checkbox"));
    setFocusPolicy(Qt::StrongFocus);
    QWidget::resize(121, 17);
}

void TbsSkinCheckRadioBox::SetCaption(const QString& caption)
{
    FCaption = caption;
    update();
}

void TbsSkinCheckRadioBox::SetChecked(bool value)
{
    // Setting the same state again repaints nothing and fires no OnClick. A real change fires it,
    // whether from the user or from code.
    if (value == FChecked)
        return;
    FChecked = value;
    update();
    FireEvent(OnClick);
}

void TbsSkinCheckRadioBox::DrawDefaultBox(QPainter& painter, const QRect& box, bool checked, bool enabled)
{
    painter.fillRect(box, enabled ? SysWindow() : SysBtnFace());
    DrawFrame(painter, box, SysBtnShadow());
    if (!checked)
        return;
    painter.save();
    painter.setPen(enabled ? SysWindowText() : SysGrayText());
    // The tick starts 3 pixels inside the box. Three stacked copies of a two-segment line make it
    // 3 pixels thick: down from (x, y+2) to (x+2, y+4), then up to (x+6, y).
    const int x = box.left() + 3, y = box.top() + 3;
    for (int i = 0; i <= 2; ++i) {
        painter.drawLine(x, y + 2 + i, x + 2, y + 4 + i);
        painter.drawLine(x + 2, y + 4 + i, x + 6, y + i);
    }
    painter.restore();
}

QFont TbsSkinCheckRadioBox::CaptionFont() const
{
    const auto* record = FLink.Typed<TbsDataSkinCheckRadioControl>();
    // The record's font is used only with UseSkinFont. Without a record, DefaultFont is used.
    return record && FUseSkinFont ? RecordFont(*record) : FDefaultFont;
}

QRect TbsSkinCheckRadioBox::MovedArea(const TRect& area) const
{
    const QRect r = ExactRect(area);
    // In the default look, or with a negative resize mode, the area keeps the skin's coordinates.
    if (r.isEmpty() || SkinIndex() == -1 || FResizeMode < 0)
        return r;
    const int dW = width() - SkinRect.width(), dH = height() - SkinRect.height();
    // An edge at or past the stretch point moves by the size difference. An end edge exactly on
    // the stretch point stays, because of the strict comparison. With the stretch point at 100 and
    // the control 20 wider, 105..115 becomes 125..135, and 90..110 stretches to 90..130.
    auto move = [](int& start, int& end, int stretch, int delta) {
        if (start >= stretch)
            start += delta;
        if (end > stretch)
            end += delta;
    };
    int left = r.left(), right = r.left() + r.width(), top = r.top(), bottom = r.top() + r.height();
    move(left, right, FPart.RTPoint.x(), dW);
    move(top, bottom, FPart.LBPoint.y(), dH);
    return QRect(left, top, right - left, bottom - top);
}

QRect TbsSkinCheckRadioBox::BoxRect() const
{
    if (const auto* record = FLink.Typed<TbsDataSkinCheckRadioControl>()) {
        const QRect area = MovedArea(record->CheckImageArea);
        if (!area.isEmpty())
            return area;
    }
    // The default box is 13 pixels square at the left, centred vertically: at height 17 its top is
    // 2.
    return QRect(0, (height() - DefaultBoxSize) / 2, DefaultBoxSize, DefaultBoxSize);
}

QRect TbsSkinCheckRadioBox::CaptionRect() const
{
    if (const auto* record = FLink.Typed<TbsDataSkinCheckRadioControl>()) {
        const QRect area = MovedArea(record->TextArea);
        if (!area.isEmpty())
            return area;
    }
    // Starts after the box plus the gap. The default box ends at 12, so the caption starts at 18.
    const int left = BoxRect().right() + 1 + CaptionGap;
    return QRect(left, 0, width() - left, height());
}

QRect TbsSkinCheckRadioBox::BoxPicture() const
{
    const auto* r = FLink.Typed<TbsDataSkinCheckRadioControl>();
    if (!r)
        return QRect();
    // Disabled wins over hot, and hot over normal. Each state falls back to its plain checked or
    // unchecked picture.
    if (!isEnabled())
        return FChecked ? PickRect(r->UnEnabledCheckImageRect, r->CheckImageRect)
                        : PickRect(r->UnEnabledUnCheckImageRect, r->UnCheckImageRect);
    if (FMouseIn)
        return FChecked ? PickRect(r->ActiveCheckImageRect, r->CheckImageRect)
                        : PickRect(r->ActiveUnCheckImageRect, r->UnCheckImageRect);
    return ExactRect(FChecked ? r->CheckImageRect : r->UnCheckImageRect);
}

QColor TbsSkinCheckRadioBox::CaptionColor() const
{
    const auto* r = FLink.Typed<TbsDataSkinCheckRadioControl>();
    // Without a skin record the caption uses the default colour, or grey text when disabled.
    if (!r)
        return isEnabled() ? FDefaultFontColor : SysGrayText();
    if (!isEnabled())
        return ColorToQColor(r->UnEnabledFontColor);
    return ColorToQColor(FMouseIn ? r->ActiveFontColor : r->FontColor);
}

// The caption left-aligned and vertically centred (one pixel higher for an odd font height), with
// a dotted frame around it while the box has the focus.
void TbsSkinCheckRadioBox::DrawCaption(QPainter& painter, const QRect& R) const
{
    if (FCaption.isEmpty() || R.isEmpty())
        return;
    const QFont font = CaptionFont();
    QRect text = R;
    if (FontHeightIsOdd(font))
        text.translate(0, -1);
    painter.setFont(font);
    painter.setPen(CaptionColor());
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter.drawText(text, flags, FCaption);
    // The focus frame fits the drawn text, one pixel wider on each side, clipped to the caption
    // area.
    if (hasFocus())
        DrawDottedFrame(painter,
                        painter.boundingRect(text, flags, FCaption).adjusted(-1, 0, 1, 0).intersected(R),
                        CaptionColor());
}

void TbsSkinCheckRadioBox::DrawDefaultImage(QImage& B)
{
    QPainter painter(&B);
    const QRect box = BoxRect();
    DrawDefaultBox(painter, box, FChecked, isEnabled());
    // The hot frame is drawn over the shadow frame of the default box.
    if (FMouseIn && isEnabled())
        DrawFrame(painter, box, DefaultHotFrameColor());
    DrawCaption(painter, CaptionRect());
}

void TbsSkinCheckRadioBox::DrawSkinImage(QImage& B)
{
    const auto* r = FLink.Typed<TbsDataSkinCheckRadioControl>();
    if (!r) {
        DrawDefaultImage(B);
        return;
    }
    // The active frame picture is used only while hot and only if the skin has one.
    DrawSkinPart(B, FMouseIn && !ExactRect(r->ActiveSkinRect).isEmpty() ? r->ActiveSkinRect : r->SkinRect);
    // Converted so that pictures with alpha draw correctly onto the frame.
    if (B.format() != QImage::Format_ARGB32_Premultiplied)
        B = B.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&B);
    const QImage picture = FLink.Picture(r->PictureIndex, PaintRatio());
    // Clipping to the picture keeps a rect that reaches past the loaded picture from reading
    // outside it.
    const QRect source = BoxPicture().intersected(LogicalPictureRect(picture));
    const QRect box = BoxRect();
    // The picture is centred in the box area. A skin without a box picture for this state gets the
    // default box instead.
    if (!source.isEmpty())
        DrawPicturePart(painter,
                        QPoint(box.left() + (box.width() - source.width()) / 2,
                               box.top() + (box.height() - source.height()) / 2),
                        picture, source);
    else
        DrawDefaultBox(painter, box, FChecked, isEnabled());
    DrawCaption(painter, CaptionRect());
}

void TbsSkinCheckRadioBox::mouseReleaseEvent(QMouseEvent* event)
{
    TbsSkinCustomControl::mouseReleaseEvent(event);
    // Only a left release inside the control toggles, so dragging out cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        SetChecked(!FChecked);
}

void TbsSkinCheckRadioBox::keyPressEvent(QKeyEvent* event)
{
    // Space toggles on press, with no modifier held. Other keys go to the base class.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        SetChecked(!FChecked);
        return;
    }
    TbsSkinCustomControl::keyPressEvent(event);
}

void TbsSkinCheckRadioBox::enterEvent(QEnterEvent* event)
{
    TbsSkinCustomControl::enterEvent(event);
    // The hot look depends on this flag, so entering and leaving repaint.
    FMouseIn = true;
    update();
}

void TbsSkinCheckRadioBox::leaveEvent(QEvent* event)
{
    TbsSkinCustomControl::leaveEvent(event);
    FMouseIn = false;
    update();
}

void TbsSkinCheckRadioBox::focusInEvent(QFocusEvent* event)
{
    TbsSkinCustomControl::focusInEvent(event);
    // Focus decides the dotted caption frame.
    update();
}

void TbsSkinCheckRadioBox::focusOutEvent(QFocusEvent* event)
{
    TbsSkinCustomControl::focusOutEvent(event);
    update();
}

void TbsSkinCheckRadioBox::changeEvent(QEvent* event)
{
    TbsSkinCustomControl::changeEvent(event);
    // Enabled state picks the disabled pictures and colours.
    if (event->type() == QEvent::EnabledChange)
        update();
}
