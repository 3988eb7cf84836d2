// Following one field and calling the bound control back.
#include "TFieldDataLink.h"

#include "TQuery.h"

void TFieldDataLink::SetFieldName(const QString& name)
{
    // Setting the same name is a no-op; a new name resolves the field again and refreshes the
    // control.
    if (FieldName == name)
        return;
    FieldName = name;
    UpdateField();
}

TField* TFieldDataLink::Field() const
{
    const TQuery* dataSet = DataSet();
    // The lookup happens on each call and answers nullptr while the link is inactive, so a closed
    // data set never hands out a field.
    return Active() && dataSet && !FieldName.isEmpty() ? dataSet->FindField(FieldName) : nullptr;
}

bool TFieldDataLink::CanModify() const
{
    const TField* field = Field();
    return !ReadOnly && field && field->CanModify();
}

bool TFieldDataLink::Edit()
{
    // The source is asked only when the control could actually write its field.
    if (CanModify())
        TDataLink::Edit();
    return Editing();
}

void TFieldDataLink::UpdateField()
{
    TField* field = Field();
    // The control is called back only when the resolved field differs from the last one shown,
    // such as after opening or a layout change.
    if (field == FField)
        return;
    FField = field;
    EditingChanged();
    RecordChanged(nullptr);
}

void TFieldDataLink::ActiveChanged()
{
    UpdateField();
    if (OnActiveChange)
        OnActiveChange();
}

void TFieldDataLink::RecordChanged(TField* field)
{
    // Changes to other fields are ignored; showing the field's value again drops the control's
    // unwritten change.
    if (field && field != Field())
        return;
    if (OnDataChange)
        OnDataChange();
    FModified = false;
}

void TFieldDataLink::EditingChanged()
{
    if (OnEditingChange)
        OnEditingChange();
}

void TFieldDataLink::UpdateData()
{
    // Nothing is written unless the control reported a change with Modified since the value was
    // last shown.
    if (!FModified)
        return;
    if (Field() && OnUpdateData)
        OnUpdateData();
    FModified = false;
}

void TFieldDataLink::LayoutChanged()
{
    UpdateField();
}
