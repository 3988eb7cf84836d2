// Passing a query's changes on to the links of its data source.
#include "TDataSource.h"

#include "TDataLink.h"
#include "TQuery.h"

TDataSource::TDataSource(QObject* owner) : QObject(owner) {}

// Detaches from the query first, then unhooks each link; the loop walks a copy because
// SetDataSource(nullptr) calls RemoveLink, which shrinks FLinks.
TDataSource::~TDataSource()
{
    SetDataSet(nullptr);
    for (TDataLink* link : QList<TDataLink*>(FLinks))
        link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TQuery* dataSet)
{
    if (FDataSet == dataSet)
        return;
    if (FDataSet)
        FDataSet->RemoveDataSource(this);
    FDataSet = dataSet;
    if (FDataSet)
        FDataSet->AddDataSource(this);
    // Every link recomputes Active and Editing from the new query's state, which is dsInactive
    // when the query is null.
    UpdateLinkStates();
}

TDataSetState TDataSource::State() const
{
    return FDataSet ? FDataSet->State() : dsInactive;
}

bool TDataSource::Edit()
{
    // With AutoEdit off or a read-only query, nothing changes and the answer is only whether the
    // query was already editing.
    if (AutoEdit && State() == dsBrowse && FDataSet->CanModify())
        FDataSet->Edit();
    return IsEditState(State());
}

void TDataSource::AddLink(TDataLink* link)
{
    // Duplicates are ignored, so each link gets each event once.
    if (!FLinks.contains(link))
        FLinks.append(link);
}

void TDataSource::RemoveLink(TDataLink* link)
{
    FLinks.removeAll(link);
}

void TDataSource::UpdateLinkStates()
{
    for (TDataLink* link : QList<TDataLink*>(FLinks)) {
        // A link's state callback may detach other links; those are skipped.
        if (FLinks.contains(link))
            link->UpdateState();
    }
}

void TDataSource::DataEvent(TDataEvent event, TField* field, int distance)
{
    // State changes go to every link, active or not, rather than through the links' DataEvent.
    if (event == TDataEvent::UpdateState) {
        UpdateLinkStates();
        if (OnStateChange)
            OnStateChange(this);
        return;
    }
    // A notified control may drop its link; links gone meanwhile are skipped.
    for (TDataLink* link : QList<TDataLink*>(FLinks)) {
        if (FLinks.contains(link))
            link->DataEvent(event, field, distance);
    }
    // OnUpdateData runs after the links have written their values; OnDataChange fires only for
    // value, row and scroll events, not for layout or UpdateRecord.
    if (event == TDataEvent::UpdateRecord && OnUpdateData)
        OnUpdateData(this);
    if ((event == TDataEvent::FieldChange || event == TDataEvent::RecordChange ||
         event == TDataEvent::DataSetChange || event == TDataEvent::DataSetScroll) &&
        OnDataChange)
        OnDataChange(this, field);
}
