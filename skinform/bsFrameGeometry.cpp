// The skinned frame's geometry: rectangle arithmetic on the skin's form record and the window's
// size, state and limits, with nothing painted, asked of the window system or kept between calls.
#include "bsFrameGeometry.h"

#include "bsFormInfo.h"
#include "bsPaintParts.h"
#include "bsPixelCopy.h"

#include <algorithm>

using bsPixels::RectLTRB;

namespace {

// The frame margins are bounded: a skin's client rectangle may lie anywhere.
constexpr int MaxInset = 1000;

QPoint Point(const TPoint& P)
{
    return QPoint(P.X, P.Y);
}

// The picture-rectangle of a skin rectangle: right and bottom exclusive.
int RightOf(const QRect& R)
{
    // QRect::right() is x + width - 1; this is one past it, the exclusive edge the skin rectangles
    // use.
    return R.x() + R.width();
}
int BottomOf(const QRect& R)
{
    return R.y() + R.height();
}

// The order in which caption buttons line up from the row's edge.
constexpr TbsStdCommand ButtonOrder[] = {cmClose, cmMaximize, cmMinimize, cmRollUp, cmMinimizeToTray};

// A frame-picture part of rectangle r moved and stretched with the corner zones it starts and ends
// in: a window larger than the picture by (ex, ey) moves the right zones by ex and the bottom ones
// by ey, and a part spanning two zones stretches between them.
QRect FollowCornerZones(QRect r, const TbsFormInfo& ASkin, const QSize& APicture, int ex, int ey)
{
    const int PW = APicture.width(), PH = APicture.height();
    const QPoint lt = Point(ASkin.LTPoint), rt = Point(ASkin.RTPoint), lb = Point(ASkin.LBPoint),
                 rb = Point(ASkin.RBPoint);
    // The four corner zones of the picture, cut at the skin's corner points.
    const QRect TL = RectLTRB(0, 0, lt.x(), lt.y()), TR = RectLTRB(rt.x(), 0, PW, rt.y()),
                BL = RectLTRB(0, lb.y(), lb.x(), PH), BR = RectLTRB(rb.x(), rb.y(), PW, PH);
    const QPoint a = r.topLeft(), b(RightOf(r), BottomOf(r));
    auto in = [](const QRect& zone, const QPoint& p) { return zone.contains(p); };
    // A part wholly inside the top-left zone keeps its place.
    if (in(TL, a) && in(TL, b)) {
    } else if (in(TR, a) && in(TR, b)) {
        // Example: a picture 200 wide with RTPoint.x = 150 and a window 250 wide gives ex = 50, so
        // a button at x = 160 in the top-right zone moves to x = 210.
        r.translate(ex, 0);
    } else if (in(BL, a) && in(BL, b)) {
        r.translate(0, ey);
    } else if (in(BR, a) && in(BR, b)) {
        r.translate(ex, ey);
    } else if (in(TL, a) && in(BR, b)) {
        r.setWidth(r.width() + ex);
        r.setHeight(r.height() + ey);
    } else if (in(TL, a) && in(TR, b)) {
        r.setWidth(r.width() + ex);
    } else if (in(BL, a) && in(BR, b)) {
        r.setWidth(r.width() + ex);
        r.translate(0, ey);
    } else if (in(TL, a) && in(BL, b)) {
        r.setHeight(r.height() + ey);
    } else if (in(TR, a) && in(BR, b)) {
        r.translate(ex, 0);
        r.setHeight(r.height() + ey);
    }
    return r;
}

// Lines the visible in-picture caption buttons up in the row and gives the caption the room left.
void PlaceCaptionButtons(const std::vector<TbsFrameObjectSlot>& AObjects, const TbsFrameRects& ARects,
                         std::vector<QRect>& rects)
{
    // Buttons line up in the skin's button row, or, if there is none, in the caption rectangle,
    // where they also take room from the caption.
    const QRect row = !ARects.ButtonsRect.isEmpty() ? ARects.ButtonsRect : ARects.CaptionRect;
    if (row.isEmpty())
        return;
    const bool inCaption = ARects.ButtonsRect.isEmpty();
    const int count = int(AObjects.size());
    auto button = [&](int i, int command) {
        const TbsFrameObjectSlot& o = AObjects[size_t(i)];
        return o.InPicture && o.Visible && o.Command == command;
    };
    std::vector<int> placed;
    // Only the first visible in-picture object for each standard command is placed, in
    // ButtonOrder; any later duplicate keeps the rectangle it already had.
    for (TbsStdCommand command : ButtonOrder) {
        for (int i = 0; i < count; ++i) {
            if (button(i, command)) {
                placed.push_back(i);
                break;
            }
        }
    }
    // Every cmDefault button follows the standard ones, in object order.
    for (int i = 0; i < count; ++i)
        if (button(i, cmDefault))
            placed.push_back(i);
    // Only the first system menu and the first caption object are moved.
    int sysMenu = -1;
    for (int i = 0; i < count && sysMenu < 0; ++i)
        if (button(i, cmSysMenu))
            sysMenu = i;
    int caption = -1;
    for (int i = 0; i < count && caption < 0; ++i)
        if (AObjects[size_t(i)].Caption)
            caption = i;
    const int top = row.top(), offset = ARects.ButtonsOffset;
    auto size = [&](int i) { return AObjects[size_t(i)].SkinRect.size(); };
    if (!ARects.ButtonsInLeft) {
        // Example: a row ending at 300 with 20-wide buttons and an offset of 2 puts the close
        // button at 280 and the maximize button at 258 and leaves x at 256; the caption then ends
        // at 257, just left of the last button.
        int x = RightOf(row);
        for (int i : placed) {
            rects[size_t(i)] = QRect(QPoint(x - size(i).width(), top), size(i));
            x -= size(i).width() + offset;
        }
        if (inCaption && caption >= 0)
            rects[size_t(caption)].setRight(x + offset - 1);
        // The system menu sits at the caption's left edge, centred vertically, and the caption
        // starts past it.
        if (sysMenu >= 0) {
            const QRect& c = ARects.CaptionRect;
            const int h = size(sysMenu).height();
            rects[size_t(sysMenu)] = QRect(QPoint(c.left(), c.top() + c.height() / 2 - h / 2), size(sysMenu));
            if (caption >= 0)
                rects[size_t(caption)].setLeft(c.left() + size(sysMenu).width());
        }
    } else {
        // In left order the buttons run from the row's left edge, and the system menu follows them
        // only in a caption row; otherwise its rectangle is not changed here.
        int x = row.left();
        for (int i : placed) {
            rects[size_t(i)] = QRect(QPoint(x, top), size(i));
            x += size(i).width() + offset;
        }
        if (inCaption && sysMenu >= 0) {
            rects[size_t(sysMenu)] = QRect(QPoint(x, top), size(sysMenu));
            x += size(sysMenu).width() + offset;
        }
        // x already lies one offset past the last button.
        if (inCaption && caption >= 0)
            rects[size_t(caption)].setLeft(x);
    }
}

} // namespace

