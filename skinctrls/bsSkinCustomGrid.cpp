// Skinned grid: counts and extents, the current cell, the selection and the view's top-left
// cell, the attached scroll bars and the in-place editor.
#include "bsSkinGrids.h"

#include "bsDefaultLook.h"
#include "bsSkinInplaceEdit.h"
#include "bsSkinScrollBar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>

namespace {
// The most cells of a row or column extent array.
constexpr qint64 MaxGridEntries = 134217725;
} // namespace

// Starts with lines between all cells and range selection on, names the skin object "grid", takes
// the default colours from the system palette, and hands the control timer's ticks to TimerTick.
TbsSkinCustomGrid::TbsSkinCustomGrid(QWidget* parent)
    : TbsSkinCustomControl(parent),
      FOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect}),
      FTimer(CreateControlTimer(this))
{
    FLink.SetSkinDataName(QStringLiteral("grid"));
    FColor = SysWindow();
    FFixedColor = SysBtnFace();
    FGridLineColor = SysBtnFace();
    setFocusPolicy(Qt::StrongFocus);
    // The grid paints every pixel of its rectangle itself, so Qt need not clear the background
    // first; SetTransparent turns this off again.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Lets input method events reach the grid; FocusCell keeps the candidate window at the current
    // cell.
    setAttribute(Qt::WA_InputMethodEnabled);
    // Mouse move events arrive without a pressed button too.
    setMouseTracking(true);
    FTimer->OnTimer = [this] { TimerTick(); };
}

TbsSkinCustomGrid::~TbsSkinCustomGrid()
{
    // Detaching clears both bars' callbacks, event filters and connections to this grid, so a bar
    // that outlives the grid does not call back into it.
    SetHScrollBar(nullptr);
    SetVScrollBar(nullptr);
}

// ---- counts and extents ----

void TbsSkinCustomGrid::SetCounts(int cols, int rows)
{
    // Every check runs before anything changes, so a refused count leaves the grid untouched.
    // Fixed counts shrink to leave one scrolling line: 3 columns with 5 fixed gives 2 fixed. A
    // count of 0 leaves the fixed count as it is.
    if (cols < 0 || rows < 0)
        throw EInvalidGridOperation(QStringLiteral("Too many rows or columns deleted"));
    if (qint64(cols) > MaxGridEntries || qint64(rows) > MaxGridEntries)
        throw EInvalidGridOperation(QStringLiteral("Grid too large for operation"));
    if (cols <= FFixedCols && cols > 0)
        FFixedCols = cols - 1;
    if (rows <= FFixedRows && rows > 0)
        FFixedRows = rows - 1;
    FColCount = cols;
    FRowCount = rows;
    // An empty extent or tab stop array means every entry is the default, so it is only resized
    // once allocated; new entries get -1 (default extent) or true (a tab stop).
    if (!FColWidths.empty())
        FColWidths.resize(cols, -1);
    if (!FRowHeights.empty())
        FRowHeights.resize(rows, -1);
    if (!FTabStops.empty())
        FTabStops.resize(cols, true);
    // The current cell, anchor and top-left may lie past the new counts, so they are pulled back
    // before the repaint and the scroll bar sync.
    ClampCurrent();
    InvalidateGrid();
    UpdateScrollBars();
}

void TbsSkinCustomGrid::SetColCount(int value)
{
    // An unchanged count returns early, with no repaint and no scroll bar update.
    if (value == FColCount)
        return;
    const int oldCols = FColCount, oldFixed = FFixedCols;
    try {
        SetCounts(value, FRowCount);
    } catch (...) {
        // A count the grid refuses leaves the grid as it was.
        FColCount = oldCols;
        FFixedCols = oldFixed;
        throw;
    }
}

void TbsSkinCustomGrid::SetRowCount(int value)
{
    if (value == FRowCount)
        return;
    // As in SetColCount: the row count and fixed rows are restored before a refused count is
    // rethrown.
    const int oldRows = FRowCount, oldFixed = FFixedRows;
    try {
        SetCounts(FColCount, value);
    } catch (...) {
        FRowCount = oldRows;
        FFixedRows = oldFixed;
        throw;
    }
}

void TbsSkinCustomGrid::SetFixedCols(int value)
{
    // At least one column must stay non-fixed: with 4 columns the accepted values are 0 to 3. With
    // no columns, any non-negative value passes.
    if (value < 0 || (value >= FColCount && FColCount > 0))
        throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
    FFixedCols = value;
    ClampCurrent();
    InvalidateGrid();
    UpdateScrollBars();
}

void TbsSkinCustomGrid::SetFixedRows(int value)
{
    if (value < 0 || (value >= FRowCount && FRowCount > 0))
        throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
    FFixedRows = value;
    ClampCurrent();
    InvalidateGrid();
    UpdateScrollBars();
}

// Checks the index against the count rather than the array, since the array may be empty. The
// first explicit extent allocates it with -1 everywhere: setting column 2 to 80 in a 5-column grid
// gives {-1,-1,80,-1,-1}.
void TbsSkinCustomGrid::ChangeExtents(std::vector<int>& extents, int count, int index, int value)
{
    if (index < 0 || index >= count)
        throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
    if (extents.empty())
        extents.assign(count, -1);
    extents[index] = value;
    InvalidateGrid();
    UpdateEdit();
    UpdateScrollBars();
}

