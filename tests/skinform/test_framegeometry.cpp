// The skinned frame's geometry as values: frame rectangles and margins for a window size, the
// places of the frame objects, hit codes, size limits, sizing by an edge, the places of
// skin-minimized bars, the grab zones and snapping to the work area's edges.
#include "bsFormInfo.h"
#include "bsFrameGeometry.h"

#include <gtest/gtest.h>

namespace {

// A 100 x 60 frame picture: a 20-pixel caption, a 2-pixel border, corner points 10 in from the
// sides, the caption bar's buttons in own pictures placed 2 pixels apart.
TbsFormInfo FrameSkin()
{
    // In the skin picture, LTPoint through RBPoint are the corner points that split it into zones.
    // The hit-test points mark the corner sizing zones. Rectangles given as TRect are by their
    // edges, right and bottom exclusive, so ClRect (2, 20, 98, 58) becomes the QRect (2, 20, 96,
    // 38) that the first test expects.
    TbsFormInfo skin;
    skin.LTPoint = {10, 20};
    skin.RTPoint = {90, 20};
    skin.LBPoint = {10, 58};
    skin.RBPoint = {90, 58};
    skin.ClRect = {2, 20, 98, 58};
    skin.CaptionRect = {2, 2, 98, 20};
    skin.MaskRectArea = {2, 20, 98, 58};
    skin.HitTestLTPoint = {6, 7};
    skin.HitTestRTPoint = {93, 7};
    skin.HitTestLBPoint = {6, 52};
    skin.HitTestRBPoint = {93, 52};
    skin.ButtonsOffset = 2;
    skin.BorderW = 1;
    return skin;
}

// The size of the picture that FrameSkin describes. The tests compare window sizes against it: 300
// x 200 is 200 wider and 140 taller.
const QSize Picture(100, 60);

// A skin rectangle by its edges, right and bottom exclusive.
TRect Edges(int ALeft, int ATop, int ARight, int ABottom)
{
    return {ALeft, ATop, ARight, ABottom};
}

TbsFrameObjectSlot PartSlot(const QRect& ASkinRect)
{
    // A part cut from the skin picture. Both rectangles are the same, it is not of its own
    // picture, it is visible and it has no command (-1).
    return {ASkinRect, ASkinRect, false, true, -1, false};
}

// A caption button of its own picture, placed at ASkinRect until the row places it.
TbsFrameObjectSlot ButtonSlot(int ACommand, const QSize& ASize, bool AVisible = true,
                              const QRect& APlace = QRect())
{
    const QRect skinRect(QPoint(0, 0), ASize);
    // QRect() is null, so leaving APlace out makes the slot start at the origin with the button's
    // size.
    return {skinRect, APlace.isNull() ? skinRect : APlace, true, AVisible, ACommand, false};
}

} // namespace

TEST(FrameGeometry, FrameRectsFollowTheWindowSizeRightAndBelowTheCornerPoints)
{
    const TbsFormInfo skin = FrameSkin();
    // At the picture's own size, every point and rectangle is the skin's own, with TRect edges
    // turned into QRect sizes. FrameSkin sets no buttons rectangle, so none comes back.
    const TbsFrameRects same = SkinFrameRects(skin, Picture, Picture);
    EXPECT_EQ(same.LTPoint, QPoint(10, 20));
    EXPECT_EQ(same.RBPoint, QPoint(90, 58));
    EXPECT_EQ(same.ClRect, QRect(2, 20, 96, 38));
    EXPECT_EQ(same.CaptionRect, QRect(2, 2, 96, 18));
    EXPECT_EQ(same.ButtonsRect, QRect());
    EXPECT_EQ(same.MaskRectArea, QRect(2, 20, 96, 38));
    EXPECT_EQ(same.HitTestRBPoint, QPoint(93, 52));
    EXPECT_EQ(same.ButtonsOffset, 2);
    EXPECT_FALSE(same.ButtonsInLeft);

    // At 300 x 200 the window is 200 wider and 140 taller than the picture. Points right of the
    // corner points gain 200 in x and those below gain 140 in y, as in RTPoint 90 to 290 and
    // LBPoint 58 to 198. The client, caption and mask rectangles widen by 200, and the client and
    // mask grow 140 taller.
    const TbsFrameRects big = SkinFrameRects(skin, Picture, QSize(300, 200));
    EXPECT_EQ(big.LTPoint, QPoint(10, 20));
    EXPECT_EQ(big.RTPoint, QPoint(290, 20));
    EXPECT_EQ(big.LBPoint, QPoint(10, 198));
    EXPECT_EQ(big.RBPoint, QPoint(290, 198));
    EXPECT_EQ(big.ClRect, QRect(2, 20, 296, 178));
    EXPECT_EQ(big.CaptionRect, QRect(2, 2, 296, 18));
    EXPECT_EQ(big.MaskRectArea, QRect(2, 20, 296, 178));
    EXPECT_EQ(big.HitTestLTPoint, QPoint(6, 7));
    EXPECT_EQ(big.HitTestRTPoint, QPoint(293, 7));
    EXPECT_EQ(big.HitTestLBPoint, QPoint(6, 192));
    EXPECT_EQ(big.HitTestRBPoint, QPoint(293, 192));
}

