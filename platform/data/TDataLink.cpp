// Keeping a link's view of its data source's state, and dispatching the source's events.
#include "TDataLink.h"

#include "TDataSource.h"
#include "TQuery.h"

#include <QScopedValueRollback>

// Unregisters from the source so that the source's link list never holds this link after it is
// destroyed.
TDataLink::~TDataLink()
{
    if (FDataSource)
        FDataSource->RemoveLink(this);
}

// Moves the registration from the old source to the new one, then recomputes Active and Editing so
// the control hears of the new source's state at once.
void TDataLink::SetDataSource(TDataSource* source)
{
    if (FDataSource == source)
        return;
    if (FDataSource)
        FDataSource->RemoveLink(this);
    FDataSource = source;
    if (FDataSource)
        FDataSource->AddLink(this);
    UpdateState();
}

TQuery* TDataLink::DataSet() const
{
    return FDataSource ? FDataSource->DataSet() : nullptr;
}

bool TDataLink::Edit()
{
    if (!ReadOnly && FDataSource)
        FDataSource->Edit();
    // FEditing is not set here: it changes only when the source passes the query's state change
    // back through UpdateState.
    return FEditing;
}

void TDataLink::UpdateRecord()
{
    // FUpdating stays true while UpdateData runs and is restored even if it throws, so an
    // UpdateRecord event raised meanwhile does not re-enter it.
    const QScopedValueRollback<bool> updating(FUpdating, true);
    UpdateData();
}

void TDataLink::DataSetScrolled(int distance)
{
    (void)distance;
    DataSetChanged();
}

void TDataLink::UpdateState()
{
    const TDataSetState state = FDataSource ? FDataSource->State() : dsInactive;
    const bool active = state != dsInactive;
    if (FActive != active) {
        FActive = active;
        ActiveChanged();
    }
    // A read-only link never reports editing, even while the query is in edit or insert state.
    const bool editing = IsEditState(state) && !ReadOnly;
    if (FEditing != editing) {
        FEditing = editing;
        EditingChanged();
    }
}

void TDataLink::DataEvent(TDataEvent event, TField* field, int distance)
{
    // Inactive links ignore every event here; the source sends state changes to UpdateState
    // directly, so opening still reaches them.
    if (!FActive)
        return;
    switch (event) {
    case TDataEvent::FieldChange:
        RecordChanged(field);
        break;
    case TDataEvent::RecordChange:
        RecordChanged(nullptr);
        break;
    case TDataEvent::DataSetChange:
        DataSetChanged();
        break;
    case TDataEvent::DataSetScroll:
        DataSetScrolled(distance);
        break;
    case TDataEvent::LayoutChange:
        LayoutChanged();
        break;
    case TDataEvent::UpdateRecord:
        if (!FUpdating)
            UpdateRecord();
        break;
    case TDataEvent::UpdateState:
        UpdateState();
        break;
    }
}