void TbsSkinCustomGrid::SetDefaultColWidth(int value)
{
    FDefaultColWidth = value;
    InvalidateGrid();
    UpdateScrollBars();
}

int TbsSkinCustomGrid::DefaultRowHeight() const
{
    // In the skin look with FUseSkinCellHeight set, the skin's cell height replaces the stored
    // default for every row without its own height.
    return Skinned() && FUseSkinCellHeight ? FSkin.CellHeight() : FDefaultRowHeight;
}

void TbsSkinCustomGrid::SetDefaultRowHeight(int value)
{
    // Negative heights become 0.
    FDefaultRowHeight = std::max(0, value);
    InvalidateGrid();
    UpdateEdit();
    UpdateScrollBars();
}

void TbsSkinCustomGrid::SetDefaultCellHeight(int value)
{
    FDefaultCellHeight = value;
    // In the default look the cell height is also the default row height; in the skin look it is
    // only stored.
    if (!Skinned())
        SetDefaultRowHeight(value);
}

int TbsSkinCustomGrid::ColWidths(int col) const
{
    // A column past the array, or one holding -1, reads as the default width.
    if (col < 0 || col >= int(FColWidths.size()) || FColWidths[col] < 0)
        return FDefaultColWidth;
    return FColWidths[col];
}

void TbsSkinCustomGrid::SetColWidths(int col, int width)
{
    // Any negative width is stored as -1, so it falls back to the default; ColWidthsChanged runs
    // after the repaint and scroll bar update.
    ChangeExtents(FColWidths, FColCount, col, width < 0 ? -1 : width);
    ColWidthsChanged();
}

int TbsSkinCustomGrid::RowHeights(int row) const
{
    // Falls back to DefaultRowHeight, so in the skin look such rows follow the skin's cell height.
    if (row < 0 || row >= int(FRowHeights.size()) || FRowHeights[row] < 0)
        return DefaultRowHeight();
    return FRowHeights[row];
}

void TbsSkinCustomGrid::SetRowHeights(int row, int height)
{
    // As with widths: a negative height is stored as -1, and RowHeightsChanged is notified
    // afterwards.
    ChangeExtents(FRowHeights, FRowCount, row, height < 0 ? -1 : height);
    RowHeightsChanged();
}

bool TbsSkinCustomGrid::TabStops(int col) const
{
    // Only an explicit false removes a column from the tab order; columns outside the array count
    // as stops.
    return col < 0 || col >= int(FTabStops.size()) || FTabStops[col];
}

void TbsSkinCustomGrid::SetTabStops(int col, bool value)
{
    if (col < 0 || col >= FColCount)
        throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
    // The first change allocates a stop for every column, all true.
    if (FTabStops.empty())
        FTabStops.assign(FColCount, true);
    FTabStops[col] = value;
}

void TbsSkinCustomGrid::SetGridLineWidth(int value)
{
    // Negative line widths become 0.
    FGridLineWidth = std::max(0, value);
    InvalidateGrid();
    UpdateScrollBars();
}

int TbsSkinCustomGrid::Extent(bool cols, int index) const
{
    // Lets the geometry code walk columns and rows with the same loops.
    return cols ? ColWidths(index) : RowHeights(index);
}

void TbsSkinCustomGrid::SetOptions(TGridOptions value)
{
    // The refused option throws before any state changes, so the old options stay in force.
    if (value.Contains(goThumbTracking))
        throw ENotBuilt(QStringLiteral(
            "TbsSkinGrid: goThumbTracking (scrolling while the thumb is dragged) is not built"));
    if (FOptions == value)
        return;
    FOptions = value;
    // Turning editing off closes the editor; row select, or range select off, collapses the anchor
    // onto the current cell; editing with the always-show option opens the editor, which
    // CanEditShow may still refuse.
    if (!value.Contains(goEditing))
        HideEditor();
    if (value.Contains(goRowSelect) || !value.Contains(goRangeSelect))
        FAnchor = FCurrent;
    if (value.Contains(goAlwaysShowEditor) && value.Contains(goEditing))
        ShowEditor();
    InvalidateGrid();
}

void TbsSkinCustomGrid::SetDefaultDrawing(bool value)
{
    FDefaultDrawing = value;
    InvalidateGrid();
}

// ---- moving and deleting ----

void TbsSkinCustomGrid::MoveColumn(int fromIndex, int toIndex)
{
    // Both indices are checked first. A width is taken out and put back at toIndex, so the entries
    // in between shift by one: moving 1 to 3 turns {a,b,c,d,e} into {a,c,d,b,e}. Row heights are
    // left alone.
    if (fromIndex < 0 || fromIndex >= FColCount || toIndex < 0 || toIndex >= FColCount)
        throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
    if (fromIndex == toIndex)
        return;
    if (!FColWidths.empty()) {
        const int width = FColWidths[fromIndex];
        FColWidths.erase(FColWidths.begin() + fromIndex);
        FColWidths.insert(FColWidths.begin() + toIndex, width);
    }
    if (!FTabStops.empty()) {
        const bool stop = FTabStops[fromIndex];
        FTabStops.erase(FTabStops.begin() + fromIndex);
        FTabStops.insert(FTabStops.begin() + toIndex, stop);
    }
    // Runs after the extent and tab stop arrays have moved, so a subclass can move its cell data
    // the same way.
    ColumnMoved(fromIndex, toIndex);
    InvalidateGrid();
    UpdateEdit();
}

