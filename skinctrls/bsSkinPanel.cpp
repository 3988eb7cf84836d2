// Skinned panel: client area, caption bar, check box and roll-up in the default look and the skin
// look, client-aligned children.
#include "bsSkinPanel.h"

#include "TApplication.h"
#include "bsColors.h"
#include "bsDefaultLook.h"
#include "bsLineGlyphs.h"
#include "bsSkinCheckRadioBox.h"
#include "bsTextHelpers.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The default-look check box in the caption bar uses the same size as the default check and radio
// box.
constexpr int DefaultCheckBoxSize = TbsSkinCheckRadioBox::DefaultBoxSize;
// Half of this width (3) is the arrow size handed to DrawArrow, and the marker's centre sits 4 + 3
// = 7 pixels in from the caption bar's right edge.
constexpr int RollUpMarkerWidth = 6;

// Turns the skin record's alignment into a Qt horizontal alignment; anything other than right or
// centre, left included, becomes left.
Qt::Alignment AlignmentOf(TAlignment a)
{
    switch (a) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

// Ties the panel to the skin object named "panel" and starts it at 150 by 150.
TbsSkinPanel::TbsSkinPanel(QWidget* parent) : TbsSkinCustomControl(parent)
{
    FLink.SetSkinDataName(QStringLiteral("panel"));
    QWidget::resize(150, 150);
}

void TbsSkinPanel::SetCaption(const QString& caption)
{
    FCaption = caption;
    update();
}

void TbsSkinPanel::SetCaptionMode(bool value)
{
    FCaptionMode = value;
    Realign();
    update();
}

void TbsSkinPanel::SetRibbonStyle(bool value)
{
    FRibbonStyle = value;
    Realign();
    update();
}

void TbsSkinPanel::SetBorderStyle(TbsSkinBorderStyle value)
{
    FBorderStyle = value;
    Realign();
    update();
}

void TbsSkinPanel::SetDefaultCaptionHeight(int value)
{
    FDefaultCaptionHeight = std::max(0, value);
    Realign();
    update();
}

void TbsSkinPanel::SetDefaultAlignment(Qt::Alignment value)
{
    FDefaultAlignment = value;
    update();
}

void TbsSkinPanel::SetEmptyDrawing(bool value)
{
    FEmptyDrawing = value;
    Realign();
    update();
}

void TbsSkinPanel::SetUseSkinSize(bool value)
{
    FUseSkinSize = value;
    if (FLink.Usable())
        ChangeSkinData();
}

void TbsSkinPanel::SetCheckedMode(bool value)
{
    FCheckedMode = value;
    update();
}

// Every direct child widget follows the value, not only the client-aligned ones, and OnChecked
// fires on each call, also when the value does not change.
void TbsSkinPanel::SetChecked(bool value)
{
    FChecked = value;
    update();
    if (FAutoEnabledControls)
        for (QObject* child : children())
            if (child->isWidgetType())
                static_cast<QWidget*>(child)->setEnabled(value);
    FireEvent(OnChecked);
}

void TbsSkinPanel::SetRollUpMode(bool value)
{
    FRollUpMode = value;
    update();
}

// The early return keeps a second roll-up from overwriting the stored full height with the caption
// height. Rolling up stores the height, hides the direct children and shrinks to the caption;
// rolling down restores the height, shows the children and places them again.
void TbsSkinPanel::SetRollUpState(bool value)
{
    if (value == FRollUpState)
        return;
    FRollUpState = value;
    const QList<QWidget*> kids = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (value) {
        FRealHeight = height();
        for (QWidget* child : kids)
            child->hide();
        // In the default look, with a caption height of 20, the panel shrinks to 21 pixels. With
        // the skin size it keeps everything outside the client rectangle: a 150-high panel whose
        // client area is 120 high shrinks to 30.
        const int captionHeight =
            SkinIndex() == -1 || !FUseSkinSize ? FDefaultCaptionHeight + 1 : height() - NewClRect().height();
        // The panel is never made less than one pixel high.
        QWidget::resize(width(), std::max(1, captionHeight));
    } else {
        // A stored height of -1 means none was taken, so the current height stays.
        QWidget::resize(width(), FRealHeight > 0 ? FRealHeight : height());
        FRealHeight = -1;
        for (QWidget* child : kids)
            child->show();
        // FRollUpState is already false here; otherwise Realign would return without placing the
        // children.
        Realign();
    }
    update();
    FireEvent(OnChangeRollUpState);
}

// Without a panel record the caption and image rectangles are emptied and the background index is
// reset, so neither a skin caption nor background tiling is drawn. Alignment, font and colour keep
// their earlier values.
void TbsSkinPanel::GetSkinData()
{
    TbsSkinCustomControl::GetSkinData();
    const auto* record = FLink.Typed<TbsDataSkinPanelControl>();
    if (!record) {
        CaptionRect = CheckImageRect = UnCheckImageRect = TRect();
        BGPictureIndex = -1;
        return;
    }
    CaptionRect = record->CaptionRect;
    CheckImageRect = record->CheckImageRect;
    UnCheckImageRect = record->UnCheckImageRect;
    Alignment = record->Alignment;
    BGPictureIndex = record->BGPictureIndex;
    FSkinFont = RecordFont(*record);
    FontColor = record->FontColor;
}

void TbsSkinPanel::ChangeSkinData()
{
    TbsSkinCustomControl::ChangeSkinData();
    Realign();
}

// Without UseSkinSize, W and H stay as the caller passed them, so the panel keeps its own size.
void TbsSkinPanel::CalcSkinSize(int& W, int& H)
{
    if (FUseSkinSize)
        TbsSkinCustomControl::CalcSkinSize(W, H);
}

// Order of cases: EmptyDrawing gives the whole rectangle; the skin look gives the object's client
// rectangle, or the whole control less the caption bar without UseSkinSize. The default look takes
// off a one-pixel border (none for bvNone) and then the caption bar. Example: 150 by 150, framed,
// caption height 20 gives (1, 21) with size 148 by 128.
QRect TbsSkinPanel::GetSkinClientRect() const
{
    QRect r = rect();
    if (FEmptyDrawing)
        return r;
    if (SkinIndex() != -1) {
        if (!FUseSkinSize)
            return WithoutCaptionBar(r);
        return NewClRect();
    }
    if (FBorderStyle != bvNone)
        r.adjust(1, 1, -1, -1);
    return WithoutCaptionBar(r);
}

QRect TbsSkinPanel::WithoutCaptionBar(QRect r) const
{
    if (!FCaptionMode)
        return r;
    if (FRibbonStyle)
        r.setBottom(r.bottom() - FDefaultCaptionHeight);
    else
        r.setTop(r.top() + FDefaultCaptionHeight);
    return r;
}

// Pointers are held as QPointer, so a child deleted later is skipped by Realign. Adding the same
// child twice only sets its geometry twice.
void TbsSkinPanel::AlignClient(QWidget* child)
{
    FClientControls.append(child);
    Realign();
}

// While rolled up nothing is placed, so the hidden children keep their size instead of being
// squeezed into the caption bar.
void TbsSkinPanel::Realign()
{
    if (FRollUpState)
        return;
    const QRect client = GetSkinClientRect();
    for (const QPointer<QWidget>& child : FClientControls)
        if (child)
            child->setGeometry(client);
}

// The image is rendered at the painter's device pixel ratio, so it stays sharp on high-density
// targets.
void TbsSkinPanel::PaintskinTo(QPainter& C, int X, int Y)
{
    C.drawImage(X, Y, PaintedImage(PainterRatio(C)));
}

// With EmptyDrawing nothing is painted, while Realign still gives the children the whole
// rectangle.
void TbsSkinPanel::paintEvent(QPaintEvent* event)
{
    if (!FEmptyDrawing)
        TbsSkinCustomControl::paintEvent(event);
}

void TbsSkinPanel::resizeEvent(QResizeEvent* event)
{
    TbsSkinCustomControl::resizeEvent(event);
    Realign();
}

void TbsSkinPanel::changeEvent(QEvent* event)
{
    TbsSkinCustomControl::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

// In resize modes 1 and 2 a caption reaching past LTPoint grows by the control's extra width: with
// a 100-wide skin rectangle and a 150-wide control, its right edge moves 50 pixels.
QRect TbsSkinPanel::NewCaptionRect() const
{
    QRect r = ExactRect(CaptionRect);
    if (r.isEmpty())
        return QRect();
    // A caption reaching past the left corner into the stretched middle of the top edge
    // stretches with it.
    if (FResizeMode == 1 || FResizeMode == 2)
        if (r.left() + r.width() > FPart.LTPoint.x())
            r.setRight(r.right() + width() - SkinRect.width());
    return r;
}

// In the skin look this ignores CaptionMode. In the default look with a frame, height 150, ribbon
// style and caption height 20, the bar is (1, 129) with size 148 by 20.
QRect TbsSkinPanel::CaptionArea() const
{
    if (SkinIndex() != -1)
        return NewCaptionRect();
    if (!FCaptionMode)
        return QRect();
    const int inset = FBorderStyle == bvNone ? 0 : 1;
    const int top = FRibbonStyle ? height() - inset - FDefaultCaptionHeight : inset;
    return QRect(inset, top, width() - 2 * inset, FDefaultCaptionHeight);
}

// Only a left click inside the caption bar counts. With both modes on, one click toggles the check
// and then rolls the panel.
void TbsSkinPanel::mousePressEvent(QMouseEvent* event)
{
    TbsSkinCustomControl::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !FCaptionMode)
        return;
    if (!CaptionArea().contains(event->position().toPoint()))
        return;
    if (FCheckedMode)
        SetChecked(!FChecked);
    if (FRollUpMode)
        SetRollUpState(!FRollUpState);
}

Qt::Alignment TbsSkinPanel::SkinCaptionAlignment() const
{
    return AlignmentOf(Alignment);
}

// The button-face fill and border come first, so the caption bar is painted over the top (or
// bottom) border area inside the inset.
void TbsSkinPanel::DrawDefaultImage(QImage& B)
{
    QPainter painter(&B);
    const QRect r = LogicalPictureRect(B);
    painter.fillRect(r, SysBtnFace());
    const int w = r.width(), h = r.height();
    switch (FBorderStyle) {
    case bvFrame:
        DrawFrame(painter, r, SysBtnShadow());
        break;
    case bvRaised:
    case bvLowered: {
        // Raised puts the light colour at the top and left and the dark one at the bottom and
        // right; lowered swaps them.
        const QColor topLeft = FBorderStyle == bvRaised ? SysBtnHighlight() : SysBtnShadow();
        const QColor bottomRight = FBorderStyle == bvRaised ? SysBtnShadow() : SysBtnHighlight();
        painter.fillRect(0, 0, w, 1, topLeft);
        painter.fillRect(0, 0, 1, h, topLeft);
        painter.fillRect(0, h - 1, w, 1, bottomRight);
        painter.fillRect(w - 1, 0, 1, h, bottomRight);
        break;
    }
    case bvNone:
        break;
    }
    if (!FCaptionMode)
        return;
    const QRect bar = CaptionArea();
    painter.fillRect(bar, SysBtnShadow());
    QRect text = bar.adjusted(4, -1, -4, -1);
    if (FCheckedMode) {
        // The box sits 5 pixels in from the bar's left and is centred vertically; the text then
        // starts 10 pixels further right.
        TbsSkinCheckRadioBox::DrawDefaultBox(painter,
                                             QRect(bar.left() + 5,
                                                   bar.top() + (bar.height() - DefaultCheckBoxSize) / 2,
                                                   DefaultCheckBoxSize, DefaultCheckBoxSize),
                                             FChecked, true);
        text.setLeft(text.left() + 10);
    }
    if (FRollUpMode) {
        // An arrow pointing down while rolled up, up otherwise.
        // Three rows, 5, 3 and 1 pixels wide, around the bar's middle.
        const int cx = bar.right() - 4 - RollUpMarkerWidth / 2, cy = bar.top() + bar.height() / 2;
        // The one-pixel centre moves up for the downward arrow and down for the upward one, so the
        // arrow stays centred on the bar. Example: a bar ending at x = 148 puts the centre at x =
        // 141.
        const QRect centre(cx, FRollUpState ? cy - 1 : cy + 1, 1, 1);
        DrawArrow(painter, centre, SysWindowText(), FRollUpState ? adDown : adUp, RollUpMarkerWidth / 2);
        text.setRight(text.right() - 10);
    }
    painter.setFont(FDefaultFont);
    painter.setPen(isEnabled() ? SysWindowText() : SysGrayText());
    // The text sits one pixel above the bar's middle.
    painter.drawText(text, FDefaultAlignment | Qt::AlignVCenter | Qt::TextSingleLine, FCaption);
}

// Without UseSkinSize in caption mode, the object's whole picture part is drawn over the image in
// one piece; otherwise the skin part drawing takes over. The image is then converted to
// premultiplied ARGB so QPainter can draw on it. The background picture is tiled over the client
// rectangle before the caption is drawn on top.
void TbsSkinPanel::DrawSkinImage(QImage& B)
{
    const auto* record = FLink.Typed<TbsDataSkinCustomControl>();
    if (!record)
        return;
    if (!FUseSkinSize && FCaptionMode) {
        const QImage picture = FLink.Picture(record->PictureIndex, PaintRatio());
        const QRect part = SkinRect.intersected(LogicalPictureRect(picture));
        if (!part.isEmpty()) {
            QPainter painter(&B);
            DrawPicturePart(painter, LogicalPictureRect(B), picture, part);
        }
    } else {
        DrawSkinPart(B, record->SkinRect);
    }
    if (B.format() != QImage::Format_ARGB32_Premultiplied)
        B = B.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&B);
    const QImage background = FLink.Picture(BGPictureIndex, PaintRatio());
    if (!background.isNull() && !NewClRect().isEmpty())
        painter.drawTiledPixmap(NewClRect(), QPixmap::fromImage(background));
    DrawSkinCaption(painter);
}

