// The skinned grid base: its defaults, the keyboard table, range selection, sizing and moving with
// the mouse, the errors of extent and count changes, its skinned look, and the cache of painted
// cells that a change must invalidate.
#include "FakeClock.h"
#include "OurSkinRepository.h"
#include "SmallSkin.h"
#include "bsSkinGrids.h"
#include "bsSkinInplaceEdit.h"

#include <QApplication>
#include <QMap>
#include <QPainter>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A grid whose cells are filled with colours of their own, counting what it draws.
class TColourGrid : public TbsSkinCustomGrid {
public:
    using TbsSkinCustomGrid::TbsSkinCustomGrid;

    // The colour is stored and then the cell is invalidated; without the invalidation the grid's
    // cache of painted cells would keep showing the old colour, as the repaint test below checks
    // when magenta turns to cyan.
    void SetCellColour(int col, int row, const QColor& colour)
    {
        Colours[{col, row}] = colour;
        InvalidateCell(col, row);
    }

    // Colours keyed by (column, row); DrawCell fills only cells that have an entry, so any other
    // cell gets no fill from DrawCell.
    QMap<std::pair<int, int>, QColor> Colours;
    // Counts every DrawCell call; tests set it back to zero before a paint to learn how many cells
    // that one paint drew.
    int Drawn = 0;
    // Each ColumnMoved call is appended as (from, to), so a move that goes nowhere leaves the list
    // as it was.
    QList<std::pair<int, int>> Moves;
    // Cell text read and written by the in-place editor; QMap::value gives an empty QString for a
    // cell with no entry.
    QMap<std::pair<int, int>, QString> Texts;

protected:
    // Called for each cell the grid draws; the count goes up whether or not the cell has a colour.
    void DrawCell(QPainter& painter, int col, int row, const QRect& rect, TGridDrawState) override
    {
        ++Drawn;
        if (Colours.contains({col, row}))
            painter.fillRect(rect, Colours[{col, row}]);
    }
    // Records the move in the order the grid reports it, before anything else is checked.
    void ColumnMoved(int from, int to) override { Moves.append({from, to}); }
    // Text handed to the editor when it opens over a cell.
    QString GetEditText(int col, int row) const override { return Texts.value({col, row}); }
    // Text the editor hands back for the cell it was typed in.
    void SetEditText(int col, int row, const QString& value) override { Texts[{col, row}] = value; }
};

// Each test gets a fresh window and grid, so options, counts and sizes changed in one test never
// reach another.
class CustomGridTest : public ::testing::Test {
protected:
    // The grid is a child of the window, so the window deletes it; the window is shown and made
    // active so key and mouse events sent by QTest reach a focused grid.
    CustomGridTest()
    {
        grid = new TColourGrid(&window);
        // A 300 by 200 grid is what the pixel positions, the visible row count of 8 and the hit
        // tests in the tests rely on.
        grid->resize(300, 200);
        window.resize(320, 220);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
    }
    // grab() paints the widget into a pixmap; each call is a real paint, which is how tests drive
    // DrawCell and read back pixel colours.
    QImage Painted() const { return grid->grab().toImage(); }
    // Only a press, with no release, so a test can look at GridState while the press is still
    // held.
    void Press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(grid, Qt::LeftButton, modifiers, at);
    }
    void MoveTo(QPoint at)
    {
        // The event carries Qt::LeftButton in its buttons, so the grid treats the move as a drag
        // with the button still down.
        QMouseEvent move(QEvent::MouseMove, at, grid->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(grid, &move);
    }
    void Release(QPoint at) { QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, at); }

    TFakeClock clock; // before the grid: its timer comes from the fake clock
    // Declared after the clock, so the window and its grid are destroyed before the clock they
    // take their timer from.
    QWidget window;
    TColourGrid* grid;
};

