// The layered border: its four pictures for an outer size, the windows that show them, and the
// check for a compositing manager that translucent windows need.
#include "bsFormLayerBorder.h"

#include "bsBitmap.h"
#include "bsPixelCopy.h"
#include "bsSkinData.h"
#include "bsWindowDevice.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#ifdef PR_HAVE_XCB
#include <xcb/xcb.h>
#endif

using bsPixels::RectLTRB;

namespace {

std::optional<bool>& CompositingOverride()
{
    // A function-local static, so one override is shared by every border; while it is unset,
    // CompositingAvailable asks the display.
    static std::optional<bool> value;
    return value;
}

// Copies (stretched when the sizes differ) the part S of the source into D of the picture; only
// the part of S inside the source is read, and nothing is drawn for an empty S or D.
void CopyPiece(QPainter& P, const QImage& ASource, const QRect& D, const QRect& S)
{
    // An empty source or destination draws nothing, and neither does a source that lies wholly
    // outside the picture.
    if (D.width() <= 0 || D.height() <= 0 || S.width() <= 0 || S.height() <= 0)
        return;
    const QRect inside = S.intersected(ASource.rect());
    if (inside.isEmpty())
        return;
    // When the whole of S lies inside the picture, it is copied straight across, stretched to D by
    // drawImage.
    if (inside == S) {
        P.drawImage(D, ASource, S);
        return;
    }
    // Scale the clipped part to the share of D it stands for.
    const double kx = double(D.width()) / S.width(), ky = double(D.height()) / S.height();
    // Example: D is 20 wide and S is 10 wide from x = -5, so inside is 5 wide from x = 0 and kx =
    // 2; d then starts 10 pixels into D and is 10 wide, the half of D that the readable half of S
    // stands for.
    const QRect d(D.x() + int((inside.x() - S.x()) * kx), D.y() + int((inside.y() - S.y()) * ky),
                  std::max(1, int(inside.width() * kx)), std::max(1, int(inside.height() * ky)));
    P.drawImage(d, ASource, inside);
}

// A horizontal band: the two corners at their own width and the middle stretched between them.
void PaintHBand(QPainter& P, const QImage& ASource, int AW, int ADestTop, int AH, int ASourceTop, int ALeft,
                int ARight)
{
    const int SW = ASource.width();
    // r is clamped to at least l, so the right corner width (SW - r) and the middle width (r - l)
    // are never negative.
    const int l = std::clamp(ALeft, 0, SW), r = std::clamp(ARight, l, SW);
    const int rightWidth = SW - r;
    // The left corner is cut to the band width AW, so a band narrower than the corner does not
    // draw past its end.
    CopyPiece(P, ASource, QRect(0, ADestTop, std::min(l, AW), AH), QRect(0, ASourceTop, std::min(l, AW), AH));
    // Example: SW = 100, l = 20, r = 80 and AW = 300: the left corner is 0..20, the right corner
    // is source 80..100 drawn at 280..300, and the middle is source 20..80 stretched over 20..280.
    CopyPiece(P, ASource, QRect(AW - rightWidth, ADestTop, rightWidth, AH),
              QRect(r, ASourceTop, rightWidth, AH));
    // When the corners together are wider than AW, this rectangle has no width and CopyPiece skips
    // it.
    CopyPiece(P, ASource, RectLTRB(l, ADestTop, AW - rightWidth, ADestTop + AH),
              QRect(l, ASourceTop, r - l, AH));
}

// A vertical side: the source columns between the rows ATop and ABottom, stretched or tiled down.
QImage SidePicture(const QImage& ASource, int ALeft, int AWidth, int ATop, int ABottom, int AH, bool AStretch)
{
    // No side to draw gives a null image, which Place treats as a piece to hide.
    if (AWidth <= 0 || AH <= 0)
        return QImage();
    QImage side(AWidth, AH, QImage::Format_ARGB32_Premultiplied);
    side.fill(Qt::transparent);
    // The band is clipped to the picture, so columns or rows outside the source stay transparent.
    const QRect band = RectLTRB(ALeft, ATop, ALeft + AWidth, ABottom).intersected(ASource.rect());
    // A band of no height would never fill the side: the side stays clear.
    if (band.width() <= 0 || band.height() <= 0)
        return side;
    QPainter p(&side);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // x is where the clipped band starts inside the side picture, in case ALeft lies left of the
    // source.
    const int x = band.x() - ALeft;
    if (AStretch) {
        p.drawImage(QRect(x, 0, band.width(), AH), ASource, band);
        return side;
    }
    // Tiling: each step copies at most one band, and the last copy is cut to the rows left; for
    // example, with AH = 50 and a band 20 high, the copies start at 0, 20 and 40, and the last one
    // is 10 rows high.
    for (int y = 0; y < AH; y += band.height())
        p.drawImage(QPoint(x, y), ASource,
                    QRect(band.x(), band.y(), band.width(), std::min(band.height(), AH - y)));
    return side;
}

// The picture with the mask's brightness as alpha, premultiplied by lowering each colour channel
// to the alpha.
QImage AlphaSource(const TbsBitmap* ABitmap)
{
    if (!ABitmap || ABitmap->Empty())
        return QImage();
    // The copy keeps the skin's bitmap untouched while CheckRGBA reworks the pixels.
    TbsBitmap copy = *ABitmap;
    copy.CheckRGBA();
    QImage image = copy.Image();
    // reinterpretAsFormat only relabels the pixels without converting them, so the copy's pixel
    // values are kept exactly as CheckRGBA left them.
    image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}

} // namespace

