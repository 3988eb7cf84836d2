// Data grid: the grid's columns and rows from the data set, following the data set, in-place
// editing and the keyboard and mouse of a data grid.
#include "bsDBGrids.h"

#include "Dialogs.h"
#include "TApplication.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "bsDBGridParts.h"
#include "bsDefaultLook.h"
#include "bsMessages.h"
#include "bsSkinScrollBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <iterator>

namespace {
// DeleteRecord shows this through the skin dialog or the platform one; only a Cancel answer stops
// the delete, and any other answer deletes.
const QString DeleteQuestion = QStringLiteral("Delete record?");
// The indicator column's width.
constexpr int IndicatorWidth = 14;
} // namespace

// FDataLink is built first, so the SetOptions call at the end can reach the link through
// ApplyLayout; with no source attached yet, the layout has no data columns and keeps one empty
// column in their place.
TbsSkinCustomDBGrid::TbsSkinCustomDBGrid(QWidget* parent)
    : TbsSkinCustomGrid(parent), FDataLink(std::make_unique<TbsGridDataLink>(this)),
      FOptions({dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
                dgConfirmDelete, dgCancelOnExit}),
      FTitleFont(font())
{
    // The cells are drawn here, not by the base grid.
    SetDefaultDrawing(false);
    // The stored height counts only while FUseSkinCellHeight is off; DefaultRowHeight ignores it
    // otherwise.
    SetDefaultRowHeight(17);
    SetColor(SysWindow());
    // focusChanged fires for every focus change in the application, so the lambda filters out the
    // changes that do not concern this grid.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Leaving the grid for another control of the window (not for another window).
        const bool wasOurs = old == this || isAncestorOf(old);
        // A move into another top-level window, or to no widget at all, is not a leave: the
        // unwritten editor text and an untouched inserted row stay as they are.
        if (old && now && wasOurs && now != this && !isAncestorOf(now) && now->window() == window())
            FocusLeft();
    });
    // The initialiser only stores the set; this call turns it into base grid options and runs the
    // first layout.
    SetOptions(FOptions);
}

TbsSkinCustomDBGrid::~TbsSkinCustomDBGrid()
{
    // The link must not call back into a grid whose parts are gone, nor the bar.
    FDataLink->SetDataSource(nullptr);
    // The bar goes after the link, so no data notification can reach a grid that is losing its
    // bar.
    SetVScrollBar(nullptr);
}

TDataSource* TbsSkinCustomDBGrid::DataSource() const
{
    return FDataLink->DataSource();
}

void TbsSkinCustomDBGrid::SetDataSource(TDataSource* source)
{
    FDataLink->SetDataSource(source);
    // The layout is redone at once, which also closes an open editor, so the columns follow the
    // new source even when it is null or inactive.
    LinkActiveChanged();
}

TQuery* TbsSkinCustomDBGrid::DataSet() const
{
    return FDataLink->DataSet();
}

// Turns the data-grid options into base grid options. goDrawFocusSelected and goEditing are always
// on; whether a cell is really edited is decided later by CanEditShow from dgEditing and ReadOnly.
void TbsSkinCustomDBGrid::SetOptions(TbsDBGridOptions options)
{
    // The check runs before anything is stored, so a refused set leaves the previous options in
    // force.
    if (options.Contains(dgMultiSelect))
        throw ENotBuilt(
            QStringLiteral("TbsSkinDBGrid: dgMultiSelect (a selection of several records) is not built"));
    FOptions = options;
    TGridOptions grid({goDrawFocusSelected, goEditing});
    if (options.Contains(dgColLines)) {
        grid.Include(goFixedVertLine);
        grid.Include(goVertLine);
    }
    if (options.Contains(dgRowLines)) {
        grid.Include(goFixedHorzLine);
        grid.Include(goHorzLine);
    }
    // Moving columns depends on the resize option: with dgColumnResize off, columns can be neither
    // sized nor dragged.
    if (options.Contains(dgColumnResize)) {
        grid.Include(goColSizing);
        grid.Include(goColMoving);
    }
    if (options.Contains(dgTabs))
        grid.Include(goTabs);
    if (options.Contains(dgRowSelect))
        grid.Include(goRowSelect);
    TbsSkinCustomGrid::SetOptions(grid);
    ApplyLayout();
}

// Example: with FUseSkinCellHeight off and a stored height of 0, rows are 1 pixel high; with it
// on, no skin and a font 13 pixels high, rows are 16.
int TbsSkinCustomDBGrid::DefaultRowHeight() const
{
    if (!FUseSkinCellHeight)
        return std::max(1, StoredDefaultRowHeight());
    return Skinned() ? FSkin.CellHeight() : QFontMetrics(font()).height() + 3;
}

int TbsSkinCustomDBGrid::TitleHeight() const
{
    // The skin's height is used only when both the grid is skinned and the skin font is in use;
    // otherwise the title font decides, for example 15 pixels of font give 19.
    if (Skinned() && FUseSkinFont)
        return FSkin.FixedCellHeight();
    return QFontMetrics(FTitleFont).height() + 4;
}