TEST_F(CustomGridTest, StartsWithFiveByFiveCellsOneFixedRowAndColumnAndTheFirstFiveOptions)
{
    EXPECT_EQ(grid->ColCount(), 5);
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->FixedCols(), 1);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->DefaultColWidth(), 64);
    EXPECT_EQ(grid->DefaultRowHeight(), 20);
    EXPECT_EQ(grid->DefaultCellHeight(), 20);
    EXPECT_EQ(grid->GridLineWidth(), 1);
    EXPECT_EQ(grid->Options(),
              TGridOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect}));
    EXPECT_EQ(grid->GridState(), gsNormal);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(grid->LeftCol(), 1);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_TRUE(grid->UseSkinFont());
    EXPECT_TRUE(grid->UseSkinCellHeight());
    EXPECT_TRUE(grid->DefaultDrawing());
    EXPECT_FALSE(grid->Transparent());
    EXPECT_EQ(grid->SkinDataName(), QStringLiteral("grid"));
    EXPECT_EQ(grid->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(grid->HScrollBar(), nullptr);
    EXPECT_EQ(grid->VScrollBar(), nullptr);
    // Inside the one-pixel border: the fixed cell, the line after it, then the first column.
    EXPECT_EQ(grid->CellRect(0, 0), QRect(1, 1, 64, 20));
    // One pixel of border, the 64-pixel fixed column and one line give x 66; 1 + 20 + 1 gives y
    // 22.
    EXPECT_EQ(grid->CellRect(1, 1), QRect(66, 22, 64, 20));
    // (70, 25) lies inside the rect from (66, 22) with a width of 64 and a height of 20, so it
    // hits cell (1, 1).
    EXPECT_EQ(grid->MouseCoord(70, 25), TGridCoord({1, 1}));
    // Row 4 runs from y 85 to 104 (1 + 4 × 21), so y 199 is below every row and the coordinate
    // comes back as -1.
    EXPECT_EQ(grid->MouseCoord(299, 199).X, -1);
}

