// Labels, panels and group boxes: their fonts, client areas, caption check box and roll-up, and the
// skin look of the statistics box's group box.
#include "SmallSkin.h"
#include "bsDefaultLook.h"
#include "bsSkinGroupBox.h"
#include "bsSkinStdLabel.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The picture's border is Frame and its middle is Client, so a pixel read from a painted control
// shows which part of the picture covers it.
const QColor Frame(10, 20, 30), Client(40, 50, 60);

// A 60 x 40 four-corner part: a 5-pixel Frame border around a Client middle, caption (4,2,55,15).
QImage PanelPicture()
{
    // The picture is filled with Frame first, then Client is painted over 50 x 15 at (5, 20), the
    // same area as ClRect below.
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Frame);
    QPainter(&picture).fillRect(5, 20, 50, 15, Client);
    return picture;
}

// The record type is a template parameter, so any panel-like record can share this picture. All
// four corner points are set.
template <class Record> Record& AddPanelRecord(TSmallSkin& skin, const QString& name)
{
    auto& r = skin.AddControl<Record>(name);
    r.PictureIndex = skin.AddPicture(PanelPicture());
    r.SkinRect = {0, 0, 60, 40};
    r.LTPoint = {5, 20};
    r.RTPoint = {55, 20};
    r.LBPoint = {5, 35};
    r.RBPoint = {55, 35};
    // The four corner points bound the client area. At 187 x 127 the extra 127 columns and 87 rows
    // go to the middle, giving a client of 177 x 102 at (5, 20), as the group-box test expects.
    r.ClRect = {5, 20, 55, 35};
    return r;
}

// The class makes NewCaptionRect public so the test can read where the caption is laid out. It
// inherits the constructors unchanged.
class TOpenGroupBox : public TbsSkinGroupBox {
public:
    using TbsSkinGroupBox::NewCaptionRect;
    using TbsSkinGroupBox::TbsSkinGroupBox;
};

TEST(SkinStdLabel, TakesTheSkinFontWithAnObjectAndTheDefaultFontWithout)
{
    TSmallSkin skin;
    auto& r = skin.AddControl<TbsDataSkinStdLabelControl>(QStringLiteral("stdlabel"));
    r.FontName = QStringLiteral("Verdana");
    r.FontHeight = 17;
    // The repository is made with new so it can be deleted while the label still points at it, for
    // the last check.
    auto* data = new TbsSkinData;
    skin.LoadInto(*data);

    TbsSkinStdLabel label;
    QFont own(QStringLiteral("Courier"));
    own.setPixelSize(30);
    label.setFont(own);
    EXPECT_EQ(label.DrawFont().pixelSize(), 13) << "no repository: the default font, not the label's own";
    label.SetSkinData(data);
    EXPECT_EQ(label.DrawFont().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(label.DrawFont().pixelSize(), 17);
    // With UseSkinFont off, the label's own 30-pixel font shows even while it is linked. The flag
    // is turned back on before the delete, so the last check sees the repository go away rather
    // than the switch.
    label.SetUseSkinFont(false);
    EXPECT_EQ(label.DrawFont().pixelSize(), 30);
    label.SetUseSkinFont(true);
    delete data;
    EXPECT_EQ(label.DrawFont().pixelSize(), 13) << "a destroyed repository leaves the default look";
}

// With ShowAccelChar (the default) a "&" marks an accelerator and takes no room; without it the
// caption is drawn as it is.
TEST(SkinStdLabel, ShowAccelCharDecidesWhetherTheAmpersandIsDrawn)
{
    // Neither label is sized by hand, so the equal sizes show that the "&" took no room.
    TbsSkinStdLabel plain, marked;
    plain.SetCaption(QStringLiteral("File"));
    marked.SetCaption(QStringLiteral("&File"));
    EXPECT_EQ(marked.size(), plain.size());
    marked.SetShowAccelChar(false);
    EXPECT_GT(marked.width(), plain.width());
}

TEST(SkinPanel, DefaultLookFrameInsetsTheChildren)
{
    // The default look has a one-pixel frame, so 50 x 40 leaves a 48 x 38 client. Caption mode
    // then takes 20 more rows from the top, leaving 18 rows starting at y 21.
    TbsSkinPanel panel;
    panel.resize(50, 40);
    EXPECT_EQ(panel.GetSkinClientRect(), QRect(1, 1, 48, 38));
    const QImage painted = panel.PaintedImage();
    EXPECT_EQ(painted.pixel(0, 0), SysBtnShadow().rgb());
    EXPECT_EQ(painted.pixel(49, 39), SysBtnShadow().rgb());
    EXPECT_EQ(painted.pixel(10, 10), SysBtnFace().rgb());
    panel.SetCaptionMode(true);
    EXPECT_EQ(panel.GetSkinClientRect(), QRect(1, 21, 48, 18));
}

// In ribbon style the caption bar, its clicks and the room it takes from the children are at the
// bottom: in the default look, and with a skin object the panel is not sized by.
TEST(SkinPanel, RibbonStyleLaysTheCaptionBarAtTheBottom)
{
    TSmallSkin skin;
    AddPanelRecord<TbsDataSkinPanelControl>(skin, QStringLiteral("panel"));
    TbsSkinData data;
    skin.LoadInto(data);

    TbsSkinPanel panel;
    panel.resize(100, 80);
    auto* child = new QWidget(&panel);
    // AlignClient keeps the child on the client rect through the later changes of mode and skin,
    // as the geometry checks show.
    panel.AlignClient(child);
    panel.SetCaptionMode(true);
    panel.SetCheckedMode(true);
    panel.SetRibbonStyle(true);
    // With the bar at the bottom, the client keeps its top at 1 and has 78 - 20 = 58 rows. The bar
    // covers y 60 to 79, so (50, 70) is on it and (50, 10) is not.
    EXPECT_EQ(panel.GetSkinClientRect(), QRect(1, 1, 98, 58));
    EXPECT_EQ(child->geometry(), QRect(1, 1, 98, 58));
    const QImage painted = panel.PaintedImage();
    EXPECT_EQ(painted.pixel(50, 70), SysBtnShadow().rgb()) << "the bar";
    EXPECT_EQ(painted.pixel(50, 10), SysBtnFace().rgb()) << "the client area";
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_FALSE(panel.Checked()) << "a click above the bar";
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(50, 70));
    EXPECT_TRUE(panel.Checked());

    // UseSkinSize is turned off first so the panel stays 100 x 80 and is not resized to the 60 x
    // 40 of the skin object.
    panel.SetUseSkinSize(false);
    panel.SetSkinData(&data);
    ASSERT_NE(panel.SkinIndex(), -1);
    // With the skin object the client spans the full width. The 20-row bar still takes the bottom
    // rows, and turning ribbon style off moves it to the top.
    EXPECT_EQ(panel.GetSkinClientRect(), QRect(0, 0, 100, 60));
    panel.SetRibbonStyle(false);
    EXPECT_EQ(panel.GetSkinClientRect(), QRect(0, 20, 100, 60));
    EXPECT_EQ(child->geometry(), QRect(0, 20, 100, 60));
}

