// Reading and converting the values of a field.
#include "TField.h"

#include "Exception.h"
#include "TQuery.h"

TField::TField(TQuery* dataSet, int index, const QString& name, TFieldType type, bool key)
    : FDataSet(dataSet), FIndex(index), FName(name), FType(type), FKey(key)
{
}

QVariant TField::Value() const
{
    // The query answers null when there is no current row or the index is out of range.
    return FDataSet->CurrentValue(FIndex);
}

bool TField::IsNull() const
{
    return FDataSet->CurrentValue(FIndex).isNull();
}

QString TField::AsString() const
{
    return FDataSet->CurrentText(FIndex);
}

int TField::AsInteger() const
{
    // QVariant's toInt gives 0 for null and for text that is not a number.
    return FDataSet->CurrentValue(FIndex).toInt();
}

void TField::SetValue(const QVariant& value)
{
    // Writing goes through the query, which may first put it into edit state or start a new row.
    FDataSet->SetFieldValue(this, value);
}

void TField::SetAsString(const QString& text)
{
    // Non-numeric types, including boolean and blob, take the text as it stands.
    if (FType != ftInteger && FType != ftFloat) {
        SetValue(text);
        return;
    }
    // Blank text in a numeric field clears it: "  " becomes null rather than an error.
    if (text.trimmed().isEmpty()) {
        Clear();
        return;
    }
    bool ok = false;
    // The trimmed text is parsed as the field's type: " 12 " gives 12, but "1.5" in an integer
    // field fails and raises EConvertError.
    const QVariant number = FType == ftInteger ? QVariant(text.trimmed().toLongLong(&ok))
                                               : QVariant(text.trimmed().toDouble(&ok));
    if (!ok) {
        throw EConvertError(QStringLiteral("'%1' is not a valid %2 value")
                                .arg(text, FType == ftInteger ? QStringLiteral("integer")
                                                              : QStringLiteral("floating point")));
    }
    SetValue(number);
}

void TField::SetAsInteger(int value)
{
    // Numeric fields get a 64-bit integer; other types get decimal text, so 7 is written as "7".
    if (FType == ftInteger || FType == ftFloat)
        SetValue(qlonglong(value));
    else
        SetValue(QString::number(value));
}

bool TField::CanModify() const
{
    // The key column is never writable, whatever the query allows.
    return !FKey && FDataSet->CanModify();
}

bool TField::IsValidChar(QChar c) const
{
    // Only single characters are checked, so "1-2" passes character by character but still fails
    // conversion in SetAsString.
    switch (FType) {
    case ftInteger:
        return c.isDigit() || c == u'+' || c == u'-';
    case ftFloat:
        return c.isDigit() || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E';
    default:
        return true;
    }
}

Qt::Alignment TField::Alignment() const
{
    return FType == ftInteger || FType == ftFloat ? Qt::AlignRight : Qt::AlignLeft;
}

int TField::DisplayWidth() const
{
    // Text and unknown types get 20 characters, every other type 10.
    return FType == ftString || FType == ftUnknown ? 20 : 10;
}