QMargins FrameClientInset(const TbsFormInfo* ASkin, const QSize& APicture)
{
    // Without a skin, the default frame has three-pixel edges under a caption of the default
    // height.
    if (!ASkin)
        return QMargins(3, TbsFrameSizes::DefCaptionHeight + 3, 3, 3);
    const QRect c = ExactRect(ASkin->ClRect);
    // Each margin is bounded to 0..1000, and the sums use qint64 so a client rectangle far outside
    // the picture cannot overflow.
    auto bound = [](qint64 v) { return int(std::clamp<qint64>(v, 0, MaxInset)); };
    return QMargins(bound(c.x()), bound(c.y()), bound(qint64(APicture.width()) - RightOf(c)),
                    bound(qint64(APicture.height()) - BottomOf(c)));
}

TbsFrameRects SkinFrameRects(const TbsFormInfo& ASkin, const QSize& APicture, const QSize& AWindow)
{
    // dx and dy are how far the window is larger than the skin picture; right points move by dx
    // and bottom ones by dy.
    const int dx = AWindow.width() - APicture.width(), dy = AWindow.height() - APicture.height();
    TbsFrameRects r;
    r.LTPoint = Point(ASkin.LTPoint);
    r.RTPoint = Point(ASkin.RTPoint) + QPoint(dx, 0);
    r.LBPoint = Point(ASkin.LBPoint) + QPoint(0, dy);
    r.RBPoint = Point(ASkin.RBPoint) + QPoint(dx, dy);
    const QRect cl = ExactRect(ASkin.ClRect);
    r.ClRect = RectLTRB(cl.x(), cl.y(), RightOf(cl) + dx, BottomOf(cl) + dy);
    r.CaptionRect = ASkin.CaptionRect.ToQRect();
    if (!r.CaptionRect.isEmpty())
        r.CaptionRect.setWidth(r.CaptionRect.width() + dx);
    r.ButtonsRect = ASkin.ButtonsRect.ToQRect();
    // The button row moves with the right edge only when it starts in the right half of the
    // picture; for example, with a picture 200 wide and dx = 60, a row at 150 moves to 210 while
    // one at 20 stays.
    if (!r.ButtonsRect.isEmpty() && r.ButtonsRect.left() > APicture.width() / 2)
        r.ButtonsRect.translate(dx, 0);
    r.ButtonsInLeft = ASkin.CapButtonsInLeft;
    r.ButtonsOffset = std::clamp(ASkin.ButtonsOffset, -MaxInset, MaxInset);
    const QRect m = ExactRect(ASkin.MaskRectArea);
    r.MaskRectArea = RectLTRB(m.x(), m.y(), RightOf(m) + dx, BottomOf(m) + dy);
    r.HitTestLTPoint = Point(ASkin.HitTestLTPoint);
    r.HitTestRTPoint = Point(ASkin.HitTestRTPoint) + QPoint(dx, 0);
    r.HitTestLBPoint = Point(ASkin.HitTestLBPoint) + QPoint(0, dy);
    r.HitTestRBPoint = Point(ASkin.HitTestRBPoint) + QPoint(dx, dy);
    return r;
}