TEST(SkinPanel, TheCaptionCheckBoxEnablesAndDisablesTheChildren)
{
    TbsSkinPanel panel;
    panel.resize(100, 80);
    auto* child = new QWidget(&panel);
    // Caption mode with checked mode makes the top bar a check box; (30, 10) lies on that bar.
    panel.SetCaptionMode(true);
    panel.SetCheckedMode(true);
    panel.SetChecked(true);
    int checks = 0;
    // The handler is attached after SetChecked(true), so the setup does not count. Only the two
    // clicks on the bar make up the 2.
    panel.OnChecked = [&] { ++checks; };
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_FALSE(panel.Checked());
    EXPECT_FALSE(child->isEnabled());
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_TRUE(child->isEnabled());
    EXPECT_EQ(checks, 2);
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(30, 60));
    EXPECT_EQ(checks, 2) << "a click below the caption bar";
}

TEST(SkinPanel, RollsUpToItsCaptionAndDownAgain)
{
    QWidget window;
    TbsSkinPanel panel(&window);
    panel.resize(100, 80);
    auto* child = new QWidget(&panel);
    // The window is shown so that isVisible can report the child as visible again after the
    // roll-down.
    window.show();
    panel.SetCaptionMode(true);
    panel.SetRollUpMode(true);
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_TRUE(panel.RollUpState());
    // The rolled-up height of 21 is the caption mode's client top from the default-look test: the
    // 1-pixel frame plus the 20-row bar.
    EXPECT_EQ(panel.height(), 21);
    EXPECT_FALSE(child->isVisible());
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_FALSE(panel.RollUpState());
    EXPECT_EQ(panel.height(), 80);
    EXPECT_TRUE(child->isVisible());
}

