// Running statements, holding rows, moving, editing and writing rows back.
#include "TQuery.h"

#include "EDatabaseError.h"
#include "TDataSource.h"
#include "TableWriter.h"

#include <algorithm>
#include <utility>

namespace {

// Column types not listed, such as dates, become ftUnknown, which fields treat like text.
TFieldType FieldTypeOf(const QMetaType& type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ftInteger;
    case QMetaType::Double:
        return ftFloat;
    case QMetaType::Bool:
        return ftBoolean;
    case QMetaType::QByteArray:
        return ftBlob;
    case QMetaType::QString:
        return ftString;
    default:
        return ftUnknown;
    }
}

} // namespace

TQuery::TQuery(QObject* owner) : QObject(owner) {}

TQuery::~TQuery()
{
    // Sources and links live on; they only learn that their data set is gone.
    for (TDataSource* source : QList<TDataSource*>(FDataSources))
        source->SetDataSet(nullptr);
}

// ---- statement and parameters ----

void TQuery::SetSQL(const QString& text)
{
    // The prepared command belongs to the old text and is dropped, so the next ExecSQL prepares
    // the new statement.
    Close();
    FCommand.reset();
    FStatement = SqlStatement(text);
    std::vector<std::unique_ptr<TParameter>> params;
    for (const QString& name : FStatement.ParameterNames()) {
        auto param = std::make_unique<TParameter>();
        param->Name = name;
        // FParams still holds the old parameters here, so a value survives under the same name in
        // any case: a value bound to ":id" is kept for ":ID" in the new text.
        if (const TParameter* old = FindParam(name))
            param->Value = old->Value;
        params.push_back(std::move(param));
    }
    FParams = std::move(params);
}

TParameter* TQuery::FindParam(const QString& name) const
{
    for (const auto& param : FParams) {
        if (param->Name.compare(name, Qt::CaseInsensitive) == 0)
            return param.get();
    }
    return nullptr;
}

