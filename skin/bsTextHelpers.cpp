// Text placement with the skin engine's pixel rules.
#include "bsTextHelpers.h"

#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QStyle>
#include <QTextBoundaryFinder>

int FontPixelHeight(const QFont& AFont)
{
    // A font given in points has pixel size -1, so its resolved pixel size is used instead.
    return AFont.pixelSize() > 0 ? AFont.pixelSize() : QFontInfo(AFont).pixelSize();
}

bool FontHeightIsOdd(const QFont& AFont)
{
    return FontPixelHeight(AFont) % 2 != 0;
}

int TextWidth(const QFontMetrics& AMetrics, const QString& AText)
{
    return AMetrics.horizontalAdvance(AText);
}

int MnemonicTextFlag()
{
    // QApplication::style needs a GUI application; without one, mnemonics are hidden.
    const QStyle* style =
        qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    return style && style->styleHint(QStyle::SH_UnderlineShortcut) ? Qt::TextShowMnemonic
                                                                   : Qt::TextHideMnemonic;
}

// The text is not used: the height is the font's line height.
int TextHeight(const QFontMetrics& AMetrics, const QString&)
{
    return AMetrics.height();
}

QString ShortenText(const QFontMetrics& AMetrics, const QString& AText, int ALimit)
{
    static const QString dots = QStringLiteral("...");
    if (TextWidth(AMetrics, AText) <= ALimit)
        return AText;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, AText);
    characters.toEnd();
    // Walks whole characters back from the end, trying each shorter front part followed by the
    // dots. The first one that fits is the longest. The empty front part is never tried, and the
    // bare dots are the fallback.
    for (qsizetype end = characters.toPreviousBoundary(); end > 0; end = characters.toPreviousBoundary()) {
        const QString candidate = AText.left(end) + dots;
        if (TextWidth(AMetrics, candidate) <= ALimit)
            return candidate;
    }
    return dots;
}

QRect SingleLineTextRect(const QString& AText, const QRect& R, const QFont& AFont, bool AWidenForW)
{
    QRect rect = R;
    if (AWidenForW && AText.startsWith(QLatin1Char('W')))
        rect.adjust(0, 0, 2, 0);
    // For a 13-pixel font the top moves up by one pixel, so vertical centring shifts the text up.
    if (FontHeightIsOdd(AFont))
        rect.adjust(0, -1, 0, 0);
    return rect;
}

namespace {
void DrawSingleLine(QPainter& C, const QString& AText, const QRect& R, bool AWidenForW,
                    Qt::Alignment AHorizontal)
{
    if (AText.isEmpty())
        return;
    C.drawText(SingleLineTextRect(AText, R, C.font(), AWidenForW),
               int(AHorizontal | Qt::AlignVCenter) | Qt::TextSingleLine, AText);
}
} // namespace

void DrawTextCentered(QPainter& C, const QString& AText, const QRect& R)
{
    DrawSingleLine(C, AText, R, true, Qt::AlignHCenter);
}

void DrawTextLeft(QPainter& C, const QString& AText, const QRect& R)
{
    DrawSingleLine(C, AText, R, true, Qt::AlignLeft);
}

void DrawTextLeftNoWiden(QPainter& C, const QString& AText, const QRect& R)
{
    DrawSingleLine(C, AText, R, false, Qt::AlignLeft);
}

QPoint TextAtLeftPosition(const QFont& AFont, const QString& AText, const QRect& R, int AIndent)
{
    // With R.left 10, an indent of 4 gives x 16 and an indent of -1 gives x 11.
    const int x = AIndent >= 0 ? R.left() + AIndent + 2 : R.left() + 1;
    // R.top 0 and height 21 with an odd font of line height 16 give y = 0 + 10 - 1 - 8 = 1.
    const int y = R.top() + R.height() / 2 - (FontHeightIsOdd(AFont) ? 1 : 0) -
                  TextHeight(QFontMetrics(AFont), AText) / 2;
    return QPoint(x, y);
}

void DrawTextAtLeft(QPainter& C, const QString& AText, const QRect& R, int AIndent)
{
    const QPoint at = TextAtLeftPosition(C.font(), AText, R, AIndent);
    const QFontMetrics metrics(C.font());
    // save and restore keep the caller's clip unchanged. IntersectClip narrows any existing clip
    // to R instead of replacing it.
    C.save();
    C.setClipRect(R, Qt::IntersectClip);
    // The box is one pixel wider than the text's advance; the clip to R still bounds what is
    // drawn.
    C.drawText(QRect(at, QSize(TextWidth(metrics, AText) + 1, TextHeight(metrics, AText))),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, AText);
    C.restore();
}
