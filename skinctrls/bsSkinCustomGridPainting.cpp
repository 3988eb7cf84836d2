// Skinned grid painting: the cached image of the cells, the background, the grid lines and the
// cell backgrounds in the four areas, skinned or in system colours.
#include "bsSkinGrids.h"

#include "bsDefaultLook.h"
#include "bsSkinInplaceEdit.h"

#include <QPaintEvent>
#include <QPainter>
#include <cstring>

namespace {
// Each channel loses the given percent of itself, with integer division; red 200 at 20 percent
// becomes 200 - 40 = 160. The result is built from red, green and blue only, so it is opaque.
QColor Darkened(const QColor& color, int percent)
{
    return QColor(color.red() - color.red() * percent / 100, color.green() - color.green() * percent / 100,
                  color.blue() - color.blue() * percent / 100);
}

// Copies are placed from the painter's origin and step by the image's size until the area's width
// and height are covered; the last row and column may reach past them.
void TileImage(QPainter& painter, const QImage& image, const QRect& area)
{
    // A null image has zero size, so the loops below would never advance without this return.
    if (image.isNull())
        return;
    for (int y = 0; y < area.height(); y += image.height())
        for (int x = 0; x < area.width(); x += image.width())
            painter.drawImage(x, y, image);
}
} // namespace

// The widget is drawn from the cached image FCells; only the region marked dirty is repainted into
// the cache, and each paint event then copies the exposed rectangle out of it.
void TbsSkinCustomGrid::paintEvent(QPaintEvent* event)
{
    // A zero-sized widget has no cache to build.
    if (width() < 1 || height() < 1)
        return;
    const qreal ratio = devicePixelRatioF();
    // A new cache is needed whenever the device size or the pixel ratio changes; its pixels start
    // undefined, so the whole widget is marked dirty.
    if (FCells.size() != DeviceSize(size(), ratio) || FCells.devicePixelRatio() != ratio) {
        FCells = QImage(DeviceSize(size(), ratio), QImage::Format_ARGB32_Premultiplied);
        FCells.setDevicePixelRatio(ratio);
        FDirty = QRegion(rect());
    }
    if (!FDirty.isEmpty()) {
        QPainter cells(&FCells);
        // The clip keeps PaintGrid off the parts of the cache that still hold valid pixels.
        cells.setClipRegion(FDirty);
        PaintGrid(cells, FDirty);
        FDirty = QRegion();
    }
    QPainter painter(this);
    const QRect r = event->rect();
    // The source rectangle is in device pixels: at ratio 2 an event rectangle at (10,5) sized
    // 30x20 reads (20,10) sized 60x40 from the cache.
    painter.drawImage(r.topLeft(), FCells,
                      QRectF(QPointF(r.topLeft()) * FCells.devicePixelRatio(),
                             QSizeF(r.size()) * FCells.devicePixelRatio()));
}