TbsFormLayerWindow::TbsFormLayerWindow(TbsFormLayerBorderType AType)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      BorderType(AType)
{
    // A translucent background needs a compositing manager, and ShowWithoutActivating keeps the
    // skinned window active while a piece is shown.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

TbsWindowEdgeExcess WindowEdgeExcess(const QRect& APiece, const QRect& AWindow, qreal ARatio,
                                     std::optional<QPoint> ADevicePlace, std::optional<QSize> ADeviceSize)
{
    // Example at ratio 1.5: a window at x = 101 that is 201 wide lies at device 152 (rounded from
    // 151.5) and is 302 wide (rounded from 301.5), so its right edge is at 454; a right piece at
    // logical 302 lies at device 453, and Trail.x is 454 - 453 - 0 = 1, so that piece's picture
    // must move one device pixel right.
    auto at = [ARatio](const QPoint& p) { return QPoint(qRound(p.x() * ARatio), qRound(p.y() * ARatio)); };
    // Without a device place from the window system, the place Qt rounds the logical one to is
    // used.
    const QPoint place = ADevicePlace.value_or(at(AWindow.topLeft()));
    const QSize deviceSize =
        ADeviceSize.value_or(QSize(qRound(AWindow.width() * ARatio), qRound(AWindow.height() * ARatio)));
    const QPoint size(deviceSize.width(), deviceSize.height());
    const QPointF piece = at(APiece.topLeft());
    // lead and trail are the window's top-left and bottom-right corners as seen from the piece,
    // scaled without rounding, which is where the picture expects them; the excess is how far the
    // real device edges differ from that.
    const QPointF lead = QPointF(AWindow.topLeft() - APiece.topLeft()) * ARatio;
    const QPointF trail =
        QPointF(AWindow.topLeft() + QPoint(AWindow.width(), AWindow.height()) - APiece.topLeft()) * ARatio;
    return {QPointF(place) - piece - lead, QPointF(place + size) - piece - trail};
}

QImage TbsFormLayerWindow::DevicePicture(const QImage& APicture, qreal ARatio, const QPoint& AMiddle,
                                         const TbsWindowEdgeExcess& AExcess)
{
    const int w = APicture.width(), h = APicture.height();
    // The image is two device pixels larger in each direction than the scaled picture, leaving
    // room for parts that are moved; drawing is then in logical units because of the device pixel
    // ratio.
    QImage device(int(std::ceil(w * ARatio)) + 2, int(std::ceil(h * ARatio)) + 2,
                  QImage::Format_ARGB32_Premultiplied);
    device.setDevicePixelRatio(ARatio);
    device.fill(Qt::transparent);
    QPainter p(&device);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // The middle is clamped into the picture, so a window centre outside the piece makes a single
    // part.
    const int sx = std::clamp(AMiddle.x(), 0, w), sy = std::clamp(AMiddle.y(), 0, h);
    // The part before a seam inside the picture reaches two pixels past it, under the part after
    // it, so that parts moved apart leave no gap; the part after a seam is drawn over it.
    const int leftEnd = sx > 0 && sx < w ? std::min(sx + 2, w) : sx;
    const int topEnd = sy > 0 && sy < h ? std::min(sy + 2, h) : sy;
    // Parts are drawn top-left, top-right, bottom-left, bottom-right, so a part to the right of or
    // below a seam covers the two-pixel overhang of the part before it.
    for (int below = 0; below < 2; ++below) {
        for (int right = 0; right < 2; ++right) {
            const QRect part =
                RectLTRB(right ? sx : 0, below ? sy : 0, right ? w : leftEnd, below ? h : topEnd);
            if (part.isEmpty())
                continue;
            // The excess is in device pixels, and the painter works in logical ones, so it is
            // divided by the ratio.
            const QPointF move((right ? AExcess.Trail.x() : AExcess.Lead.x()) / ARatio,
                               (below ? AExcess.Trail.y() : AExcess.Lead.y()) / ARatio);
            p.drawImage(QPointF(part.topLeft()) + move, APicture, part);
        }
    }
    return device;
}

void TbsFormLayerWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Source mode makes the fill replace what was there with full transparency instead of blending
    // over it.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), Qt::transparent);
    p.setOpacity(Opacity);
    // What lies left of and above the window's middle follows the device pixels of the window's
    // left and top edges, what lies right of and below it those of its right and bottom edges,
    // where they are not where this piece's logical place puts them.
    const qreal ratio = devicePixelRatioF();
    // Both rectangles are taken from the screen's top-left corner, which is the frame
    // WindowEdgeExcess expects.
    const QPoint origin = screen() ? screen()->geometry().topLeft() : QPoint();
    const TbsWindowEdgeExcess excess =
        FormRect.isEmpty() || ratio == 1.0
            ? TbsWindowEdgeExcess()
            : WindowEdgeExcess(geometry().translated(-origin), FormRect.translated(-origin), ratio,
                               WindowDevicePlace(Form), WindowDeviceSize(Form));
    // When neither side moves, the picture is drawn as built, with no device copy.
    if (excess.Lead.isNull() && excess.Trail.isNull()) {
        p.drawImage(0, 0, Picture);
        return;
    }
    // The window's centre in piece coordinates is the seam that splits the leading parts from the
    // trailing ones.
    p.drawImage(0, 0, DevicePicture(Picture, ratio, FormRect.center() - geometry().topLeft(), excess));
}

