// The value readers and writers of skin descriptions.
#include "bsSkinValues.h"

#include "Exception.h"

#include <array>
#include <limits>

namespace SkinValue {

// The value of an ASCII digit of base 16, or -1.
static int DigitValue(QChar c)
{
    // Only ASCII digits and letters count, so a fullwidth digit or a letter past 'f' gives -1.
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool ParseInteger(QStringView text, qint32& value)
{
    bool negative = false;
    // One sign is allowed, and only before the prefix. "-$10" reads as -16, but "$-10" fails
    // because '-' is not a digit.
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.mid(1);
    } else if (text.startsWith(u"0x") || text.startsWith(u"0X")) {
        base = 16;
        text = text.mid(2);
    }
    // Empty text, or a sign or prefix with no digits after it ("-", "$", "0x"), is not a number.
    if (text.isEmpty())
        return false;
    // Hexadecimal is a 32-bit pattern ($FF00000F is a system colour); decimal must fit in int32.
    const quint64 limit =
        base == 16 ? 0xFFFFFFFFull : quint64(std::numeric_limits<qint32>::max()) + (negative ? 1 : 0);
    quint64 magnitude = 0;
    for (QChar c : text) {
        const int digit = DigitValue(c);
        if (digit < 0 || digit >= base)
            return false;
        magnitude = magnitude * base + digit;
        // The check after every digit keeps magnitude at most limit * 16 + 15, so it never
        // overflows quint64. Leading zeros still pass: "0000000001" reads as 1.
        if (magnitude > limit)
            return false;
    }
    // Hexadecimal is taken as a 32-bit pattern in two's complement. "$FF00000F" is 4278190095,
    // which becomes -16777201, and "$FFFFFFFF" becomes -1.
    const qint64 signedValue = base == 16 ? qint64(qint32(quint32(magnitude))) : qint64(magnitude);
    // For decimal, a minus sign raises the limit by one, so "-2147483648" gives signedValue
    // 2147483648, and negating it fits in qint32.
    value = qint32(negative ? -signedValue : signedValue);
    return true;
}

qint32 DecodeValue(const QStringView* text, qint32 def)
{
    qint32 value = def;
    // A missing value (null text) or text that is not a whole number gives def. "12px" fails as a
    // whole instead of reading 12.
    return text && ParseInteger(*text, value) ? value : def;
}

bool DecodeValue(const QStringView* text, bool def)
{
    // Only a value that reads as the integer 1 is true: "2" and "-1" are false. Unreadable text
    // such as "yes" falls back to def through the integer reader.
    return DecodeValue(text, qint32(def ? 1 : 0)) == 1;
}

QString DecodeValue(const QStringView* text, const QString& def)
{
    // Text that is present but empty gives an empty string, not def.
    return text ? text->toString() : def;
}

// Cuts text at its commas and reads the first count pieces under the number rule: every
// character that is not a digit is dropped and what is left must be a decimal number.
template <size_t count> static std::array<qint32, count> DecodeNumbers(QStringView text)
{
    constexpr qint64 largest = std::numeric_limits<qint32>::max();
    std::array<qint32, count> numbers{};
    qsizetype start = 0;
    for (size_t i = 0; i < count; ++i) {
        // One pass over each piece: every record of a skin holds dozens of rectangles.
        qint64 value = 0;
        bool digits = false;
        qsizetype end = start;
        for (; end < text.size() && text[end] != u','; ++end) {
            const char16_t c = text[end].unicode();
            // Once value passes the int32 maximum, later digits are not added. Value stays above
            // the limit without overflowing qint64, and the check below rejects it.
            if (c >= u'0' && c <= u'9' && value <= largest) {
                value = value * 10 + (c - u'0');
                digits = true;
            }
        }
        // A piece with no digits raises EConvertError. This includes pieces past the end of the
        // text: "1,2,3" read as a rectangle fails on its fourth piece, where start is beyond the
        // text and the message shows an empty value.
        if (!digits || value > largest)
            throw EConvertError(
                QStringLiteral("'%1' is not a valid integer value")
                    .arg(start <= text.size() ? text.sliced(start, end - start) : QStringView()));
        numbers[i] = qint32(value);
        // Starting after the comma. Pieces beyond count are never looked at, so "1,2,3,4,5" read
        // as a rectangle gives {1,2,3,4}.
        start = end + 1;
    }
    return numbers;
}

TPoint DecodeValue(const QStringView* text, const TPoint& def)
{
    // Only a missing value gives def. Text that is present but malformed raises, unlike the
    // integer and enumeration readers, which fall back quietly.
    if (!text)
        return def;
    const auto n = DecodeNumbers<2>(*text);
    return TPoint{n[0], n[1]};
}

TRect DecodeValue(const QStringView* text, const TRect& def)
{
    if (!text)
        return def;
    const auto n = DecodeNumbers<4>(*text);
    return TRect{n[0], n[1], n[2], n[3]};
}

struct FontStyleName {
    TFontStyle Style;
    const char16_t* Name;
};
static constexpr FontStyleName FontStyleNames[] = {{fsBold, u"fsbold"},
                                                   {fsItalic, u"fsitalic"},
                                                   {fsUnderline, u"fsunderline"},
                                                   {fsStrikeOut, u"fsstrikeout"}};

TFontStyles DecodeValue(const QStringView* text, TFontStyles def)
{
    if (!text)
        return def;
    TFontStyles styles;
    // Each name is found as a case-sensitive substring, in any order and with any separator.
    // "fsbold fsitalic" gives both styles, "fsBold" gives none, and text with no name gives empty
    // styles rather than def.
    for (const FontStyleName& s : FontStyleNames)
        if (text->contains(QStringView(s.Name)))
            styles |= s.Style;
    return styles;
}

// The names of an enumeration in value order and the value an unknown name reads as.
template <class E, size_t count> struct EnumNames {
    std::array<const char16_t*, count> Names;
    E Unknown;

    E Decode(const QStringView* text, E def) const
    {
        if (!text)
            return def;
        // Names are compared exactly and case-sensitively. A name's position in the array is the
        // value it reads as.
        for (size_t i = 0; i < count; ++i)
            if (*text == QStringView(Names[i]))
                return E(i);
        // A present but unknown name reads as Unknown. Def is used only when the value is missing,
        // so the two defaults can differ.
        return Unknown;
    }
    QString Encode(E value) const
    {
        // A value outside the array encodes as the empty string, which reads back as Unknown.
        return size_t(value) < count ? QString::fromUtf16(Names[size_t(value)]) : QString();
    }
};

// An unknown stretch name reads as bsstHorz, while a missing one reads as bsstFull through
// ReadStretchType.
static constexpr EnumNames<TbsStretchType, 3> StretchTypeNames{{u"stfull", u"sthorz", u"stvert"}, bsstHorz};
static constexpr EnumNames<TbsMorphKind, 7> MorphKindNames{{u"mkdefault", u"mkgradient", u"mkleftgradient",
                                                            u"mkrightgradient", u"mkleftslide",
                                                            u"mkrightslide", u"mkpush"},
                                                           mkDefault};
// An unknown effect reads as ieGrayScale, while a missing one reads as ieBrightness through
// ReadInActiveEffect.
static constexpr EnumNames<TbsInActiveEffect, 6> InActiveEffectNames{
    {u"iebrightness", u"iedarkness", u"iegrayscale", u"ienoise", u"iesplitblur", u"ieinvert"}, ieGrayScale};
// An unknown alignment reads as taRightJustify, while a missing one reads as taCenter through
// ReadAlignment.
static constexpr EnumNames<TAlignment, 3> AlignmentNames{{u"taleftjustify", u"tarightjustify", u"tacenter"},
                                                         taRightJustify};
// "cmminimizetotray" is not matched on purpose: it and every unknown name read as cmMinimizeToTray.
static constexpr EnumNames<TbsStdCommand, 6> CommandNames{
    {u"cmclose", u"cmmaximize", u"cmminimize", u"cmsysmenu", u"cmdefault", u"cmrollup"}, cmMinimizeToTray};

TbsStretchType DecodeValue(const QStringView* text, TbsStretchType def)
{
    return StretchTypeNames.Decode(text, def);
}
TbsMorphKind DecodeValue(const QStringView* text, TbsMorphKind def)
{
    return MorphKindNames.Decode(text, def);
}
TbsInActiveEffect DecodeValue(const QStringView* text, TbsInActiveEffect def)
{
    return InActiveEffectNames.Decode(text, def);
}
TAlignment DecodeValue(const QStringView* text, TAlignment def)
{
    return AlignmentNames.Decode(text, def);
}
TbsStdCommand DecodeValue(const QStringView* text, TbsStdCommand def)
{
    return CommandNames.Decode(text, def);
}

QString EncodeValue(qint32 value)
{
    return QString::number(value);
}
QString EncodeValue(bool value)
{
    // Written as "1" or "0", which the boolean reader reads back exactly.
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
QString EncodeValue(const QString& value)
{
    return value;
}
QString EncodeValue(const TPoint& value)
{
    return QStringLiteral("%1,%2").arg(value.X).arg(value.Y);
}
QString EncodeValue(const TRect& value)
{
    return QStringLiteral("%1,%2,%3,%4").arg(value.Left).arg(value.Top).arg(value.Right).arg(value.Bottom);
}
QString EncodeValue(TFontStyles value)
{
    QStringList names;
    for (const FontStyleName& s : FontStyleNames)
        if (value.testFlag(s.Style))
            names << QString::fromUtf16(s.Name);
    // Names are written in FontStyleNames order and joined by commas. No styles gives the empty
    // string, which reads back as no styles.
    return names.join(u',');
}
QString EncodeValue(TbsStretchType value)
{
    return StretchTypeNames.Encode(value);
}
QString EncodeValue(TbsMorphKind value)
{
    return MorphKindNames.Encode(value);
}
QString EncodeValue(TbsInActiveEffect value)
{
    return InActiveEffectNames.Encode(value);
}
QString EncodeValue(TAlignment value)
{
    return AlignmentNames.Encode(value);
}
QString EncodeValue(TbsStdCommand value)
{
    // cmMinimizeToTray has no row in CommandNames, so its name is written here. Reading it back
    // falls through to Unknown, which is cmMinimizeToTray, so it round-trips.
    return value == cmMinimizeToTray ? QStringLiteral("cmminimizetotray") : CommandNames.Encode(value);
}

} // namespace SkinValue

using namespace SkinValue;

template <class T>
static T Read(const TbsIniText& ini, const QString& section, const QString& key, const T& def)
{
    // The DecodeValue overload is chosen by the type of def. A null result from FindValue gives
    // def.
    return DecodeValue(ini.FindValue(section, key), def);
}

template <class T>
static void Write(TbsIniText& ini, const QString& section, const QString& key, const T& value)
{
    ini.WriteString(section, key, EncodeValue(value));
}

qint32 ReadInteger(const TbsIniText& ini, const QString& section, const QString& key, qint32 def)
{
    return Read(ini, section, key, def);
}
TColor ReadColor(const TbsIniText& ini, const QString& section, const QString& key, TColor def)
{
    return Read(ini, section, key, def);
}
QString ReadString(const TbsIniText& ini, const QString& section, const QString& key, const QString& def)
{
    return Read(ini, section, key, def);
}
bool ReadBoolean(const TbsIniText& ini, const QString& section, const QString& key)
{
    // The literal false selects the boolean reader, so a missing key reads as false.
    return Read(ini, section, key, false);
}
TPoint ReadPoint(const TbsIniText& ini, const QString& section, const QString& key)
{
    return Read(ini, section, key, TPoint{});
}
TRect ReadRect(const TbsIniText& ini, const QString& section, const QString& key)
{
    return Read(ini, section, key, TRect{});
}
TFontStyles ReadFontStyles(const TbsIniText& ini, const QString& section, const QString& key)
{
    return Read(ini, section, key, TFontStyles{});
}
TbsStretchType ReadStretchType(const TbsIniText& ini, const QString& section, const QString& key)
{
    // The default used when the key is missing. Note that it differs from the value an unknown
    // name reads as.
    return Read(ini, section, key, bsstFull);
}
TbsMorphKind ReadMorphKind(const TbsIniText& ini, const QString& section, const QString& key)
{
    return Read(ini, section, key, mkDefault);
}
TbsInActiveEffect ReadInActiveEffect(const TbsIniText& ini, const QString& section, const QString& key)
{
    return Read(ini, section, key, ieBrightness);
}
TAlignment ReadAlignment(const TbsIniText& ini, const QString& section, const QString& key)
{
    return Read(ini, section, key, taCenter);
}
TbsStdCommand ReadCommand(const TbsIniText& ini, const QString& section, const QString& key)
{
    return Read(ini, section, key, cmDefault);
}

qint32 ReadCount(const TbsIniText& ini, const QString& section, const QString& key)
{
    // The claimed count is capped at the number of keys in the section. A count of 1000000 in a
    // section of 5 keys gives 5, and a negative count stays negative, so callers' loops do
    // nothing.
    return qint32(qMin<qsizetype>(ReadInteger(ini, section, key, 0), ini.KeyCount(section)));
}

QStringList ReadStrings(const TbsIniText& ini, const QString& section, const QString& name)
{
    // For name "items" the count key is "itemscount", and the entries sit under the keys "0", "1",
    // and so on in the same section.
    const qint32 count = ReadCount(ini, section, name + QLatin1String("count"));
    QStringList list;
    for (qint32 i = 0; i < count; ++i)
        list << ReadString(ini, section, QString::number(i));
    return list;
}

void WriteInteger(TbsIniText& ini, const QString& section, const QString& key, qint32 value)
{
    Write(ini, section, key, value);
}
void WriteBoolean(TbsIniText& ini, const QString& section, const QString& key, bool value)
{
    Write(ini, section, key, value);
}
void WritePoint(TbsIniText& ini, const QString& section, const QString& key, const TPoint& value)
{
    Write(ini, section, key, value);
}
void WriteRect(TbsIniText& ini, const QString& section, const QString& key, const TRect& value)
{
    Write(ini, section, key, value);
}
void WriteFontStyles(TbsIniText& ini, const QString& section, const QString& key, TFontStyles value)
{
    Write(ini, section, key, value);
}
void WriteStretchType(TbsIniText& ini, const QString& section, const QString& key, TbsStretchType value)
{
    Write(ini, section, key, value);
}
void WriteMorphKind(TbsIniText& ini, const QString& section, const QString& key, TbsMorphKind value)
{
    Write(ini, section, key, value);
}
void WriteInActiveEffect(TbsIniText& ini, const QString& section, const QString& key, TbsInActiveEffect value)
{
    Write(ini, section, key, value);
}
void WriteAlignment(TbsIniText& ini, const QString& section, const QString& key, TAlignment value)
{
    Write(ini, section, key, value);
}
void WriteCommand(TbsIniText& ini, const QString& section, const QString& key, TbsStdCommand value)
{
    Write(ini, section, key, value);
}

void WriteStrings(TbsIniText& ini, const QString& section, const QString& name, const QStringList& value)
{
    // The count is written first, then each entry under its index as a key, matching the keys
    // ReadStrings looks up.
    WriteInteger(ini, section, name + QLatin1String("count"), qint32(value.size()));
    for (qsizetype i = 0; i < value.size(); ++i)
        ini.WriteString(section, QString::number(i), value[i]);
}