// Scrolling by delta rows moves the cached pixels of the scrollable rows where it can, and marks
// only the uncovered strips dirty; otherwise the whole grid is invalidated.
void TbsSkinCustomGrid::ScrollRowsInCache(int delta)
{
    const std::vector<TSpan> rows = VisibleSpans(false);
    // One row step is a default row plus its line: a height of 24 with a 1-pixel line gives 25, so
    // delta 3 shifts 75 pixels.
    const int pitch = DefaultRowHeight() + FGridLineWidth;
    const int shift = delta * pitch;
    // top becomes the start of the first visible non-fixed row and stays -1 if there is none,
    // which makes the move impossible.
    int top = -1;
    bool uniform = true;
    for (const TSpan& s : rows) {
        if (s.Index < FFixedRows)
            continue;
        if (top < 0)
            top = s.Start;
        uniform = uniform && s.Size == DefaultRowHeight();
    }
    const QRect client = Client();
    const QRect area(client.left(), top, client.width(), client.bottom() + 1 - top);
    // Pixels can only be moved where the rows are alike and nothing shows through them.
    const bool movable = uniform && top >= 0 && std::abs(shift) < area.height() - pitch && !FTransparent &&
                         !(Skinned() && !FSkin.BGPicture.isNull()) && FCells.size() == size() &&
                         FCells.devicePixelRatio() == 1 &&
                         FCells.format() == QImage::Format_ARGB32_Premultiplied;
    // When the whole widget is already dirty, moving pixels would save no painting.
    if (!movable || FDirty == QRegion(rect())) {
        InvalidateGrid();
        return;
    }
    // ARGB32 pixels take 4 bytes, and the checks above demand a ratio of 1, so logical columns are
    // pixel columns.
    const int bytes = area.width() * 4, left = area.left() * 4;
    // A positive shift reads from lower lines and walks downward, a negative one reads from upper
    // lines and walks upward, so each source line is read before it is overwritten.
    if (shift > 0)
        for (int y = area.top(); y <= area.bottom() - shift; ++y)
            std::memcpy(FCells.scanLine(y) + left, FCells.constScanLine(y + shift) + left, bytes);
    else
        for (int y = area.bottom(); y >= area.top() - shift; --y)
            std::memcpy(FCells.scanLine(y) + left, FCells.constScanLine(y + shift) + left, bytes);
    // Cells out of date before the move are out of date where they went.
    if (!FDirty.isEmpty())
        FDirty += FDirty.translated(0, -shift);
    // The rows uncovered: from the first row the move left incomplete to the end, and at the top
    // what came in from above.
    const int kept = (area.height() - std::max(0, shift)) / pitch * pitch;
    // The cut is rounded down to whole rows: with an area 310 high, a shift of 75 and a pitch of
    // 25, kept = 235 / 25 * 25 = 225, so the last 85 pixels are repainted.
    FDirty += QRect(area.left(), area.top() + kept, area.width(), area.height() - kept);
    if (shift < 0)
        FDirty += QRect(area.left(), area.top(), area.width(), -shift);
    // paintEvent repaints the dirty strips into the cache before copying the area out.
    update(area);
}

QColor TbsSkinCustomGrid::LineColor() const
{
    return ::GridLineColor(FColor, Skinned() ? FSkin.LinesColor : FGridLineColor);
}

// A transparent grid is given a full opaque image first: the fill colour, then the wallpaper
// stretched or tiled, or else the parent's background. Otherwise only a skin background picture is
// tiled, and the plain colour is left to the cells and to PaintGrid's fills.
void TbsSkinCustomGrid::PaintBackground(QPainter& painter)
{
    if (FTransparent) {
        QImage back(size(), QImage::Format_ARGB32_Premultiplied);
        back.fill(Skinned() ? FSkin.BGColor : FColor);
        if (!FWallpaper.isNull()) {
            QPainter p(&back);
            if (FWallpaperStretch)
                p.drawImage(rect(), FWallpaper);
            else
                TileImage(p, FWallpaper, rect());
        } else {
            DrawParentBackground(back);
        }
        painter.drawImage(0, 0, back);
        return;
    }
    if (Skinned() && !FSkin.BGPicture.isNull())
        TileImage(painter, FSkin.BGPicture, rect());
}

// Each line is drawn as one segment per crossed row or column, so every segment can follow the
// fixed or normal line option of the cell it borders.
void TbsSkinCustomGrid::PaintLines(QPainter& painter, const std::vector<TSpan>& cols,
                                   const std::vector<TSpan>& rows, const QRegion& clip)
{
    if (FGridLineWidth <= 0 || cols.empty() || rows.empty())
        return;
    const QColor line = LineColor();
    const QColor plain = Skinned() ? FSkin.BGColor : FColor;
    // right and bottom lie just past the line after the last visible column or row.
    const int right = cols.back().Start + cols.back().Size + FGridLineWidth;
    const int bottom = rows.back().Start + rows.back().Size + FGridLineWidth;
    // A direction whose option is off is drawn in the area's own colour.
    for (const TSpan& c : cols) {
        const QRect r(c.Start + c.Size, 0, FGridLineWidth, bottom);
        if (!clip.intersects(r))
            continue;
        const bool fixedCol = c.Index < FFixedCols;
        for (const TSpan& s : rows) {
            const bool fixed = fixedCol || s.Index < FFixedRows;
            const bool on = FOptions.Contains(fixed ? goFixedVertLine : goVertLine);
            // A vertical segment is s.Size + line width tall, so it also covers the crossing below
            // the row.
            painter.fillRect(r.left(), s.Start, FGridLineWidth, s.Size + FGridLineWidth,
                             on      ? line
                             : fixed ? FFixedColor
                                     : plain);
        }
    }
    for (const TSpan& s : rows) {
        const QRect r(0, s.Start + s.Size, right, FGridLineWidth);
        if (!clip.intersects(r))
            continue;
        const bool fixedRow = s.Index < FFixedRows;
        for (const TSpan& c : cols) {
            const bool fixed = fixedRow || c.Index < FFixedCols;
            const bool on = FOptions.Contains(fixed ? goFixedHorzLine : goHorzLine);
            // A horizontal segment covers the crossing only when it is drawn as a line; otherwise
            // it stops short, and the vertical segment drawn earlier at the crossing stays
            // visible.
            painter.fillRect(c.Start, r.top(), c.Size + (on ? FGridLineWidth : 0), FGridLineWidth,
                             on      ? line
                             : fixed ? FFixedColor
                                     : plain);
        }
    }
}