TEST_F(CustomGridTest, KeysMoveTheCurrentCellAsTheTableSays)
{
    grid->SetColCount(10);
    grid->SetRowCount(30);
    grid->SetOptions(TGridOptions({goRangeSelect, goTabs}));
    // With 30 rows the grid cannot show them all, so paging and scrolling below have somewhere to
    // go.
    ASSERT_EQ(grid->VisibleRowCount(), 8); // (198 - 21) / 21 rows of 20 and a line
    struct Case {
        const char* Name;
        TGridCoord Start;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        TGridCoord Expected;
    };
    // With 8 visible rows, Page Down from row 1 lands on row 9 and Ctrl+Page Down stops at row 8,
    // the last row on screen.
    const Case cases[] = {
        {"Down", {3, 3}, Qt::Key_Down, Qt::NoModifier, {3, 4}},
        {"Up", {3, 3}, Qt::Key_Up, Qt::NoModifier, {3, 2}},
        {"Up stops at the first scrollable row", {3, 1}, Qt::Key_Up, Qt::NoModifier, {3, 1}},
        {"Left", {3, 3}, Qt::Key_Left, Qt::NoModifier, {2, 3}},
        {"Left stops at the first scrollable column", {1, 3}, Qt::Key_Left, Qt::NoModifier, {1, 3}},
        {"Right", {3, 3}, Qt::Key_Right, Qt::NoModifier, {4, 3}},
        {"Right stops at the last column", {9, 3}, Qt::Key_Right, Qt::NoModifier, {9, 3}},
        {"Page Down", {1, 1}, Qt::Key_PageDown, Qt::NoModifier, {1, 9}},
        {"Page Up from the second page", {1, 9}, Qt::Key_PageUp, Qt::NoModifier, {1, 1}},
        {"Ctrl+Page Down: last visible row", {1, 1}, Qt::Key_PageDown, Qt::ControlModifier, {1, 8}},
        {"Ctrl+Page Up: first visible row", {1, 5}, Qt::Key_PageUp, Qt::ControlModifier, {1, 1}},
        {"Home", {5, 10}, Qt::Key_Home, Qt::NoModifier, {1, 10}},
        {"End", {5, 10}, Qt::Key_End, Qt::NoModifier, {9, 10}},
        {"Ctrl+Home", {5, 10}, Qt::Key_Home, Qt::ControlModifier, {1, 1}},
        {"Ctrl+End", {5, 10}, Qt::Key_End, Qt::ControlModifier, {9, 29}},
        {"Tab wraps to the next row", {9, 3}, Qt::Key_Tab, Qt::NoModifier, {1, 4}},
        {"Shift+Tab wraps to the previous row", {1, 4}, Qt::Key_Backtab, Qt::ShiftModifier, {9, 3}},
        {"Tab from the last cell to the first", {9, 29}, Qt::Key_Tab, Qt::NoModifier, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A one-cell selection also sets the current cell, which is how each case sets its start.
        grid->SetSelection({c.Start.X, c.Start.Y, c.Start.X, c.Start.Y});
        // The table holds the key as an int, so it is cast back to Qt::Key for QTest.
        QTest::keyClick(grid, Qt::Key(c.Key), c.Modifiers);
        EXPECT_EQ(grid->Col(), c.Expected.X);
        EXPECT_EQ(grid->Row(), c.Expected.Y);
        // The current cell always shows.
        EXPECT_FALSE(grid->CellRect(grid->Col(), grid->Row()).isEmpty());
    }

    // A tab stop switched off skips its column.
    grid->SetTabStops(2, false);
    // Column 2 has no tab stop, so Tab from column 1 goes past it straight to column 3.
    grid->SetSelection({1, 1, 1, 1});
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), 3);

    // Ctrl+Down scrolls the view and leaves the current cell.
    grid->SetSelection({1, 1, 1, 1});
    // Ctrl+Down moves TopRow by one and leaves Row at 1.
    QTest::keyClick(grid, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(grid->TopRow(), 2);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(CustomGridTest, ShiftExtendsTheSelectionFromTheAnchorOnlyWithRangeSelect)
{
    // This one-cell selection is the anchor that the Shift moves extend from.
    grid->SetSelection({2, 2, 2, 2});
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    // Right, then Down twice, take the current cell to (3, 4); the selection spans from the anchor
    // (2, 2) to there.
    EXPECT_EQ(grid->Selection(), TGridRect({2, 2, 3, 4}));
    QTest::keyClick(grid, Qt::Key_Left);
    // A plain arrow from (3, 4) collapses the selection to the single new current cell.
    EXPECT_EQ(grid->Selection(), TGridRect({2, 4, 2, 4}));

    // With the mouse: a click sets the anchor, a Shift+click extends from it.
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->CellRect(1, 1).center());
    QTest::mouseClick(grid, Qt::LeftButton, Qt::ShiftModifier, grid->CellRect(3, 2).center());
    EXPECT_EQ(grid->Selection(), TGridRect({1, 1, 3, 2}));

    TGridOptions options = grid->Options();
    options.Exclude(goRangeSelect);
    grid->SetOptions(options);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    // Without goRangeSelect, Shift+Down only moves the current cell from (3, 2) to (3, 3) and
    // selects just that cell.
    EXPECT_EQ(grid->Selection(), TGridRect({3, 3, 3, 3}));
}