TParameter* TQuery::ParamByName(const QString& name) const
{
    if (TParameter* param = FindParam(name))
        return param;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

// Opens the connection if needed; UniqueConnection keeps repeated calls from hooking Closing more
// than once.
TEngineConnection& TQuery::ConnectedEngine()
{
    if (!Connection)
        throw EDatabaseError(QStringLiteral("%1: Missing Connection").arg(objectName()));
    Connection->Open();
    connect(Connection, &TConnection::Closing, this, &TQuery::ReleaseConnection, Qt::UniqueConnection);
    return Connection->Engine();
}

void TQuery::ReleaseConnection()
{
    // The prepared command was made on the engine connection that is closing, so it cannot be
    // reused.
    Close();
    FCommand.reset();
}

QVariantList TQuery::BoundValues() const
{
    QVariantList values;
    // One value per placeholder occurrence, taken from the parameter of that name.
    for (const QString& placeholder : FStatement.Placeholders())
        values.append(FindParam(placeholder)->Value);
    return values;
}

int TQuery::ExecSQL()
{
    TEngineConnection& engine = ConnectedEngine();
    // The statement is prepared once and reused until SetSQL or the connection closing drops it.
    if (!FCommand)
        FCommand = engine.Prepare(FStatement.EngineText());
    FLastInsertId = QVariant();
    const int rows = int(FCommand->Execute(BoundValues()));
    // Only a statement starting with "insert" that touched at least one row records an insert id;
    // otherwise it stays null.
    if (rows > 0 && FStatement.Text().trimmed().startsWith(QLatin1String("insert"), Qt::CaseInsensitive))
        FLastInsertId = engine.LastInsertId();
    return rows;
}

// ---- opening and closing ----

void TQuery::Open()
{
    if (Active())
        return;
    ResultRows result = ReadResult(ConnectedEngine(), FStatement.EngineText(), BoundValues());
    // A statement that returns no columns fails before any field or state is set up, so the query
    // stays closed.
    if (result.Columns.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: The statement does not return rows").arg(objectName()));
    ReadFields(result.Columns);
    FRows = std::move(result);
    // A query with no rows opens with no current row and with both Bof and Eof set; otherwise the
    // first row is current and only Bof is set.
    FCurrent = RecordCount() > 0 ? 0 : -1;
    FBof = true;
    FEof = FCurrent < 0;
    SetState(dsBrowse);
    Fire(AfterOpen);
}

void TQuery::ReadFields(const QList<ResultColumn>& columns)
{
    FColumnCount = int(columns.size());
    const bool updatable = !FStatement.UpdatableTable().isEmpty();
    for (int i = 0; i < FColumnCount; ++i) {
        const QString& name = columns[i].Name;
        const TFieldType type = FieldTypeOf(columns[i].Type);
        const QString folded = name.toCaseFolded();
        // The key is the first integer column named "id" in any case, and only when the statement
        // names a table to write back to.
        const bool key = updatable && FKeyColumn < 0 && type == ftInteger && folded == u"id";
        if (key)
            FKeyColumn = i;
        FFields.push_back(std::make_unique<TField>(this, i, name, type, key));
        // Both lookups answer the first column whose name matches without regard to case.
        if (!FFoldedFieldIndex.contains(folded))
            FFoldedFieldIndex.insert(folded, i);
        // With columns "Name" and "NAME", both exact names map to index 0, the first column folded
        // to "name".
        if (!FFieldIndex.contains(name))
            FFieldIndex.insert(name, FFoldedFieldIndex.value(folded));
    }
}

void TQuery::Close()
{
    if (!Active())
        return;
    Fire(BeforeClose);
    FFields.clear();
    FFieldIndex.clear();
    FFoldedFieldIndex.clear();
    // The remembered name lookups point at fields being freed, so they are forgotten with them.
    FNameHits.fill({});
    FKeyColumn = -1;
    FRows = ResultRows();
    FColumnCount = 0;
    FCurrent = -1;
    FBof = FEof = true;
    FSavedRow.clear();
    FChanged.clear();
    SetState(dsInactive);
    Fire(AfterClose);
}

// ---- fields ----

int TQuery::LookUpField(const QString& name) const
{
    // An exact spelling is tried first, then the case-folded name, so "name" finds a column called
    // "Name".
    auto exact = FFieldIndex.constFind(name);
    if (exact != FFieldIndex.cend())
        return exact.value();
    auto folded = FFoldedFieldIndex.constFind(name.toCaseFolded());
    return folded == FFoldedFieldIndex.cend() ? -1 : folded.value();
}

TField* TQuery::FindField(const QString& name) const
{
    // A string may be remembered in any place of a set of four, so that the names of a wide table
    // whose characters happen to fall into the same set stay found (with two places, three such
    // names of the 24 of a person pushed each other out at every read).
    const QChar* const characters = name.constData();
    // The address of the name's characters, not its text, picks the set: it is multiplied, its top
    // NameHitBits bits are taken, and the low bits are cleared so the index starts a set of
    // NameHitWays places.
    const auto set = std::size_t((quintptr(characters) * quintptr(0x9e3779b97f4a7c15u)) >>
                                 (sizeof(quintptr) * 8 - NameHitBits)) &
                     ~std::size_t(NameHitWays - 1);
    NameHit* const hits = &FNameHits[set];
    for (int way = 0; way < NameHitWays; ++way) {
        // Equal to the field's own name: memory freed and used again for another string fails here.
        if (hits[way].Characters == characters && FFields[hits[way].Field]->FName == name)
            return FFields[hits[way].Field].get();
    }
    const int field = LookUpField(name);
    if (field < 0)
        return nullptr;
    // Only a name found as it is spelt, so that whatever equals it finds the same field. A full
    // set gives up its places in turn.
    if (FFields[field]->FName == name) {
        int way = 0;
        // The first empty place in the set is used; when all are taken, FNameHitTurn picks which
        // one is overwritten.
        while (way < NameHitWays && hits[way].Characters)
            ++way;
        if (way == NameHitWays)
            way = FNameHitTurn++ % NameHitWays;
        hits[way] = {characters, field};
    }
    return FFields[field].get();
}

TField* TQuery::FieldByName(const QString& name) const
{
    if (TField* field = FindField(name))
        return field;
    throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
}

QVariant TQuery::CurrentValue(int field) const
{
    // No current row or a column out of range answers null instead of reading the rows.
    if (FCurrent < 0 || field < 0 || field >= FColumnCount)
        return QVariant();
    return FRows.Value(FCurrent, field);
}

QString TQuery::CurrentText(int field) const
{
    if (FCurrent < 0 || field < 0 || field >= FColumnCount)
        return QString();
    return FRows.Text(FCurrent, field);
}

QVariant TQuery::RowValue(int row, int field) const
{
    if (row < 0 || row >= RecordCount() || field < 0 || field >= FColumnCount)
        return QVariant();
    return FRows.Value(row, field);
}

void TQuery::SetFieldValue(TField* field, const QVariant& value)
{
    CheckActive();
    // Only the key column is read-only, so this refuses writes to the engine-given key.
    if (field->ReadOnly())
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->FieldName()));
    // Edit may throw for a query that cannot be modified, or start a new row when there are none,
    // so FCurrent is valid below.
    if (!IsEditState(FState))
        Edit();
    FRows.SetValue(FCurrent, field->Index(), value);
    FChanged[field->Index()] = true;
    DataEvent(TDataEvent::FieldChange, field);
}