void TbsSkinCustomDBGrid::GetSkinData()
{
    TbsSkinCustomGrid::GetSkinData();
    ApplyLayout();
}

void TbsSkinCustomDBGrid::SetTitleFont(const QFont& font)
{
    FTitleFont = font;
    ApplyLayout();
}

void TbsSkinCustomDBGrid::SetColumnWidth(const QString& fieldName, int width)
{
    // The key is case-folded, so "Name" and "NAME" are one entry; a non-negative Width in the
    // column list still wins over this value in ApplyLayout.
    FColumnWidths.insert(fieldName.toCaseFolded(), width);
    ApplyLayout();
}

void TbsSkinCustomDBGrid::SetFieldDisplayText(const QString& fieldName,
                                              std::function<QString(const QVariant& value)> text)
{
    FDisplayTexts.insert(fieldName.toCaseFolded(), std::move(text));
    // An editor open on a column that has just been given a display text would still show the raw
    // value, so it is closed.
    if (EditorMode() && !CanEditShow())
        HideEditor();
    update();
}

void TbsSkinCustomDBGrid::SetColumns(const QList<TbsColumn>& columns)
{
    // The editor closes first, because the current column index may now point at a different
    // field.
    HideEditor();
    FColumnList = columns;
    ApplyLayout();
}

// ---- columns ----

int TbsSkinCustomDBGrid::ColumnsOfDataSet() const
{
    TQuery* dataSet = DataSet();
    if (!dataSet || !dataSet->Active())
        return 0;
    // With a column list, its length counts even for names the data set lacks; those columns stay
    // empty because ColumnField finds no field for them.
    return FColumnList.isEmpty() ? dataSet->FieldCount() : int(FColumnList.size());
}

TbsColumn TbsSkinCustomDBGrid::Column(int column) const
{
    // Beyond the list, which includes every index when the list is empty, a default column names
    // the field at that index; an index out of range, or an inactive set, gives a column with no
    // field name.
    if (column >= 0 && column < FColumnList.size())
        return FColumnList[column];
    TbsColumn own;
    TQuery* dataSet = DataSet();
    if (dataSet && dataSet->Active() && column >= 0 && column < dataSet->FieldCount())
        own.FieldName = dataSet->Fields(column)->FieldName();
    return own;
}

TField* TbsSkinCustomDBGrid::ColumnField(int column) const
{
    TQuery* dataSet = DataSet();
    // The bound is FColumnCount from the last layout, not the live field count, so an index past
    // the last ApplyLayout gives null even if the data set has more fields by now.
    if (!dataSet || !dataSet->Active() || column < 0 || column >= FColumnCount)
        return nullptr;
    return FColumnList.isEmpty() ? dataSet->Fields(column)
                                 : dataSet->FindField(FColumnList[column].FieldName);
}

QString TbsSkinCustomDBGrid::ColumnTitle(int column) const
{
    const TbsColumn settings = Column(column);
    return settings.Title.isEmpty() ? settings.FieldName : settings.Title;
}

int TbsSkinCustomDBGrid::SelectedIndex() const
{
    // Grid column 0 is the indicator when it is shown; the clamp makes a focus on it still report
    // the first data column.
    return std::max(0, Col() - FIndicatorOffset);
}

void TbsSkinCustomDBGrid::SetSelectedIndex(int column)
{
    SelectColumn(column);
}

TField* TbsSkinCustomDBGrid::SelectedField() const
{
    return ColumnField(SelectedIndex());
}

TbsColumn TbsSkinCustomDBGrid::SelectedColumn() const
{
    return Column(SelectedIndex());
}

QString TbsSkinCustomDBGrid::CellText(int row, int column) const
{
    const TField* field = ColumnField(column);
    TQuery* dataSet = DataSet();
    // Here row is a record index of the data set, not a grid row. A non-null field implies an
    // active data set, because ColumnField checks that first.
    if (!field || row < 0 || row >= dataSet->RecordCount())
        return QString();
    const QVariant value = dataSet->RowValue(row, field->Index());
    // The display function is looked up by the case-folded field name, as SetFieldDisplayText
    // stores it; without one, the variant's own text is shown.
    const auto text = FDisplayTexts.constFind(field->FieldName().toCaseFolded());
    return text != FDisplayTexts.cend() ? (*text)(value) : value.toString();
}

// ---- rows: the window of records ----

int TbsSkinCustomDBGrid::CurrentRecord() const
{
    TQuery* dataSet = DataSet();
    // RecNo counts from 1; the result counts from 0, and is -1 while the set is inactive or has no
    // records.
    return dataSet && dataSet->Active() && dataSet->RecordCount() > 0 ? dataSet->RecNo() - 1 : -1;
}

