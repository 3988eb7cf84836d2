// Image list: pictures of one size, drawn enabled or in greys.
#include "TImageList.h"

#include <QImage>
#include <QPainter>

TImageList::TImageList(int width, int height, QObject* owner) : QObject(owner), FWidth(width), FHeight(height)
{
}

int TImageList::Add(const QPixmap& picture)
{
    // A picture already of the list's size is kept as it is; any other is stretched to exactly
    // that size, without keeping its aspect ratio.
    QPixmap sized = picture.size() == QSize(FWidth, FHeight)
                        ? picture
                        : picture.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    FImages.push_back(sized);
    return Count() - 1;
}

QPixmap TImageList::Picture(int index) const
{
    // An invalid index answers a null pixmap.
    return ValidIndex(index) ? FImages[index] : QPixmap();
}

void TImageList::Draw(QPainter& painter, int x, int y, int index, bool enabled) const
{
    if (!ValidIndex(index))
        return;
    if (enabled) {
        painter.drawPixmap(x, y, FImages[index]);
        return;
    }
    // ARGB32 makes each scan line an array of QRgb, which the loop rewrites in place.
    QImage grey = FImages[index].toImage().convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < grey.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(row));
        for (int col = 0; col < grey.width(); ++col) {
            int v = qGray(line[col]);
            // Example: opaque red (255,0,0) becomes grey 87 at alpha 127, half as opaque as
            // before.
            line[col] = qRgba(v, v, v, qAlpha(line[col]) / 2);
        }
    }
    painter.drawImage(x, y, grey);
}