TEST(FrameGeometry, ButtonsRectCaptionAndOffsetAtAnotherSize)
{
    struct Case {
        const char* name;
        TRect buttons, caption;
        int offset;
        QRect expectedButtons, expectedCaption;
        int expectedOffset;
    };
    // Buttons at 60 to 96 lie in the picture's right half and move 200 right to start at 260.
    // Buttons at 4 to 40 stay. Offsets of plus or minus 5000 come back bounded to plus or minus
    // 1000.
    const Case cases[] = {
        {"buttons in the right half follow the right edge", Edges(60, 2, 96, 18), Edges(2, 2, 98, 20), 2,
         QRect(260, 2, 36, 16), QRect(2, 2, 296, 18), 2},
        {"buttons in the left half stay", Edges(4, 2, 40, 18), Edges(2, 2, 98, 20), 2, QRect(4, 2, 36, 16),
         QRect(2, 2, 296, 18), 2},
        {"no caption stays none", TRect(), TRect(), 2, QRect(), QRect(), 2},
        {"a huge offset is bounded", TRect(), Edges(2, 2, 98, 20), 5000, QRect(), QRect(2, 2, 296, 18), 1000},
        {"and a huge negative one", TRect(), Edges(2, 2, 98, 20), -5000, QRect(), QRect(2, 2, 296, 18),
         -1000},
    };
    for (const Case& c : cases) {
        TbsFormInfo skin = FrameSkin();
        skin.ButtonsRect = c.buttons;
        skin.CaptionRect = c.caption;
        skin.ButtonsOffset = c.offset;
        const TbsFrameRects r = SkinFrameRects(skin, Picture, QSize(300, 200));
        EXPECT_EQ(r.ButtonsRect, c.expectedButtons) << c.name;
        EXPECT_EQ(r.CaptionRect, c.expectedCaption) << c.name;
        EXPECT_EQ(r.ButtonsOffset, c.expectedOffset) << c.name;
    }
}

TEST(FrameGeometry, ClientInsetIsThePictureOutsideTheClientRectangleBounded)
{
    struct Case {
        const char* name;
        TRect client;
        QSize picture;
        QMargins expected;
    };
    // The inset is the distance from each picture edge to the client rectangle: 2 left, 20 top,
    // 100 - 98 = 2 right and 60 - 58 = 2 bottom. A client rectangle beyond the picture gives 0 on
    // each side, and a single client pixel inside a 5000-pixel picture is bounded to 1000 each
    // way.
    const Case cases[] = {
        {"the skin's client rectangle", Edges(2, 20, 98, 58), Picture, QMargins(2, 20, 2, 2)},
        {"a client rectangle beyond the picture", Edges(-50, -10, 400, 300), Picture, QMargins(0, 0, 0, 0)},
        {"a client pixel deep inside a huge picture", Edges(2000, 2000, 2001, 2001), QSize(5000, 5000),
         QMargins(1000, 1000, 1000, 1000)},
    };
    for (const Case& c : cases) {
        TbsFormInfo skin = FrameSkin();
        skin.ClRect = c.client;
        EXPECT_EQ(FrameClientInset(&skin, c.picture), c.expected) << c.name;
    }
    // Without a skin (null) the default look's 3-pixel frame and 22-pixel top are returned,
    // whatever picture size is passed.
    EXPECT_EQ(FrameClientInset(nullptr, QSize()), QMargins(3, 22, 3, 3)) << "the default look";
}