int TbsSkinCustomDBGrid::VisibleRowCount() const
{
    // Example: client height 200, title 19, line width 1 and row height 17 give (200 - 20) / 18 =
    // 10 rows. The result is never below 1, even when the grid is shorter than one row.
    const int titles = FTitleOffset ? TitleHeight() + GridLineWidth() : 0;
    return std::max(1, (ClientArea().height() - titles) / std::max(1, DefaultRowHeight() + GridLineWidth()));
}

int TbsSkinCustomDBGrid::DataRowCount() const
{
    TQuery* dataSet = DataSet();
    const int records = dataSet && dataSet->Active() ? dataSet->RecordCount() : 0;
    // This counts the records from FBufferTop to the end, limited to what fits: 25 records, top 20
    // and 10 visible give 5.
    return std::clamp(records - FBufferTop, 0, VisibleRowCount());
}

int TbsSkinCustomDBGrid::RowOfRecord(int record) const
{
    const int row = record - FBufferTop;
    // The grid row is the title offset plus the record's place in the window; records above or
    // below the window give -1.
    return row >= 0 && row < DataRowCount() ? FTitleOffset + row : -1;
}

QRect TbsSkinCustomDBGrid::DataCellRect(int record, int column) const
{
    const int row = RowOfRecord(record);
    return row < 0 ? QRect() : CellRect(column + FIndicatorOffset, row);
}

QRect TbsSkinCustomDBGrid::TitleRect(int column) const
{
    return FTitleOffset ? CellRect(column + FIndicatorOffset, 0) : QRect();
}

void TbsSkinCustomDBGrid::SyncCurrentRow()
{
    const int visible = VisibleRowCount();
    TQuery* dataSet = DataSet();
    const int records = dataSet && dataSet->Active() ? dataSet->RecordCount() : 0;
    const int current = CurrentRecord();
    int top = FBufferTop;
    // The window moves as little as possible: up to the current record when it is above, or down
    // until it is the last visible row. Top 0, 10 visible and current 14 give top 5.
    if (current >= 0 && current < top)
        top = current;
    if (current >= top + visible)
        top = current - visible + 1;
    // The window stays full while there are records enough.
    top = std::clamp(top, 0, std::max(0, records - visible));
    // There is always at least one data row, even with no records. With 12 records, top 2 and 10
    // visible, the grid has 1 + 10 = 11 rows.
    const int rows = FTitleOffset + std::max(1, std::min(visible, records - top));
    int oldRow = Row();
    // When the row count stays the same, only the cached paint is scrolled, and oldRow shifts with
    // it. Top going from 0 to 3 turns an old row of 10 into 7, so the right cell loses its
    // indicator.
    if (rows == RowCount() && top != FBufferTop) {
        // A short move of the window moves the painted rows; the old current row went with them.
        ScrollRowsInCache(top - FBufferTop);
        oldRow -= top - FBufferTop;
        FBufferTop = top;
    } else if (top != FBufferTop || rows != RowCount()) {
        FBufferTop = top;
        SetRowCount(rows);
        InvalidateGrid();
    }
    // With no current record, the first data row takes the focus.
    const int row = current >= 0 ? FTitleOffset + current - top : FTitleOffset;
    FocusCell(Col(), row, true);
    // The indicator and a selected row show the current record.
    if (row != oldRow)
        for (int shown : {oldRow, row}) {
            if (FOptions.Contains(dgRowSelect)) {
                InvalidateRow(shown);
            } else {
                InvalidateCell(0, shown);
                InvalidateCell(Col(), shown);
            }
        }
    UpdateScrollBars();
}

// FInLayout guards the steps below: ColWidthsChanged ignores the width changes made here, and
// CanEditShow refuses an editor until the layout ends.
void TbsSkinCustomDBGrid::ApplyLayout()
{
    if (FInLayout)
        return;
    FInLayout = true;
    FIndicatorOffset = FOptions.Contains(dgIndicator) ? 1 : 0;
    FTitleOffset = FOptions.Contains(dgTitles) ? 1 : 0;
    FColumnCount = ColumnsOfDataSet();
    // One empty data column stands in while there are none.
    SetColCount(FIndicatorOffset + std::max(1, FColumnCount));
    SetFixedCols(FIndicatorOffset);
    // The row count only grows here, to the title plus one row; SyncCurrentRow sets the exact
    // count afterwards.
    SetRowCount(std::max(RowCount(), FTitleOffset + 1));
    SetFixedRows(FTitleOffset);
    SetRowHeights(0, FTitleOffset ? TitleHeight() : -1);
    if (FIndicatorOffset)
        SetColWidths(0, IndicatorWidth);
    const QFontMetrics cell(font()), title(FTitleFont);
    for (int column = 0; column < std::max(1, FColumnCount); ++column) {
        TField* field = ColumnField(column);
        // A width is chosen in this order: the list column's Width, then the width kept by field
        // name, then a default from the field's DisplayWidth.
        int width = Column(column).Width;
        if (width < 0 && field)
            width = FColumnWidths.value(field->FieldName().toCaseFolded(), -1);
        if (width < 0) {
            // Example: a '0' 7 pixels wide and a DisplayWidth of 10 give 74, widened to 94 if the
            // title is 90 pixels; the empty column with no field gets 64.
            width = field ? cell.horizontalAdvance(QLatin1Char('0')) * field->DisplayWidth() + 4 : 64;
            // column < FColumnCount leaves out the empty column that stands in while there are no
            // data columns; it has no title to fit.
            if (FOptions.Contains(dgTitles) && column < FColumnCount)
                width = std::max(width, title.horizontalAdvance(ColumnTitle(column)) + 4);
        }
        SetColWidths(column + FIndicatorOffset, width);
    }
    // The flag is cleared before SyncCurrentRow, so that call's row count changes and scrolling
    // take effect.
    FInLayout = false;
    SyncCurrentRow();
    InvalidateGrid();
}