// Besides the background, this sets the painter's font and pen that DrawCell and the focus frame
// use afterwards.
void TbsSkinCustomGrid::PaintCellBackground(QPainter& painter, const QRect& r, TGridDrawState state)
{
    const bool fixed = state.Contains(gdFixed), focused = state.Contains(gdFocused);
    const bool selected = state.Contains(gdSelected);
    const bool rowSelect = FOptions.Contains(goRowSelect);
    if (!Skinned()) {
        painter.setFont(font());
        // In the system look the focused cell is not highlighted unless goDrawFocusSelected or row
        // selection is on.
        if (selected && !fixed && (!focused || FOptions.Contains(goDrawFocusSelected) || rowSelect)) {
            painter.fillRect(r, SysHighlight());
            painter.setPen(SysHighlightText());
        } else if (fixed) {
            painter.fillRect(r, FFixedColor);
            // Fixed cells get a frame 20 percent darker than the fixed colour; the rectangle
            // shrinks by one because a 1-pixel pen draws one pixel past the right and bottom
            // edges.
            painter.setPen(Darkened(FFixedColor, 20));
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            painter.setPen(SysBtnText());
        } else {
            if (!FTransparent)
                painter.fillRect(r, FColor);
            painter.setPen(SysWindowText());
        }
        return;
    }
    if (fixed || selected || focused) {
        // Fixed wins over the rest; focused cells and all selected cells under row selection use
        // the focus picture, other selected cells the select picture.
        const TbsGridCellKind kind = fixed ? gckFixed : (focused || rowSelect) ? gckFocus : gckSelect;
        const QImage& image =
            FSkin.CellImage(kind, r.width(), r.height(), FUseSkinCellHeight, PainterRatio(painter));
        // Without a picture, or with one shorter than the cell, a fill keeps the uncovered part
        // from showing stale cache pixels.
        if (image.isNull() || LogicalPictureRect(image).height() < r.height())
            painter.fillRect(r, fixed ? FFixedColor : FSkin.BGColor);
        DrawPicturePart(painter, r.topLeft(), image, QRect(QPoint(0, 0), r.size()));
        const QColor color = fixed     ? FSkin.FixedFontColor
                             : focused ? FSkin.FocusFontColor
                                       : FSkin.SelectFontColor;
        painter.setFont(FUseSkinFont ? (fixed ? FSkin.FixedFont : FSkin.Font) : font());
        painter.setPen(color);
        if (FSkin.ShowFocus && focused && !rowSelect && !fixed)
            DrawDottedFrame(painter, r.adjusted(1, 1, -1, -1), color);
        return;
    }
    // Plain cells in the skin look take the skin's text colour.
    painter.setFont(FUseSkinFont ? FSkin.Font : font());
    painter.setPen(FSkin.FontColor);
    if (FSkin.BGPicture.isNull() && !FTransparent)
        painter.fillRect(r, FSkin.BGColor);
}