void TbsSkinCustomGrid::MoveRow(int fromIndex, int toIndex)
{
    if (fromIndex < 0 || fromIndex >= FRowCount || toIndex < 0 || toIndex >= FRowCount)
        throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
    if (fromIndex == toIndex)
        return;
    // Same erase-and-insert move as for columns; rows have no tab stops.
    if (!FRowHeights.empty()) {
        const int height = FRowHeights[fromIndex];
        FRowHeights.erase(FRowHeights.begin() + fromIndex);
        FRowHeights.insert(FRowHeights.begin() + toIndex, height);
    }
    RowMoved(fromIndex, toIndex);
    InvalidateGrid();
    UpdateEdit();
}

void TbsSkinCustomGrid::DeleteColumn(int col)
{
    // Moving the column to the end and then dropping the last one deletes it; MoveColumn checks
    // the index.
    if (FColCount <= 0)
        throw EInvalidGridOperation(QStringLiteral("Too many rows or columns deleted"));
    MoveColumn(col, FColCount - 1);
    SetColCount(FColCount - 1);
}

void TbsSkinCustomGrid::DeleteRow(int row)
{
    if (FRowCount <= 0)
        throw EInvalidGridOperation(QStringLiteral("Too many rows or columns deleted"));
    // Same move-to-end-and-shrink for rows.
    MoveRow(row, FRowCount - 1);
    SetRowCount(FRowCount - 1);
}

// Empty hooks for subclasses that keep cell data.
void TbsSkinCustomGrid::ColumnMoved(int, int) {}
void TbsSkinCustomGrid::RowMoved(int, int) {}

bool TbsSkinCustomGrid::BeginColumnDrag(int& origin, int)
{
    // Only scrolling columns may be dragged; the second argument is not used.
    return origin >= FFixedCols;
}

bool TbsSkinCustomGrid::BeginRowDrag(int& origin, int)
{
    // Only scrolling rows may be dragged.
    return origin >= FFixedRows;
}

// ---- geometry ----

std::vector<TbsSkinCustomGrid::TSpan> TbsSkinCustomGrid::VisibleSpans(bool cols) const
{
    // Lays out the fixed lines from the client's left or top, then the scrolling ones from the
    // top-left, each followed by a grid line. It stops at the first span that starts past the
    // client, so the last span may stick out. Example: client 0 to 99, line width 1, a 20-pixel
    // fixed column, top-left column 3 and 30-pixel columns give spans at 0, 21, 52 and 83; the
    // next would start at 114.
    const int count = cols ? FColCount : FRowCount;
    const int fixed = cols ? FFixedCols : FFixedRows;
    const int first = cols ? FTopLeft.X : FTopLeft.Y;
    const int limit = cols ? Client().right() + 1 : Client().bottom() + 1;
    std::vector<TSpan> spans;
    int pos = cols ? Client().left() : Client().top();
    for (int i = 0; i < fixed && i < count && pos < limit; ++i) {
        const int size = Extent(cols, i);
        spans.push_back({i, pos, size});
        pos += size + FGridLineWidth;
    }
    // With exactly one scrolling column, FColOffset shifts that column left by that many pixels.
    if (cols && FColCount - FFixedCols == 1)
        pos -= FColOffset;
    for (int i = std::max(first, fixed); i < count && pos < limit; ++i) {
        const int size = Extent(cols, i);
        spans.push_back({i, pos, size});
        pos += size + FGridLineWidth;
    }
    return spans;
}

// Only visible cells have a rectangle: a cell scrolled out or past the counts gives an empty
// QRect. The result is clipped to the client, so a cell partly out of view comes back cut.
QRect TbsSkinCustomGrid::CellRect(int col, int row) const
{
    QRect r;
    bool found = false;
    for (const TSpan& c : VisibleSpans(true))
        if (c.Index == col) {
            r.setLeft(c.Start);
            r.setWidth(c.Size);
            found = true;
        }
    if (!found)
        return QRect();
    found = false;
    for (const TSpan& s : VisibleSpans(false))
        if (s.Index == row) {
            r.setTop(s.Start);
            r.setHeight(s.Size);
            found = true;
        }
    return found ? r.intersected(Client()) : QRect();
}

// Each cell owns the grid line after it, so with line width 1 a span starting at 21 of size 30
// catches x from 21 to 51. A point outside the client, or past the last cell on either axis, gives
// {-1,-1}.
TGridCoord TbsSkinCustomGrid::MouseCoord(int x, int y) const
{
    TGridCoord coord{-1, -1};
    if (!Client().contains(x, y))
        return coord;
    for (const TSpan& c : VisibleSpans(true))
        if (x >= c.Start && x < c.Start + c.Size + FGridLineWidth)
            coord.X = c.Index;
    for (const TSpan& s : VisibleSpans(false))
        if (y >= s.Start && y < s.Start + s.Size + FGridLineWidth)
            coord.Y = s.Index;
    if (coord.X < 0 || coord.Y < 0)
        return {-1, -1};
    return coord;
}

