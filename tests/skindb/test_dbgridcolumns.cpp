// The data grid's chosen columns: which fields, titles, widths and title alignment, and the field
// of the current column.
#include "../platform/DataSetFixture.h"
#include "bsDBGridParts.h"
#include "bsDBGrids.h"

#include <QApplication>
#include <QTest>

namespace {

class DBGridColumnsTest : public DataSetTest {
protected:
    DBGridColumnsTest()
    {
        source.SetDataSet(&q);
        grid.SetDataSource(&source);
        grid.resize(400, 200);
    }

    QString Cell(int row, int column) const { return grid.CellText(row, column); }
    QString Title(int column) const { return grid.ColumnTitle(column); }
    // ColWidths counts the indicator column too, so a chosen column's index is shifted by
    // IndicatorOffset; with an offset of 1, Width(0) reads ColWidths(1).
    int Width(int column) const { return grid.ColWidths(column + grid.IndicatorOffset()); }

    TDataSource source;
    TbsSkinDBGrid grid;
};

} // namespace

TEST_F(DBGridColumnsTest, WithoutColumnsEveryFieldIsShownUnderItsName)
{
    // With no columns chosen, every field of the opened data set becomes a column titled with its
    // field name, four in all.
    OpenPeople();
    ASSERT_EQ(grid.ColumnCount(), 4);
    EXPECT_EQ(Title(1), QStringLiteral("姓名"));
    EXPECT_EQ(Cell(2, 1), QStringLiteral("王五"));
}

TEST_F(DBGridColumnsTest, ChosenColumnsShowTheirFieldsInTheirOrderWithTitlesAndWidths)
{
    // The second column gives only a field name, so its title falls back to that name and its
    // width is left to the grid. The third names a field the data set lacks, so it keeps its width
    // of 30 but shows empty cells.
    grid.SetColumns({{QStringLiteral("姓名"), QStringLiteral("姓 名"), 80, Qt::AlignHCenter},
                     {QStringLiteral("ID")},
                     {QStringLiteral("没有的列"), QString(), 30}});
    OpenPeople();
    ASSERT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(Title(0), QStringLiteral("姓 名"));
    EXPECT_EQ(Title(1), QStringLiteral("ID"));
    EXPECT_EQ(Cell(1, 0), QStringLiteral("李四"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("2"));
    EXPECT_EQ(Cell(1, 2), QString());
    EXPECT_EQ(Width(0), 80);
    EXPECT_EQ(Width(2), 30);
    EXPECT_GT(Width(1), 0);
    EXPECT_EQ(grid.Column(0).TitleAlignment, Qt::AlignHCenter);

    // SetSelectedIndex counts chosen columns, so index 1 is the ID column; index 2, whose field
    // does not exist, gives a null SelectedField.
    grid.SetSelectedIndex(1);
    ASSERT_NE(grid.SelectedField(), nullptr);
    EXPECT_EQ(grid.SelectedField()->FieldName(), QStringLiteral("ID"));
    grid.SetSelectedIndex(2);
    EXPECT_EQ(grid.SelectedField(), nullptr);
}

TEST_F(DBGridColumnsTest, AFieldWithADisplayTextShowsItsTextAndIsNeverEditedInPlace)
{
    // The function maps the value "2" to 二 and every other value to 别的. Only column 3 uses it, so
    // column 1 still shows the stored name.
    grid.SetFieldDisplayText(QStringLiteral("人员ID"), [](const QVariant& value) {
        return value.toString() == u"2" ? QStringLiteral("二") : QStringLiteral("别的");
    });
    OpenPeople();
    EXPECT_EQ(Cell(0, 3), QStringLiteral("别的"));
    EXPECT_EQ(Cell(1, 3), QStringLiteral("二"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("李四"));

    grid.show();
    grid.setFocus();
    // On the display-text column, neither ShowEditor nor F2 followed by typing opens an editor,
    // and the data set stays in browse.
    grid.SetSelectedIndex(3);
    grid.ShowEditor();
    EXPECT_FALSE(grid.EditorMode());
    QTest::keyClick(&grid, Qt::Key_F2);
    QTest::keyClick(&grid, Qt::Key_X);
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(q.State(), dsBrowse);

    grid.SetSelectedIndex(1);
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_TRUE(grid.EditorMode());
    // Given a display text while its editor is open, the field's editor closes.
    grid.SetFieldDisplayText(QStringLiteral("姓名"), [](const QVariant&) { return QStringLiteral("***"); });
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(Cell(2, 1), QStringLiteral("***"));
}

// Closing the editor from a key the editor had (Return, or Ctrl+Delete deleting the row) leaves
// the current column where it was.
TEST_F(DBGridColumnsTest, ClosingTheFocusedEditorKeepsTheCurrentColumn)
{
    OpenPeople();
    grid.show();
    // Qt gives keyboard focus only inside the active window, so the hasFocus checks below need the
    // wait for activation.
    QApplication::setActiveWindow(&grid);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    grid.SetSelectedIndex(1);
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(grid.EditorMode());
    ASSERT_TRUE(grid.InplaceEditor()->hasFocus());
    // Return is sent to the editor itself, so the grid has to close the editor, keep the column
    // and take the focus back.
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.SelectedIndex(), 1);
    EXPECT_TRUE(grid.hasFocus());
}