std::vector<QRect> SkinObjectRects(const std::vector<TbsFrameObjectSlot>& AObjects, const TbsFormInfo& ASkin,
                                   const QSize& APicture, const TbsFrameRects& ARects)
{
    std::vector<QRect> rects;
    // The growth is read back from the bottom-right point, which equals dx and dy when ARects came
    // from SkinFrameRects.
    const int ex = ARects.RBPoint.x() - ASkin.RBPoint.X, ey = ARects.RBPoint.y() - ASkin.RBPoint.Y;
    for (const TbsFrameObjectSlot& o : AObjects)
        rects.push_back(o.InPicture ? o.ObjectRect : FollowCornerZones(o.SkinRect, ASkin, APicture, ex, ey));
    PlaceCaptionButtons(AObjects, ARects, rects);
    return rects;
}

TbsDefaultFrameLayout DefaultFrameLayout(const std::vector<TbsFrameObjectSlot>& AObjects, int AWidth)
{
    TbsDefaultFrameLayout layout;
    layout.CaptionRect = RectLTRB(3, 3, AWidth - 3, TbsFrameSizes::DefCaptionHeight);
    for (const TbsFrameObjectSlot& o : AObjects)
        layout.ObjectRects.push_back(o.ObjectRect);
    const int s = TbsFrameSizes::DefButtonSize;
    // Buttons are square and placed right to left from three pixels inside the right edge with no
    // gap; unlike the skin path, every visible object with the command is placed.
    int x = AWidth - 3;
    for (TbsStdCommand command : ButtonOrder) {
        for (size_t i = 0; i < AObjects.size(); ++i) {
            if (AObjects[i].Visible && AObjects[i].Command == command) {
                layout.ObjectRects[i] = QRect(x - s, 4, s, s);
                x -= s;
            }
        }
    }
    // The caption ends one pixel left of the last button placed.
    layout.CaptionRect.setRight(x - 1);
    for (size_t i = 0; i < AObjects.size(); ++i) {
        // Each visible system menu is set at the caption's left edge, and the caption starts after
        // it.
        if (AObjects[i].Visible && AObjects[i].Command == cmSysMenu) {
            layout.ObjectRects[i] = QRect(layout.CaptionRect.left(), 4, s, s);
            layout.CaptionRect.setLeft(layout.CaptionRect.left() + s);
        }
    }
    return layout;
}