int TbsSkinCustomGrid::VisibleColCount() const
{
    int pos = 0;
    for (int i = 0; i < FFixedCols; ++i)
        pos += ColWidths(i) + FGridLineWidth;
    int n = 0;
    for (int i = FTopLeft.X; i < FColCount; ++i) {
        pos += ColWidths(i) + FGridLineWidth;
        if (pos - FGridLineWidth > Client().width())
            break;
        ++n;
    }
    return std::max(1, n);
}

int TbsSkinCustomGrid::VisibleRowCount() const
{
    int pos = 0;
    for (int i = 0; i < FFixedRows; ++i)
        pos += RowHeights(i) + FGridLineWidth;
    int n = 0;
    for (int i = FTopLeft.Y; i < FRowCount; ++i) {
        pos += RowHeights(i) + FGridLineWidth;
        if (pos - FGridLineWidth > Client().height())
            break;
        ++n;
    }
    if (n == 0 && FTopLeft.Y >= FRowCount) {
        // Past the last row: as many as would fit at the default height.
        return std::max(1, (Client().height() - pos) / std::max(1, DefaultRowHeight() + FGridLineWidth));
    }
    return std::max(1, n);
}

TGridCoord TbsSkinCustomGrid::MaxTopLeft() const
{
    auto maxFirst = [this](bool cols) {
        const int count = cols ? FColCount : FRowCount, fixed = cols ? FFixedCols : FFixedRows;
        int room = cols ? Client().width() : Client().height();
        for (int i = 0; i < fixed; ++i)
            room -= Extent(cols, i) + FGridLineWidth;
        int first = count - 1;
        int used = count > 0 ? Extent(cols, first) : 0;
        while (first > fixed && used + FGridLineWidth + Extent(cols, first - 1) <= room) {
            --first;
            used += FGridLineWidth + Extent(cols, first);
        }
        return std::max(fixed, first);
    };
    return {maxFirst(true), maxFirst(false)};
}

// ---- current cell, selection and view ----

TGridRect TbsSkinCustomGrid::Selection() const
{
    // Normalises anchor and current into a rectangle whatever their order; row select widens it to
    // every scrolling column.
    TGridRect r{std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y),
                std::max(FAnchor.X, FCurrent.X), std::max(FAnchor.Y, FCurrent.Y)};
    if (FOptions.Contains(goRowSelect)) {
        r.Left = FFixedCols;
        r.Right = FColCount - 1;
    }
    return r;
}

// The anchor takes the rectangle's top-left and the current cell its bottom-right. The old
// selection is taken before the change so that both get repainted.
void TbsSkinCustomGrid::SetSelection(const TGridRect& value)
{
    const TGridRect old = Selection();
    FAnchor = {value.Left, value.Top};
    FCurrent = {value.Right, value.Bottom};
    ClampCurrent();
    InvalidateSelection(old);
    ScrollToCurrent();
    UpdateEdit();
}

// std::max keeps each lower bound from passing its upper one when there are no scrolling lines, so
// std::clamp gets a valid range; the top-left is limited by MaxTopLeft.
void TbsSkinCustomGrid::ClampCurrent()
{
    auto clamp = [](TGridCoord& c, int minX, int maxX, int minY, int maxY) {
        c.X = std::clamp(c.X, minX, std::max(minX, maxX));
        c.Y = std::clamp(c.Y, minY, std::max(minY, maxY));
    };
    clamp(FCurrent, FFixedCols, FColCount - 1, FFixedRows, FRowCount - 1);
    clamp(FAnchor, FFixedCols, FColCount - 1, FFixedRows, FRowCount - 1);
    const TGridCoord max = MaxTopLeft();
    clamp(FTopLeft, FFixedCols, max.X, FFixedRows, max.Y);
}