void TbsSkinCustomDBGrid::ColWidthsChanged()
{
    // This runs for any width change outside a layout. Every column's width is stored, not just
    // the one dragged. A list column with its own Width ignores the stored value, so it returns to
    // its list width on the next layout.
    if (FInLayout)
        return;
    // A column sized by the user keeps its width through the next layout.
    for (int column = 0; column < FColumnCount; ++column)
        if (TField* field = ColumnField(column))
            FColumnWidths.insert(field->FieldName().toCaseFolded(), ColWidths(column + FIndicatorOffset));
}

bool TbsSkinCustomDBGrid::BeginColumnDrag(int& origin, int)
{
    // Only data columns can be dragged; the indicator column and the empty column shown with no
    // data columns both refuse.
    return origin >= FIndicatorOffset && origin - FIndicatorOffset < FColumnCount;
}

void TbsSkinCustomDBGrid::ColumnMoved(int fromIndex, int toIndex)
{
    // The default columns become chosen ones in the new order.
    if (FColumnList.isEmpty())
        for (int column = 0; column < FColumnCount; ++column)
            FColumnList.append(Column(column));
    // Example: fields A, B, C with no list and an indicator column. Dragging grid column 1 to 3
    // gives from 0 and to 2, and the list becomes B, C, A.
    const int from = fromIndex - FIndicatorOffset, to = toIndex - FIndicatorOffset;
    if (from < 0 || to < 0 || from >= FColumnList.size() || to >= FColumnList.size())
        return;
    FColumnList.move(from, to);
    ApplyLayout();
}

void TbsSkinCustomDBGrid::resizeEvent(QResizeEvent* event)
{
    TbsSkinCustomGrid::resizeEvent(event);
    // A new height changes VisibleRowCount, so the window of records and the grid's row count are
    // worked out again.
    SyncCurrentRow();
}

// ---- the attached scroll bar ----

void TbsSkinCustomDBGrid::HookScrollBar(TbsSkinScrollBar* bar, bool vertical)
{
    // Only the vertical bar is taken over; the horizontal one keeps the base grid's handling.
    if (!vertical) {
        TbsSkinCustomGrid::HookScrollBar(bar, vertical);
        return;
    }
    // The vertical bar moves through the records: its own steps change its position.
    bar->OnUpButtonClick = nullptr;
    bar->OnDownButtonClick = nullptr;
    bar->OnPageUp = nullptr;
    bar->OnPageDown = nullptr;
    bar->OnLastChange = nullptr;
    // With the step handlers gone, each position change returns through OnChange, and
    // ScrollBarMoved turns it into a record move.
    bar->OnChange = [this] { ScrollBarMoved(); };
}

void TbsSkinCustomDBGrid::UpdateScrollBars()
{
    TbsSkinScrollBar* bar = VScrollBar();
    if (!bar || FSyncingBar)
        return;
    TQuery* dataSet = DataSet();
    const int records = dataSet && dataSet->Active() ? dataSet->RecordCount() : 0;
    const int visible = VisibleRowCount();
    // FSyncingBar makes ScrollBarMoved ignore the OnChange that setting the range or position may
    // raise, and stops this method from running inside itself.
    FSyncingBar = true;
    // The range covers record indexes 0 to records - 1, with a page equal to the visible rows; it
    // is reset only when one of these has changed.
    if (bar->Max() != std::max(0, records - 1) || bar->LargeChange() != visible) {
        bar->SetRange(0, std::max(0, records - 1), 0, bar->Position());
        bar->SetSmallChange(1);
        bar->SetLargeChange(visible);
    }
    bar->SimplySetPosition(std::max(0, CurrentRecord()));
    // Shown only while the records do not fit; hiding it gives its width back to the cells.
    const bool needed = records > visible;
    // isVisibleTo tests the bar's own shown state, not whether the grid is on screen, so a hidden
    // grid does not flip the bar back and forth.
    if (needed != bar->isVisibleTo(bar->parentWidget()))
        bar->setVisible(needed);
    FSyncingBar = false;
}