// ---- moving ----

void TQuery::MoveTo(int row, bool bof, bool eof)
{
    // Bof and Eof are updated even when the row stays the same; scroll events and AfterScroll fire
    // only on an actual move.
    const int distance = row - FCurrent;
    FCurrent = row;
    FBof = bof;
    FEof = eof;
    if (distance != 0) {
        DataEvent(TDataEvent::DataSetScroll, nullptr, distance);
        Fire(AfterScroll);
    }
}

int TQuery::MoveBy(int distance)
{
    CheckActive();
    CheckBrowseMode();
    if (distance == 0)
        return 0;
    const int rows = RecordCount();
    if (rows == 0) {
        FBof = FEof = true;
        return 0;
    }
    // The target is clamped to the rows: with 5 rows at index 3, MoveBy(4) lands on 4, moves 1 and
    // sets Eof because fewer rows were moved than asked.
    const int target = std::clamp(qint64(FCurrent) + distance, qint64(0), qint64(rows - 1));
    const int moved = target - FCurrent;
    MoveTo(target, distance < 0 && moved != distance, distance > 0 && moved != distance);
    return moved;
}

void TQuery::Next()
{
    MoveBy(1);
}

void TQuery::Prior()
{
    MoveBy(-1);
}

void TQuery::First()
{
    CheckActive();
    CheckBrowseMode();
    // An empty query gets no current row with both Bof and Eof set.
    MoveTo(RecordCount() > 0 ? 0 : -1, true, RecordCount() == 0);
}

void TQuery::Last()
{
    CheckActive();
    CheckBrowseMode();
    // On an empty query this moves to -1, and Bof is set as well.
    MoveTo(RecordCount() - 1, RecordCount() == 0, true);
}

void TQuery::SetRecNo(int recNo)
{
    CheckActive();
    CheckBrowseMode();
    // The record number is clamped to 1 through RecordCount, so with 10 rows SetRecNo(15) goes to
    // the last row.
    if (RecordCount() > 0)
        MoveBy(std::clamp(recNo, 1, RecordCount()) - RecNo());
}

bool TQuery::Locate(const QString& fieldName, const QVariant& value)
{
    CheckActive();
    const int field = FieldByName(fieldName)->Index();
    CheckBrowseMode(); // a dropped new row would shift the rows searched below
    for (int row = 0; row < RecordCount(); ++row) {
        const QVariant cell = RowValue(row, field);
        // Values are compared as text and nulls never match, so an integer 5 is found by "5".
        if (!cell.isNull() && cell.toString() == value.toString()) {
            MoveTo(row, false, false);
            return true;
        }
    }
    return false;
}

// ---- editing ----

