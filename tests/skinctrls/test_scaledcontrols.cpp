// Controls on a screen of a higher device pixel ratio: painted at device pixels from the program's
// skin drawn at that scale, as its own records at that scale would paint them; a skin of 1x pictures
// only paints as before and is scaled up.
#include "../skinform/EmbeddedSkinRepository.h"
#include "bsRecordPainting.h"
#include "bsSkinButton.h"
#include "bsSkinGrids.h"
#include "bsSkinPanel.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

template <class T> const T* Record(const TbsSkinData& ASkin, const char* AName)
{
    const int index = ASkin.GetControlIndex(QString::fromLatin1(AName));
    return index < 0 ? nullptr : dynamic_cast<const T*>(ASkin.CtrlList[size_t(index)].get());
}

// The part of record AName as the skin drawn at AScale paints it at its own device size: what a
// control of ASize shows at that ratio.
QImage PaintedByScaledSkin(const char* AName, const QSize& ASize, double AScale)
{
    const std::unique_ptr<TbsSkinData> skin = OurSkinDrawnAt(AScale);
    const auto* record = Record<TbsDataSkinCustomControl>(*skin, AName);
    if (!record)
        return QImage();
    QImage B;
    const QSize device = DeviceSize(ASize, AScale);
    PaintControlPart(skin.get(), *record, record->SkinRect, B, device.width(), device.height(), true);
    return B.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A control without caption, so that what it paints is its skin part alone.
struct Case {
    const char* name; // of its skin object
    std::function<TbsSkinCustomControl*()> make;
};
const Case Cases[] = {
    {"button", [] { return new TbsSkinButton; }},
    {"toolbutton",
     [] {
         auto* button = new TbsSkinButton;
         button->SetSkinDataName(QStringLiteral("toolbutton"));
         return button;
     }},
    {"panel", [] { return new TbsSkinPanel; }},
};

std::unique_ptr<TbsSkinCustomControl> Control(const Case& ACase, TbsSkinData* ASkin, const QSize& ASize)
{
    std::unique_ptr<TbsSkinCustomControl> control(ACase.make());
    control->SetSkinData(ASkin);
    control->resize(ASize);
    return control;
}

QImage DevicePixels(QImage AImage)
{
    AImage.setDevicePixelRatio(1);
    return AImage;
}

} // namespace

TEST(ScaledControls, PaintAtTwoAsTheTwiceDrawnSkinsOwnRecords)
{
    std::unique_ptr<TbsSkinData> skin = OurScaledSkin();
    for (const Case& c : Cases)
        for (const QSize size : {QSize(75, 25), QSize(121, 38)}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(size.width()));
            const auto control = Control(c, skin.get(), size);
            const QImage painted = control->PaintedImage(2);
            EXPECT_EQ(painted.devicePixelRatio(), 2);
            const QImage expected = PaintedByScaledSkin(c.name, control->size(), 2);
            ASSERT_FALSE(expected.isNull());
            EXPECT_EQ(DevicePixels(painted), expected);
        }
}

// A control moved to a screen of another ratio and back paints as it did before the move.
TEST(ScaledControls, MovingBetweenRatiosPaintsEachAsIfItWereTheFirst)
{
    std::unique_ptr<TbsSkinData> skin = OurScaledSkin();
    const auto control = Control(Cases[0], skin.get(), QSize(75, 25));
    const QImage one = control->PaintedImage(1), two = control->PaintedImage(2),
                 oneAndAHalf = control->PaintedImage(1.5);
    EXPECT_EQ(control->PaintedImage(1), one);
    EXPECT_EQ(control->PaintedImage(2), two);
    EXPECT_EQ(control->PaintedImage(1.5), oneAndAHalf);
    EXPECT_EQ(oneAndAHalf.devicePixelRatio(), 1.5);
    EXPECT_EQ(LogicalPictureRect(oneAndAHalf).size(), control->size());
}

TEST(ScaledControls, ASkinOfOneTimesPicturesPaintsItsOneTimesPicture)
{
    std::unique_ptr<TbsSkinData> skin = OurSkin();
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const auto control = Control(c, skin.get(), QSize(75, 25));
        const QImage two = control->PaintedImage(2);
        EXPECT_EQ(two.devicePixelRatio(), 1);
        EXPECT_EQ(two, control->PaintedImage(1));
    }
}

TEST(ScaledControls, GridCellsAtTwoAreCutFromTheTwiceDrawnPicture)
{
    std::unique_ptr<TbsSkinData> skin = OurScaledSkin();
    const std::unique_ptr<TbsSkinData> drawnAtTwo = OurSkinDrawnAt(2);
    TbsSkinLink link(QStringLiteral("grid"));
    link.SetSkinData(skin.get());
    ASSERT_NE(link.Lookup(), -1);
    TbsGridSkin grid;
    ASSERT_TRUE(grid.Read(link));
    const auto* record = Record<TbsDataSkinGridControl>(*drawnAtTwo, "grid");
    ASSERT_NE(record, nullptr);
    const QImage picture = drawnAtTwo->ActivePicture(record->PictureIndex)->Image();
    struct Kind {
        TbsGridCellKind kind;
        TRect look;
        int left, right;
        bool stretch;
    };
    const Kind kinds[] = {
        {gckFixed, record->FixedCellRect, record->FixedCellLeftOffset, record->FixedCellRightOffset,
         record->FixedCellStretchEffect},
        {gckSelect, record->SelectCellRect, record->CellLeftOffset, record->CellRightOffset,
         record->CellStretchEffect},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(int(k.kind));
        const QImage& cell = grid.CellImage(k.kind, 87, 19, true, 2);
        EXPECT_EQ(cell.devicePixelRatio(), 2);
        QImage expected;
        PaintHStrip(k.left, k.right, expected, k.stretch, 174, ExactRect(k.look), picture);
        EXPECT_EQ(DevicePixels(cell), expected);
        // The 1x cell stays as it was.
        EXPECT_EQ(grid.CellImage(k.kind, 87, 19, true).devicePixelRatio(), 1);
    }
}
