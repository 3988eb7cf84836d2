// Data-aware memo: the field's text.
#include "bsSkinDBMemo.h"

#include "Exception.h"

void TbsSkinDBMemo::SetAutoDisplay(bool value)
{
    // Only false throws; true is accepted and changes nothing, because AutoDisplay always reports
    // true.
    if (!value)
        throw ENotBuilt(QStringLiteral("TbsSkinDBMemo: a memo that loads its column only when asked "
                                       "(AutoDisplay off) is not built"));
}

void TbsSkinDBMemo::DataChange()
{
    TField* field = FDataLink.Field();
    const QString text = field ? field->AsString() : QString();
    // Without a field the text is empty, and SetText runs only when the text actually differs.
    if (text != Text())
        SetText(text);
}