void TbsSkinCustomDBGrid::ScrollBarMoved()
{
    TQuery* dataSet = DataSet();
    if (FSyncingBar || !dataSet || !dataSet->Active() || dataSet->RecordCount() == 0)
        return;
    CallHandler([&] {
        HideEditor();
        // Position p selects record p + 1 because RecNo counts from 1; the editor is closed before
        // the record moves.
        dataSet->SetRecNo(VScrollBar()->Position() + 1);
    });
}

TbsSkinScrollBar* AttachSkinScrollBars(TbsSkinCustomDBGrid* grid, TbsSkinData* skinData)
{
    auto* bar = new TbsSkinScrollBar(grid);
    // The name comes from the grid's: a grid named "ordersGrid" gives "ordersGridVScrollBar".
    bar->setObjectName(grid->objectName() + QStringLiteral("VScrollBar"));
    bar->SetKind(sbVertical);
    bar->SetSkinDataName(QStringLiteral("vscrollbar"));
    bar->SetSkinData(skinData);
    // The height is at least 1, so a grid that has not been sized yet still gives the bar a valid
    // size.
    bar->resize(19, std::max(1, grid->height()));
    grid->SetVScrollBar(bar);
    return bar;
}

// ---- following the data set ----

void TbsSkinCustomDBGrid::LinkActiveChanged()
{
    HideEditor();
    // Opening or closing the data set can change its fields, so the whole layout is redone.
    ApplyLayout();
}

void TbsSkinCustomDBGrid::LinkDataSetChanged()
{
    HideEditor();
    // A full layout is needed only when the number of columns changed; otherwise the window and
    // the paint are refreshed.
    if (ColumnsOfDataSet() != FColumnCount)
        ApplyLayout();
    SyncCurrentRow();
    InvalidateGrid();
}

void TbsSkinCustomDBGrid::LinkScrolled()
{
    HideEditor();
    // A move inside the window repaints only the rows losing and gaining the current record.
    SyncCurrentRow();
}

void TbsSkinCustomDBGrid::LinkRecordChanged(TField*)
{
    // A change to the current record's values repaints only the grid row that shows it.
    InvalidateRow(Row());
}

void TbsSkinCustomDBGrid::LinkEditingChanged()
{
    // Only cell 0 of the current row is repainted, which is the indicator cell when the indicator
    // column is shown.
    InvalidateCell(0, Row());
}

void TbsSkinCustomDBGrid::LinkUpdateData()
{
    // Only text changed since the editor opened is written, into the current column's field; the
    // flag is then cleared, so a second request writes nothing.
    if (!FEditorModified || !InplaceEditor())
        return;
    if (TField* field = SelectedField())
        field->SetAsString(InplaceEditor()->text());
    FEditorModified = false;
}

// ---- editing ----

bool TbsSkinCustomDBGrid::CanModifyData() const
{
    TQuery* dataSet = DataSet();
    return !FReadOnly && FOptions.Contains(dgEditing) && dataSet && dataSet->CanModify();
}

bool TbsSkinCustomDBGrid::CanEditShow() const
{
    const TField* field = SelectedField();
    // TypingEdits uses this too, so a field with a display text never gets an editor, whether by
    // key, F2 or double click.
    return FOptions.Contains(dgEditing) && !FReadOnly && field && FColumnCount > 0 && !FInLayout &&
           !FDisplayTexts.contains(field->FieldName().toCaseFolded());
}

bool TbsSkinCustomDBGrid::CanEditModify()
{
    TField* field = SelectedField();
    if (!CanModifyData() || !field || !field->CanModify())
        return false;
    // The data set goes into edit state through the link only after every check has passed; the
    // link's answer becomes the result.
    return FDataLink->Edit();
}

QString TbsSkinCustomDBGrid::GetEditText(int, int) const
{
    TField* field = SelectedField();
    return field ? field->AsString() : QString();
}

TbsSkinInplaceEdit* TbsSkinCustomDBGrid::CreateEditor()
{
    return new TDBGridInplaceEdit(this);
}

TDBGridInplaceEdit* TbsSkinCustomDBGrid::InplaceEditor() const
{
    // CreateEditor makes a TDBGridInplaceEdit, and this cast relies on that.
    return static_cast<TDBGridInplaceEdit*>(FInplaceEdit);
}

void TbsSkinCustomDBGrid::ShowEditor()
{
    TField* field = SelectedField();
    // The editor opens on the stored text with all of it selected, so typing replaces it.
    ShowEditorWith(field ? field->AsString() : QString(), true);
}

void TbsSkinCustomDBGrid::ShowEditorWith(const QString& text, bool selectAll)
{
    if (!CanEditShow())
        return;
    TbsSkinCustomGrid::ShowEditor();
    TDBGridInplaceEdit* editor = InplaceEditor();
    if (!editor || !EditorMode())
        return;
    // The text is aligned like the field horizontally and centred vertically.
    editor->setAlignment(SelectedField()->Alignment() | Qt::AlignVCenter);
    editor->setText(text);
    editor->SetPickList(SelectedColumn().PickList, SelectedColumn().DropDownRows);
    // The flag is cleared after the text is filled in, so that only later changes by the user mark
    // the editor as modified.
    FEditorModified = false;
    // While Composing() is true the focus stays where it is.
    if (!Composing())
        editor->setFocus(Qt::OtherFocusReason);
    // F2 and typed characters pass false, so the cursor goes to the end and the text is kept.
    if (selectAll)
        editor->selectAll();
    else
        editor->end(false);
}

