// The pictures of a skin drawn at a higher scale and painting 1x parts of them at device pixels.
#include "bsScaledPictures.h"

#include <QPaintEngine>
#include <QPainter>
#include <cmath>
#include <utility>

// Decodes the source once, on the first call, and keeps the result in the mutable FImage; later
// calls return that cached image. An empty source leaves FImage null. The 32-bit format keeps
// alpha only when the source has it. The device pixel ratio makes painters treat the image at its
// 1x size.
const QImage& TbsScaledPicture::Image() const
{
    if (FImage.isNull() && !FSource.Empty()) {
        const QImage& image = FSource.Image();
        FImage =
            image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        FImage.setDevicePixelRatio(FScale);
    }
    return FImage;
}

// The scales must be rising, because the first that reaches the ratio wins. With scales {1.5, 2},
// a ratio of 1.25 gives 1.5. A ratio of 2.5 passes every scale and gives the last one, 2.
double SkinScaleForRatio(qreal ARatio, const QList<double>& AScales)
{
    if (ARatio <= 1.0 || AScales.isEmpty())
        return 1.0;
    for (double scale : AScales)
        // A ratio a rounding error above a scale is that scale.
        if (scale >= ARatio - 1e-6)
            return scale;
    return AScales.last();
}

QRect DevicePartRect(const QRect& R, double AScale)
{
    if (AScale == 1.0)
        return R;
    // Each edge is scaled and rounded on its own, rather than the width, so a part's device width
    // depends on where it lies. At 1.5, (0,0,1,1) spans device 0 to at(1.5)=2, so it is 2 wide.
    // (1,0,1,1) spans 2 to at(3)=3, so it is 1 wide.
    auto at = [AScale](int v) { return int(std::nearbyint(v * AScale)); };
    const int l = at(R.left()), t = at(R.top());
    return QRect(l, t, at(R.left() + R.width()) - l, at(R.top() + R.height()) - t);
}

TbsPartGeometry DevicePartGeometry(const TbsPartGeometry& APart, const QSize& APictureSize, double AScale)
{
    return DevicePartGeometry(APart, QRect(QPoint(), APictureSize), AScale);
}

TbsPartGeometry DevicePartGeometry(const TbsPartGeometry& APart, const QRect& APartRect, double AScale)
{
    if (AScale == 1.0)
        return APart;
    // Left and top coordinates are scaled from the part's origin. Right and bottom ones are scaled
    // as distances from the part's far edge, then subtracted from the device width or height. For
    // w=10 at 1.5, dw is 15, so RTPoint.x=9 becomes 15-at(1)=13.
    auto at = [AScale](int v) { return int(std::nearbyint(v * AScale)); };
    const int w = APartRect.width(), h = APartRect.height();
    const QSize device = DevicePartRect(APartRect, AScale).size();
    const int dw = device.width(), dh = device.height();
    auto fromRight = [&](int x) { return dw - at(w - x); };
    auto fromBottom = [&](int y) { return dh - at(h - y); };
    const QRect& c = APart.ClRect;
    // right and bottom are one past the client area. Mapping them with fromRight and fromBottom
    // and then subtracting (1,1) turns them back into QRect's inclusive bottom-right corner.
    const int right = c.left() + c.width(), bottom = c.top() + c.height();
    const QPoint clientTopLeft(at(c.left()), at(c.top()));
    return {QPoint(at(APart.LTPoint.x()), at(APart.LTPoint.y())),
            QPoint(fromRight(APart.RTPoint.x()), at(APart.RTPoint.y())),
            QPoint(at(APart.LBPoint.x()), fromBottom(APart.LBPoint.y())),
            QPoint(fromRight(APart.RBPoint.x()), fromBottom(APart.RBPoint.y())),
            QRect(clientTopLeft, QPoint(fromRight(right), fromBottom(bottom)) - QPoint(1, 1))};
}

TbsDevicePart DevicePart(const TbsPartLook& ALook, const QRect& R, const QSize& ALogical, double AScale)
{
    // Look is copied whole, and then only its geometry is replaced. The geometry is measured
    // against R so that its right and bottom pieces match Rect's device size.
    TbsDevicePart part{ALook, DevicePartRect(R, AScale), DeviceSize(ALogical, AScale)};
    part.Look.Geometry = DevicePartGeometry(ALook.Geometry, R, AScale);
    return part;
}

qreal PainterRatio(const QPainter& C)
{
    // A painter with no device counts as ratio 1.
    return C.device() ? C.device()->devicePixelRatio() : 1.0;
}

QSize DeviceSize(const QSize& ALogical, qreal ARatio)
{
    if (ARatio == 1.0)
        return ALogical;
    // A size a rounding error above a whole number of pixels is that number.
    return QSize(int(std::ceil(ALogical.width() * ARatio - 1e-6)),
                 int(std::ceil(ALogical.height() * ARatio - 1e-6)));
}

QImage TransparentDeviceImage(const QSize& ALogical, qreal ARatio)
{
    // The image is filled because a new QImage's pixels are not initialised.
    QImage B(DeviceSize(ALogical, ARatio), QImage::Format_ARGB32_Premultiplied);
    B.setDevicePixelRatio(ARatio);
    B.fill(Qt::transparent);
    return B;
}