// The target is clamped into the scrolling cells, and SelectCell may refuse it. The old selection
// is taken before the move, and the editor's text goes to the cell it was loaded for before the
// current cell changes. With row select the anchor keeps the current column.
void TbsSkinCustomGrid::FocusCell(int col, int row, bool moveAnchor)
{
    col = std::clamp(col, FFixedCols, std::max(FFixedCols, FColCount - 1));
    row = std::clamp(row, FFixedRows, std::max(FFixedRows, FRowCount - 1));
    if (!SelectCell(col, row))
        return;
    const TGridRect old = Selection();
    const TGridCoord oldCurrent = FCurrent;
    if (EditorMode() && (col != oldCurrent.X || row != oldCurrent.Y))
        UpdateText();
    FCurrent = {col, row};
    if (moveAnchor || !FOptions.Contains(goRangeSelect))
        FAnchor = FCurrent;
    if (FOptions.Contains(goRowSelect))
        FAnchor.X = FCurrent.X;
    InvalidateSelection(old);
    InvalidateCell(oldCurrent.X, oldCurrent.Y);
    ScrollToCurrent();
    UpdateEdit();
    // The input method's candidate window follows the current cell.
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

// The base grid accepts every cell.
bool TbsSkinCustomGrid::SelectCell(int, int)
{
    return true;
}

void TbsSkinCustomGrid::ScrollToCurrent()
{
    TGridCoord top = FTopLeft;
    if (FCurrent.X < top.X)
        top.X = FCurrent.X;
    if (FCurrent.Y < top.Y)
        top.Y = FCurrent.Y;
    // Forward until the current cell shows wholly.
    while (top.X < FCurrent.X) {
        int pos = 0;
        for (int i = 0; i < FFixedCols; ++i)
            pos += ColWidths(i) + FGridLineWidth;
        for (int i = top.X; i <= FCurrent.X; ++i)
            pos += ColWidths(i) + FGridLineWidth;
        if (pos - FGridLineWidth <= Client().width())
            break;
        ++top.X;
    }
    while (top.Y < FCurrent.Y) {
        int pos = 0;
        for (int i = 0; i < FFixedRows; ++i)
            pos += RowHeights(i) + FGridLineWidth;
        for (int i = top.Y; i <= FCurrent.Y; ++i)
            pos += RowHeights(i) + FGridLineWidth;
        if (pos - FGridLineWidth <= Client().height())
            break;
        ++top.Y;
    }
    MoveTopLeft(top.X, top.Y);
}

// Clamps to the fixed counts and MaxTopLeft; an unchanged position returns without a repaint or
// notification. Otherwise the editor follows, the bars resync and TopLeftChanged runs last.
void TbsSkinCustomGrid::MoveTopLeft(int col, int row)
{
    const TGridCoord max = MaxTopLeft();
    const TGridCoord top{std::clamp(col, FFixedCols, std::max(FFixedCols, max.X)),
                         std::clamp(row, FFixedRows, std::max(FFixedRows, max.Y))};
    if (top == FTopLeft)
        return;
    FTopLeft = top;
    InvalidateGrid();
    UpdateEdit();
    UpdateScrollBars();
    TopLeftChanged();
}

// ---- invalidation of the painted cells ----

void TbsSkinCustomGrid::InvalidateRect(const QRect& r)
{
    // Clips to the widget, adds the area to FDirty and schedules a repaint of it; an area wholly
    // outside is ignored.
    const QRect inside = r.intersected(rect());
    if (inside.isEmpty())
        return;
    FDirty += inside;
    update(inside);
}

void TbsSkinCustomGrid::InvalidateCell(int col, int row)
{
    const QRect r = CellRect(col, row);
    // The line after the cell belongs to it: a focus frame may touch it.
    InvalidateRect(r.adjusted(0, 0, FGridLineWidth, FGridLineWidth));
}

void TbsSkinCustomGrid::InvalidateRow(int row)
{
    // Takes column 0's cell, or the top-left column's when column 0 is scrolled out, and repaints
    // a strip across the whole widget as tall as the row plus its line; a hidden row repaints
    // nothing.
    const QRect first = CellRect(0, row).isEmpty() ? CellRect(FTopLeft.X, row) : CellRect(0, row);
    if (first.isEmpty())
        return;
    InvalidateRect(QRect(0, first.top(), width(), first.height() + FGridLineWidth));
}

void TbsSkinCustomGrid::InvalidateCol(int col)
{
    // Same for a column: a strip down the whole widget, as wide as the column plus its line.
    const QRect first = CellRect(col, 0).isEmpty() ? CellRect(col, FTopLeft.Y) : CellRect(col, 0);
    if (first.isEmpty())
        return;
    InvalidateRect(QRect(first.left(), 0, first.width() + FGridLineWidth, height()));
}

void TbsSkinCustomGrid::InvalidateGrid()
{
    // Marks the whole widget dirty.
    FDirty = QRegion(rect());
    update();
}

// An unchanged single-cell selection repaints just the current cell. Otherwise the old and new
// selections are repainted from their visible top-left cell to their bottom-right cell; when
// either corner cell is out of view the whole grid repaints instead.
void TbsSkinCustomGrid::InvalidateSelection(const TGridRect& old)
{
    const TGridRect now = Selection();
    if (old == now && FAnchor == FCurrent) {
        InvalidateCell(FCurrent.X, FCurrent.Y);
        return;
    }
    for (const TGridRect& sel : {old, now}) {
        const QRect a = CellRect(std::max(sel.Left, FTopLeft.X), std::max(sel.Top, FTopLeft.Y));
        const QRect b = CellRect(std::min(sel.Right, FColCount - 1), std::min(sel.Bottom, FRowCount - 1));
        if (a.isEmpty() || b.isEmpty()) {
            InvalidateGrid();
            return;
        }
        InvalidateRect(a.united(b).adjusted(0, 0, FGridLineWidth, FGridLineWidth));
    }
}

// ---- look ----

void TbsSkinCustomGrid::SetColor(const QColor& value)
{
    FColor = value;
    InvalidateGrid();
}

void TbsSkinCustomGrid::SetFixedColor(const QColor& value)
{
    FFixedColor = value;
    InvalidateGrid();
}

void TbsSkinCustomGrid::SetGridLineColor(const QColor& value)
{
    FGridLineColor = value;
    InvalidateGrid();
}

void TbsSkinCustomGrid::SetTransparent(bool value)
{
    FTransparent = value;
    // A transparent grid no longer paints every pixel, so Qt must not treat it as opaque.
    setAttribute(Qt::WA_OpaquePaintEvent, !value);
    InvalidateGrid();
}

void TbsSkinCustomGrid::SetWallpaper(const QImage& value)
{
    FWallpaper = value;
    InvalidateGrid();
}

void TbsSkinCustomGrid::SetWallpaperStretch(bool value)
{
    FWallpaperStretch = value;
    InvalidateGrid();
}

void TbsSkinCustomGrid::SetUseSkinCellHeight(bool value)
{
    FUseSkinCellHeight = value;
    InvalidateGrid();
    UpdateEdit();
    UpdateScrollBars();
}

// The base copies the object's geometry first, then the grid reads its own skin values. The skin
// cell height can change row heights, so the current cell and top-left are re-clamped and the bars
// resynced.
void TbsSkinCustomGrid::GetSkinData()
{
    TbsSkinCustomControl::GetSkinData();
    FSkin.Read(FLink);
    ApplyEditorLook();
    ClampCurrent();
    InvalidateGrid();
    UpdateEdit();
    UpdateScrollBars();
}

void TbsSkinCustomGrid::ApplyEditorLook()
{
    if (FInplaceEdit) {
        // The editor is transparent over a transparent grid or a skin background picture; an
        // opaque one gets the skin's or the system's background colour. Text colour comes from the
        // skin when skinned, the font only with FUseSkinFont too.
        FInplaceEdit->SetTransparent(FTransparent || (Skinned() && !FSkin.BGPicture.isNull()));
        QPalette p = FInplaceEdit->palette();
        if (!FInplaceEdit->Transparent())
            p.setColor(QPalette::Base, Skinned() ? FSkin.BGColor : SysWindow());
        p.setColor(QPalette::Text, Skinned() ? FSkin.FontColor : SysWindowText());
        FInplaceEdit->setPalette(p);
        FInplaceEdit->setFont(Skinned() && FUseSkinFont ? FSkin.Font : font());
    }
}

bool TbsSkinCustomGrid::GridFocused() const
{
    // Focus in the editor counts as the grid's, so CanEditShow keeps the editor up while typing.
    return hasFocus() || (FInplaceEdit && FInplaceEdit->hasFocus());
}

void TbsSkinCustomGrid::resizeEvent(QResizeEvent* event)
{
    TbsSkinCustomControl::resizeEvent(event);
    // The bars and the client rectangle depend on the size, so they are laid out again after the
    // base has handled the resize.
    LayoutClient();
}

void TbsSkinCustomGrid::changeEvent(QEvent* event)
{
    TbsSkinCustomControl::changeEvent(event);
    // These changes alter the cells' look, so every cell repaints.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::EnabledChange)
        InvalidateGrid();
}

void TbsSkinCustomGrid::showEvent(QShowEvent* event)
{
    TbsSkinCustomControl::showEvent(event);
    // A bar is only shown while the grid is visible, so showing the grid may bring its bars up.
    UpdateScrollBars();
}

void TbsSkinCustomGrid::hideEvent(QHideEvent* event)
{
    TbsSkinCustomControl::hideEvent(event);
    // Child bars hide with the grid; only bars placed elsewhere are hidden here.
    for (TbsSkinScrollBar* bar : {FHScrollBar, FVScrollBar})
        if (bar && !isAncestorOf(bar))
            bar->hide();
}

void TbsSkinCustomGrid::focusInEvent(QFocusEvent* event)
{
    TbsSkinCustomControl::focusInEvent(event);
    // The current cell, or the whole row with row select, repaints in its focused look; UpdateEdit
    // runs since CanEditShow depends on the focus.
    InvalidateCell(FCurrent.X, FCurrent.Y);
    if (FOptions.Contains(goRowSelect))
        InvalidateRow(FCurrent.Y);
    UpdateEdit();
}

void TbsSkinCustomGrid::focusOutEvent(QFocusEvent* event)
{
    TbsSkinCustomControl::focusOutEvent(event);
    // Repaints the current cell, or its row with row select, in the unfocused look.
    InvalidateCell(FCurrent.X, FCurrent.Y);
    if (FOptions.Contains(goRowSelect))
        InvalidateRow(FCurrent.Y);
}

// ---- border and attached scroll bars ----

void TbsSkinCustomGrid::SetBorderSingle(bool value)
{
    FBorderSingle = value;
    // The border changes the client rectangle, so the bars and cells are laid out again.
    LayoutClient();
}

QRect TbsSkinCustomGrid::Client() const
{
    // A single border takes one pixel on each side. Visible child bars take their width from the
    // right and their height from the bottom, never more than remains: a 200x100 grid with a
    // border and a 16-pixel vertical bar gets a client 182 wide. Bars with another parent take no
    // room.
    const int border = FBorderSingle ? 1 : 0;
    QRect client = rect().adjusted(border, border, -border, -border);
    if (FVScrollBar && FVScrollBar->parentWidget() == this && FVScrollBar->isVisibleTo(this))
        client.setRight(client.right() - std::min(FVScrollBar->width(), std::max(0, client.width())));
    if (FHScrollBar && FHScrollBar->parentWidget() == this && FHScrollBar->isVisibleTo(this))
        client.setBottom(client.bottom() - std::min(FHScrollBar->height(), std::max(0, client.height())));
    return client;
}

void TbsSkinCustomGrid::LayoutClient()
{
    const QRect client = Client();
    const int border = FBorderSingle ? 1 : 0;
    // Child bars fill the strips between the client and the border; they are placed even when the
    // client is unchanged.
    if (FVScrollBar && FVScrollBar->parentWidget() == this)
        FVScrollBar->setGeometry(client.right() + 1, client.top(), width() - border - client.right() - 1,
                                 client.height());
    if (FHScrollBar && FHScrollBar->parentWidget() == this)
        FHScrollBar->setGeometry(client.left(), client.bottom() + 1, client.width(),
                                 height() - border - client.bottom() - 1);
    // Only a changed client re-clamps, repaints and resyncs the bars.
    if (client == FClient)
        return;
    FClient = client;
    ClampCurrent();
    InvalidateGrid();
    UpdateEdit();
    UpdateScrollBars();
}

bool TbsSkinCustomGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A child bar showing or hiding gives or takes the cells' room.
    if ((watched == FVScrollBar || watched == FHScrollBar) &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        LayoutClient();
    // Every event still goes on to the base class.
    return TbsSkinCustomControl::eventFilter(watched, event);
}

void TbsSkinCustomGrid::SetHScrollBar(TbsSkinScrollBar* bar)
{
    AttachBar(FHScrollBar, bar, false);
}

void TbsSkinCustomGrid::SetVScrollBar(TbsSkinScrollBar* bar)
{
    AttachBar(FVScrollBar, bar, true);
}

// The old bar loses the grid's event filter, callbacks and connections. A new bar is set to the
// axis, enabled and hidden until UpdateScrollBars decides it is needed; the event filter lets its
// showing or hiding resize the client.
void TbsSkinCustomGrid::AttachBar(TbsSkinScrollBar*& field, TbsSkinScrollBar* bar, bool vertical)
{
    if (field == bar)
        return;
    if (field) {
        field->removeEventFilter(this);
        field->OnChange = nullptr;
        field->OnUpButtonClick = nullptr;
        field->OnDownButtonClick = nullptr;
        field->OnPageUp = nullptr;
        field->OnPageDown = nullptr;
        field->OnLastChange = nullptr;
        disconnect(field, nullptr, this, nullptr);
    }
    field = bar;
    if (bar) {
        bar->SetKind(vertical ? sbVertical : sbHorizontal);
        bar->setEnabled(true);
        bar->hide();
        bar->installEventFilter(this);
        HookScrollBar(bar, vertical);
        // A bar destroyed before the grid leaves no dangling reference, and its room to the cells.
        TbsSkinScrollBar** slot = &field;
        // field refers to the grid's own member, so slot clears the right one; with the grid as
        // context the connection goes when the grid does.
        connect(bar, &QObject::destroyed, this, [this, slot] {
            *slot = nullptr;
            LayoutClient();
            UpdateScrollBars();
        });
    }
    LayoutClient();
    UpdateScrollBars();
}

// The up button moves one line towards the end and the down button one towards the start, page up
// a page forward and page down a page back; a finished drag jumps to the bar's position.
void TbsSkinCustomGrid::HookScrollBar(TbsSkinScrollBar* bar, bool vertical)
{
    bar->OnUpButtonClick = [this, vertical] { BarScrolled(vertical, 1, false); };
    bar->OnDownButtonClick = [this, vertical] { BarScrolled(vertical, -1, false); };
    bar->OnPageUp = [this, vertical] { BarScrolled(vertical, -2, false); };
    bar->OnPageDown = [this, vertical] { BarScrolled(vertical, 2, false); };
    bar->OnLastChange = [this, vertical] { BarScrolled(vertical, 0, true); };
}

// Calls arriving while UpdateScrollBars resyncs the bars are ignored. The bar runs 0 to 127: with
// 1 fixed row, a maximum top row of 21 and position 64, the top row becomes 1 + 20 * 64 / 127 =
// 11. Pages use the visible count, and MoveTopLeft clamps the result.
void TbsSkinCustomGrid::BarScrolled(bool vertical, int delta, bool toPosition)
{
    // delta: +-1 a line, +-2 a page towards the end or the start.
    TbsSkinScrollBar* bar = vertical ? FVScrollBar : FHScrollBar;
    if (!bar || FInCheckScrollBars)
        return;
    const TGridCoord max = MaxTopLeft();
    const int fixed = vertical ? FFixedRows : FFixedCols;
    const int last = vertical ? max.Y : max.X;
    int first = vertical ? FTopLeft.Y : FTopLeft.X;
    if (toPosition) {
        first = fixed + (last - fixed) * bar->Position() / 127;
    } else {
        const int page = vertical ? VisibleRowCount() : VisibleColCount();
        first += std::abs(delta) == 2 ? (delta > 0 ? page : -page) : delta;
    }
    vertical ? MoveTopLeft(FTopLeft.X, first) : MoveTopLeft(first, FTopLeft.Y);
    // Snaps the bar to the top-left actually reached, which may differ from the requested one
    // after clamping.
    UpdateScrollBars();
}

// The flag stops re-entry: showing or hiding a child bar runs LayoutClient through the event
// filter, and that calls back here.
void TbsSkinCustomGrid::UpdateScrollBars()
{
    if (FInCheckScrollBars)
        return;
    FInCheckScrollBars = true;
    const TGridCoord max = MaxTopLeft();
    auto sync = [this](TbsSkinScrollBar* bar, int first, int fixed, int last) {
        if (!bar)
            return;
        // A bar is needed only when the view can scroll past the fixed lines and the grid is
        // visible. Its position is proportional: 0 fixed, last 20 and top-left 5 give 5 * 127 / 20
        // = 31.
        const bool needed = last > fixed && isVisible();
        bar->SetRange(0, 127, 0, 0);
        bar->SimplySetPosition(needed ? (first - fixed) * 127 / (last - fixed) : 0);
        // Visibility is only touched when it changes, so an unneeded show or hide does not trigger
        // another layout.
        if (needed != bar->isVisibleTo(bar->parentWidget()))
            bar->setVisible(needed);
    };
    sync(FVScrollBar, FTopLeft.Y, FFixedRows, max.Y);
    sync(FHScrollBar, FTopLeft.X, FFixedCols, max.X);
    // The horizontal bar's SetBoth is told whether the vertical bar shows.
    if (FHScrollBar && FVScrollBar)
        FHScrollBar->SetBoth(FVScrollBar->isVisibleTo(FVScrollBar->parentWidget()));
    FInCheckScrollBars = false;
}

// ---- the in-place editor ----

TbsSkinInplaceEdit* TbsSkinCustomGrid::CreateEditor()
{
    // The editor is a child of the grid; subclasses may supply another.
    return new TbsSkinInplaceEdit(this);
}

bool TbsSkinCustomGrid::CanEditShow() const
{
    // Needs editing on, editor mode, at least one scrolling column and row, and either the focus
    // or the always-show option.
    return FOptions.Contains(goEditing) && (!FOptions.Contains(goAlwaysShowEditor) || FEditorMode) &&
           FEditorMode && FColCount > FFixedCols && FRowCount > FFixedRows &&
           (GridFocused() || FOptions.Contains(goAlwaysShowEditor));
}

// The base grid lets every key into the editor.
bool TbsSkinCustomGrid::CanEditAcceptKey(QChar) const
{
    return true;
}

// Base hooks with no cell text and no edit mask; subclasses supply and store the text.
QString TbsSkinCustomGrid::GetEditText(int, int) const
{
    return QString();
}

void TbsSkinCustomGrid::SetEditText(int, int, const QString&) {}

QString TbsSkinCustomGrid::GetEditMask(int, int) const
{
    return QString();
}

void TbsSkinCustomGrid::SetEditorMode(bool value)
{
    // Both paths keep FEditorMode in step with whether the editor may show.
    value ? ShowEditor() : HideEditor();
}

void TbsSkinCustomGrid::ShowEditor()
{
    // The mode is set before CanEditShow, which requires it, and reset when the editor is refused.
    FEditorMode = true;
    if (!CanEditShow()) {
        FEditorMode = false;
        return;
    }
    // The editor is created once, on first use, and styled straight away.
    if (!FInplaceEdit) {
        FInplaceEdit = CreateEditor();
        ApplyEditorLook();
    }
    // -1 makes UpdateEdit treat the current cell as new and reload the editor's contents.
    FInplaceCol = -1;
    UpdateEdit();
    FireEvent(OnShowEditor);
}

void TbsSkinCustomGrid::HideEditor()
{
    // Mode and composition are always cleared; the repaint and OnHideEditor happen only when the
    // editor was visible.
    const bool shown = FInplaceEdit && FInplaceEdit->isVisible();
    FEditorMode = false;
    FComposing = false;
    if (!shown)
        return;
    FInplaceEdit->Hide();
    // Repaints the cell that the editor covered.
    InvalidateCell(FCurrent.X, FCurrent.Y);
    FireEvent(OnHideEditor);
}

void TbsSkinCustomGrid::UpdateText()
{
    // Writes to the cell the editor was loaded for, which FocusCell relies on by calling this
    // before the current cell moves; nothing is written before the editor has been placed.
    if (FInplaceEdit && FInplaceCol >= 0 && FInplaceRow >= 0)
        SetEditText(FInplaceCol, FInplaceRow, FInplaceEdit->text());
}

void TbsSkinCustomGrid::UpdateEdit()
{
    // Does nothing outside editor mode or before the editor exists.
    if (!FEditorMode || !FInplaceEdit)
        return;
    // Leaves editor mode entirely when the editor may no longer show, such as after focus loss
    // without the always-show option.
    if (!CanEditShow()) {
        HideEditor();
        return;
    }
    // Contents reload only when the current cell changed, so moving the editor after a scroll
    // keeps the text being typed.
    if (FInplaceCol != FCurrent.X || FInplaceRow != FCurrent.Y) {
        FInplaceCol = FCurrent.X;
        FInplaceRow = FCurrent.Y;
        FInplaceEdit->UpdateContents();
    }
    const QRect r = CellRect(FCurrent.X, FCurrent.Y);
    // A current cell scrolled out of view hides the editor but keeps editor mode, so it reappears
    // when the cell scrolls back.
    if (r.isEmpty()) {
        FInplaceEdit->Hide();
        return;
    }
    FInplaceEdit->Move(r);
    InvalidateCell(FCurrent.X, FCurrent.Y);
}