void TbsSkinCustomDBGrid::HideEditor()
{
    if (TDBGridInplaceEdit* editor = InplaceEditor(); editor && editor->isVisible())
        editor->CloseUp(false);
    FEditorModified = false;
    TbsSkinCustomGrid::HideEditor();
}

bool TbsSkinCustomDBGrid::UnchangedInsert() const
{
    TQuery* dataSet = DataSet();
    return dataSet && dataSet->State() == dsInsert && !dataSet->Modified() && !FEditorModified;
}

// ---- moving ----

void TbsSkinCustomDBGrid::MoveRecord(int distance)
{
    TQuery* dataSet = DataSet();
    // Down on an untouched inserted row cancels it, unless it is the last record; then nothing
    // happens, and no new record is appended.
    if (distance > 0 && UnchangedInsert()) {
        // Down on a new row nobody typed into drops it, unless it is the last row.
        if (dataSet->RecNo() != dataSet->RecordCount())
            dataSet->Cancel();
        return;
    }
    // Up from an untouched row that is the last record cancels it instead of moving.
    if (distance < 0 && UnchangedInsert() && dataSet->RecNo() == dataSet->RecordCount()) {
        dataSet->Cancel();
        return;
    }
    dataSet->MoveBy(distance);
    // Eof after the move means it ran past the last record; an editable grid then appends a new
    // one.
    if (distance > 0 && dataSet->Eof() && CanModifyData())
        dataSet->Append();
}

void TbsSkinCustomDBGrid::SelectColumn(int column)
{
    if (FColumnCount == 0)
        return;
    // Out-of-range requests land on the first or last column, so with 5 columns a request for 7
    // gives 4; a move to the current column fires no events.
    column = std::clamp(column, 0, FColumnCount - 1);
    if (column == SelectedIndex())
        return;
    // OnColExit fires before the value is written and OnColEnter after the focus has moved.
    FireEvent(OnColExit);
    // The value being edited goes into its field before another column becomes current.
    if (EditorMode()) {
        FDataLink->UpdateRecord();
        HideEditor();
    }
    FocusCell(column + FIndicatorOffset, Row(), true);
    FireEvent(OnColEnter);
}

void TbsSkinCustomDBGrid::DeleteRecord()
{
    TQuery* dataSet = DataSet();
    if (FReadOnly || !dataSet || dataSet->RecordCount() == 0 || !dataSet->CanModify())
        return;
    if (FOptions.Contains(dgConfirmDelete)) {
        const TModalResult answer =
            FSkinMessage ? FSkinMessage->MessageDlg(DeleteQuestion, mtConfirmation, {mbOK, mbCancel}, 0)
                         : MessageDlg(DeleteQuestion, mtConfirmation, {mbOK, mbCancel});
        // The skin dialog gets a fourth argument of 0, which the platform call does not take.
        if (answer == mrCancel)
            return;
    }
    HideEditor();
    dataSet->Delete();
}

// ---- keyboard and mouse ----

// Up, down and the page keys move through the records; with Ctrl, to the first or last record
// the grid shows. Left, right, Home and End move between the columns; Ctrl+Home and Ctrl+End go
// to the first and last record.
bool TbsSkinCustomDBGrid::NavigationKey(QKeyEvent* event, TQuery& dataSet)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        if (ctrl)
            dataSet.SetRecNo(FBufferTop + std::max(1, DataRowCount()));
        else if (event->key() == Qt::Key_Down)
            MoveRecord(1);
        else
            dataSet.MoveBy(VisibleRowCount());
        return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        if (ctrl)
            dataSet.SetRecNo(FBufferTop + 1);
        else if (event->key() == Qt::Key_Up)
            MoveRecord(-1);
        else
            dataSet.MoveBy(-VisibleRowCount());
        return true;
    case Qt::Key_Left:
        // SelectColumn clamps, so Left on the first column stays where it is.
        ctrl ? SelectColumn(0) : SelectColumn(SelectedIndex() - 1);
        return true;
    case Qt::Key_Right:
        ctrl ? SelectColumn(FColumnCount - 1) : SelectColumn(SelectedIndex() + 1);
        return true;
    case Qt::Key_Home:
        ctrl ? dataSet.First() : SelectColumn(0);
        return true;
    case Qt::Key_End:
        ctrl ? dataSet.Last() : SelectColumn(FColumnCount - 1);
        return true;
    default:
        return false;
    }
}

