// Placement and drawing of a button's glyph and caption.
#include "bsGlyphLayout.h"

#include "bsColors.h"
#include "bsPaintParts.h"
#include "bsTextHelpers.h"

#include <QFontMetrics>
#include <QIcon>
#include <QPainter>

// Both modes work from the centre point (cx, cy) of R, so odd sizes round toward the top-left.
TbsGlyphCaptionPlace PlaceGlyphAndCaption(const QRect& R, const QSize& AGlyph, const QSize& ACaption,
                                          TbsButtonLayout ALayout, int AMargin, int ASpacing)
{
    const int GW = AGlyph.width(), GH = AGlyph.height(), TW = ACaption.width(), TH = ACaption.height();
    const int S = GW == 0 ? 0 : ASpacing;
    const int cx = R.left() + R.width() / 2, cy = R.top() + R.height() / 2;
    // halfW and halfH are half the whole run of glyph, spacing and caption along the layout axis.
    // Example: R from x 0 to 100, GW 16, TW 40, spacing 4 give cx 50 and halfW 30. The glyph then
    // starts at 20 and the caption at 50 + 30 - 40 = 40, leaving the 4-pixel gap after the glyph's
    // end at 36.
    const int halfW = (GW + TW + S) / 2, halfH = (TH + GH + S) / 2;
    const int right = R.left() + R.width(), bottom = R.top() + R.height();
    TbsGlyphCaptionPlace p;
    if (AMargin == -1) {
        switch (ALayout) {
        case blGlyphLeft:
            p = {{cx - halfW, cy - GH / 2}, {cx + halfW - TW, cy - TH / 2}};
            break;
        case blGlyphRight:
            p = {{cx + halfW - GW, cy - GH / 2}, {cx - halfW, cy - TH / 2}};
            break;
        case blGlyphTop:
            p = {{cx - GW / 2, cy - halfH}, {cx - TW / 2, cy + halfH - TH}};
            break;
        case blGlyphBottom:
            p = {{cx - GW / 2, cy + halfH - GH}, {cx - TW / 2, cy - halfH}};
            break;
        }
        return p;
    }
    // With a margin, the glyph sits AMargin in from its own edge of R. The caption follows it at
    // the spacing, and the other axis stays centred.
    switch (ALayout) {
    case blGlyphLeft:
        p.Glyph = {R.left() + AMargin, cy - GH / 2};
        p.Caption = {p.Glyph.x() + GW + S, cy - TH / 2};
        break;
    case blGlyphRight:
        p.Glyph = {right - GW - AMargin, cy - GH / 2};
        p.Caption = {p.Glyph.x() - S - TW, cy - TH / 2};
        break;
    case blGlyphTop:
        p.Glyph = {cx - GW / 2, R.top() + AMargin};
        p.Caption = {cx - TW / 2, p.Glyph.y() + GH + S};
        break;
    case blGlyphBottom:
        p.Glyph = {cx - GW / 2, bottom - GH - AMargin};
        p.Caption = {cx - TW / 2, p.Glyph.y() - S - TH};
        break;
    }
    return p;
}

QSize MeasureCaption(const QFontMetrics& AMetrics, const QString& ACaption, const QRect& R,
                     const QSize& AGlyph, TbsButtonLayout ALayout)
{
    if (ACaption.isEmpty())
        return QSize(0, 0);
    // Only the size matters here, so the area starts at 0,0. The glyph's extent along the layout
    // axis is taken off the room the caption may wrap in.
    QRect area(0, 0, R.width(), R.height());
    if (ALayout == blGlyphLeft || ALayout == blGlyphRight)
        area.setWidth(R.width() - AGlyph.width());
    else
        area.setHeight(R.height() - AGlyph.height());
    return AMetrics.boundingRect(area, Qt::TextWordWrap | Qt::TextExpandTabs | MnemonicTextFlag(), ACaption)
        .size();
}

QSize TbsButtonGlyph::Size() const
{
    // Each state of a strip is its width divided by NumGlyphs, in integer division: a 64-pixel
    // strip of 4 states gives 16-pixel glyphs.
    if (FromStrip())
        return QSize(Strip.width() / NumGlyphs, Strip.height());
    return Image.isNull() ? QSize(0, 0) : Image.size();
}

void DrawGlyphAndCaption(QPainter& C, const QRect& R, int AMargin, int ASpacing, TbsButtonLayout ALayout,
                         const QString& ACaption, const TbsButtonGlyph& AGlyph, bool APressed,
                         const TbsColorMarker& AMarker)
{
    const QSize glyph = AGlyph.Size();
    const QSize caption = MeasureCaption(QFontMetrics(C.font()), ACaption, R, glyph, ALayout);
    TbsGlyphCaptionPlace place = PlaceGlyphAndCaption(R, glyph, caption, ALayout, AMargin, ASpacing);
    if (APressed) {
        place.Glyph += QPoint(1, 1);
        place.Caption += QPoint(1, 1);
    }
    // A glyph with zero width or height is not drawn, and the marker then falls back to the
    // caption or the button area.
    const bool hasGlyph = !glyph.isEmpty();
    if (hasGlyph && AGlyph.FromStrip())
        DrawStripFrame(C, place.Glyph.x(), place.Glyph.y(), AGlyph.GlyphNum, AGlyph.NumGlyphs, AGlyph.Strip);
    else if (hasGlyph)
        C.drawPixmap(place.Glyph, AGlyph.Enabled
                                      ? AGlyph.Image
                                      : QIcon(AGlyph.Image).pixmap(AGlyph.Image.size(), QIcon::Disabled));

    const QRect textRect(place.Caption, caption);
    if (!ACaption.isEmpty()) {
        QRect drawn = textRect.adjusted(0, 0, AGlyph.StripButton() ? 2 : 1, 0);
        if (FontHeightIsOdd(C.font()))
            drawn.translate(0, -1);
        C.drawText(drawn,
                   Qt::TextWordWrap | Qt::TextExpandTabs | Qt::AlignHCenter | Qt::AlignTop |
                       MnemonicTextFlag(),
                   ACaption);
    }

    // The marker is a 3-pixel bar. Under a glyph it overlaps the glyph's last two rows; under a
    // caption it overlaps the last text row. Otherwise it fills R inset by 2 and 4 pixels.
    if (!AMarker.Visible)
        return;
    const QColor color = ColorToQColor(AMarker.Color);
    if (hasGlyph) {
        C.fillRect(QRect(place.Glyph.x(), place.Glyph.y() + glyph.height() - 2, glyph.width(), 3), color);
    } else if (!ACaption.isEmpty()) {
        C.fillRect(QRect(textRect.left(), textRect.top() + textRect.height() - 1, textRect.width(), 3),
                   color);
    } else {
        // A pressed strip button moves the fill down one pixel, matching the pressed offset of its
        // content.
        const bool strip = APressed && AGlyph.StripButton();
        C.fillRect(R.adjusted(2, strip ? 5 : 4, -2, strip ? -3 : -4), color);
    }
}
