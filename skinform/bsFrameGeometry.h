// The skinned frame's geometry as functions of values: the frame rectangles for a window size, the
// places of the frame objects, hit codes, size limits, the grab zones, the places of skin-minimized
// bars and the snapping of a dragged window to the work area's edges.
#pragma once

#include "bsSkinTypes.h"

#include <QFlags>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <array>
#include <vector>

class TbsFormInfo;

enum TbsBorderIcon : quint8 {
    biSystemMenu = 1,
    biMinimize = 2,
    biMaximize = 4,
    biRollUp = 8,
    biMinimizeToTray = 16,
};
Q_DECLARE_FLAGS(TbsBorderIcons, TbsBorderIcon)
Q_DECLARE_OPERATORS_FOR_FLAGS(TbsBorderIcons)

enum TbsWindowState { wsNormal, wsMinimized, wsMaximized };

// The window's border style: only a sizeable border has edges that size the window. Not built: a
// window without border, and the tool-window styles with their smaller default caption; no window
// of the program is one.
enum TFormBorderStyle { bsSingle, bsSizeable, bsDialog };

// Where a window point lies on the frame, in the window system's codes. HTOBJECT is every other
// part of the frame (caption buttons, plain border): pressing there neither moves nor sizes.
enum TbsHitCode {
    HTCLIENT = 1,
    HTCAPTION = 2,
    HTLEFT = 10,
    HTRIGHT = 11,
    HTTOP = 12,
    HTTOPLEFT = 13,
    HTTOPRIGHT = 14,
    HTBOTTOM = 15,
    HTBOTTOMLEFT = 16,
    HTBOTTOMRIGHT = 17,
    HTOBJECT = 19,
};

// The frame's fixed sizes.
struct TbsFrameSizes {
    // The default look's caption bar and caption buttons.
    static constexpr int DefCaptionHeight = 19;
    static constexpr int DefButtonSize = 17;
    // However thin the frame the skin draws, a sizeable window sizes from this many pixels inside
    // each edge and from this many along the edges at each corner.
    static constexpr int GrabZone = 4;
    static constexpr int CornerGrabZone = 8;
};

// The rectangles of a skinned frame at one window size, taken from the skin's form record: what
// lies right of the picture's corner points follows the width, what lies below them the height.
struct TbsFrameRects {
    QPoint LTPoint, RTPoint, LBPoint, RBPoint;
    QPoint HitTestLTPoint, HitTestRTPoint, HitTestLBPoint, HitTestRBPoint;
    QRect ClRect, CaptionRect, ButtonsRect, MaskRectArea;
    int ButtonsOffset = 0;
    bool ButtonsInLeft = false;
};

// The frame margins around the client area: the part of the skin's picture APicture outside its
// client rectangle, each side bounded, or the default look's three-pixel frame and caption bar
// without a skin (ASkin null).
QMargins FrameClientInset(const TbsFormInfo* ASkin, const QSize& APicture);

// The frame rectangles of a window of size AWindow framed by a skin whose picture is APicture.
TbsFrameRects SkinFrameRects(const TbsFormInfo& ASkin, const QSize& APicture, const QSize& AWindow);

// A frame object as its placement sees it.
struct TbsFrameObjectSlot {
    // The object's rectangle in the frame picture, or in its own picture with InPicture.
    QRect SkinRect;
    // Its place now, kept when the placement leaves it where it is.
    QRect ObjectRect;
    bool InPicture = false;
    bool Visible = true;
    // The command of a caption button; -1 for any other object.
    int Command = -1;
    bool Caption = false;
};

// The places of a skinned frame's objects, one for each slot. A part of the frame picture follows
// the corner zones it starts and ends in; the visible caption buttons of their own pictures line
// up in the buttons rectangle (or the caption's) from its right or its left edge, close, maximize,
// minimize, roll-up, tray and then the buttons without a command, the system-menu button apart;
// the caption (the first caption slot) gives them room.
std::vector<QRect> SkinObjectRects(const std::vector<TbsFrameObjectSlot>& AObjects, const TbsFormInfo& ASkin,
                                   const QSize& APicture, const TbsFrameRects& ARects);

