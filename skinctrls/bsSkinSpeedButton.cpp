// Skinned speed button: which state picture it shows, flat and transparent faces, default look.
#include "bsSkinSpeedButton.h"

#include "bsColors.h"
#include "bsDefaultLook.h"

#include <QPainter>

// Every button starts as the toolbutton skin element showing picture 0, at 25 by 25 pixels.
TbsSkinSpeedButton::TbsSkinSpeedButton(QWidget* parent) : TbsButtonControl(parent)
{
    FLink.SetSkinDataName(QStringLiteral("toolbutton"));
    FContent.ImageIndex = 0;
    QWidget::resize(25, 25);
}

void TbsSkinSpeedButton::SetShowCaption(bool value)
{
    FShowCaption = value;
    // The width is switched only when both widths are positive. Otherwise the size stays and a
    // repaint is enough, because ShownContent drops the caption while FShowCaption is false.
    if (FWidthWithCaption > 0 && FWidthWithoutCaption > 0)
        resize(value ? FWidthWithCaption : FWidthWithoutCaption, height());
    else
        update();
}

void TbsSkinSpeedButton::SetFlat(bool value)
{
    FFlat = value;
    // A flat button is always made transparent as well. A later SetTransparent can still change
    // that on its own.
    SetTransparent(value);
}

void TbsSkinSpeedButton::SetTransparent(bool value)
{
    FTransparent = value;
    update();
}

void TbsSkinSpeedButton::MouseEnter()
{
    // A disabled button skips the base hover handling, so the pointer entering never makes it hot.
    if (isEnabled())
        TbsButtonControl::MouseEnter();
}

TbsGlyphAndCaption TbsSkinSpeedButton::ShownContent(bool hot, bool down) const
{
    TbsGlyphAndCaption content = Content(hot, down);
    if (!FShowCaption)
        content.Caption.clear();
    return content;
}

void TbsSkinSpeedButton::DrawSkinImage(QImage& B)
{
    // While a morph is under way (a factor strictly between 0 and 1), the normal and active
    // pictures are blended and every other state is ignored.
    if (CanMorph() && FMorphKf > 0 && FMorphKf < 1) {
        B = MorphedImage(DrawButtonImage(NormalRect(), false, false),
                         DrawButtonImage(ActiveRect(), true, false), FSkin.MorphKind, FMorphKf);
        return;
    }
    // The order decides the picture. A latched button (FDown with a group index) stays down
    // anywhere. A plain button held down but dragged off falls through to the later branches. A
    // finished morph shows the hot face, and a disabled picture is used only when the skin has
    // one.
    if (FDown && (FGroupIndex != 0 || FMouseIn))
        B = DrawButtonImage(FSkin.DownSkinRect, true, true);
    else if (FMouseIn || (CanMorph() && FMorphKf >= 1))
        B = DrawButtonImage(ActiveRect(), true, false);
    else if (FTransparent)
        DrawTransparentContent(B);
    else if (isEnabled() || FSkin.DisabledSkinRect.IsEmpty())
        B = DrawButtonImage(NormalRect(), false, false);
    else
        B = DrawButtonImage(FSkin.DisabledSkinRect, false, false);
}

// A transparent button away from the pointer: only its glyph and caption over the parent.
void TbsSkinSpeedButton::DrawTransparentContent(QImage& B)
{
    QPainter painter(&B);
    QFont font = FUseSkinFont ? SkinCaptionFont() : FDefaultFont;
    painter.setFont(font);
    const TbsSkinColors* colours = FLink.Colors();
    QColor colour = FDefaultFontColor;
    // Being disabled outranks the skin text colour. Without skin colours, the default font colour
    // is kept.
    if (colours && !isEnabled())
        colour = ColorToQColor(colours->FcBtnShadow);
    else if (colours && FUseSkinFontColor)
        colour = ColorToQColor(colours->FcBtnText);
    painter.setPen(colour);
    DrawContent(painter, FNew.ClRect, false, false);
}

void TbsSkinSpeedButton::DrawDefaultImage(QImage& B)
{
    QPainter painter(&B);
    const bool pressed = Pressed();
    // Pressed or hot buttons get a full face even when flat. Idle flat transparent buttons draw no
    // face and leave B as it was.
    if (pressed || FMouseIn) {
        DrawDefaultButtonFace(painter, LogicalPictureRect(B), pressed, true);
    } else if (!FFlat) {
        const QColor frame = ColorToQColor(DarkerColor(clBtnFace, 15));
        painter.fillRect(LogicalPictureRect(B), SysBtnFace());
        DrawFrame(painter, LogicalPictureRect(B), frame);
    } else if (!FTransparent) {
        painter.fillRect(LogicalPictureRect(B), SysBtnFace());
    }
    painter.setFont(FDefaultFont);
    painter.setPen(isEnabled() ? DefaultButtonTextColor(pressed, FMouseIn) : SysBtnShadow());
    DrawContent(painter, LogicalPictureRect(B), FMouseIn, pressed);
}
