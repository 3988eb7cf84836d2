// icongen: draws the program's icon, a staff card on a blue tile, as an SVG and as PNGs of the
// sizes desktops ask for, both from the one list of shapes below.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTextStream>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The icon is drawn on a 256 x 256 canvas.
constexpr double Canvas = 256;
// The pixel sizes of the hicolor theme the PNGs are written at.
constexpr int PngSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

struct IconShape {
    enum Kind { RoundedRect, Ellipse };
    Kind Form;
    QRectF Bounds;
    double Radius; // corner radius of a rounded rectangle
    QColor Fill;
    // Only the part of the shape inside this rectangle is drawn.
    std::optional<QRectF> Clip;
};

const QColor Tile(0x2f, 0x6f, 0xb7);
const QColor Card(0xff, 0xff, 0xff);
const QColor TextLine(0xb4, 0xc6, 0xdc);

// Back to front. The shoulders are the top half of an ellipse, cut where the card's text begins.
const std::vector<IconShape> Shapes = {
    {IconShape::RoundedRect, {16, 16, 224, 224}, 44, Tile, {}},
    {IconShape::RoundedRect, {56, 32, 144, 192}, 18, Card, {}},
    {IconShape::Ellipse, {98, 58, 60, 60}, 0, Tile, {}},
    {IconShape::Ellipse, {74, 124, 108, 76}, 0, Tile, QRectF(56, 124, 144, 38)},
    {IconShape::RoundedRect, {82, 176, 92, 12}, 6, TextLine, {}},
    {IconShape::RoundedRect, {98, 198, 60, 10}, 5, TextLine, {}},
};

QImage Paint(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / Canvas, size / Canvas);
    painter.setPen(Qt::NoPen);
    for (const IconShape& shape : Shapes) {
        painter.save();
        if (shape.Clip)
            painter.setClipRect(*shape.Clip);
        painter.setBrush(shape.Fill);
        if (shape.Form == IconShape::RoundedRect)
            painter.drawRoundedRect(shape.Bounds, shape.Radius, shape.Radius);
        else
            painter.drawEllipse(shape.Bounds);
        painter.restore();
    }
    return image;
}

QString Svg()
{
    QString text;
    QTextStream out(&text);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Canvas << "\" height=\"" << Canvas
        << "\" viewBox=\"0 0 " << Canvas << ' ' << Canvas << "\">\n";
    int clips = 0;
    for (const IconShape& shape : Shapes) {
        const QRectF& r = shape.Bounds;
        QString clip;
        if (shape.Clip) {
            const QRectF& c = *shape.Clip;
            out << "  <clipPath id=\"clip" << clips << "\"><rect x=\"" << c.x() << "\" y=\"" << c.y()
                << "\" width=\"" << c.width() << "\" height=\"" << c.height() << "\"/></clipPath>\n";
            clip = QStringLiteral(" clip-path=\"url(#clip%1)\"").arg(clips++);
        }
        if (shape.Form == IconShape::RoundedRect)
            out << "  <rect x=\"" << r.x() << "\" y=\"" << r.y() << "\" width=\"" << r.width()
                << "\" height=\"" << r.height() << "\" rx=\"" << shape.Radius << '"';
        else
            out << "  <ellipse cx=\"" << r.center().x() << "\" cy=\"" << r.center().y() << "\" rx=\""
                << r.width() / 2 << "\" ry=\"" << r.height() / 2 << '"';
        out << " fill=\"" << shape.Fill.name() << '"' << clip << "/>\n";
    }
    out << "</svg>\n";
    return text;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icongen NAME FOLDER\n"
                             "  writes FOLDER/scalable/apps/NAME.svg and FOLDER/SxS/apps/NAME.png\n");
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (!Write(QStringLiteral("%1/scalable/apps/%2.svg").arg(folder, name), Svg().toUtf8())) {
        std::fprintf(stderr, "icongen: cannot write the SVG into %s\n", argv[2]);
        return 1;
    }
    for (int size : PngSizes) {
        const QString path = QStringLiteral("%1/%2x%2/apps/%3.png").arg(folder).arg(size).arg(name);
        if (!QDir().mkpath(QFileInfo(path).path()) || !Paint(size).save(path, "PNG")) {
            std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
