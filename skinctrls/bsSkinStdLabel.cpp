// Skinned static text: font choice, auto-size, ellipsis and the embossed disabled text.
#include "bsSkinStdLabel.h"

#include "bsColors.h"
#include "bsDefaultLook.h"
#include "bsTextHelpers.h"

#include <QEvent>
#include <QPainter>

// The background fill starts as the system button face. AdjustBounds returns at once unless
// auto-size is on.
TbsSkinStdLabel::TbsSkinStdLabel(QWidget* parent) : TbsGraphicSkinControl(parent), FColor(SysBtnFace())
{
    FLink.SetSkinDataName(QStringLiteral("stdlabel"));
    AdjustBounds();
}

void TbsSkinStdLabel::SetCaption(const QString& caption)
{
    FCaption = caption;
    AdjustBounds();
    update();
}

void TbsSkinStdLabel::SetShowAccelChar(bool value)
{
    FShowAccelChar = value;
    AdjustBounds();
    update();
}

void TbsSkinStdLabel::SetAutoSize(bool value)
{
    FAutoSize = value;
    // Only the bounds are recomputed. Turning auto-size off keeps whatever size the label has.
    AdjustBounds();
}

void TbsSkinStdLabel::SetAlignment(Qt::Alignment value)
{
    FAlignment = value;
    update();
}

void TbsSkinStdLabel::SetWordWrap(bool value)
{
    FWordWrap = value;
    AdjustBounds();
    update();
}

void TbsSkinStdLabel::SetEllipsType(TbsEllipsType value)
{
    // An unchanged ellipsis type returns before the repaint.
    if (FEllipsType == value)
        return;
    FEllipsType = value;
    update();
}

void TbsSkinStdLabel::SetTransparent(bool value)
{
    FTransparent = value;
    update();
}

void TbsSkinStdLabel::SetColor(const QColor& value)
{
    FColor = value;
    update();
}

void TbsSkinStdLabel::DefaultLookFontChanged()
{
    AdjustBounds();
    update();
}

QFont TbsSkinStdLabel::DrawFont() const
{
    // The widget's own font is used unless the skin font is wanted. In that case the default font
    // stands in while no skin is selected, otherwise the font copied from the record.
    if (!FUseSkinFont)
        return font();
    return SkinIndex() == -1 ? FDefaultFont : FSkinFont;
}

void TbsSkinStdLabel::GetSkinData()
{
    TbsGraphicSkinControl::GetSkinData();
    // A record of another class leaves the font copies as they were.
    if (const auto* record = FLink.Typed<TbsDataSkinStdLabelControl>()) {
        FSkinFont = RecordFont(*record);
        FSkinFontColor = record->FontColor;
    }
}

void TbsSkinStdLabel::ChangeSkinData()
{
    // The record is read before measuring so that AdjustBounds sizes the label with the new skin
    // font.
    GetSkinData();
    AdjustBounds();
    update();
}

int TbsSkinStdLabel::TextFlags() const
{
    // The text is always top-aligned with tabs expanded, whatever vertical alignment was set.
    // Wrapping and the mnemonic marker are added only when enabled.
    int flags = int(FAlignment) | Qt::AlignTop | Qt::TextExpandTabs;
    if (FWordWrap)
        flags |= Qt::TextWordWrap;
    if (FShowAccelChar)
        flags |= MnemonicTextFlag();
    return flags;
}

void TbsSkinStdLabel::AdjustBounds()
{
    if (!FAutoSize)
        return;
    QFontMetrics metrics(DrawFont());
    // An empty text (or a lone accelerator mark) is measured as one blank so that the label keeps
    // a line's height.
    const bool blank = FCaption.isEmpty() || (FShowAccelChar && FCaption == QStringLiteral("&"));
    QString text = blank ? QStringLiteral(" ") : FCaption;
    // With word wrap the current width is kept and only the height follows the text. Without it,
    // the 0x7fff width lets each line run out in full, so the label takes the widest line's width
    // and the height of all its lines.
    QRect room(0, 0, FWordWrap ? width() : 0x7fff, 0x7fff);
    QRect measured = metrics.boundingRect(room, TextFlags(), text);
    resize(measured.width(), measured.height());
}

