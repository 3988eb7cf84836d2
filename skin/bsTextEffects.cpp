// Caption text effects: glow, glass glow and reflection.
#include "bsTextEffects.h"

#include "bsColors.h"

#include <QPainter>
#include <algorithm>

namespace {

// The text in pure red at AAt on black in an image of ASize, with the painter's font.
TbsBitmap RedText(const QPainter& C, const QString& AText, const QSize& ASize, const QRect& AAt, int AFlags)
{
    TbsBitmap image(ASize.width(), ASize.height());
    // A zero-sized area gives an empty bitmap, returned as is. Callers check Empty before painting
    // into it, and the glow and reflection code skip their work for it.
    if (image.Empty())
        return image;
    // On opaque black, the red channel of the drawn text is its coverage, antialiasing included.
    image.Canvas().fill(0xFF000000);
    QPainter painter(&image.Canvas());
    painter.setFont(C.font());
    painter.setPen(QColor(255, 0, 0));
    painter.drawText(AAt, AFlags, AText);
    return image;
}

} // namespace

// Blurs APasses times at ARadius. Each pixel then becomes AColor with the blurred red channel as
// its alpha: red sits in bits 16 to 23 and shifting by 8 moves it to the alpha byte, so red 0x80
// gives alpha 0x80.
void TurnIntoGlow(TbsBitmap& AImage, int ARadius, int APasses, TColor AColor)
{
    for (int i = 0; i < APasses; ++i)
        AImage.Blur(ARadius);
    // Only the colour bits of AColor are kept; the alpha comes from each pixel.
    const quint32 rgb = TbsBitmap::ColorToPixel(ColorToRGB(AColor)) & 0x00FFFFFF;
    for (int y = 0; y < AImage.Height(); ++y) {
        quint32* row = AImage.GetScanLine(y);
        for (int x = 0; x < AImage.Width(); ++x)
            row[x] = rgb | ((row[x] & 0x00FF0000) << 8);
    }
    AImage.SetAlphaBlend(true);
}

void DrawGlowText(QPainter& C, const QString& AText, const QRect& R, int AFlags, int AGlowSize,
                  TColor AGlowColor, int AOffset)
{
    // A negative glow size counts as 0. The image is padded by g on each side so the blur can
    // spread; R of 100x20 with g = 3 gives a 106x26 image with the text at (3,3).
    const int g = std::max(0, AGlowSize);
    TbsBitmap glow = RedText(C, AText, R.size() + QSize(2 * g, 2 * g), QRect(QPoint(g, g), R.size()), AFlags);
    TurnIntoGlow(glow, g, 1, AGlowColor);
    // The g padding is taken back so the text in the glow lies over R, moved by AOffset both down
    // and right.
    glow.Draw(C, R.left() + AOffset - g, R.top() + AOffset - g);
    C.drawText(R, AFlags, AText);
}

void DrawGlassGlowText(QPainter& C, const QString& AText, const QRect& R, int AFlags, TColor AGlowColor,
                       int AMargin)
{
    const int m = std::max(0, AMargin);
    const QRect text(QPoint(m, m), R.size());
    TbsBitmap backdrop = RedText(C, AText, R.size() + QSize(2 * m, 2 * m), text, AFlags);
    if (!backdrop.Empty()) {
        QPainter painter(&backdrop.Canvas());
        // Filling the text's bounding box in full red makes the glow cover the whole block of text
        // rather than the letter shapes.
        painter.fillRect(painter.fontMetrics().boundingRect(text, AFlags, AText), QColor(255, 0, 0));
    }
    // Two passes at half the margin; a margin of 5 gives radius 2.
    TurnIntoGlow(backdrop, m / 2, 2, AGlowColor);
    backdrop.Draw(C, R.left() - m, R.top() - m);
    C.drawText(R, AFlags, AText);
}

void DrawReflectionText(QPainter& C, const QString& AText, const QRect& R, int AFlags, TColor AColor,
                        int AOffset)
{
    TbsBitmap mirror = RedText(C, AText, R.size(), QRect(QPoint(0, 0), R.size()), AFlags);
    if (!mirror.Empty()) {
        // Flipped top to bottom, so the text's baseline side comes first.
        mirror.Canvas() = mirror.Image().mirrored(false, true);
        const quint32 rgb = TbsBitmap::ColorToPixel(ColorToRGB(AColor)) & 0x00FFFFFF;
        // The mirror starts at half the text's strength and fades out towards its bottom.
        for (int y = 0; y < mirror.Height(); ++y) {
            // fade runs from 128 on the first row towards 0 at the bottom. With a height of 20,
            // row 10 gets 64, and a fully covered pixel (red 255) there gets alpha 64.
            const int fade = 128 * (mirror.Height() - y) / mirror.Height();
            quint32* row = mirror.GetScanLine(y);
            for (int x = 0; x < mirror.Width(); ++x)
                row[x] = rgb | (quint32(((row[x] >> 16) & 0xFF) * fade / 255) << 24);
        }
        mirror.SetAlphaBlend(true);
        // Placed right under R, AOffset pixels lower.
        mirror.Draw(C, R.left(), R.top() + R.height() + AOffset);
    }
    C.drawText(R, AFlags, AText);
}