TEST(SkinGroupBox, PaintsFromTheSkinWithItsCaptionCentredOnTheTopBorder)
{
    TSmallSkin skin;
    auto& r = AddPanelRecord<TbsDataSkinPanelControl>(skin, QStringLiteral("groupbox"));
    // The caption rect lies in the top border, above ClRect, and the caption is centred within it.
    r.CaptionRect = {4, 2, 55, 15};
    r.Alignment = taCenter;
    TbsSkinData data;
    skin.LoadInto(data);

    QWidget window;
    TOpenGroupBox box(&window);
    box.SetCaption(QStringLiteral("统计"));
    box.setGeometry(6, 388, 187, 127);
    auto* child = new QWidget(&box);
    box.AlignClient(child);
    box.SetSkinData(&data);
    EXPECT_EQ(box.size(), QSize(187, 127)) << "a four-corner object keeps any size";
    EXPECT_EQ(box.GetSkinClientRect(), QRect(5, 20, 177, 102));
    EXPECT_EQ(child->geometry(), QRect(5, 20, 177, 102));
    // The caption's left edge stays at 4. Its right edge moves with the width: 55 + (187 - 60) =
    // 182, and at 300 wide it is 55 + 240 = 295.
    const QRect caption = box.NewCaptionRect();
    EXPECT_EQ(caption.left(), 4);
    EXPECT_EQ(caption.right() + 1, 55 + 187 - 60);
    const QImage painted = box.PaintedImage();
    // (1, 100) is in the 5-pixel left border. (90, 80) lies inside the client area, which spans
    // 5..182 x 20..122.
    EXPECT_EQ(painted.pixelColor(1, 100), Frame);
    EXPECT_EQ(painted.pixelColor(90, 80), Client);
    box.setGeometry(6, 388, 300, 127);
    EXPECT_EQ(box.NewCaptionRect().right() + 1, 55 + 300 - 60);
}

} // namespace

namespace {

// Loads a skin whose only object is a "stdlabel" in DejaVu Sans of the given height and colour.
void LoadLabelSkin(TbsSkinData& data, int fontHeight, TColor fontColor)
{
    // Every call builds a fresh skin and loads it into the given data. The SkinFont cases call it
    // again on the repository the label is linked to, to change the skin under it.
    TSmallSkin skin;
    auto& r = skin.AddControl<TbsDataSkinStdLabelControl>(QStringLiteral("stdlabel"));
    r.FontName = QStringLiteral("DejaVu Sans");
    r.FontHeight = fontHeight;
    r.FontColor = fontColor;
    skin.LoadInto(data);
}

// A repaint that changes nothing reuses the label's picture; each change of what it shows paints a
// new one, and the window shows the new look.
struct LabelChange {
    const char* Name;
    // Change receives both the label and its repository, so a case can alter either one.
    std::function<void(TbsSkinStdLabel&, TbsSkinData&)> Change;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const LabelChange& c, std::ostream* os)
{
    *os << c.Name;
}

} // namespace

class SkinStdLabelPicture : public ::testing::TestWithParam<LabelChange> {};

TEST_P(SkinStdLabelPicture, IsReusedUntilWhatItShowsChanges)
{
    TbsSkinData data;
    // The SkinFont cases below reload this skin with only the colour value or only the height
    // changed.
    LoadLabelSkin(data, 14, 0x0000FF); // red
    TbsSkinStdLabel label;
    label.SetSkinData(&data);
    label.SetCaption(QStringLiteral("欢迎 Mm"));

    const QImage before = label.grab().toImage();
    // PicturesDrawn counts the pictures the label has painted. A second grab with nothing changed
    // must leave it as it is.
    const int drawn = label.PicturesDrawn();
    EXPECT_EQ(label.grab().toImage(), before);
    EXPECT_EQ(label.PicturesDrawn(), drawn) << "a repaint without a change reuses the picture";

    // Each case changes one visible thing, so exactly one new picture should come from the grab
    // that follows.
    GetParam().Change(label, data);
    const QImage after = label.grab().toImage();
    EXPECT_EQ(label.PicturesDrawn(), drawn + 1);
    EXPECT_NE(after, before);
    // What the reused picture shows is what a fresh paint shows.
    EXPECT_EQ(after, label.grab().toImage());
}

// The prefix is empty, and each case is named by its Name field.
INSTANTIATE_TEST_SUITE_P(
    , SkinStdLabelPicture,
    ::testing::Values(
        LabelChange{"Caption",
                    [](TbsSkinStdLabel& l, TbsSkinData&) { l.SetCaption(QStringLiteral("密码 Ww")); }},
        LabelChange{"Disabled", [](TbsSkinStdLabel& l, TbsSkinData&) { l.setEnabled(false); }},
        LabelChange{"OpaqueColour",
                    [](TbsSkinStdLabel& l, TbsSkinData&) {
                        // These are two setters in one case, yet the count is checked only after
                        // the single grab, so together they must cost one picture.
                        l.SetTransparent(false);
                        l.SetColor(QColor(0, 128, 0));
                    }},
        LabelChange{"SkinFontColour",
                    [](TbsSkinStdLabel&, TbsSkinData& d) { LoadLabelSkin(d, 14, 0xFF0000); }},
        LabelChange{"SkinFontSize", [](TbsSkinStdLabel&, TbsSkinData& d) { LoadLabelSkin(d, 20, 0x0000FF); }},
        LabelChange{"SkinRemoved", [](TbsSkinStdLabel& l, TbsSkinData&) { l.SetSkinData(nullptr); }}),
    [](const auto& info) { return std::string(info.param.Name); });
