// The compact rows of a result, and the texts of a column shared among its cells.
#include "ResultRows.h"

#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Characters of one byte, eight at a time while they last.
void CopyAscii(const unsigned char*& in, const unsigned char* end, char16_t*& out)
{
    constexpr quint64 HighBits = 0x8080808080808080u;
    quint64 eight = 0;
    while (end - in >= 8 && (std::memcpy(&eight, in, 8), (eight & HighBits) == 0)) {
        for (int i = 0; i < 8; ++i)
            out[i] = char16_t(in[i]);
        in += 8;
        out += 8;
    }
    for (; in < end && *in < 0x80; ++in)
        *out++ = char16_t(*in);
}

// The UTF-16 of one character of two or three bytes at in, or 0 when the bytes are anything else:
// too few, not a continuation, too long a form, a surrogate.
char16_t DecodeTwoOrThree(const unsigned char* in, const unsigned char* end, int& used)
{
    const unsigned lead = in[0];
    if (lead >= 0xc2 && lead < 0xe0 && end - in >= 2 && (in[1] & 0xc0) == 0x80) {
        used = 2;
        return char16_t((lead & 0x1f) << 6 | (in[1] & 0x3f));
    }
    if (lead >= 0xe0 && lead < 0xf0 && end - in >= 3 && (in[1] & 0xc0) == 0x80 && (in[2] & 0xc0) == 0x80) {
        const unsigned unit = (lead & 0x0f) << 12 | (in[1] & 0x3f) << 6 | (in[2] & 0x3f);
        used = 3;
        return unit >= 0x800 && (unit < 0xd800 || unit > 0xdfff) ? char16_t(unit) : 0;
    }
    return 0;
}

// Text as QString::fromUtf8 decodes it. Reading a large result decodes every text it shows, and
// Qt's decoder takes a slow path for each character beyond ASCII; the text of a table is ASCII and
// characters of two or three bytes (Chinese), decoded here directly. Anything else (characters of
// four bytes, invalid bytes, a leading byte order mark) is left whole to Qt's decoder, so every
// text decodes exactly as there.
QString DecodeUtf8(std::string_view bytes)
{
    if (bytes.starts_with("\xef\xbb\xbf")) // a byte order mark, which Qt's decoder drops
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    auto* const start = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = start;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = in + bytes.size();
    while (in < end) {
        CopyAscii(in, end, out);
        for (int used = 0; in < end && *in >= 0x80; in += used) {
            const char16_t unit = DecodeTwoOrThree(in, end, used);
            if (unit == 0)
                return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
            *out++ = unit;
        }
    }
    text.truncate(out - start);
    return text;
}

QString DecodeText(std::string_view bytes)
{
    if (bytes.empty())
        return QStringLiteral("");
    QString text = DecodeUtf8(bytes);
    // The decoder reserves a character per byte, three times what Chinese text needs; a string
    // kept for many cells should not hold that slack.
    if (text.capacity() > text.size())
        text.squeeze();
    return text;
}

} // namespace

// ---- the rows ----

QString ResultRows::TextAt(quint32 offset) const
{
    const char* bytes = FText.Together(offset);
    std::size_t size = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(*bytes++);
        size |= std::size_t(byte & 0x7f) << shift;
        if (byte < 0x80)
            break;
    }
    return size == 0 ? QStringLiteral("") : DecodeUtf8(std::string_view(bytes, size));
}

QVariant ResultRows::Value(qsizetype row, int column) const
{
    const std::size_t cell = Cell(row, column);
    const quint32 payload = FPayloads[cell];
    switch (FTags[cell]) {
    case Empty:
        return QVariant();
    case NullText:
        return QVariant(QMetaType::fromType<QString>());
    case Integer:
        return qlonglong(qint32(payload));
    case Utf8:
        return TextAt(payload);
    case Shared:
        return FShared[payload];
    default:
        return FOthers[payload];
    }
}

QString ResultRows::Text(qsizetype row, int column) const
{
    const std::size_t cell = Cell(row, column);
    switch (FTags[cell]) {
    case Utf8:
        return TextAt(FPayloads[cell]);
    case Shared:
        return FShared[FPayloads[cell]];
    case Integer:
        return QString::number(qint32(FPayloads[cell])); // as the variant would write it
    default: {
        const QVariant value = Value(row, column);
        return value.isNull() ? QString() : value.toString();
    }
    }
}

QVariantList ResultRows::Row(qsizetype row) const
{
    QVariantList values;
    values.reserve(Columns.size());
    for (int column = 0; column < ColumnCount(); ++column)
        values.append(Value(row, column));
    return values;
}