TEST_F(CustomGridTest, DraggingASelectionPastTheBottomScrollsOnEveryTick)
{
    grid->SetRowCount(40);
    // A press on a scrollable cell starts selecting, which is what lets the timer extend the
    // selection.
    Press(grid->CellRect(1, 1).center());
    ASSERT_EQ(grid->GridState(), gsSelecting);
    // Ten pixels below the grid's bottom edge, which is the case that starts scrolling on each
    // tick.
    MoveTo(QPoint(80, grid->height() + 10));
    // A tick is 60 ms: at 59 ms nothing has moved, and at the 60th ms the current row steps once.
    clock.Advance(59);
    EXPECT_EQ(grid->Row(), 1);
    clock.Advance(1);
    EXPECT_EQ(grid->Row(), 2);
    // Twenty more ticks add twenty rows: 2 + 20 = 22.
    clock.Advance(60 * 20);
    EXPECT_EQ(grid->Row(), 22);
    EXPECT_GT(grid->TopRow(), 1);
    // The selection runs from the pressed cell (1, 1) down to the row the ticks reached.
    EXPECT_EQ(grid->Selection(), TGridRect({1, 1, 1, 22}));
    Release(QPoint(80, grid->height() + 10));
    EXPECT_EQ(grid->GridState(), gsNormal);
    // After the release the timer no longer moves the current cell: ten more ticks leave row 22.
    clock.Advance(600);
    EXPECT_EQ(grid->Row(), 22);
}

TEST_F(CustomGridTest, ColumnAndRowLinesAreDraggedToNewSizesWithinTheHotZone)
{
    TGridOptions options = grid->Options();
    options.Include(goColSizing);
    options.Include(goRowSizing);
    grid->SetOptions(options);
    // The title cell of column 1, in the fixed row where sizing by its lines is allowed.
    const QRect title = grid->CellRect(1, 0);
    // 3 pixels off the line is inside the 7-pixel zone.
    const QPoint onLine(title.right() + 1 + 3, title.center().y());
    Press(onLine);
    ASSERT_EQ(grid->GridState(), gsColSizing);
    MoveTo(onLine + QPoint(30, 0));
    Release(onLine + QPoint(30, 0));
    // The drag was 30 pixels right, so the width of 64 becomes 94.
    EXPECT_EQ(grid->ColWidths(1), 94);
    EXPECT_EQ(grid->GridState(), gsNormal);

    // Dragged to one pixel or less the column keeps its width.
    const QPoint line(grid->CellRect(1, 0).right() + 1, title.center().y());
    Press(line);
    // The line is dragged to the column's own left edge, which would leave no width at all.
    MoveTo(QPoint(grid->CellRect(1, 0).left(), line.y()));
    Release(QPoint(grid->CellRect(1, 0).left(), line.y()));
    EXPECT_EQ(grid->ColWidths(1), 94);

    // A press outside the zone selects; in the scrollable cells no line sizes.
    Press(QPoint(title.right() + 1 + 5, title.center().y()));
    // Five pixels off the line is outside the zone that three pixels fell inside, so the press
    // does not start sizing.
    EXPECT_NE(grid->GridState(), gsColSizing);
    Release(QPoint(title.right() + 1 + 5, title.center().y()));
    const QRect cell = grid->CellRect(1, 1);
    // A press on the line between two scrollable cells.
    Press(QPoint(cell.right() + 1, cell.center().y()));
    EXPECT_NE(grid->GridState(), gsColSizing);
    Release(QPoint(cell.right() + 1, cell.center().y()));

    // A row line in the fixed column.
    const QRect fixed = grid->CellRect(0, 2);
    // One pixel below row 2 in the fixed column is the line under that row.
    const QPoint rowLine(fixed.center().x(), fixed.bottom() + 1);
    Press(rowLine);
    ASSERT_EQ(grid->GridState(), gsRowSizing);
    MoveTo(rowLine + QPoint(0, 10));
    Release(rowLine + QPoint(0, 10));
    // The 10-pixel drag gives 20 + 10 = 30; the row below keeps its 20.
    EXPECT_EQ(grid->RowHeights(2), 30);
    EXPECT_EQ(grid->RowHeights(3), 20);
}

