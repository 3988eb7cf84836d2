// Tests of the glow window's fade and of the image it shows.
#include "skin/bsUtils.h"

#include <gtest/gtest.h>

namespace {

// This gives a w x h opaque RGB32 image of one colour to use as a picture or a mask in the tests.
QImage Filled(int w, int h, QRgb color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

TEST(TbsLayerManager, FadesInTenStepsToTheEndValue)
{
    TbsLayerManager manager;
    EXPECT_TRUE(manager.TopMostMode);
    EXPECT_EQ(manager.Timer()->interval(), 25);
    // The end value is 200 at position (10, 20). The fade starts at 0 and the timer starts, and
    // the window takes the picture's size of 4 x 2.
    manager.Show(10, 20, 200, Filled(4, 2, 0xFF808080), Filled(4, 2, 0xFFFFFFFF));
    ASSERT_TRUE(manager.IsVisible());
    EXPECT_EQ(manager.LayerWindow()->size(), QSize(4, 2));
    EXPECT_TRUE(manager.LayerWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(manager.BeginAlphaBlendValue, 0);
    EXPECT_TRUE(manager.Timer()->isActive());
    std::vector<int> steps;
    // The steps are driven by hand rather than by the 25 ms timer. The limit of 20 ends the loop
    // even if the timer never stops.
    while (manager.Timer()->isActive() && steps.size() < 20) {
        manager.FadeStep();
        steps.push_back(manager.BeginAlphaBlendValue);
    }
    // An end value of 200 is reached in ten steps of 20, after which the timer stops by itself.
    EXPECT_EQ(steps, (std::vector<int>{20, 40, 60, 80, 100, 120, 140, 160, 180, 200}));
    // The window's opacity is the current value out of 255.
    EXPECT_DOUBLE_EQ(manager.LayerWindow()->windowOpacity(), 200 / 255.0);
}

TEST(TbsLayerManager, ImageAlphaComesFromTheMask)
{
    TbsLayerManager manager;
    // Alpha (128 + 128 + 128) / 3 = 128; white is lowered to it. Beyond the mask alpha is 0.
    manager.Show(0, 0, 255, Filled(1, 1, 0xFF808080), Filled(2, 1, 0xFFFFFFFF));
    ASSERT_NE(manager.Bmp(), nullptr);
    // The picture is grey 0x80 with a mask alpha of 128, so the stored pixel is 0x80808080.
    EXPECT_EQ(manager.Bmp()->Pixel(0, 0), 0x80808080u);
    EXPECT_EQ(manager.Bmp()->Pixel(1, 0), 0x00000000u);
    EXPECT_EQ(manager.LayerWindow()->Image().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(manager.LayerWindow()->Image().pixel(0, 0), 0x80808080u);
}

TEST(TbsLayerManager, SmallEndValueShowsAtOnce)
{
    TbsLayerManager manager;
    // For an end value of 200 the step was 20, but here the step is 0. The manager therefore sets
    // the end value at once and starts no timer.
    manager.Show(0, 0, 7, Filled(2, 2, 0xFFFFFFFF), Filled(2, 2, 0xFF102030));
    EXPECT_EQ(manager.StepAlphaBlendValue, 0);
    EXPECT_EQ(manager.BeginAlphaBlendValue, 7);
    EXPECT_FALSE(manager.Timer()->isActive());
}

TEST(TbsLayerManager, HideAndEmptyImages)
{
    TbsLayerManager manager;
    manager.Show(0, 0, 100, Filled(2, 2, 0xFFFFFFFF), Filled(2, 2, 0xFF102030));
    // Hiding clears the picture and stops the timer along with the window.
    manager.Hide();
    EXPECT_FALSE(manager.IsVisible());
    EXPECT_EQ(manager.Bmp(), nullptr);
    EXPECT_FALSE(manager.Timer()->isActive());
    // When the images are empty nothing is shown. Update and FadeStep must then do nothing and
    // must not start the timer again.
    manager.Show(0, 0, 100, QImage(), QImage());
    EXPECT_FALSE(manager.IsVisible());
    manager.Update(); // nothing shown: nothing to raise
    manager.FadeStep();
    EXPECT_FALSE(manager.Timer()->isActive());
}