quint32 ResultRows::Store(const QVariant& value, Tag& tag, std::optional<quint32> place)
{
    if (!value.isValid()) {
        tag = Empty;
        return 0;
    }
    if (value.typeId() == QMetaType::LongLong) {
        const qlonglong number = value.toLongLong();
        if (number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max()) {
            tag = Integer;
            return quint32(qint32(number));
        }
    }
    if (value.typeId() == QMetaType::QString && static_cast<const QString*>(value.constData())->isNull()) {
        tag = NullText;
        return 0;
    }
    tag = Other;
    if (place) {
        FOthers[*place] = value;
        return *place;
    }
    FOthers.push_back(value);
    return quint32(FOthers.size() - 1);
}

void ResultRows::SetValue(qsizetype row, int column, const QVariant& value)
{
    const std::size_t cell = Cell(row, column);
    // A cell written again reuses its place aside, so editing one row over and over does not grow.
    Tag tag = Empty;
    FPayloads[cell] = Store(value, tag, FTags[cell] == Other ? std::optional(FPayloads[cell]) : std::nullopt);
    FTags[cell] = tag;
}

void ResultRows::SetRow(qsizetype row, const QVariantList& values)
{
    for (qsizetype column = 0; column < values.size(); ++column)
        SetValue(row, int(column), values[column]);
}

void ResultRows::AppendRow()
{
    FTags.append(std::size_t(Columns.size()), Empty);
    FPayloads.append(std::size_t(Columns.size()), 0);
}

void ResultRows::RemoveRow(qsizetype row)
{
    const auto first = std::size_t(row) * std::size_t(Columns.size());
    FTags.erase(first, std::size_t(Columns.size()));
    FPayloads.erase(first, std::size_t(Columns.size()));
}

void ResultRows::Append(Tag tag, quint32 payload)
{
    FTags.push_back(tag);
    FPayloads.push_back(payload);
}

void ResultRows::AppendValue(const QVariant& value)
{
    Tag tag = Empty;
    const quint32 payload = Store(value, tag);
    Append(tag, payload);
}

void ResultRows::AppendInteger(qint64 value)
{
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        Append(Integer, quint32(qint32(value)));
    else
        AppendValue(qlonglong(value));
}

void ResultRows::AppendNullText()
{
    Append(NullText, 0);
}

void ResultRows::AppendText(std::string_view utf8)
{
    char length[10];
    std::size_t used = 0;
    for (std::size_t size = utf8.size();; size >>= 7) {
        length[used++] = char((size & 0x7f) | (size > 0x7f ? 0x80 : 0));
        if (size <= 0x7f)
            break;
    }
    // A text lies within one block of the buffer and offsets are 32 bits: a longer text, and
    // texts beyond 4 GB of them, are kept as strings.
    constexpr std::size_t block = std::size_t(1) << TextBlockShift;
    const std::size_t size = used + utf8.size();
    if (size > block || FText.size() + size + block > std::numeric_limits<quint32>::max()) {
        AppendValue(DecodeText(utf8));
        return;
    }
    Append(Utf8, quint32(FText.AppendTogether(std::string_view(length, used), utf8)));
}

quint32 ResultRows::AddSharedText(const QString& text)
{
    FShared.push_back(text);
    return quint32(FShared.size() - 1);
}

void ResultRows::AppendShared(quint32 index)
{
    Append(Shared, index);
}

// ---- the texts of a column ----

void ColumnTextPool::Append(ResultRows& rows, std::string_view bytes)
{
    if (FOff || bytes.size() > LongestPooled) {
        rows.AppendText(bytes);
        return;
    }
    const quint64 hash = Hash(bytes);
    std::size_t place = hash >> (64 - PlaceBits);
    for (; FPlaces[place] >= 0; place = (place + 1) & (Places - 1)) {
        const Entry& entry = FEntries[std::size_t(FPlaces[place])];
        if (entry.Hash == hash && entry.Bytes == bytes) {
            ++FHits;
            rows.AppendShared(entry.Index);
            return;
        }
    }
    if (FEntries.size() < Capacity) {
        FPlaces[place] = qint8(FEntries.size());
        FEntries.push_back({hash, std::string(bytes), rows.AddSharedText(DecodeText(bytes))});
        rows.AppendShared(FEntries.back().Index);
        return;
    }
    if (++FMissesWhileFull > FHits)
        FOff = true;
    rows.AppendText(bytes);
}

quint64 ColumnTextPool::Hash(std::string_view bytes)
{
    constexpr quint64 Multiplier = 0x9e3779b97f4a7c15u;
    quint64 hash = (bytes.size() + 1) * Multiplier;
    const auto mix = [&](quint64 word) {
        hash = (hash ^ word) * Multiplier;
        hash ^= hash >> 29;
    };
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        quint64 word;
        std::memcpy(&word, bytes.data() + at, 8);
        mix(word);
    }
    // The last few bytes one by one: a copy of a length known only now is a call to the C
    // library, which costs more than the rest of the hash of a short text.
    if (at < bytes.size()) {
        quint64 word = 0;
        for (std::size_t i = at; i < bytes.size(); ++i)
            word |= quint64(quint8(bytes[i])) << (8 * (i - at));
        mix(word);
    }
    return hash * Multiplier;
}