namespace {

// The hit code of a point near the edge of a skinned frame that sizes: a corner zone reaches at
// least CornerGrabZone pixels along its edges, and an edge band reaches over the client area up
// to the grab zone of width b. 0 where no corner or edge band lies.
int SkinEdgeCode(const QPoint& P, const TbsFrameRects& ARects, int b, const QSize& AWindow)
{
    const int x = P.x(), y = P.y(), W = AWindow.width(), H = AWindow.height();
    // The corner points are pushed in at least near from each edge, so that a skin with tiny
    // corners still gives CornerGrabZone pixels to grab.
    const int near = TbsFrameSizes::CornerGrabZone - 1;
    const QPoint lt(std::max(ARects.HitTestLTPoint.x(), near), std::max(ARects.HitTestLTPoint.y(), near));
    const QPoint rt(std::min(ARects.HitTestRTPoint.x(), W - 1 - near),
                    std::max(ARects.HitTestRTPoint.y(), near));
    const QPoint lb(std::max(ARects.HitTestLBPoint.x(), near),
                    std::min(ARects.HitTestLBPoint.y(), H - 1 - near));
    const QPoint rb(std::min(ARects.HitTestRBPoint.x(), W - 1 - near),
                    std::min(ARects.HitTestRBPoint.y(), H - 1 - near));
    // Corners are tested before edges, so a point in both gets the corner code.
    if (x <= lt.x() && y <= lt.y())
        return HTTOPLEFT;
    if (x >= rt.x() && y <= rt.y())
        return HTTOPRIGHT;
    if (x <= lb.x() && y >= lb.y())
        return HTBOTTOMLEFT;
    if (x >= rb.x() && y >= rb.y())
        return HTBOTTOMRIGHT;
    const QRect& cl = ARects.ClRect;
    // The edge bands run from the window's edge to the client edge, but always at least b deep.
    const int clTop = std::max(cl.top(), b), clBottom = std::min(BottomOf(cl), H - b);
    const int clLeft = std::max(cl.left(), b), clRight = std::min(RightOf(cl), W - b);
    if (RectLTRB(lt.x(), 0, rt.x(), clTop).contains(P))
        return HTTOP;
    if (RectLTRB(lb.x(), clBottom, rb.x(), H).contains(P))
        return HTBOTTOM;
    if (RectLTRB(0, lt.y(), clLeft, lb.y()).contains(P))
        return HTLEFT;
    if (RectLTRB(clRight, rt.y(), W, rb.y()).contains(P))
        return HTRIGHT;
    return 0;
}

} // namespace

int SkinHitCode(const QPoint& P, const TbsFrameRects& ARects, int ABorderW, const TbsHitState& AState)
{
    const bool onCaption = AState.Caption.contains(P);
    // A rolled-up or minimized window never sizes: only the caption and objects answer.
    if (AState.RolledUp || AState.State == wsMinimized)
        return onCaption ? HTCAPTION : HTOBJECT;
    // An object under the pointer outside the caption and client area wins, except during a size
    // or move.
    if (AState.ObjectUnderPointer && !onCaption && !ARects.ClRect.contains(P) && !AState.SizeMove)
        return HTOBJECT;
    if (AState.State != wsMaximized && AState.CanResize) {
        const int x = P.x(), y = P.y();
        // The grab width is the frame border, bounded, but never less than GrabZone.
        const int b = std::max(std::clamp(ABorderW, 0, MaxInset), TbsFrameSizes::GrabZone);
        // A point is near an edge when a point b away in any of the four directions is outside the
        // shape, or outside the window when there is no shape; for example, with b = 4 and W =
        // 300, x = 297 is near, because 301 lies outside.
        const QPoint around[] = {{x - b, y}, {x, y - b}, {x + b, y}, {x, y + b}};
        const QRect window(QPoint(0, 0), AState.Window);
        const QRegion& shape = AState.Shape;
        bool nearEdge = false;
        for (const QPoint& a : around) {
            const bool outside = shape.isEmpty() ? !window.contains(a) : !shape.contains(a);
            nearEdge = nearEdge || outside;
        }
        // With a shape, the mask's rectangle area is never treated as an edge.
        if (!shape.isEmpty() && ARects.MaskRectArea.contains(P))
            nearEdge = false;
        if (!nearEdge)
            return ARects.ClRect.contains(P) ? HTCLIENT : onCaption ? HTCAPTION : HTOBJECT;
        // Near an edge with no corner or edge band at that point, the code falls through to the
        // client, caption or object tests.
        if (const int code = SkinEdgeCode(P, ARects, b, AState.Window))
            return code;
    }
    if (ARects.ClRect.contains(P))
        return HTCLIENT;
    return onCaption ? HTCAPTION : HTOBJECT;
}