// With the tabs option, Tab and Shift+Tab go through the cells row by row; past the first or last
// cell, and with Alt, the focus moves on to the next control.
bool TbsSkinCustomDBGrid::TabOrderKey(QKeyEvent* event, TQuery& dataSet)
{
    if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab)
        return false;
    if (!FOptions.Contains(dgTabs) || (event->modifiers() & Qt::AltModifier))
        return false;
    // Backtab and Shift+Tab both count as going backwards.
    const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    const int last = FColumnCount - 1;
    if (!back && SelectedIndex() < last) {
        SelectColumn(SelectedIndex() + 1);
    } else if (back && SelectedIndex() > 0) {
        SelectColumn(SelectedIndex() - 1);
    } else if (!back && dataSet.RecNo() < dataSet.RecordCount()) {
        // The column is reset before the record moves, so the value being edited goes into the
        // field of the record it belongs to.
        SelectColumn(0);
        dataSet.Next();
    } else if (back && dataSet.RecNo() > 1) {
        SelectColumn(last);
        dataSet.Prior();
    } else {
        // At the last cell of the last record, or the first of the first, the key is not the
        // grid's, and the focus can move on.
        return false;
    }
    return true;
}

// Escape undoes the editor's change, or, when there is none, the row's unposted changes; Return
// writes the editor's text or opens the editor; F2 opens it on the stored text.
bool TbsSkinCustomDBGrid::EditingKey(QKeyEvent* event, TQuery& dataSet)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        if (FEditorModified) {
            FEditorModified = false;
            // Reopening the editor loads the field's stored text again, which drops what was
            // typed.
            ShowEditor();
        } else {
            dataSet.Cancel();
        }
        if (!FOptions.Contains(dgAlwaysShowEditor))
            HideEditor();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (EditorMode()) {
            // The value goes into its field through the link before the editor closes; a closed
            // editor opens instead.
            FDataLink->UpdateRecord();
            HideEditor();
        } else {
            ShowEditor();
        }
        return true;
    case Qt::Key_F2:
        ShowEditorWith(SelectedField() ? SelectedField()->AsString() : QString(), false);
        return true;
    default:
        return false;
    }
}

// Insert adds a record; Ctrl+Delete deletes the current one (asking first with the option).
bool TbsSkinCustomDBGrid::InsertDeleteKey(QKeyEvent* event, TQuery& dataSet)
{
    if (event->key() == Qt::Key_Insert) {
        // Insert with a modifier, or on a grid that cannot modify, is still claimed and does
        // nothing.
        if (event->modifiers() == Qt::NoModifier && CanModifyData())
            dataSet.Insert();
        return true;
    }
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        DeleteRecord();
        return true;
    }
    return false;
}

// A character typed on the grid starts the editor with that character.
bool TbsSkinCustomDBGrid::TypedCharacter(QKeyEvent* event)
{
    const QString text = event->text();
    // Control and non-printing characters are not typing; Shift and Alt characters are.
    if (text.isEmpty() || !text.at(0).isPrint() || (event->modifiers() & Qt::ControlModifier))
        return false;
    if (!EditorMode()) {
        if (!CanEditShow())
            return false;
        // The editor opens empty; the character is then sent to it as a new key event, so the
        // editor inserts it itself.
        ShowEditorWith(QString(), false);
    }
    QKeyEvent typed(QEvent::KeyPress, event->key(), event->modifiers(), text);
    QCoreApplication::sendEvent(InplaceEditor(), &typed);
    // An editor left empty by the key closes again.
    if (InplaceEditor()->text().isEmpty())
        HideEditor();
    return true;
}

bool TbsSkinCustomDBGrid::KeyDown(QKeyEvent* event)
{
    TQuery* dataSet = DataSet();
    if (!dataSet || !dataSet->Active())
        return false;
    using TKeyPolicy = bool (TbsSkinCustomDBGrid::*)(QKeyEvent*, TQuery&);
    // any_of stops at the first policy that claims the key, so the order counts: navigation is
    // asked first, then tab order, editing and insert/delete.
    static constexpr TKeyPolicy Policies[] = {
        &TbsSkinCustomDBGrid::NavigationKey, &TbsSkinCustomDBGrid::TabOrderKey,
        &TbsSkinCustomDBGrid::EditingKey, &TbsSkinCustomDBGrid::InsertDeleteKey};
    // A key whose action failed was the grid's all the same: the failure has been shown.
    bool handled = true;
    CallHandler([&] {
        handled = std::any_of(std::begin(Policies), std::end(Policies),
                              [&](TKeyPolicy policy) { return (this->*policy)(event, *dataSet); });
    });
    // Escape, Return and Enter are claimed even when no policy claimed them.
    const bool editorKey =
        event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only keys that no policy took can become typed characters.
    return handled || editorKey || TypedCharacter(event);
}