bool TQuery::Modified() const
{
    // Outside edit and insert states nothing counts as modified, whatever was written before.
    return IsEditState(FState) && std::find(FChanged.begin(), FChanged.end(), true) != FChanged.end();
}

void TQuery::Edit()
{
    CheckActive();
    if (IsEditState(FState))
        return;
    CheckCanModify();
    // A query without rows has nothing to edit, so editing it starts a new row in insert state
    // instead.
    if (RecordCount() == 0) {
        StartNewRow();
        return;
    }
    // The row as read is kept, both for Cancel and for comparison when the update is written.
    FSavedRow = FRows.Row(FCurrent);
    FChanged.assign(FColumnCount, false);
    SetState(dsEdit);
    DataEvent(TDataEvent::RecordChange);
    Fire(AfterEdit);
}

void TQuery::Insert()
{
    CheckActive();
    CheckBrowseMode();
    CheckCanModify();
    StartNewRow();
}

void TQuery::Append()
{
    Insert();
}

void TQuery::StartNewRow()
{
    // The new row is always appended at the end; the previous position is kept so Cancel can
    // return to it.
    FRowBeforeInsert = FCurrent;
    FRows.AppendRow();
    FCurrent = RecordCount() - 1;
    FBof = FEof = false;
    FChanged.assign(FColumnCount, false);
    SetState(dsInsert);
    DataEvent(TDataEvent::DataSetChange);
    Fire(AfterInsert);
}

void TQuery::Post()
{
    CheckActive();
    // Links write their pending values first, and this can be what puts the query into edit state.
    UpdateRecord();
    if (!IsEditState(FState))
        return;
    Fire(BeforePost);
    QList<int> changed;
    for (int i = 0; i < FColumnCount; ++i) {
        if (FChanged[i])
            changed.append(i);
    }
    // An unchanged edit writes nothing, while an insert is written even with no values set.
    if (FState == dsInsert || !changed.isEmpty()) {
        TableWriter writer = RowWriter();
        const QVariantList row = FRows.Row(FCurrent);
        if (FState == dsInsert) {
            // Only the changed columns are inserted; the row read back replaces the new one,
            // bringing its key and defaults.
            ReplaceCurrentRow(writer.Insert(changed, row));
        } else {
            const QVariant key = CurrentValue(FKeyColumn);
            if (key.isNull())
                RefuseRowWithoutKey();
            // A false answer means the stored row no longer matched what was read, and the call
            // below throws.
            if (!writer.Update(key, changed, row, FSavedRow))
                TakeRowChangedElsewhere(writer.ReadRow(key));
            // The row is read again by its key so the query shows the values as stored.
            ReplaceCurrentRow(writer.ReadRow(key));
        }
    }
    EndEdit();
    Fire(AfterPost);
}

void TQuery::TakeRowChangedElsewhere(const QVariantList& stored)
{
    // A row deleted meanwhile has nothing to show instead; it stays as it is being edited.
    if (!stored.isEmpty()) {
        ReplaceCurrentRow(stored);
        EndEdit();
    }
    // It throws even after showing the stored row, so Post ends without AfterPost.
    throw EDatabaseError(QStringLiteral("Row cannot be located for updating. Some values may have been "
                                        "changed since it was last read."));
}

void TQuery::RefuseRowWithoutKey()
{
    // The edit is undone and the query returns to browsing before the error, so the user is not
    // left in edit state.
    ReplaceCurrentRow(FSavedRow);
    EndEdit();
    throw EDatabaseError(
        QStringLiteral("Row cannot be located for updating: it has no key (its ID is empty), "
                       "so it cannot be changed here."));
}

void TQuery::EndEdit()
{
    FSavedRow.clear();
    FChanged.clear();
    SetState(dsBrowse);
    // After the UpdateState from SetState, links also get DataSetChange so they redraw the row
    // just written or restored.
    DataEvent(TDataEvent::DataSetChange);
}

TableWriter TQuery::RowWriter()
{
    QStringList columns;
    for (const auto& field : FFields)
        columns.append(field->FieldName());
    // The writer gets every column name in field order and the key column's index.
    return TableWriter(ConnectedEngine(), FStatement.UpdatableTable(), columns, FKeyColumn);
}