TbsFormLayerBorder::TbsFormLayerBorder() = default;
TbsFormLayerBorder::~TbsFormLayerBorder() = default;

void TbsFormLayerBorder::InitFrame(TbsSkinData* ASD)
{
    // Hide destroys any piece windows, so a new skin never shows pictures built from the old one.
    Hide();
    FSource = FInActiveSource = QImage();
    FBuiltSize = QSize();
    // With no skin, an empty skin or picture index -1, both sources stay null and HasFrame is
    // false.
    if (!ASD || ASD->Empty() || ASD->LayerFrame.PictureIndex == -1)
        return;
    const TbsDataSkinLayerFrame& f = ASD->LayerFrame;
    FSource = AlphaSource(f.FSourceBitmap.get());
    FInActiveSource = AlphaSource(f.FSourceInActiveBitMap.get());
    // An inactive picture of another size is dropped, and the active picture then serves both
    // states.
    if (!FInActiveSource.isNull() && FInActiveSource.size() != FSource.size())
        FInActiveSource = QImage();
    LTPoint = f.LTPoint.ToQPoint();
    RTPoint = f.RTPoint.ToQPoint();
    LBPoint = f.LBPoint.ToQPoint();
    RBPoint = f.RBPoint.ToQPoint();
    ClRect = RectLTRB(f.ClRect.Left, f.ClRect.Top, f.ClRect.Right, f.ClRect.Bottom);
    // The offsets are bounded to ±1000 so that the outer-rectangle sums stay in range.
    constexpr int Limit = 1000;
    LeftOffset = std::clamp(f.LeftOffset, -Limit, Limit);
    TopOffset = std::clamp(f.TopOffset, -Limit, Limit);
    WidthOffset = std::clamp(f.WidthOffset, -Limit, Limit);
    HeightOffset = std::clamp(f.HeightOffset, -Limit, Limit);
    FullStretch = f.FullStretch;
    // Alpha values of 0..255 become opacities of 0..1.
    FAlpha = std::clamp(f.AlphaBlendValue, 0, 255) / 255.0;
    FInActiveAlpha = std::clamp(f.InActiveAlphaBlendValue, 0, 255) / 255.0;
    // A client rectangle outside the picture cannot place the window in it.
    if (ClRect.width() <= 0 || ClRect.height() <= 0 || !FSource.rect().contains(ClRect))
        FSource = FInActiveSource = QImage();
}