void TbsSkinCustomDBGrid::CellPressed(int record, int column, Qt::MouseButton button)
{
    TQuery* dataSet = DataSet();
    if (!dataSet || !dataSet->Active())
        return;
    CallHandler([&] {
        // The value being edited goes into its field before the record moves.
        if (EditorMode())
            FDataLink->UpdateRecord();
        HideEditor();
        const int current = CurrentRecord();
        // This is worked out before any move, so only a second press on the current cell opens the
        // editor.
        const bool unchanged = record == current && column == SelectedIndex();
        if (record != current && current >= 0)
            dataSet->MoveBy(record - current);
        SelectColumn(column);
        // A right press stops after moving the record and the column: it opens no editor and marks
        // no click.
        if (button != Qt::LeftButton)
            return;
        FPressedData = true;
        if (unchanged && !FOptions.Contains(dgAlwaysShowEditor))
            ShowEditor();
    });
}

void TbsSkinCustomDBGrid::mousePressEvent(QMouseEvent* event)
{
    FPressedTitle = -1;
    FPressedData = false;
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    const TGridCoord cell = MouseCoord(at.x(), at.y());
    // A right press moves the record under it before its menu opens.
    if (event->button() == Qt::RightButton) {
        if (cell.X >= FIndicatorOffset && cell.Y >= FTitleOffset)
            CellPressed(FBufferTop + cell.Y - FTitleOffset, cell.X - FIndicatorOffset, Qt::RightButton);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    TbsGridState sizing = gsNormal;
    int index = 0, pos = 0, ofs = 0;
    // A press on a column border writes the editor's value first, then leaves the sizing to the
    // base grid.
    if (FOptions.Contains(dgColumnResize) && SizingTest(at.x(), at.y(), sizing, index, pos, ofs)) {
        CallHandler([&] {
            if (EditorMode())
                FDataLink->UpdateRecord();
        });
        TbsSkinCustomGrid::mousePressEvent(event);
        return;
    }
    if (cell.X < 0)
        return;
    const int column = cell.X - FIndicatorOffset;
    if (cell.Y < FTitleOffset) {
        if (column >= 0 && column < FColumnCount)
            FPressedTitle = column;
        // Moving a column is the base grid's.
        if (FOptions.Contains(dgColumnResize))
            TbsSkinCustomGrid::mousePressEvent(event);
        return;
    }
    // A press on the indicator column gives column -1 and does nothing.
    if (column >= 0)
        CellPressed(FBufferTop + cell.Y - FTitleOffset, column, Qt::LeftButton);
}

void TbsSkinCustomDBGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // The state is read first, so the checks below use the state that this press and drag left
    // behind.
    const TbsGridState state = GridState();
    if (state != gsNormal)
        TbsSkinCustomGrid::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || state == gsColSizing || state == gsRowSizing)
        return;
    const QPoint at = event->position().toPoint();
    const TGridCoord cell = MouseCoord(at.x(), at.y());
    // A column drag that ends over another column is a move, not a title click.
    const bool moved = state == gsColMoving && cell.X - FIndicatorOffset != FPressedTitle;
    // A title click needs the press and the release on the same title cell.
    if (FPressedTitle >= 0 && !moved && cell.Y >= 0 && cell.Y < FTitleOffset &&
        cell.X - FIndicatorOffset == FPressedTitle)
        FireEvent(OnTitleClick, FPressedTitle);
    else if (FPressedData && cell.X >= FIndicatorOffset && cell.Y >= FTitleOffset)
        FireEvent(OnCellClick, SelectedIndex());
    FPressedTitle = -1;
    FPressedData = false;
}

void TbsSkinCustomDBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const TGridCoord cell = MouseCoord(at.x(), at.y());
    // Only data cells open the editor; titles and the indicator column do not.
    if (event->button() == Qt::LeftButton && cell.X >= FIndicatorOffset && cell.Y >= FTitleOffset)
        CallHandler([this] { ShowEditor(); });
}

void TbsSkinCustomDBGrid::wheelEvent(QWheelEvent* event)
{
    // Only the vertical part of the turn counts; the event is accepted even when nothing moves.
    WheelTurned(event->angleDelta().y());
    event->accept();
}

void TbsSkinCustomDBGrid::WheelTurned(int delta)
{
    // One record per notch (120); the rest of a smooth turn waits for more.
    FWheelRest += delta;
    // Division truncates toward zero: +200 gives one notch and keeps 80, and -130 gives -1 and
    // keeps -10.
    const int notches = FWheelRest / 120;
    FWheelRest -= notches * 120;
    TQuery* dataSet = DataSet();
    if (notches == 0 || !dataSet || !dataSet->Active())
        return;
    CallHandler([&] {
        HideEditor();
        // A positive turn moves toward earlier records.
        dataSet->MoveBy(-notches);
    });
}

void TbsSkinCustomDBGrid::FocusLeft()
{
    TQuery* dataSet = DataSet();
    if (!dataSet || !dataSet->Active())
        return;
    CallHandler([&] {
        // With dgCancelOnExit, an inserted row nobody touched is dropped; otherwise the editor's
        // value is written into its field before the editor closes.
        if (FOptions.Contains(dgCancelOnExit) && UnchangedInsert())
            dataSet->Cancel();
        else if (EditorMode())
            FDataLink->UpdateRecord();
    });
    HideEditor();
}
