// The skinned progress bar: the share it fills, in the default look and from the program's skin.
#include "OurSkinRepository.h"
#include "bsSkinGauge.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// The columns of row y in which the two pictures differ.
int ChangedColumns(const QImage& before, const QImage& after, int y)
{
    int changed = 0;
    for (int x = 0; x < before.width(); ++x)
        changed += before.pixel(x, y) != after.pixel(x, y);
    return changed;
}

} // namespace

TEST(SkinGauge, FillsTheShareDoneInBothLooks)
{
    for (TbsSkinData* skin : {static_cast<TbsSkinData*>(nullptr), TOurSkinRepository::Get()}) {
        SCOPED_TRACE(skin ? "skin look" : "default look");
        TbsSkinGauge gauge;
        gauge.SetSkinData(skin);
        gauge.setGeometry(0, 0, 300, 18);
        ASSERT_EQ(gauge.width(), 300); // the skin's gauge keeps its own height
        EXPECT_EQ(gauge.SkinIndex() >= 0, skin != nullptr);
        gauge.SetMaxValue(1000);
        const int y = gauge.height() / 2;
        EXPECT_EQ(gauge.ProgressRect().width(), 0);
        const QImage empty = gauge.PaintedImage();

        gauge.SetValue(250);
        const QRect quarter = gauge.ProgressRect();
        gauge.SetValue(1000);
        const QRect full = gauge.ProgressRect();
        EXPECT_NEAR(quarter.width(), full.width() / 4, 1);
        EXPECT_GT(full.width(), 280);
        EXPECT_TRUE(gauge.rect().contains(full));
        EXPECT_GE(ChangedColumns(empty, gauge.PaintedImage(), y), full.width() - 8);

        gauge.SetValue(5000); // clamped to the most
        EXPECT_EQ(gauge.Value(), 1000);
        gauge.SetMaxValue(100);
        EXPECT_EQ(gauge.Value(), 100);
        gauge.SetValue(-3);
        EXPECT_EQ(gauge.Value(), 0);
    }
}