QColor TbsSkinStdLabel::TextColor() const
{
    // Skin colours apply only with a skin selected and FUseSkinColor set; otherwise the system
    // window text colour.
    if (SkinIndex() != -1 && FUseSkinColor)
        return ColorToQColor(FSkinFontColor);
    return SysWindowText();
}

// The text in R: plain when enabled, embossed (a highlight copy one pixel right and down under the
// shadow-coloured text) when disabled, in the skin's colours in the skin look.
void TbsSkinStdLabel::DrawLabelText(QPainter& painter, const QRect& R, const QString& caption) const
{
    painter.setFont(DrawFont());
    QString text = caption;
    // Elision needs a single-line layout, so it is skipped with word wrap. bsetEndEllips cuts the
    // end and any other type cuts the middle, both fitted to R's width.
    if (FEllipsType != bsetNone && !FWordWrap)
        text = painter.fontMetrics().elidedText(
            text, FEllipsType == bsetEndEllips ? Qt::ElideRight : Qt::ElideMiddle, R.width());
    const TbsSkinColors* colours = SkinIndex() == -1 ? nullptr : FLink.Colors();
    if (isEnabled()) {
        painter.setPen(TextColor());
        painter.drawText(R, TextFlags(), text);
    } else {
        // The highlight copy is drawn first so that the shadow-coloured text lies on top of it.
        painter.setPen(colours ? ColorToQColor(colours->FcBtnHighLight) : SysBtnHighlight());
        painter.drawText(R.translated(1, 1), TextFlags(), text);
        painter.setPen(colours ? ColorToQColor(colours->FcBtnShadow) : SysBtnShadow());
        painter.drawText(R, TextFlags(), text);
    }
}

// Every value that shapes the picture goes into the look, so that paintEvent can tell when the
// cached image is stale by comparing looks.
TbsSkinStdLabel::TbsLabelLook TbsSkinStdLabel::CurrentLook() const
{
    const TbsSkinColors* colours = SkinIndex() == -1 ? nullptr : FLink.Colors();
    TbsLabelLook look;
    look.Caption = FCaption;
    look.Font = DrawFont();
    look.Size = size();
    look.Flags = TextFlags();
    look.EllipsType = FEllipsType;
    look.Enabled = isEnabled();
    look.Transparent = FTransparent;
    look.Fill = FColor;
    look.Text = TextColor();
    look.Highlight = colours ? ColorToQColor(colours->FcBtnHighLight) : SysBtnHighlight();
    look.Shadow = colours ? ColorToQColor(colours->FcBtnShadow) : SysBtnShadow();
    return look;
}

// Laying the text out is most of a label's paint, and a window repaints its labels far more often
// than their text, font or colours change.
void TbsSkinStdLabel::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    TbsLabelLook look = CurrentLook();
    const qreal ratio = devicePixelRatioF();
    // The image is rebuilt when none exists yet, any look value differs, or the screen's pixel
    // ratio changed. FPicturesDrawn counts these rebuilds.
    if (FPicture.isNull() || !(look == FPictureLook) || FPicture.devicePixelRatio() != ratio) {
        FPicture = PaintedImage(ratio);
        FPictureLook = std::move(look);
        ++FPicturesDrawn;
    }
    QPainter(this).drawImage(0, 0, FPicture);
}

void TbsSkinStdLabel::DrawDefaultImage(QImage& B)
{
    QPainter painter(&B);
    if (!FTransparent)
        painter.fillRect(LogicalPictureRect(B), FColor);
    DrawLabelText(painter, LogicalPictureRect(B), FCaption);
}

// Paints straight onto C at X, Y in the label's size, with the given text instead of FCaption and
// without the cached image.
void TbsSkinStdLabel::PaintSkinTo(QPainter& C, int X, int Y, const QString& AText)
{
    if (!FTransparent)
        C.fillRect(QRect(QPoint(X, Y), size()), FColor);
    DrawLabelText(C, QRect(QPoint(X, Y), size()), AText);
}

void TbsSkinStdLabel::changeEvent(QEvent* event)
{
    TbsGraphicSkinControl::changeEvent(event);
    // A new font is measured again after the base class has handled the change.
    if (event->type() == QEvent::FontChange)
        AdjustBounds();
}