TEST_F(CustomGridTest, AColumnDraggedByItsTitleMovesWithItsWidth)
{
    TGridOptions options = grid->Options();
    options.Include(goColMoving);
    grid->SetOptions(options);
    // A width other than 64 shows whether the width travels with the column.
    grid->SetColWidths(2, 40);
    Press(grid->CellRect(2, 0).center());
    ASSERT_EQ(grid->GridState(), gsColMoving);
    MoveTo(grid->CellRect(4, 0).center());
    Release(grid->CellRect(4, 0).center());
    // Exactly one ColumnMoved call is made, with the old and new indices.
    EXPECT_EQ(grid->Moves, (QList<std::pair<int, int>>{{2, 4}}));
    EXPECT_EQ(grid->ColWidths(4), 40);
    // Index 2 now holds what was column 3, which still has the default width of 64.
    EXPECT_EQ(grid->ColWidths(2), 64);

    // The fixed column does not move; a press that goes nowhere moves nothing.
    Press(grid->CellRect(0, 0).center());
    EXPECT_EQ(grid->GridState(), gsNormal);
    Release(grid->CellRect(0, 0).center());
    // A press and release on the same title starts and ends a drag that goes nowhere.
    Press(grid->CellRect(3, 0).center());
    Release(grid->CellRect(3, 0).center());
    EXPECT_EQ(grid->Moves.size(), 1);
}