int DefaultHitCode(const QPoint& P, const QRect& ACaptionRect, const TbsHitState& AState)
{
    const int x = P.x(), y = P.y();
    const int W = AState.Window.width(), H = AState.Window.height();
    const int G = TbsFrameSizes::GrabZone, C = TbsFrameSizes::CornerGrabZone;
    // Only a normal, unrolled, resizable window has sizing zones.
    if (AState.State == wsNormal && !AState.RolledUp && AState.CanResize) {
        if (AState.ObjectUnderPointer)
            return HTOBJECT;
        const bool left = x < G, top = y < G, right = x >= W - G, bottom = y >= H - G;
        if (left || top || right || bottom) {
            const bool nearLeft = x < C, nearTop = y < C, nearRight = x >= W - C, nearBottom = y >= H - C;
            if (nearLeft && nearTop)
                return HTTOPLEFT;
            if (nearRight && nearTop)
                return HTTOPRIGHT;
            if (nearLeft && nearBottom)
                return HTBOTTOMLEFT;
            if (nearRight && nearBottom)
                return HTBOTTOMRIGHT;
            // On a plain edge the tests run left, then top, right and bottom, so a point in two
            // strips outside the corners takes the first match.
            return left ? HTLEFT : top ? HTTOP : right ? HTRIGHT : HTBOTTOM;
        }
    }
    if (ACaptionRect.contains(P))
        return HTCAPTION;
    // This client rectangle matches the default insets of FrameClientInset.
    if (RectLTRB(3, TbsFrameSizes::DefCaptionHeight + 3, W - 3, H - 3).contains(P))
        return HTCLIENT;
    return HTOBJECT;
}

Qt::Edges HitEdges(int AHitCode)
{
    // Codes that do not size the window give no edges.
    switch (AHitCode) {
    case HTLEFT:
        return Qt::LeftEdge;
    case HTRIGHT:
        return Qt::RightEdge;
    case HTTOP:
        return Qt::TopEdge;
    case HTBOTTOM:
        return Qt::BottomEdge;
    case HTTOPLEFT:
        return Qt::TopEdge | Qt::LeftEdge;
    case HTTOPRIGHT:
        return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOMLEFT:
        return Qt::BottomEdge | Qt::LeftEdge;
    case HTBOTTOMRIGHT:
        return Qt::BottomEdge | Qt::RightEdge;
    default:
        return {};
    }
}

int MinFrameWidth(const TbsFormInfo* ASkin, const QSize& APicture, int AMinWidth, bool AMinimized)
{
    // Without a skin, the caller's minimum is used, or 120 when it is not positive.
    if (!ASkin)
        return AMinWidth > 0 ? AMinWidth : 120;
    const int PW = APicture.width();
    // A minimum wider than the skin picture wins unless the window is minimized; for example, with
    // a picture 200 wide, no FormMinWidth and a minimum of 150, the result is 200.
    if (AMinWidth > PW && !AMinimized)
        return AMinWidth;
    if (ASkin->FormMinWidth > 0)
        return AMinWidth > ASkin->FormMinWidth && !AMinimized ? AMinWidth : ASkin->FormMinWidth;
    return PW;
}

int MinFrameHeight(const TbsFormInfo* ASkin, const QSize& APicture, int AMinHeight, bool ABar)
{
    const int defaultBar = TbsFrameSizes::DefCaptionHeight + 6;
    // A bar, or a minimum below the frame's own height, gives the frame height alone.
    if (!ASkin)
        return defaultBar >= AMinHeight || ABar ? defaultBar : AMinHeight;
    if (ASkin->FormMinHeight > 0)
        return AMinHeight > ASkin->FormMinHeight && !ABar ? AMinHeight : ASkin->FormMinHeight;
    const QRect c = ExactRect(ASkin->ClRect);
    // Without a skin minimum, the non-client height is the picture's height minus the client
    // height, bounded to 0..1000.
    const int nonClient = std::clamp(APicture.height() - c.height(), 0, MaxInset);
    return nonClient >= AMinHeight || ABar ? nonClient : AMinHeight;
}

QRect SizedGeometry(const QRect& AStart, int AHitCode, const QPoint& ADelta, const QSize& AMin,
                    const QSize& AMax)
{
    const Qt::Edges edges = HitEdges(AHitCode);
    const int minW = AMin.width(), minH = AMin.height();
    // The maximum is raised to at least the minimum, so each clamp below has ordered bounds.
    const int maxW = std::max(minW, AMax.width()), maxH = std::max(minH, AMax.height());
    int left = AStart.left(), top = AStart.top(), right = RightOf(AStart), bottom = BottomOf(AStart);
    // Only the edges in the hit code move, and the opposite edge stays put; for example, with left
    // 100, right 400, a minimum width of 200 and a maximum of 500, dragging the left edge by +150
    // gives 250, which is clamped to 200.
    if (edges & Qt::LeftEdge)
        left = std::clamp(left + ADelta.x(), right - maxW, right - minW);
    if (edges & Qt::RightEdge)
        right = std::clamp(right + ADelta.x(), left + minW, left + maxW);
    if (edges & Qt::TopEdge)
        top = std::clamp(top + ADelta.y(), bottom - maxH, bottom - minH);
    if (edges & Qt::BottomEdge)
        bottom = std::clamp(bottom + ADelta.y(), top + minH, top + maxH);
    return RectLTRB(left, top, right, bottom);
}