// Example: a 100×100 picture with ClRect (10, 30, 80×50) and no offsets puts a 200×150 window at
// (500, 400) inside an outer rectangle at (490, 370) that is 220×200.
QRect TbsFormLayerBorder::OuterRect(const QRect& AWindow) const
{
    if (!HasFrame())
        return QRect();
    const int SW = FSource.width(), SH = FSource.height();
    return QRect(AWindow.x() + LeftOffset - ClRect.x(), AWindow.y() + TopOffset - ClRect.y(),
                 AWindow.width() + WidthOffset + SW - ClRect.width(),
                 AWindow.height() + HeightOffset + SH - ClRect.height());
}

std::array<QRect, 4> TbsFormLayerBorder::PieceRects(const QRect& AWindow) const
{
    return PieceRectsOf(OuterRect(AWindow));
}

std::array<QRect, 4> TbsFormLayerBorder::PieceRectsOf(const QRect& outer) const
{
    std::array<QRect, 4> rects;
    if (outer.width() <= 0 || outer.height() <= 0)
        return rects;
    const int SW = FSource.width(), SH = FSource.height();
    // The top band is as deep as the deeper top corner point and never more than the outer height.
    const int topHeight = std::clamp(std::max(LTPoint.y(), RTPoint.y()), 0, outer.height());
    // The bottom band is clamped to the height the top band leaves, so the two never overlap.
    const int bottomHeight =
        std::clamp(SH - std::min(LBPoint.y(), RBPoint.y()), 0, outer.height() - topHeight);
    const int sideHeight = outer.height() - topHeight - bottomHeight;
    const int leftWidth = ClRect.x(), rightWidth = SW - (ClRect.x() + ClRect.width());
    rects[bsflTop] = QRect(outer.x(), outer.y(), outer.width(), topHeight);
    rects[bsflBottom] =
        QRect(outer.x(), outer.y() + outer.height() - bottomHeight, outer.width(), bottomHeight);
    // Sides exist only when the bands leave rows between them; otherwise they stay default empty
    // rectangles, which Place hides.
    if (sideHeight > 0) {
        rects[bsflLeft] = QRect(outer.x(), outer.y() + topHeight, leftWidth, sideHeight);
        rects[bsflRight] =
            QRect(outer.x() + outer.width() - rightWidth, outer.y() + topHeight, rightWidth, sideHeight);
    }
    return rects;
}