// Each later step paints over the earlier ones: background, lines, cells and their focus frames,
// the row-selection frame, the space past the last cells and the border.
void TbsSkinCustomGrid::PaintGrid(QPainter& painter, const QRegion& clip)
{
    PaintBackground(painter);
    const std::vector<TSpan> cols = VisibleSpans(true), rows = VisibleSpans(false);
    PaintLines(painter, cols, rows, clip);
    const QRect bounds = clip.boundingRect();
    const bool focusedGrid = GridFocused();
    const TGridRect sel = Selection();
    const bool editorOn = FInplaceEdit && FInplaceEdit->isVisible();
    for (const TSpan& s : rows) {
        // A row is skipped when it and the line below it lie wholly outside the clip's bounding
        // box.
        if (s.Start > bounds.bottom() || s.Start + s.Size + FGridLineWidth <= bounds.top())
            continue;
        for (const TSpan& c : cols) {
            const QRect r(c.Start, s.Start, c.Size, s.Size);
            // The test includes the cell's right and bottom line, so a dirty line also repaints
            // its cell.
            if (r.isEmpty() || !clip.intersects(r.adjusted(0, 0, FGridLineWidth, FGridLineWidth)))
                continue;
            TGridDrawState state;
            const bool fixed = c.Index < FFixedCols || s.Index < FFixedRows;
            if (fixed)
                state.Include(gdFixed);
            const bool current = c.Index == FCurrent.X && s.Index == FCurrent.Y;
            if (!fixed && focusedGrid && current)
                state.Include(gdFocused);
            if (!fixed && sel.Contains(c.Index, s.Index))
                state.Include(gdSelected);
            // On a skinned grid the editor's cell is not drawn: a transparent editor shows the
            // background through the typed text, not the stored text under it.
            if (state.Contains(gdFocused) && editorOn && Skinned()) {
                // The editor's cell is left as plain background colour unless a picture or the
                // parent shows through.
                if (!FTransparent && FSkin.BGPicture.isNull())
                    painter.fillRect(r, FSkin.BGColor);
                continue;
            }
            // With default drawing off, DrawCell alone decides how the cell looks.
            if (FDefaultDrawing)
                PaintCellBackground(painter, r, state);
            DrawCell(painter, c.Index, s.Index, r, state);
            // When the editor is always shown, the focused cell gets no dotted frame.
            const bool editing = FOptions.Contains(goEditing) && FOptions.Contains(goAlwaysShowEditor);
            // The frame uses the pen colour last set for the cell, by PaintCellBackground or
            // DrawCell.
            if (FDefaultDrawing && state.Contains(gdFocused) && !editing && !FOptions.Contains(goRowSelect) &&
                (!Skinned() || FSkin.ShowFocus))
                DrawDottedFrame(painter, r, painter.pen().color());
        }
    }
    // In the system look, row selection draws one dotted frame around the visible part of the
    // selection instead of one per cell.
    if (!Skinned() && FOptions.Contains(goRowSelect) && FDefaultDrawing && focusedGrid) {
        // The top-left corner is clamped to the first scrollable cell shown, and the frame is
        // skipped if either corner's rectangle is empty.
        const QRect a = CellRect(std::max(sel.Left, FTopLeft.X), std::max(sel.Top, FTopLeft.Y));
        const QRect b = CellRect(sel.Right, sel.Bottom);
        if (!a.isEmpty() && !b.isEmpty())
            DrawDottedFrame(painter, a.united(b), SysHighlightText());
    }
    // Right of and below the last cells lies the grid's colour.
    if (FTransparent || (Skinned() && !FSkin.BGPicture.isNull()))
        return;
    const QColor rest = Skinned() ? FSkin.BGColor : FColor;
    // With no visible columns or rows the edges are 0, so the fills below cover the whole widget.
    const int right = cols.empty() ? 0 : cols.back().Start + cols.back().Size + FGridLineWidth;
    const int bottom = rows.empty() ? 0 : rows.back().Start + rows.back().Size + FGridLineWidth;
    painter.fillRect(QRect(right, 0, width() - right, height()), rest);
    // The lower fill stops at right so it does not overlap the fill to its right.
    painter.fillRect(QRect(0, bottom, std::min(right, width()), height() - bottom), rest);
    if (FBorderSingle) {
        painter.setPen(Skinned() ? FSkin.LinesColor : SysBtnShadow());
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// Draws nothing, so with default drawing a cell shows only its background and focus frame.
void TbsSkinCustomGrid::DrawCell(QPainter&, int, int, const QRect&, TGridDrawState) {}

// Focused cells map to the select kind here as well; only fixed cells use the fixed kind.
QRect TbsSkinCustomGrid::GetNewTextRect(const QRect& rect, TGridDrawState state) const
{
    if (!Skinned())
        return rect;
    const TbsGridCellKind kind = state.Contains(gdFixed) ? gckFixed : gckSelect;
    return FSkin.TextRect(kind, rect, FUseSkinCellHeight);
}
