// Grid skin: reading the "grid" record, cell pictures and text rectangles, the grid-line colour.
#include "bsSkinGrids.h"

#include "bsColors.h"
#include "bsPaintParts.h"
#include "bsScaledPictures.h"
#include "bsSkinLink.h"

#include <QPainter>

namespace {
// Answers own when it has both width and height, else other, so a skin that draws only one of the
// selected and focused cells lends it to the other.
QRect EmptyTakes(const QRect& own, const QRect& other)
{
    return own.width() > 0 && own.height() > 0 ? own : other;
}
} // namespace

bool TbsGridSkin::Read(const TbsSkinLink& link)
{
    // Everything read is reset first, so a link without a grid record leaves the grid unskinned,
    // with no pictures and no cut cell images from the previous skin.
    FSkinned = false;
    FCache.clear();
    Picture = QImage();
    BGPicture = QImage();
    const auto* r = link.Typed<TbsDataSkinGridControl>();
    if (!r)
        return false;
    FixedCellRect = r->FixedCellRect.ToQRect();
    SelectCellRect = r->SelectCellRect.ToQRect();
    FocusCellRect = r->FocusCellRect.ToQRect();
    FixedCellTextRect = r->FixedCellTextRect.ToQRect();
    CellTextRect = r->CellTextRect.ToQRect();
    FixedCellLeftOffset = r->FixedCellLeftOffset;
    FixedCellRightOffset = r->FixedCellRightOffset;
    CellLeftOffset = r->CellLeftOffset;
    CellRightOffset = r->CellRightOffset;
    LinesColor = ColorToQColor(r->LinesColor);
    BGColor = ColorToQColor(r->BGColor);
    Picture = link.Picture(r->PictureIndex);
    FLink = link;
    // The link and index are kept so that PictureAt can later ask for the same picture at another
    // device pixel ratio.
    FPictureIndex = r->PictureIndex;
    BGPicture = link.Picture(r->BGPictureIndex);
    Font = SkinRecordFont(r->FontName, r->FontHeight, r->FontStyle);
    FixedFont = SkinRecordFont(r->FixedFontName, r->FixedFontHeight, r->FixedFontStyle);
    FontColor = ColorToQColor(r->FontColor);
    SelectFontColor = ColorToQColor(r->SelectFontColor);
    FocusFontColor = ColorToQColor(r->FocusFontColor);
    FixedFontColor = ColorToQColor(r->FixedFontColor);
    CellStretchEffect = r->CellStretchEffect;
    FixedCellStretchEffect = r->FixedCellStretchEffect;
    ShowFocus = r->ShowFocus;
    // The original selected rectangle is saved before it is replaced: with select empty and focus
    // 0,0,20,18, both end up as focus; if both are empty, both stay empty.
    const QRect select = SelectCellRect;
    SelectCellRect = EmptyTakes(SelectCellRect, FocusCellRect);
    FocusCellRect = EmptyTakes(FocusCellRect, select);
    // Only the fixed cell decides whether the grid is skinned.
    FSkinned = !FixedCellRect.isEmpty();
    return FSkinned;
}

QImage TbsGridSkin::PictureAt(qreal ratio) const
{
    // At ratio 1, or with no picture, the base picture serves.
    return ratio == 1 || Picture.isNull() ? Picture : FLink.Picture(FPictureIndex, ratio);
}

const QImage& TbsGridSkin::CellImage(TbsGridCellKind kind, int w, int h, bool useSkinCellHeight,
                                     qreal ratio) const
{
    // Ratio is matched exactly, so each device pixel ratio gets its own entries.
    const QSize size(w, h);
    for (const TbsCellImage& entry : FCache)
        if (entry.Kind == kind && entry.Size == size && entry.SkinHeight == useSkinCellHeight &&
            entry.Ratio == ratio)
            return entry.Image;
    const bool fixed = kind == gckFixed;
    const QRect r = fixed ? FixedCellRect : kind == gckFocus ? FocusCellRect : SelectCellRect;
    const int lo = fixed ? FixedCellLeftOffset : CellLeftOffset;
    const int ro = fixed ? FixedCellRightOffset : CellRightOffset;
    const QRect text = fixed ? FixedCellTextRect : CellTextRect;
    QImage image;
    // Without a skin picture a cell is a plain fill of BGColor.
    if (Picture.isNull() && w > 0 && h > 0) {
        image = QImage(w, h, QImage::Format_RGB32);
        image.fill(BGColor);
    } else if (!r.isEmpty() && w > 0 && h > 0) {
        if (useSkinCellHeight) {
            PaintPictureHStrip(lo, ro, image, fixed ? FixedCellStretchEffect : CellStretchEffect, w, r,
                               PictureAt(ratio));
        } else {
            // Stretched at 1x: a look no window of the program uses.
            image = QImage(w, h, QImage::Format_RGB32);
            image.fill(BGColor);
            // The stretched middle skips the side offsets: r width 60, lo 4, ro 6 gives a client
            // 50 wide, and never less than 1.
            const QRect client(lo, text.isEmpty() ? 0 : text.top(), std::max(1, r.width() - lo - ro),
                               text.isEmpty() ? r.height() : std::max(1, text.height()));
            PaintStretchedPart(image, Picture, r, true, client);
        }
    }
    // A few sizes per kind at most (one per column width); drop the lot rather than grow forever.
    if (FCache.size() > 256)
        FCache.clear();
    // The returned reference points into FCache, so it holds only until the next call adds an
    // entry.
    FCache.push_back({kind, size, useSkinCellHeight, ratio, image});
    return FCache.back().Image;
}

QRect TbsGridSkin::TextRect(TbsGridCellKind kind, const QRect& cell, bool useSkinCellHeight) const
{
    const bool fixed = kind == gckFixed;
    const QRect text = fixed ? FixedCellTextRect : CellTextRect;
    const QRect r = fixed ? FixedCellRect : SelectCellRect;
    if (!FSkinned || text.isEmpty())
        return cell;
    // Width keeps the skin's margins around the text: r 60 wide, text 50, cell 100 gives 90.
    const int left = cell.left() + text.left(), top = cell.top() + text.top();
    const int width = cell.width() - (r.width() - text.width());
    int height = text.height();
    // Height grows by what the cell has over the fixed cell: text 14, cell 30, fixed 20 gives 24.
    if (!useSkinCellHeight)
        height += cell.height() - FixedCellRect.height();
    return QRect(left, top, std::max(0, width), std::max(0, height));
}

QColor GridLineColor(const QColor& gridColor, const QColor& lineColor)
{
    // rgb() leaves out alpha, so any silver counts.
    return gridColor.rgb() == qRgb(192, 192, 192) ? QColor(128, 128, 128) : lineColor;
}

void DrawDottedFrame(QPainter& painter, const QRect& r, const QColor& color)
{
    if (r.width() < 1 || r.height() < 1)
        return;
    // Saved and restored so the caller's pen is unchanged.
    painter.save();
    painter.setPen(color);
    for (int x = r.left(); x <= r.right(); x += 2) {
        painter.drawPoint(x, r.top());
        // x steps by 2 from the left, so this test comes down to an odd height: height 5 puts
        // bottom dots under the top ones, height 4 puts none.
        if ((x - r.left() + r.height() - 1) % 2 == 0)
            painter.drawPoint(x, r.bottom());
    }
    for (int y = r.top(); y <= r.bottom(); y += 2) {
        painter.drawPoint(r.left(), y);
        if ((y - r.top() + r.width() - 1) % 2 == 0)
            painter.drawPoint(r.right(), y);
    }
    painter.restore();
}
