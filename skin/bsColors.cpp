// Colour values of the skin engine as Qt colours.
#include "bsColors.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cstdlib>

namespace {

// The palette colour standing for system colour index n.
QColor SystemColorOf(int n)
{
    // The palette is read on every call, so a palette change applies to later lookups. Any index
    // not listed, including 0, 10, 11, 15 and anything above 24, falls to the Button colour.
    const QPalette palette = QGuiApplication::palette();
    switch (n) {
    case 1:
    case 4:
        return palette.color(QPalette::Window);
    case 2:
    case 13:
        return palette.color(QPalette::Highlight);
    case 3:
        return palette.color(QPalette::Mid);
    case 5:
        return palette.color(QPalette::Base);
    case 6:
    case 21:
        return palette.color(QPalette::Shadow);
    case 7:
        return palette.color(QPalette::WindowText);
    case 8:
    case 19:
        return palette.color(QPalette::Text);
    case 9:
    case 14:
        return palette.color(QPalette::HighlightedText);
    case 12:
    case 16:
        return palette.color(QPalette::Dark);
    case 17:
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18:
        return palette.color(QPalette::ButtonText);
    case 20:
        return palette.color(QPalette::Light);
    case 22:
        return palette.color(QPalette::Midlight);
    case 23:
        return palette.color(QPalette::ToolTipText);
    case 24:
        return palette.color(QPalette::ToolTipBase);
    default:
        return palette.color(QPalette::Button);
    }
}

// The platform's multiply-divide: a x b / c rounded to nearest, halves away from zero.
int MulDiv(int a, int b, int c)
{
    const qint64 p = qint64(a) * b;
    // For positive c, (2|p| + c) div 2c equals |p|/c + 1/2 rounded down. Example: MulDiv(5, 50,
    // 100) gives p = 250 and q = 600 div 200 = 3.
    const qint64 q = (2 * std::llabs(p) + c) / (2 * qint64(c));
    return int(p < 0 ? -q : q);
}

} // namespace

QColor ColorToQColor(TColor AColor)
{
    const quint32 value = quint32(AColor);
    // A high byte of exactly 0xFF marks a system colour indexed by the low byte. Any other high
    // byte is ignored and the value is read as 0x00BBGGRR.
    if ((value & 0xFF000000u) == 0xFF000000u)
        return SystemColorOf(int(value & 0xFF));
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

TColor ColorToRGB(TColor AColor)
{
    const QColor c = ColorToQColor(AColor);
    // System colours come back as the palette's actual RGB, packed as 0x00BBGGRR.
    return TColor(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

TColor DarkerColor(TColor AColor, int APercent)
{
    const quint32 rgb = quint32(ColorToRGB(AColor));
    quint32 result = 0;
    for (int shift : {0, 8, 16}) {
        const int c = int((rgb >> shift) & 0xFF);
        // Example: channel 200 at 25 percent becomes 200 - 50 = 150. The clamp keeps percents
        // above 100 at 0 and negative percents at most 255.
        result |= quint32(std::clamp(c - MulDiv(c, APercent, 100), 0, 255)) << shift;
    }
    return TColor(result);
}
