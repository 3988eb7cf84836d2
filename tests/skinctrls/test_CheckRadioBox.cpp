// The skinned check box: toggling by the pointer and the space key, the default look's box, and the
// skin look's frame, box pictures and areas at the control's size.
#include "SmallSkin.h"
#include "bsDefaultLook.h"
#include "bsSkinCheckRadioBox.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The six colours fill six 40 x 16 blocks of the skin picture in this order, so a pixel read back
// from the painted box tells which part it came from: block 0 is the frame, block 1 the hot frame,
// and blocks 2 to 5 the four box pictures.
const QColor Frame(10, 20, 30), HotFrame(40, 50, 60), Ticked(200, 0, 0), Unticked(0, 200, 0),
    HotTicked(200, 0, 200), HotUnticked(0, 200, 200);

// A 40 x 16 frame that stretches between x 12 and 30, a 10 x 10 box at (2, 3) and the caption from
// x 14 to 38; the hot frame and the four box pictures lie in blocks of their own.
void AddCheckBoxRecord(TSmallSkin& skin)
{
    // The record goes in under "checkbox"; the test below needs the box to find it after
    // SetSkinData, which it checks through SkinIndex.
    auto& r = skin.AddControl<TbsDataSkinCheckRadioControl>(QStringLiteral("checkbox"));
    r.PictureIndex =
        skin.AddPicture(ColourBlocks({Frame, HotFrame, Ticked, Unticked, HotTicked, HotUnticked}, 40, 16));
    // BlockRect picks one 40 x 16 block of the strip, so the normal frame and the hot frame come
    // from blocks 0 and 1, in the same order as the colours.
    r.SkinRect = BlockRect(0, 40, 16);
    r.ActiveSkinRect = BlockRect(1, 40, 16);
    // The stretch lies between x 12 and 30, so the left 12 and right 10 columns stay fixed. At a
    // width of 100 the caption area 14..38 grows by the 60 extra pixels to end at 98, which gives
    // the 84-wide caption the test expects.
    r.LTPoint = {12, 8};
    r.RTPoint = {30, 8};
    r.ClRect = {0, 0, 40, 16};
    r.CheckImageArea = {2, 3, 12, 13};
    r.TextArea = {14, 0, 38, 16};
    // Each box picture is the top-left 10 x 10 of its own block, so box(2) starts at x 80. The
    // check-image area from (2, 3) to (12, 13) has the same size, matching the 10 x 10 BoxRect the
    // test expects.
    auto box = [](int block) { return TRect{block * 40, 0, block * 40 + 10, 10}; };
    r.CheckImageRect = box(2);
    r.UnCheckImageRect = box(3);
    r.ActiveCheckImageRect = box(4);
    r.ActiveUnCheckImageRect = box(5);
    // CaptionFont takes this height as its pixel size, and keeps it until SetUseSkinFont(false) is
    // called.
    r.FontHeight = 20;
}

// The pixel comes from the box's own painted image, so these tests never show a window.
QRgb PixelAt(TbsSkinCheckRadioBox& box, const QPoint& p)
{
    return box.PaintedImage().pixel(p);
}

} // namespace

TEST(SkinCheckRadioBox, AClickOrTheSpaceKeyTogglesItAndTellsTheOwner)
{
    QWidget window;
    TbsSkinCheckRadioBox box(&window);
    box.SetCaption(QStringLiteral("Remember"));
    window.show();
    int clicks = 0;
    box.OnClick = [&] { ++clicks; };
    // (5, 8) falls in the default look's box, which spans x 0 to 12. (60, 8) falls on the caption.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(box.Checked());
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(60, 8));
    EXPECT_FALSE(box.Checked()) << "the caption takes clicks too";
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_TRUE(box.Checked());
    // Two mouse clicks and one space press have toggled the box three times, and each toggle
    // counted.
    box.SetChecked(true);
    EXPECT_EQ(clicks, 3) << "setting the state it has is no change";
}

TEST(SkinCheckRadioBox, TheDefaultLookIsAWindowColouredBoxWithATickWhenChecked)
{
    TbsSkinCheckRadioBox box;
    box.resize(120, 19);
    // At a height of 19 the 13-pixel box starts 3 rows down, which is (19 - 13) / 2. The caption
    // starts 5 pixels past the box's right edge.
    EXPECT_EQ(box.BoxRect(), QRect(0, 3, 13, 13));
    EXPECT_EQ(box.CaptionRect().left(), 18);
    // (0, 3) is the box's top-left frame pixel. (3, 8) lies inside the frame, where the window
    // colour shows until a tick covers it.
    EXPECT_EQ(PixelAt(box, QPoint(0, 3)), SysBtnShadow().rgb());
    EXPECT_EQ(PixelAt(box, QPoint(3, 8)), SysWindow().rgb());
    box.SetChecked(true);
    EXPECT_EQ(PixelAt(box, QPoint(3, 8)), SysWindowText().rgb());
}

TEST(SkinCheckRadioBox, TheSkinLookTakesTheFramePicturesAndTheBoxPictureOfItsState)
{
    TSmallSkin skin;
    AddCheckBoxRecord(skin);
    TbsSkinData data;
    skin.LoadInto(data);
    TbsSkinCheckRadioBox box;
    box.resize(100, 30);
    box.SetSkinData(&data);
    ASSERT_NE(box.SkinIndex(), -1);
    // Of the asked 100 x 30, only the width is kept; the height becomes the 16 rows of the skin
    // rect.
    EXPECT_EQ(box.size(), QSize(100, 16)) << "the frame stretches across only";
    EXPECT_EQ(box.BoxRect(), QRect(2, 3, 10, 10));
    EXPECT_EQ(box.CaptionRect(), QRect(14, 0, 84, 16)) << "the caption area grows with the width";
    EXPECT_EQ(box.CaptionFont().pixelSize(), 20);

    // inBox lies within the box area 2..12 x 3..13. onFrame lies in the fixed left part of the
    // frame, outside both the box and the caption.
    const QPoint inBox(6, 7), onFrame(0, 0);
    EXPECT_EQ(PixelAt(box, onFrame), Frame.rgb());
    EXPECT_EQ(PixelAt(box, inBox), Unticked.rgb());
    box.SetChecked(true);
    EXPECT_EQ(PixelAt(box, inBox), Ticked.rgb());
    // The enter event makes the box hot. From then on the hot frame and the hot box pictures are
    // drawn.
    QEnterEvent enter(QPointF(6, 7), QPointF(6, 7), QPointF(6, 7));
    QApplication::sendEvent(&box, &enter);
    EXPECT_EQ(PixelAt(box, onFrame), HotFrame.rgb());
    EXPECT_EQ(PixelAt(box, inBox), HotTicked.rgb());
    box.SetChecked(false);
    EXPECT_EQ(PixelAt(box, inBox), HotUnticked.rgb());

    box.SetUseSkinFont(false);
    EXPECT_EQ(box.CaptionFont(), box.DefaultFont());
}