TEST_F(CustomGridTest, RefusedExtentAndCountChangesSayWhyAndLeaveTheGridAsItWas)
{
    struct Case {
        const char* Name;
        std::function<void()> Change;
        QString Message;
    };
    // Each index named here is outside the grid's five columns and rows (0 to 4), each count is
    // below zero, or each count is too large.
    const Case cases[] = {
        {"a column width past the last column", [&] { grid->SetColWidths(5, 10); },
         QStringLiteral("Grid index out of range")},
        {"a row height before the first row", [&] { grid->SetRowHeights(-1, 10); },
         QStringLiteral("Grid index out of range")},
        {"a tab stop past the last column", [&] { grid->SetTabStops(7, false); },
         QStringLiteral("Grid index out of range")},
        {"moving a column that does not exist", [&] { grid->MoveColumn(1, 9); },
         QStringLiteral("Grid index out of range")},
        {"fewer than no rows", [&] { grid->SetRowCount(-1); },
         QStringLiteral("Too many rows or columns deleted")},
        {"fewer than no columns", [&] { grid->SetColCount(-3); },
         QStringLiteral("Too many rows or columns deleted")},
        {"more columns than a grid holds", [&] { grid->SetColCount(134217726); },
         QStringLiteral("Grid too large for operation")},
        {"more rows than a grid holds", [&] { grid->SetRowCount(134217726); },
         QStringLiteral("Grid too large for operation")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The message stays empty if no EInvalidGridOperation is thrown, so a change that is not
        // refused fails the comparison.
        QString message;
        try {
            c.Change();
        } catch (const EInvalidGridOperation& error) {
            message = error.Message();
        }
        EXPECT_EQ(message, c.Message);
        // Whether or not it throws, a refused change leaves the counts and the fixed counts as
        // they were.
        EXPECT_EQ(grid->ColCount(), 5);
        EXPECT_EQ(grid->RowCount(), 5);
        EXPECT_EQ(grid->FixedCols(), 1);
        EXPECT_EQ(grid->FixedRows(), 1);
    }
    // Deleting rows down to none works; one more is refused.
    for (int i = 0; i < 5; ++i)
        grid->DeleteRow(0);
    EXPECT_EQ(grid->RowCount(), 0);
    // A sixth DeleteRow on an empty grid throws and leaves the count at zero.
    EXPECT_THROW(grid->DeleteRow(0), EInvalidGridOperation);
    EXPECT_EQ(grid->RowCount(), 0);
}

TEST_F(CustomGridTest, OurSkinGivesRowsOf19PixelsWhateverDefaultRowHeightWasStored)
{
    // The stored height is kept apart from the height the skin gives.
    grid->SetDefaultRowHeight(33);
    grid->SetSkinData(TOurSkinRepository::Get());
    ASSERT_TRUE(grid->Skinned());
    EXPECT_EQ(grid->DefaultRowHeight(), 19);
    EXPECT_EQ(grid->CellRect(1, 1).height(), 19);
    // Rows are 19 pixels apart plus one line, so each row starts 20 pixels below the one before
    // it.
    EXPECT_EQ(grid->CellRect(1, 2).top() - grid->CellRect(1, 1).top(), 20);
    grid->SetUseSkinCellHeight(false);
    // With the skin's cell height switched off, the stored 33 comes back.
    EXPECT_EQ(grid->DefaultRowHeight(), 33);
    EXPECT_EQ(grid->CellRect(1, 1).height(), 33);
}

// A grid object first in the object list, before another control's.
struct TGridFirstSkin {
    // The picture is three 20 by 15 blocks of red, green and blue; the fixed, select and focus
    // cells take the first, second and third, and cellHeight sets how tall the select and focus
    // cells are.
    TGridFirstSkin(int cellHeight)
    {
        auto& record = small.AddControl<TbsDataSkinGridControl>(QStringLiteral("grid"));
        small.AddControl<TbsDataSkinControl>(QStringLiteral("button"));
        record.PictureIndex = small.AddPicture(ColourBlocks({Qt::red, Qt::green, Qt::blue}, 20, 15));
        record.FixedCellRect = BlockRect(0, 20, 15);
        // The height given here is what DefaultRowHeight becomes, as the tests for 15 and 0 show.
        record.SelectCellRect = {20, 0, 40, cellHeight};
        record.FocusCellRect = {40, 0, 60, cellHeight};
        record.BGColor = 0x00336699;    // RGB 153, 102, 51
        record.LinesColor = 0x00000080; // RGB 128, 0, 0
        small.LoadInto(skin);
    }
    TSmallSkin small;
    TbsSkinData skin;
};

TEST_F(CustomGridTest, AGridObjectFirstInTheListIsDrawnSkinnedWithItsCellsAndLines)
{
    TGridFirstSkin first(15);
    grid->SetSkinData(&first.skin);
    ASSERT_TRUE(grid->Skinned());
    // The current cell is expected in the focus picture, so the test waits for the grid to take
    // focus before painting.
    QTRY_VERIFY(grid->hasFocus());
    EXPECT_EQ(grid->DefaultRowHeight(), 15);
    const QImage painted = Painted();
    // A title cell is drawn with the red fixed-cell picture.
    EXPECT_EQ(painted.pixelColor(grid->CellRect(2, 0).topLeft() + QPoint(1, 1)), QColor(Qt::red));
    // The current cell (1, 1) is drawn with the blue focus picture.
    EXPECT_EQ(painted.pixelColor(grid->CellRect(1, 1).topLeft() + QPoint(1, 1)), QColor(Qt::blue));
    const QRect other = grid->CellRect(2, 2);
    // A cell that is neither fixed, selected nor current is filled with BGColor.
    EXPECT_EQ(painted.pixelColor(other.topLeft() + QPoint(1, 1)), QColor(153, 102, 51));
    // The lines right of and below the cell take LinesColor.
    EXPECT_EQ(painted.pixelColor(other.right() + 1, other.center().y()), QColor(128, 0, 0));
    EXPECT_EQ(painted.pixelColor(other.center().x(), other.bottom() + 1), QColor(128, 0, 0));

    // A selected cell that is not current is the select picture.
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Painted().pixelColor(grid->CellRect(1, 1).topLeft() + QPoint(1, 1)), QColor(Qt::green));
}