void TQuery::ReplaceCurrentRow(const QVariantList& row)
{
    // The row as the engine stores it: its new key, its defaults, values in the column's own type.
    if (row.size() != FColumnCount)
        return;
    FRows.SetRow(FCurrent, row);
}

void TQuery::Cancel()
{
    CheckActive();
    if (!IsEditState(FState))
        return;
    if (FState == dsInsert) {
        FRows.RemoveRow(FCurrent);
        // The new row is dropped and the previous row returns: in an empty query FRowBeforeInsert
        // is -1, so there is again no current row.
        FCurrent = std::min(FRowBeforeInsert, RecordCount() - 1);
        FBof = FEof = RecordCount() == 0;
    } else {
        ReplaceCurrentRow(FSavedRow);
    }
    EndEdit();
    Fire(AfterCancel);
}

void TQuery::Delete()
{
    CheckActive();
    // Deleting a row not yet written just drops it.
    if (FState == dsInsert) {
        Cancel();
        return;
    }
    if (FCurrent < 0)
        throw EDatabaseError(
            QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(objectName()));
    CheckCanModify();
    // A row with a null key cannot be found in the table, so it is refused before BeforeDelete
    // fires.
    if (CurrentValue(FKeyColumn).isNull())
        throw EDatabaseError(
            QStringLiteral("Row cannot be located for deleting: it has no key (its ID is empty)."));
    Fire(BeforeDelete);
    RowWriter().Remove(CurrentValue(FKeyColumn));
    FRows.RemoveRow(FCurrent);
    // Deleting the last of three rows (index 2) leaves index 1 current; deleting the only row
    // leaves none.
    FCurrent = std::min(FCurrent, RecordCount() - 1);
    FBof = FEof = RecordCount() == 0;
    EndEdit();
    Fire(AfterDelete);
    Fire(AfterScroll);
}

void TQuery::UpdateRecord()
{
    // Pending values exist only while editing, so browsing queries send no UpdateRecord.
    if (IsEditState(FState))
        DataEvent(TDataEvent::UpdateRecord);
}

void TQuery::CheckBrowseMode()
{
    CheckActive();
    if (!IsEditState(FState))
        return;
    UpdateRecord();
    // A pending change is written; an untouched edit or new row is cancelled, which drops an empty
    // new row.
    if (Modified())
        Post();
    else
        Cancel();
}

// ---- checks, state and notifications ----

void TQuery::CheckActive() const
{
    if (!Active())
        throw EDatabaseError(
            QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
}

void TQuery::CheckCanModify() const
{
    if (!CanModify())
        throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
}

void TQuery::SetState(TDataSetState state)
{
    // Only an actual change of state notifies the sources.
    if (FState == state)
        return;
    FState = state;
    DataEvent(TDataEvent::UpdateState);
}

void TQuery::AddDataSource(TDataSource* source)
{
    if (!FDataSources.contains(source))
        FDataSources.append(source);
}

void TQuery::RemoveDataSource(TDataSource* source)
{
    FDataSources.removeAll(source);
}

void TQuery::EnableControls()
{
    // Each DisableControls needs one EnableControls; only the call that brings the count to zero,
    // and only after an event was held back, refreshes the links with a state change and then a
    // full data change.
    if (FControlsDisabled == 0 || --FControlsDisabled > 0 || !std::exchange(FChangedWhileDisabled, false))
        return;
    DataEvent(TDataEvent::UpdateState);
    DataEvent(TDataEvent::DataSetChange);
}

void TQuery::DataEvent(TDataEvent event, TField* field, int distance)
{
    // UpdateRecord passes even while controls are disabled, so links still write their values
    // before a post.
    if (ControlsDisabled() && event != TDataEvent::UpdateRecord) {
        FChangedWhileDisabled = true;
        return;
    }
    // A notified control may detach a source; sources gone meanwhile are skipped.
    for (TDataSource* source : QList<TDataSource*>(FDataSources)) {
        if (FDataSources.contains(source))
            source->DataEvent(event, field, distance);
    }
}
