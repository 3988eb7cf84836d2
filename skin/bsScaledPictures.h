// The pictures of a skin drawn again at a higher scale, and how a window's 1x geometry paints with
// them at device pixels.
#pragma once

#include "bsPaintParts.h"
#include "bsSkinPicture.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <functional>
#include <vector>

class QPainter;

// Which of the drawn scales AScales (rising, all above 1) serves a device pixel ratio: the nearest
// at or above it, the largest for a ratio above all of them; 1 (the skin's own pictures) for a
// ratio of 1 or less and when there are no scales.
double SkinScaleForRatio(qreal ARatio, const QList<double>& AScales);

// The device-pixel rectangle of the part R of a picture drawn at AScale: its edges multiplied by
// the scale and rounded half to even, as the skin generator rounds, so that neighbouring parts
// share their edges and a one-pixel line stays whole device pixels.
QRect DevicePartRect(const QRect& R, double AScale);

// A frame part's corner points and client rectangle in the device pixels of its picture of
// APictureSize (1x) drawn at AScale. What lies right of and below the client area is measured from
// the picture's right and bottom edges, as the generator draws a border inward from the picture's
// edges and as a resized window keeps it: so at 1.5, where rounding the edges alone would leave a
// one-pixel border of 1 device pixel on one side and 2 on another, every side keeps its width.
TbsPartGeometry DevicePartGeometry(const TbsPartGeometry& APart, const QSize& APictureSize, double AScale);

// The same for a part at APartRect of its picture (1x): the part's device width and height are
// those of its rectangle's scaled edges (DevicePartRect), which at 1.5 depend on where the part
// lies, so that its right and bottom pieces end on the part's last device pixel.
TbsPartGeometry DevicePartGeometry(const TbsPartGeometry& APart, const QRect& APartRect, double AScale);

// A part's look, its rectangle in its picture and the size it is painted at, moved to the device
// pixels of a picture drawn at AScale: what the painting primitives take to paint it from there.
struct TbsDevicePart {
    TbsPartLook Look;
    QRect Rect;
    QSize Size;
};
TbsDevicePart DevicePart(const TbsPartLook& ALook, const QRect& R, const QSize& ALogical, double AScale);

// The device pixel ratio a painter paints at: its device's.
qreal PainterRatio(const QPainter& C);

// The whole device pixels that cover a logical size at ARatio.
QSize DeviceSize(const QSize& ALogical, qreal ARatio);
// A transparent image that covers ALogical at ARatio, with ARatio as its device pixel ratio: a
// QPainter on it paints in logical coordinates at device pixels.
QImage TransparentDeviceImage(const QSize& ALogical, qreal ARatio);
// The device pixels, at AScale, that a painter has for something of the logical size ALogical at
// its origin: up to the right and bottom edges of the pixels it really paints into (the backing
// store of a window, an image) where they lie less than a device pixel from the scaled size, as
// they do when the window system has rounded the window's device size another way; else the
// scaled size rounded up. A painter whose ratio is not AScale gets the scaled size rounded up.
QSize PainterDeviceSize(const QPainter& C, const QSize& ALogical, double AScale);

// One picture of a skin drawn at a scale, decoded on first use (a window shows few of them): 32-bit,
// with the scale as its device pixel ratio. A null one means "paint the 1x picture".
class TbsScaledPicture {
public:
    TbsScaledPicture() = default;
    TbsScaledPicture(const TbsSkinPicture& APicture, double AScale) : FSource(APicture), FScale(AScale) {}
    bool IsNull() const { return FSource.Empty(); }
    const QImage& Image() const;

private:
    TbsSkinPicture FSource;
    double FScale = 1.0;
    mutable QImage FImage;
};

// A skin's main, inactive and active pictures drawn at Scale, index for index as the 1x pictures.
// Every picture that is not null has the size of its 1x picture multiplied by the scale (see
// TbsSkinData::ScaledPictures), so a 1x part rectangle finds its pixels through DevicePartRect.
struct TbsScaledPictures {
    double Scale = 1.0;
    TbsScaledPicture Picture;
    TbsScaledPicture InActivePicture;
    std::vector<TbsScaledPicture> ActivePictures;
};

// Gives the compressed form of the same skin drawn at a scale, empty when there is none.
using TbsScaledSkinSource = std::function<QByteArray(double AScale)>;

// Paints the part R (in the 1x picture's coordinates) of APicture with its top-left corner at the
// logical point ADest. A picture with a device pixel ratio above 1 gives the part's device pixels
// (DevicePartRect), so that on a painter of the same ratio every device pixel is the picture's
// own; only what lies inside the picture is read.
void DrawPicturePart(QPainter& C, const QPoint& ADest, const QImage& APicture, const QRect& R);
// The same into the logical rectangle ATarget, scaled to it.
void DrawPicturePart(QPainter& C, const QRect& ATarget, const QImage& APicture, const QRect& R);
// PaintHStrip of the 1x part R of APicture widened to AW logical pixels, its ends LO and RO wide:
// at the device pixels of a picture drawn at a higher scale, B then carrying the scale as its
// device pixel ratio.
void PaintPictureHStrip(int LO, int RO, QImage& B, bool AStretch, int AW, const QRect& R,
                        const QImage& APicture);
// The same for PaintVStrip, heightened to AH logical pixels, its ends TO and BO high.
void PaintPictureVStrip(int TO, int BO, QImage& B, bool AStretch, int AH, const QRect& R,
                        const QImage& APicture);
// A copy of the 1x part R of APicture: its device pixels, with the picture's device pixel ratio.
QImage ScaledPicturePart(const QImage& APicture, const QRect& R);

// The 1x rectangle of a picture: its size in logical pixels.
QRect LogicalPictureRect(const QImage& APicture);