TEST(FrameGeometry, FramePartsFollowTheCornerZonesTheyStartAndEndIn)
{
    struct Case {
        const char* name;
        QRect skinRect, expected;
    };
    // 200 pixels wider and 140 taller than the picture.
    const Case cases[] = {
        {"top-left zone stays", QRect(0, 0, 8, 8), QRect(0, 0, 8, 8)},
        {"top-right zone follows the right edge", QRect(92, 0, 6, 6), QRect(292, 0, 6, 6)},
        {"bottom-left zone follows the bottom", QRect(2, 58, 4, 1), QRect(2, 198, 4, 1)},
        {"bottom-right zone follows both", QRect(92, 58, 4, 1), QRect(292, 198, 4, 1)},
        {"top-left to bottom-right stretches both ways", QRect(0, 0, 99, 59), QRect(0, 0, 299, 199)},
        {"top-left to top-right widens", QRect(5, 2, 90, 10), QRect(5, 2, 290, 10)},
        {"bottom-left to bottom-right widens and follows the bottom", QRect(5, 58, 90, 1),
         QRect(5, 198, 290, 1)},
        {"top-left to bottom-left grows with the height", QRect(1, 5, 4, 54), QRect(1, 5, 4, 194)},
        {"top-right to bottom-right follows the right edge and grows", QRect(92, 5, 4, 54),
         QRect(292, 5, 4, 194)},
        {"a part across the middle stays", QRect(40, 30, 5, 5), QRect(40, 30, 5, 5)},
    };
    const TbsFormInfo skin = FrameSkin();
    // The rectangles are worked out once for 300 x 200, and each part is then placed alone against
    // them.
    const TbsFrameRects rects = SkinFrameRects(skin, Picture, QSize(300, 200));
    for (const Case& c : cases) {
        // The expectations show the rule for each part. A part starting right of RTPoint.x (90)
        // moves 200 right; one starting below LBPoint.y (58) moves 140 down. One spanning from a
        // left zone to a right zone widens by 200, one spanning top to bottom grows by 140, and
        // one inside the middle stays.
        const std::vector<QRect> placed = SkinObjectRects({PartSlot(c.skinRect)}, skin, Picture, rects);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0], c.expected) << c.name;
    }
}