// The check image, then the caption in the skin font and colour, centred vertically (one pixel
// higher for an odd font height) and aligned as the object says.
void TbsSkinPanel::DrawSkinCaption(QPainter& painter)
{
    QRect r = NewCaptionRect();
    if (r.isEmpty())
        return;
    if (FCheckedMode) {
        const QImage picture =
            FLink.Picture(FLink.Typed<TbsDataSkinCustomControl>()->PictureIndex, PaintRatio());
        const QRect image =
            ExactRect(FChecked ? CheckImageRect : UnCheckImageRect).intersected(LogicalPictureRect(picture));
        if (!image.isEmpty()) {
            // The check image is centred vertically at the caption's left, and the text starts 2
            // pixels after it.
            DrawPicturePart(painter, QPoint(r.left(), r.top() + (r.height() - image.height()) / 2), picture,
                            image);
            r.setLeft(r.left() + image.width() + 2);
        }
    }
    if (FCaption.isEmpty())
        return;
    const QFont font = FUseSkinFont ? FSkinFont : FDefaultFont;
    painter.setFont(font);
    painter.setPen(ColorToQColor(FontColor));
    if (FontHeightIsOdd(font))
        r.translate(0, -1);
    painter.drawText(r, SkinCaptionAlignment() | Qt::AlignVCenter | Qt::TextSingleLine, FCaption);
}