TEST_F(CustomGridTest, ASilverGridDrawsGreyLinesSkinnedOrNot)
{
    grid->SetGridLineColor(Qt::red);
    const QRect cell = grid->CellRect(2, 2);
    const QPoint line(cell.right() + 1, cell.center().y());
    // Unskinned, the line shows the colour that was set.
    EXPECT_EQ(Painted().pixelColor(line), QColor(Qt::red));
    grid->SetColor(QColor(192, 192, 192));
    // With the grid's colour silver, the lines come out grey (128, 128, 128) instead of red.
    EXPECT_EQ(Painted().pixelColor(line), QColor(128, 128, 128));

    TGridFirstSkin first(15);
    grid->SetSkinData(&first.skin);
    const QRect skinned = grid->CellRect(2, 2);
    // The skin's lines colour is (128, 0, 0), yet a silver grid still draws its lines grey.
    EXPECT_EQ(Painted().pixelColor(skinned.right() + 1, skinned.center().y()), QColor(128, 128, 128));
}

TEST_F(CustomGridTest, AFlatCellInTheSkinStillGivesRowsOfOnePixel)
{
    TGridFirstSkin flat(0);
    grid->SetSkinData(&flat.skin);
    ASSERT_TRUE(grid->Skinned());
    // A select cell of height 0 still gives rows of one pixel.
    EXPECT_EQ(grid->DefaultRowHeight(), 1);
    // At least one row fits, so paging still has a row to go to.
    EXPECT_GE(grid->VisibleRowCount(), 1);
    EXPECT_FALSE(Painted().isNull());
}

TEST_F(CustomGridTest, ARepaintReusesThePaintedCellsUntilOneChanges)
{
    grid->SetCellColour(3, 3, Qt::magenta);
    const QPoint inside = grid->CellRect(3, 3).center();
    // The first paint draws every cell and fills the coloured one.
    EXPECT_EQ(Painted().pixelColor(inside), QColor(Qt::magenta));
    grid->Drawn = 0;
    // A second paint with nothing changed draws no cell again.
    Painted();
    EXPECT_EQ(grid->Drawn, 0);

    grid->SetCellColour(3, 3, Qt::cyan);
    EXPECT_EQ(Painted().pixelColor(inside), QColor(Qt::cyan));
    // Only the changed cell was drawn again.
    EXPECT_EQ(grid->Drawn, 1);

    // Scrolling, sizing and a skin change draw what they move.
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { grid->SetColWidths(1, 20); }, [&] { grid->SetSkinData(TOurSkinRepository::Get()); }}) {
        change();
        // CellRect is taken again after the change, since the new width of column 1 shifts column
        // 3.
        EXPECT_EQ(Painted().pixelColor(grid->CellRect(3, 3).center()), QColor(Qt::cyan));
    }
}

TEST_F(CustomGridTest, TheEditorShowsTheCellsTextOverItAndHandsItBackWhenTheCellChanges)
{
    TGridOptions options = grid->Options();
    options.Include(goEditing);
    grid->SetOptions(options);
    grid->Texts[{1, 1}] = QStringLiteral("first");
    // F2 opens the editor over the current cell (1, 1).
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(grid->EditorMode());
    TbsSkinInplaceEdit* editor = grid->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->geometry(), grid->CellRect(1, 1));
    EXPECT_EQ(editor->text(), QStringLiteral("first"));
    // The whole text is selected, so typing replaces it: the cell ends up "changed", not
    // "firstchanged".
    EXPECT_EQ(editor->selectedText(), QStringLiteral("first"));
    QTest::keyClicks(editor, QStringLiteral("changed"));
    // Down goes from the editor to the grid; the text goes back to the cell it was typed in.
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Texts.value({1, 1}), QStringLiteral("changed"));
    // The editor follows the current cell to (1, 2).
    EXPECT_EQ(editor->geometry(), grid->CellRect(1, 2));
    // Cell (1, 2) has no entry in Texts, so the editor opens on it with empty text.
    EXPECT_EQ(editor->text(), QString());
}

} // namespace