std::array<QImage, 4> TbsFormLayerBorder::BuildPictures(const QSize& AOuter, bool AActive) const
{
    std::array<QImage, 4> pictures;
    if (!HasFrame())
        return pictures;
    // The inactive look is used only for the inactive state and only when it was loaded.
    const QImage& source = (!AActive && !FInActiveSource.isNull()) ? FInActiveSource : FSource;
    const std::array<QRect, 4> rects = PieceRectsOf(QRect(QPoint(0, 0), AOuter));
    // OW is the outer width, or 0 for an empty outer size, in which case no bands are built.
    const int OW = rects[bsflTop].width();
    const int SH = source.height();
    const int topHeight = rects[bsflTop].height(), bottomHeight = rects[bsflBottom].height();
    // fullBottom is the bottom band's height in the source, unclipped by the outer size; the sides
    // read the source rows between the top band and that bottom band.
    const int fullBottom = std::clamp(SH - std::min(LBPoint.y(), RBPoint.y()), 0, SH);
    auto band = [](int w, int h) {
        QImage image(std::max(w, 0), std::max(h, 0), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    };
    if (topHeight > 0 && OW > 0) {
        pictures[bsflTop] = band(OW, topHeight);
        QPainter p(&pictures[bsflTop]);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        PaintHBand(p, source, OW, 0, topHeight, 0, LTPoint.x(), RTPoint.x());
    }
    if (bottomHeight > 0 && OW > 0) {
        pictures[bsflBottom] = band(OW, bottomHeight);
        QPainter p(&pictures[bsflBottom]);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // The bottom band reads the picture's lowest rows, so a band cut short keeps the bottom
        // edge of the rim.
        PaintHBand(p, source, OW, 0, bottomHeight, SH - bottomHeight, LBPoint.x(), RBPoint.x());
    }
    // sideHeight is 0 when PieceRectsOf gave no sides, and SidePicture then returns null.
    const int sideHeight = rects[bsflLeft].height();
    const int bandTop = std::clamp(std::max(LTPoint.y(), RTPoint.y()), 0, SH), bandBottom = SH - fullBottom;
    pictures[bsflLeft] = SidePicture(source, 0, ClRect.x(), bandTop, bandBottom, sideHeight, FullStretch);
    const int right = ClRect.x() + ClRect.width();
    // The right side reads the columns from the client rectangle's right edge to the picture's
    // right edge.
    pictures[bsflRight] =
        SidePicture(source, right, source.width() - right, bandTop, bandBottom, sideHeight, FullStretch);
    return pictures;
}

const TbsFormLayerWindow* TbsFormLayerBorder::Piece(TbsFormLayerBorderType AType) const
{
    return FPieces[AType].get();
}

void TbsFormLayerBorder::Place(const QRect& AWindow)
{
    const std::array<QRect, 4> rects = PieceRects(AWindow);
    const QSize outer = OuterRect(AWindow).size();
    // Pictures are rebuilt only when the outer size or the look has changed since the last build;
    // a pure move reuses them.
    if (outer != FBuiltSize || FActive != FBuiltActive) {
        const std::array<QImage, 4> pictures = BuildPictures(outer, FActive);
        for (int i = 0; i < 4; ++i)
            if (FPieces[size_t(i)])
                FPieces[size_t(i)]->Picture = pictures[size_t(i)];
        FBuiltSize = outer;
        FBuiltActive = FActive;
    }
    for (int i = 0; i < 4; ++i) {
        TbsFormLayerWindow* piece = FPieces[size_t(i)].get();
        if (!piece)
            continue;
        // Opacity follows the current state on every call, including moves.
        piece->Opacity = FActive ? FAlpha : FInActiveAlpha;
        // A piece with no rectangle or no picture at this size is hidden rather than shown empty.
        if (rects[size_t(i)].isEmpty() || piece->Picture.isNull()) {
            piece->hide();
            continue;
        }
        // Form and FormRect are set before update, so the next paint computes the edge excess for
        // this window rectangle.
        piece->Form = FForm;
        piece->FormRect = AWindow;
        piece->setGeometry(rects[size_t(i)]);
        piece->update();
        piece->show();
    }
}

void TbsFormLayerBorder::ShowWithForm(const QRect& AWindow)
{
    // Without a frame or a compositing manager no piece windows are made, and Visible stays as it
    // was.
    if (!HasFrame() || !CompositingAvailable())
        return;
    for (int i = 0; i < 4; ++i)
        if (!FPieces[size_t(i)])
            FPieces[size_t(i)] = std::make_unique<TbsFormLayerWindow>(TbsFormLayerBorderType(i));
    // Clearing the built size forces Place to build pictures for the new windows.
    FBuiltSize = QSize();
    FVisible = true;
    Place(AWindow);
}

void TbsFormLayerBorder::Hide()
{
    // The piece windows are destroyed, not hidden; ShowWithForm creates them again.
    for (auto& piece : FPieces)
        piece.reset();
    FVisible = false;
    FBuiltSize = QSize();
}

void TbsFormLayerBorder::SetBoundsWithForm(const QRect& AWindow)
{
    // While hidden, a new rectangle is ignored; ShowWithForm takes the rectangle again.
    if (FVisible)
        Place(AWindow);
}

void TbsFormLayerBorder::SetActive(bool AActive, const QRect& AWindow)
{
    // The state is kept even while hidden, so the next ShowWithForm uses the right look.
    FActive = AActive;
    if (FVisible)
        Place(AWindow);
}

void TbsFormLayerBorder::Raise()
{
    for (auto& piece : FPieces)
        if (piece && piece->isVisible())
            piece->raise();
}

void TbsFormLayerBorder::SetCompositingOverride(std::optional<bool> AValue)
{
    CompositingOverride() = AValue;
}

bool TbsFormLayerBorder::CompositingAvailable()
{
    // A set override answers before any display query, including on platforms other than xcb.
    if (CompositingOverride())
        return *CompositingOverride();
    // Only the xcb platform is asked; every other platform counts as having no compositing.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
#ifdef PR_HAVE_XCB
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    // A compositing manager owns the selection _NET_WM_CM_S<screen>.
    const char name[] = "_NET_WM_CM_S0";
    // With only_if_exists set to 1, the atom is NONE when no client has created it yet, so no
    // compositing manager has claimed it; sizeof - 1 leaves out the terminating nul.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof(name) - 1, name), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t selection = atom->atom;
    // The reply is freed with free as soon as the atom has been copied out.
    free(atom);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    // A failed reply counts the same as no owner, meaning no compositing manager.
    const bool running = owner && owner->owner != XCB_WINDOW_NONE;
    free(owner);
    return running;
#else
    return false;
#endif
}