QSize PainterDeviceSize(const QPainter& C, const QSize& ALogical, double AScale)
{
    const double w = ALogical.width() * AScale, h = ALogical.height() * AScale;
    QSize size = DeviceSize(ALogical, AScale);
    // The size is only adjusted when the painter paints at AScale itself.
    if (std::abs(PainterRatio(C) - AScale) > 1e-6)
        return size;
    // A widget painted through its window's backing store paints with a painter on the widget,
    // whose engine draws into the backing store's image; the device transform places the widget
    // in it.
    const QPaintEngine* engine = C.paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || (device->devType() != QInternal::Image && device->devType() != QInternal::Pixmap))
        return size;
    const QTransform& t = C.deviceTransform();
    // The origin found below is only meaningful for a plain translate or scale, so a rotating or
    // non-affine transform keeps the rounded-up size.
    if (!t.isAffine() || t.isRotating())
        return size;
    const QPointF origin = t.map(QPointF(0, 0));
    // QImage and QPixmap count their width and height in device pixels.
    const double right = device->width() - origin.x(), bottom = device->height() - origin.y();
    // Example: 101 logical pixels at 1.5 need 151.5, which DeviceSize rounds to 152. If only 151
    // device pixels lie right of the origin, the width becomes 151.
    if (std::abs(right - w) < 1)
        size.setWidth(int(std::lround(right)));
    if (std::abs(bottom - h) < 1)
        size.setHeight(int(std::lround(bottom)));
    return size;
}

QRect LogicalPictureRect(const QImage& APicture)
{
    const double scale = APicture.devicePixelRatio();
    if (scale == 1.0)
        return APicture.rect();
    // A 300x150 image at ratio 1.5 gives a 200x100 rectangle.
    return QRect(0, 0, int(std::nearbyint(APicture.width() / scale)),
                 int(std::nearbyint(APicture.height() / scale)));
}

void DrawPicturePart(QPainter& C, const QPoint& ADest, const QImage& APicture, const QRect& R)
{
    const QRect inside = R.intersected(LogicalPictureRect(APicture));
    if (inside.isEmpty())
        return;
    // When clipping moves R's top-left, the destination moves by the same amount. For example, R
    // starting at x=-2 draws its first inside pixel 2 to the right of ADest.
    const QPoint at = ADest + (inside.topLeft() - R.topLeft());
    const double scale = APicture.devicePixelRatio();
    if (scale == 1.0)
        C.drawImage(at, APicture, inside);
    else
        C.drawImage(QRect(at, inside.size()), APicture, DevicePartRect(inside, scale));
}

void DrawPicturePart(QPainter& C, const QRect& ATarget, const QImage& APicture, const QRect& R)
{
    const QRect inside = R.intersected(LogicalPictureRect(APicture));
    if (inside.isEmpty())
        return;
    // Only the clipped part's device pixels are read, and they are stretched over all of ATarget.
    C.drawImage(ATarget, APicture, DevicePartRect(inside, APicture.devicePixelRatio()));
}

namespace {

// The device pixels of a strip's ends: those between the part's scaled edges and its ends' scaled
// edges, from AFrom (the part's first 1x pixel) to ATo (one past its last), AFirst and ALast wide.
std::pair<int, int> DeviceEnds(int AFrom, int ATo, int AFirst, int ALast, double AScale)
{
    auto at = [AScale](int v) { return int(std::nearbyint(v * AScale)); };
    // The ends' device widths are differences of rounded edges, not AFirst*scale. From 1 with a
    // first end 1 wide at 1.5, at(2)-at(1) gives 3-2=1 device pixel.
    return {at(AFrom + AFirst) - at(AFrom), at(ATo) - at(ATo - ALast)};
}

} // namespace

void PaintPictureHStrip(int LO, int RO, QImage& B, bool AStretch, int AW, const QRect& R,
                        const QImage& APicture)
{
    const double scale = APicture.devicePixelRatio();
    if (scale == 1.0) {
        PaintHStrip(LO, RO, B, AStretch, AW, R, APicture);
        return;
    }
    // The ends, AW and R are all turned into device pixels, so PaintHStrip works entirely at the
    // picture's scale.
    const auto [left, right] = DeviceEnds(R.left(), R.left() + R.width(), LO, RO, scale);
    PaintHStrip(left, right, B, AStretch, DeviceSize(QSize(AW, 1), scale).width(), DevicePartRect(R, scale),
                APicture);
    // Marking B with the scale makes it draw at its logical size. A null B is left as it is.
    if (!B.isNull())
        B.setDevicePixelRatio(scale);
}

void PaintPictureVStrip(int TO, int BO, QImage& B, bool AStretch, int AH, const QRect& R,
                        const QImage& APicture)
{
    const double scale = APicture.devicePixelRatio();
    if (scale == 1.0) {
        PaintVStrip(TO, BO, B, AStretch, AH, R, APicture);
        return;
    }
    const auto [top, bottom] = DeviceEnds(R.top(), R.top() + R.height(), TO, BO, scale);
    // This is the vertical twin of PaintPictureHStrip, using heights in place of widths.
    PaintVStrip(top, bottom, B, AStretch, DeviceSize(QSize(1, AH), scale).height(), DevicePartRect(R, scale),
                APicture);
    if (!B.isNull())
        B.setDevicePixelRatio(scale);
}

QImage ScaledPicturePart(const QImage& APicture, const QRect& R)
{
    QImage part = APicture.copy(DevicePartRect(R, APicture.devicePixelRatio()));
    // The copy keeps the ratio, so it paints at the part's 1x size.
    part.setDevicePixelRatio(APicture.devicePixelRatio());
    return part;
}