// The default look's caption rectangle and the places of its caption buttons for a window AWidth
// wide: the buttons from the right in the same order as a skin's, the system-menu button at the left.
struct TbsDefaultFrameLayout {
    QRect CaptionRect;
    std::vector<QRect> ObjectRects;
};
TbsDefaultFrameLayout DefaultFrameLayout(const std::vector<TbsFrameObjectSlot>& AObjects, int AWidth);

// What the hit test reads of the window besides its frame rectangles.
struct TbsHitState {
    QSize Window;
    TbsWindowState State = wsNormal;
    bool RolledUp = false;
    // The edges size the window.
    bool CanResize = true;
    // A frame object has the pointer.
    bool ObjectUnderPointer = false;
    // The window is being moved or sized.
    bool SizeMove = false;
    // The caption object's rectangle; empty without a visible one.
    QRect Caption;
    // The window's shape; empty for a rectangular window.
    QRegion Shape;
};

// The frame part under window point P of a skinned frame whose skin has border width ABorderW.
int SkinHitCode(const QPoint& P, const TbsFrameRects& ARects, int ABorderW, const TbsHitState& AState);
// The same for the default look, whose caption text lies in ACaptionRect.
int DefaultHitCode(const QPoint& P, const QRect& ACaptionRect, const TbsHitState& AState);
// The window edges that a press at a frame part of code AHitCode drags; none for a part that does
// not size.
Qt::Edges HitEdges(int AHitCode);

// The smallest size of a window framed by ASkin with picture APicture (the default look without
// one), given the window's own minimum (0 for none). A skin-minimized window keeps the skin's width,
// and a caption bar (rolled up or skin-minimized) the frame's height.
int MinFrameWidth(const TbsFormInfo* ASkin, const QSize& APicture, int AMinWidth, bool AMinimized);
int MinFrameHeight(const TbsFormInfo* ASkin, const QSize& APicture, int AMinHeight, bool ABar);

// The geometry of window AStart whose frame part AHitCode has been dragged by ADelta: the dragged
// edges move, kept within AMin and AMax (a maximum below the minimum counts as the minimum), and
// the others stay.
QRect SizedGeometry(const QRect& AStart, int AHitCode, const QPoint& ADelta, const QSize& AMin,
                    const QSize& AMax);

// Where the next skin-minimized bar of size ABar goes: the first place of the bottom row of
// AWorkArea not in ATaken, rows filling upwards; the first place of the bottom row again when
// every row is full.
QPoint FreeBarPosition(const QRect& AWorkArea, const QSize& ABar, const std::vector<QPoint>& ATaken);

// The edge strips over the client area that take presses near the edges of a window of size
// AWindow (left, top, right, bottom): empty where the window does not size (ASizing false) or
// where the frame margin AInset is itself as wide as the strip.
std::array<QRect, 4> GrabZoneRects(const QSize& AWindow, const QMargins& AInset, bool ASizing);

// Which edges of a dragged window stick to the work area's edges, and where the pointer was when
// they caught.
struct TbsMagnetState {
    bool Left = false, Top = false, Right = false, Bottom = false;
    QPoint Caught;
};
struct TbsMagnetSnap {
    QPoint LeftTop;
    TbsMagnetState State;
};
// Snaps a window of size AWindow at ALeftTop, dragged with the pointer at APointer, to the edges of
// AWorkArea it comes nearer than AMagneticSize, and lets an edge go once the pointer has moved on
// by more than AMagneticSize from where the edge caught.
TbsMagnetSnap MagneticPosition(const QPoint& ALeftTop, const QPoint& APointer, const QSize& AWindow,
                               const QRect& AWorkArea, int AMagneticSize, const TbsMagnetState& AState);