TEST(FrameGeometry, CaptionButtonsLineUpInTheirRowAndTheCaptionGivesThemRoom)
{
    const QSize button(16, 14);
    // The caption widens with the window to (2, 2, 296, 17); the hidden roll-up button, the second
    // close button and the plain object of its own picture keep their places.
    const std::vector<TbsFrameObjectSlot> objects = {
        {QRect(2, 2, 96, 17), QRect(2, 2, 96, 17), false, true, -1, true},
        ButtonSlot(cmSysMenu, QSize(12, 12)),
        ButtonSlot(cmMinimize, button),
        ButtonSlot(cmClose, button),
        ButtonSlot(cmMaximize, button),
        ButtonSlot(cmRollUp, button, false, QRect(1, 1, 1, 1)),
        ButtonSlot(cmDefault, QSize(10, 14)),
        ButtonSlot(cmClose, button, true, QRect(5, 5, 5, 5)),
        ButtonSlot(-1, button, true, QRect(7, 7, 7, 7)),
    };
    struct Case {
        const char* name;
        bool inLeft;
        TRect buttonsRect, captionRect;
        // caption, system menu, minimize, close, maximize, custom
        QRect caption, sysMenu, minimize, close, maximize, custom;
    };
    // In the right-aligned case the caption ends at 298. Close is placed first, at 282 (298 - 16),
    // then maximize at 264 and minimize at 246, each 2 further left, then the 10-wide custom
    // button at 234. The system menu takes x 2, and the caption text runs from 14 (2 + 12) to 233,
    // just short of the custom button.
    const Case cases[] = {
        {"from the caption's right edge, the system menu at its left", false, TRect(), Edges(2, 2, 98, 20),
         QRect(QPoint(14, 2), QPoint(233, 18)), QRect(2, 5, 12, 12), QRect(246, 2, 16, 14),
         QRect(282, 2, 16, 14), QRect(264, 2, 16, 14), QRect(234, 2, 10, 14)},
        {"from the caption's left edge, the system menu after the buttons", true, TRect(),
         Edges(2, 2, 98, 20), QRect(QPoint(82, 2), QPoint(297, 18)), QRect(68, 2, 12, 12),
         QRect(38, 2, 16, 14), QRect(2, 2, 16, 14), QRect(20, 2, 16, 14), QRect(56, 2, 10, 14)},
        {"in a buttons rectangle of their own the caption keeps its right part", false, Edges(60, 2, 96, 18),
         Edges(2, 2, 98, 20), QRect(QPoint(14, 2), QPoint(297, 18)), QRect(2, 5, 12, 12),
         QRect(244, 2, 16, 14), QRect(280, 2, 16, 14), QRect(262, 2, 16, 14), QRect(232, 2, 10, 14)},
        {"without a caption or buttons rectangle nothing moves", false, TRect(), TRect(),
         QRect(2, 2, 296, 17), QRect(0, 0, 12, 12), QRect(0, 0, 16, 14), QRect(0, 0, 16, 14),
         QRect(0, 0, 16, 14), QRect(0, 0, 10, 14)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TbsFormInfo skin = FrameSkin();
        skin.CapButtonsInLeft = c.inLeft;
        skin.ButtonsRect = c.buttonsRect;
        skin.CaptionRect = c.captionRect;
        const std::vector<QRect> placed =
            SkinObjectRects(objects, skin, Picture, SkinFrameRects(skin, Picture, QSize(300, 200)));
        // Slots 5, 7 and 8 keep the places they were given: the hidden roll-up button, the second
        // close button and the object with no command.
        const std::vector<QRect> expected = {c.caption, c.sysMenu,         c.minimize,
                                             c.close,   c.maximize,        QRect(1, 1, 1, 1),
                                             c.custom,  QRect(5, 5, 5, 5), QRect(7, 7, 7, 7)};
        ASSERT_EQ(placed.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(placed[i], expected[i]) << "slot " << i;
    }
}

TEST(FrameGeometry, DefaultLookButtonsFromTheRightAndTheSystemMenuAtTheLeft)
{
    // A hidden button comes back as (0, 0, 1, 1).
    const QRect none(0, 0, 1, 1);
    struct Case {
        const char* name;
        bool maximize, rollUp, sysMenu, tray;
        QRect caption, close, max, min, roll, sys, trayButton;
    };
    // Across a 200-pixel window, 17-pixel buttons run leftward from 180 (200 - 3 - 17): close,
    // maximize 163, minimize 146, roll-up 129, tray 112. The system-menu button sits at the left,
    // at 3. The caption text fills 20 to 111 between them.
    const Case cases[] = {
        {"every button", true, true, true, true, QRect(QPoint(20, 3), QPoint(111, 18)), QRect(180, 4, 17, 17),
         QRect(163, 4, 17, 17), QRect(146, 4, 17, 17), QRect(129, 4, 17, 17), QRect(3, 4, 17, 17),
         QRect(112, 4, 17, 17)},
        {"close and minimize only", false, false, false, false, QRect(QPoint(3, 3), QPoint(162, 18)),
         QRect(180, 4, 17, 17), none, QRect(163, 4, 17, 17), none, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TbsFrameObjectSlot> objects = {
            ButtonSlot(cmClose, QSize(1, 1)),
            ButtonSlot(cmMaximize, QSize(1, 1), c.maximize),
            ButtonSlot(cmMinimize, QSize(1, 1)),
            ButtonSlot(cmRollUp, QSize(1, 1), c.rollUp),
            ButtonSlot(cmSysMenu, QSize(1, 1), c.sysMenu),
            ButtonSlot(cmMinimizeToTray, QSize(1, 1), c.tray),
        };
        // The size passed to the slots is ignored by this layout; every shown button comes back 17
        // x 17.
        const TbsDefaultFrameLayout layout = DefaultFrameLayout(objects, 200);
        EXPECT_EQ(layout.CaptionRect, c.caption);
        const std::vector<QRect> expected = {c.close, c.max, c.min, c.roll, c.sys, c.trayButton};
        EXPECT_EQ(layout.ObjectRects, expected);
    }
}

TEST(FrameGeometry, SkinHitCodesAtTheEdgesCornersCaptionAndClientArea)
{
    // A 300 x 200 window: the corner zones reach 7 pixels along each edge (more than the skin's hit
    // test points), the edges size from 4 pixels in (more than the skin's border of 1).
    const TbsFormInfo skin = FrameSkin();
    const TbsFrameRects rects = SkinFrameRects(skin, Picture, QSize(300, 200));
    TbsHitState normal;
    normal.Window = QSize(300, 200);
    // The caption is given explicitly here: text from 14 to 233 on a 17-pixel row. Points in the
    // caption row outside it, such as x 250, count as frame.
    normal.Caption = QRect(14, 2, 220, 17);
    TbsHitState maximized = normal, rolledUp = normal, minimized = normal, fixed = normal, object = normal,
                sizing = normal, cutCorner = normal, shaped = normal;
    maximized.State = wsMaximized;
    rolledUp.RolledUp = true;
    minimized.State = wsMinimized;
    fixed.CanResize = false;
    object.ObjectUnderPointer = true;
    sizing.ObjectUnderPointer = sizing.SizeMove = true;
    cutCorner.Shape = QRegion(0, 0, 300, 200) - QRegion(0, 0, 10, 10);
    shaped.Shape = QRegion(0, 0, 300, 200);
    struct Case {
        const char* name;
        const TbsHitState& state;
        QPoint point;
        int code;
    };
    // The right pixel column is 299, so x 291 lies 8 pixels in from it, outside the corner zone.
    // Bands 3 pixels in from an edge still size, and 4 in is client or caption.
    const Case cases[] = {
        {"top-left pixel", normal, {0, 0}, HTTOPLEFT},
        {"top edge 7 in", normal, {7, 0}, HTTOPLEFT},
        {"top edge 8 in", normal, {8, 0}, HTTOP},
        {"top-right pixel", normal, {299, 0}, HTTOPRIGHT},
        {"top edge 9 in from the right", normal, {291, 0}, HTTOP},
        {"right edge below the corner", normal, {299, 10}, HTRIGHT},
        {"3 in from the left edge over the client area", normal, {3, 100}, HTLEFT},
        {"4 in from the left edge", normal, {4, 100}, HTCLIENT},
        {"3 in from the top over the caption", normal, {150, 3}, HTTOP},
        {"3 in from the right edge", normal, {296, 100}, HTRIGHT},
        {"3 in from the bottom edge", normal, {150, 196}, HTBOTTOM},
        {"4 in from the bottom edge", normal, {150, 195}, HTCLIENT},
        {"bottom-left pixel", normal, {0, 199}, HTBOTTOMLEFT},
        {"bottom-right pixel", normal, {299, 199}, HTBOTTOMRIGHT},
        {"caption", normal, {150, 10}, HTCAPTION},
        {"frame beside the caption", normal, {250, 10}, HTOBJECT},
        {"an object has the pointer at the edge", object, {150, 1}, HTOBJECT},
        {"not while the window is sized", sizing, {150, 1}, HTTOP},
        {"an object over the caption leaves it the caption", object, {150, 10}, HTCAPTION},
        {"maximized: the edge does not size", maximized, {0, 100}, HTOBJECT},
        {"maximized: caption", maximized, {150, 10}, HTCAPTION},
        {"maximized: client area", maximized, {100, 100}, HTCLIENT},
        {"not sizeable", fixed, {0, 100}, HTOBJECT},
        {"rolled up: caption", rolledUp, {150, 10}, HTCAPTION},
        {"rolled up: the client area is frame", rolledUp, {100, 100}, HTOBJECT},
        {"minimized: the edge is frame", minimized, {0, 100}, HTOBJECT},
        {"beside a cut-out corner of the window's shape", cutCorner, {13, 5}, HTTOP},
        {"the same point of a rectangular window", normal, {13, 5}, HTOBJECT},
        {"a shaped window never sizes from its mask area", shaped, {3, 100}, HTCLIENT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkinHitCode(c.point, rects, skin.BorderW, c.state), c.code) << c.name;
}

TEST(FrameGeometry, DefaultHitCodesOfTheThreePixelFrame)
{
    // A 200 x 150 window whose caption text lies between its system-menu button and its buttons.
    const QRect caption(QPoint(20, 3), QPoint(111, 18));
    TbsHitState normal;
    normal.Window = QSize(200, 150);
    TbsHitState maximized = normal, rolledUp = normal, object = normal;
    maximized.State = wsMaximized;
    rolledUp.RolledUp = true;
    object.ObjectUnderPointer = true;
    struct Case {
        const char* name;
        const TbsHitState& state;
        QPoint point;
        int code;
    };
    // On the 200 x 150 window the far pixels are 199 and 149. So 192 and 142 are 7 from them and
    // inside the corners, and 196 or 146 is 3 in from the right or bottom edge.
    const Case cases[] = {
        {"top-left pixel", normal, {0, 0}, HTTOPLEFT},
        {"top edge 7 in", normal, {7, 0}, HTTOPLEFT},
        {"top edge 8 in", normal, {8, 0}, HTTOP},
        {"top-right corner 8 along, 3 in", normal, {192, 3}, HTTOPRIGHT},
        {"bottom-left corner 3 in, 8 along", normal, {3, 142}, HTBOTTOMLEFT},
        {"bottom-right pixel", normal, {199, 149}, HTBOTTOMRIGHT},
        {"3 in from the left edge", normal, {3, 100}, HTLEFT},
        {"4 in from the left edge", normal, {4, 100}, HTCLIENT},
        {"3 in from the right edge", normal, {196, 100}, HTRIGHT},
        {"4 in from the right edge", normal, {195, 100}, HTCLIENT},
        {"3 in from the bottom edge", normal, {100, 146}, HTBOTTOM},
        {"caption", normal, {50, 10}, HTCAPTION},
        {"among the buttons", normal, {150, 10}, HTOBJECT},
        {"an object has the pointer", object, {0, 100}, HTOBJECT},
        {"maximized: the edge is frame", maximized, {0, 100}, HTOBJECT},
        {"rolled up: the edge is frame", rolledUp, {0, 100}, HTOBJECT},
        {"rolled up: caption", rolledUp, {50, 10}, HTCAPTION},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultHitCode(c.point, caption, c.state), c.code) << c.name;
}

TEST(FrameGeometry, HitEdgesOfEachCode)
{
    // Each sizing code maps to the Qt edges it moves; codes that size nothing give no edges.
    EXPECT_EQ(HitEdges(HTLEFT), Qt::LeftEdge);
    EXPECT_EQ(HitEdges(HTBOTTOM), Qt::BottomEdge);
    EXPECT_EQ(HitEdges(HTTOPRIGHT), Qt::TopEdge | Qt::RightEdge);
    EXPECT_EQ(HitEdges(HTBOTTOMLEFT), Qt::BottomEdge | Qt::LeftEdge);
    EXPECT_EQ(HitEdges(HTCAPTION), Qt::Edges());
    EXPECT_EQ(HitEdges(HTCLIENT), Qt::Edges());
}

TEST(FrameGeometry, MinimumSizeFromTheSkinTheWindowAndTheBar)
{
    struct Case {
        const char* name;
        bool skinned;
        int formMinWidth, formMinHeight;
        int minWidth, minHeight;
        bool minimized, bar;
        int width, height;
    };
    // The skin's picture is 100 wide and has 22 rows outside its client rectangle.
    const Case cases[] = {
        {"default look", false, 0, 0, 0, 0, false, false, 120, 25},
        {"default look with the window's own minimum", false, 0, 0, 300, 100, false, false, 300, 100},
        {"default look as a bar", false, 0, 0, 300, 100, true, true, 300, 25},
        {"skin: the picture's width and the frame's height", true, 0, 0, 0, 0, false, false, 100, 22},
        {"the window's minimum beyond the picture", true, 0, 0, 150, 40, false, false, 150, 40},
        {"the window's minimum below the picture", true, 0, 0, 80, 10, false, false, 100, 22},
        {"skin-minimized: the picture's width and the frame's height", true, 0, 0, 150, 40, true, true, 100,
         22},
        {"rolled up: the window's width, the frame's height", true, 0, 0, 150, 40, false, true, 150, 22},
        {"the skin's minimum", true, 200, 25, 0, 0, false, false, 200, 25},
        {"the window's minimum beyond the skin's", true, 200, 25, 300, 100, false, false, 300, 100},
        {"skin-minimized with the skin's minimum", true, 200, 25, 300, 100, true, true, 200, 25},
    };
    for (const Case& c : cases) {
        TbsFormInfo skin = FrameSkin();
        skin.FormMinWidth = c.formMinWidth;
        skin.FormMinHeight = c.formMinHeight;
        const TbsFormInfo* s = c.skinned ? &skin : nullptr;
        // The fourth argument of the width call is whether the window is skin-minimized. The
        // height call instead takes whether it is a bar, which also covers rolled up.
        EXPECT_EQ(MinFrameWidth(s, Picture, c.minWidth, c.minimized), c.width) << c.name;
        EXPECT_EQ(MinFrameHeight(s, Picture, c.minHeight, c.bar), c.height) << c.name;
    }
}

TEST(FrameGeometry, SizingByAnEdgeKeepsTheOtherEdgesAndTheLimits)
{
    const QRect start(100, 100, 400, 300);
    const QSize min(200, 25), max(1000, 800);
    struct Case {
        const char* name;
        int code;
        QPoint delta;
        QSize max;
        QRect expected;
    };
    // The left edge moved right by 500 would leave a width of -100. The width is held at 200
    // instead, and the right edge stays at 500, so x becomes 300. A maximum of 100 x 10 is below
    // the minimum, so the minimum wins.
    const Case cases[] = {
        {"right edge", HTRIGHT, {50, 0}, max, QRect(100, 100, 450, 300)},
        {"left edge keeps the right one", HTLEFT, {-20, 0}, max, QRect(80, 100, 420, 300)},
        {"top-left corner", HTTOPLEFT, {-20, -10}, max, QRect(80, 90, 420, 310)},
        {"the bottom edge moves no other", HTBOTTOM, {30, 40}, max, QRect(100, 100, 400, 340)},
        {"down to the minimum", HTBOTTOMRIGHT, {-600, -600}, max, QRect(100, 100, 200, 25)},
        {"the left edge stops at the minimum", HTLEFT, {500, 0}, max, QRect(300, 100, 200, 300)},
        {"up to the maximum", HTBOTTOMRIGHT, {2000, 2000}, max, QRect(100, 100, 1000, 800)},
        {"a maximum below the minimum is the minimum",
         HTRIGHT,
         {50, 0},
         QSize(100, 10),
         QRect(100, 100, 200, 300)},
        {"the caption sizes nothing", HTCAPTION, {50, 50}, max, start},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SizedGeometry(start, c.code, c.delta, min, c.max), c.expected) << c.name;
}

TEST(FrameGeometry, MinimizedBarsFillTheBottomRowThenTheRowsAbove)
{
    // The area's bottom is 730, so the bottom row has y 705. Five 200-wide bars fit across it (50,
    // 250, 450, 650, 850, the last ending at 1050). Rows then climb by 25 to y 30, which gives 28
    // rows.
    const QRect area(50, 30, 1000, 700);
    const QSize bar(200, 25);
    std::vector<QPoint> bottomRow, everyPlace;
    for (int x = 50; x + 200 <= 1050; x += 200)
        bottomRow.push_back(QPoint(x, 705));
    for (int y = 705; y >= 30; y -= 25)
        for (int x = 50; x + 200 <= 1050; x += 200)
            everyPlace.push_back(QPoint(x, y));
    struct Case {
        const char* name;
        std::vector<QPoint> taken;
        QPoint expected;
    };
    const Case cases[] = {
        {"none taken", {}, QPoint(50, 705)},
        {"the first two taken", {QPoint(50, 705), QPoint(250, 705)}, QPoint(450, 705)},
        {"a bar elsewhere takes no place", {QPoint(60, 705)}, QPoint(50, 705)},
        {"the bottom row full", bottomRow, QPoint(50, 680)},
        {"every row full: the first place again", everyPlace, QPoint(50, 705)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreeBarPosition(area, bar, c.taken), c.expected) << c.name;
}

TEST(FrameGeometry, GrabZonesWhereTheFrameIsThinnerThanTheZone)
{
    const QSize window(400, 300);
    // The grab zones are 4 pixels deep. Margins of 1 leave room for zones at the left (x 0), the
    // right (x 396) and the bottom (y 296). The top margin of 24 already covers more than the
    // zone, so that zone is empty. The third argument is whether the window can be sized.
    const std::array<QRect, 4> thin = GrabZoneRects(window, QMargins(1, 24, 1, 1), true);
    EXPECT_EQ(thin[0], QRect(0, 0, 4, 300));
    EXPECT_EQ(thin[1], QRect()) << "the caption is wider than the zone";
    EXPECT_EQ(thin[2], QRect(396, 0, 4, 300));
    EXPECT_EQ(thin[3], QRect(0, 296, 400, 4));
    for (const QRect& zone : GrabZoneRects(window, QMargins(1, 24, 1, 1), false))
        EXPECT_TRUE(zone.isNull()) << "a window that does not size";
    for (const QRect& zone : GrabZoneRects(window, QMargins(4, 4, 4, 4), true))
        EXPECT_TRUE(zone.isNull()) << "a frame as wide as the zone";
}

TEST(FrameGeometry, MagneticEdgesCatchWithinTheSizeAndLetGoAfterThePointerMovesOn)
{
    // A 400 x 300 window dragged on a 1000 x 700 work area, caught 5 pixels from an edge.
    const QRect area(0, 0, 1000, 700);
    const QSize window(400, 300);
    struct Step {
        const char* name;
        QPoint leftTop, pointer, expected;
    };
    const Step steps[] = {
        {"5 from the left edge stays free", {5, 150}, {155, 160}, {5, 150}},
        {"4 from the left edge snaps", {4, 150}, {154, 160}, {0, 150}},
        {"nearer still stays caught", {3, 150}, {153, 160}, {0, 150}},
        {"5 on from the catch stays caught", {-1, 150}, {149, 160}, {0, 150}},
        {"6 on from the catch lets go with the pointer", {-2, 150}, {148, 160}, {-6, 150}},
        {"away from the edge is free", {-10, 150}, {140, 160}, {-10, 150}},
        {"the bottom edge catches the window's bottom", {50, 397}, {200, 407}, {50, 400}},
        {"the right edge catches the window's right", {597, 400}, {747, 410}, {600, 400}},
    };
    TbsMagnetState state;
    for (const Step& s : steps) {
        // The state returned by each step is fed to the next, so the steps form one drag. The
        // catch at (4, 150) with the pointer at 154 holds while the pointer travels up to 5 pixels
        // from there. At 148, 6 pixels of travel, the window lets go at 0 - 6 = -6. The bottom and
        // right cases put the window's far edges on 700 and 1000.
        const TbsMagnetSnap snap = MagneticPosition(s.leftTop, s.pointer, window, area, 5, state);
        EXPECT_EQ(snap.LeftTop, s.expected) << s.name;
        state = snap.State;
    }
}