QPoint FreeBarPosition(const QRect& AWorkArea, const QSize& ABar, const std::vector<QPoint>& ATaken)
{
    const QRect& R = AWorkArea;
    // Sizes of at least 1 make every step of the search move on.
    const int w = std::max(1, ABar.width()), h = std::max(1, ABar.height());
    const int right = RightOf(R), bottom = BottomOf(R);
    auto taken = [&](const QPoint& P) { return std::find(ATaken.begin(), ATaken.end(), P) != ATaken.end(); };
    // The search starts at the work area's bottom-left, steps right by one bar width, and wraps up
    // a row at the right edge.
    QPoint P(R.left(), bottom - h);
    while (taken(P)) {
        P.rx() += w;
        if (P.x() + w > right) {
            P.setX(R.left());
            P.ry() -= h;
        }
        // Past the top, the bottom-left place is returned even though it is taken.
        if (P.y() < R.top()) {
            P.setY(bottom - h);
            break;
        }
    }
    return P;
}

std::array<QRect, 4> GrabZoneRects(const QSize& AWindow, const QMargins& AInset, bool ASizing)
{
    const int W = AWindow.width(), H = AWindow.height(), G = TbsFrameSizes::GrabZone;
    // The places are listed left, top, right, bottom, the same order as the insets.
    const std::array<QRect, 4> places = {QRect(0, 0, G, H), QRect(0, 0, W, G), QRect(W - G, 0, G, H),
                                         QRect(0, H - G, W, G)};
    const std::array<int, 4> insets = {AInset.left(), AInset.top(), AInset.right(), AInset.bottom()};
    std::array<QRect, 4> zones;
    // A zone exists only while sizing and only on a side whose inset is narrower than the grab
    // zone; the others stay empty.
    for (size_t i = 0; i < zones.size(); ++i)
        if (ASizing && insets[i] < G)
            zones[i] = places[i];
    return zones;
}

TbsMagnetSnap MagneticPosition(const QPoint& ALeftTop, const QPoint& APointer, const QSize& AWindow,
                               const QRect& AWorkArea, int AMagneticSize, const TbsMagnetState& AState)
{
    const QRect& R = AWorkArea;
    const int M = AMagneticSize;
    const int w = AWindow.width(), h = AWindow.height();
    const int rRight = RightOf(R), rBottom = BottomOf(R);
    // One edge: near is strictly within M; a stuck edge lets go once the pointer has moved on by
    // more than M from where the edge caught it.
    auto edge = [M](int pos, int target, int pointer, int& stored, bool& stuck, int stuckPos) {
        const bool nearEdge = target - M < pos && pos < target + M;
        int result = pos;
        // On first coming near, the edge snaps to its target and the pointer's coordinate is kept
        // as the catch point.
        if (nearEdge && !stuck) {
            result = stuckPos;
            stored = pointer;
        } else if (nearEdge) {
            // While stuck, the window stays at the edge until the pointer has gone more than M
            // from the catch point, then follows it; for example, with M = 10 and a catch at 50, a
            // pointer at 58 keeps the window at the edge, and one at 62 moves it to 12.
            result = std::abs(pointer - stored) > M ? pointer + stuckPos - stored : stuckPos;
        }
        stuck = nearEdge;
        return result;
    };
    TbsMagnetSnap snap{ALeftTop, AState};
    TbsMagnetState& s = snap.State;
    int left = ALeftTop.x(), top = ALeftTop.y();
    // Left and right share one catch coordinate, as do top and bottom.
    int sx = s.Caught.x(), sy = s.Caught.y();
    left = edge(left, R.left(), APointer.x(), sx, s.Left, R.left());
    top = edge(top, R.top(), APointer.y(), sy, s.Top, R.top());
    // The right and bottom edges test the window's far edge and then convert back to its left-top
    // place.
    left = edge(left + w, rRight, APointer.x(), sx, s.Right, rRight) - w;
    top = edge(top + h, rBottom, APointer.y(), sy, s.Bottom, rBottom) - h;
    s.Caught = QPoint(sx, sy);
    snap.LeftTop = QPoint(left, top);
    return snap;
}
