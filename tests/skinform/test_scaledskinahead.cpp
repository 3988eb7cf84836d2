// The scaled skin unpacked ahead on the start-up's helper thread: the first paint at that ratio
// takes it instead of unpacking the skin again, and it is the same as the one unpacked on the spot.
#include "AheadWork.h"
#include "EmbeddedSkin.h"
#include "EmbeddedSkinRepository.h"
#include "bsSkinData.h"

#include <atomic>
#include <gtest/gtest.h>
#include <latch>
#include <memory>

namespace {

// The program's skin whose scaled source counts how often it is asked.
std::unique_ptr<TbsSkinData> CountingScaledSkin(std::shared_ptr<std::atomic<int>> AAsked)
{
    std::unique_ptr<TbsSkinData> skin = OurSkin();
    skin->SetScaledSkins(EmbeddedSkinScales(), [AAsked](double AScale) {
        ++*AAsked;
        return EmbeddedScaledSkinData(false, AScale);
    });
    return skin;
}

void ExpectSamePictures(const TbsScaledPictures* AActual, const TbsScaledPictures* AExpected)
{
    ASSERT_NE(AActual, nullptr);
    ASSERT_NE(AExpected, nullptr);
    EXPECT_EQ(AActual->Scale, AExpected->Scale);
    EXPECT_EQ(AActual->Picture.Image(), AExpected->Picture.Image());
    EXPECT_EQ(AActual->Picture.Image().devicePixelRatio(), AExpected->Picture.Image().devicePixelRatio());
    EXPECT_EQ(AActual->InActivePicture.Image(), AExpected->InActivePicture.Image());
    ASSERT_EQ(AActual->ActivePictures.size(), AExpected->ActivePictures.size());
    for (size_t i = 0; i < AActual->ActivePictures.size(); ++i) {
        EXPECT_EQ(AActual->ActivePictures[i].IsNull(), AExpected->ActivePictures[i].IsNull()) << i;
        EXPECT_EQ(AActual->ActivePictures[i].Image(), AExpected->ActivePictures[i].Image()) << i;
    }
}

} // namespace

TEST(ScaledSkinAhead, TheFirstPaintTakesTheSkinUnpackedAheadAndItIsTheSameAsOneUnpackedOnTheSpot)
{
    const auto onTheSpotAsked = std::make_shared<std::atomic<int>>(0);
    const std::unique_ptr<TbsSkinData> onTheSpot = CountingScaledSkin(onTheSpotAsked);
    const TbsScaledPictures* expected = onTheSpot->ScaledPictures(2.0);
    ASSERT_NE(expected, nullptr);

    // The thread unpacks it before the window asks: the window's asking unpacks nothing more.
    const auto asked = std::make_shared<std::atomic<int>>(0);
    const std::unique_ptr<TbsSkinData> ahead = CountingScaledSkin(asked);
    ahead->UnpackScaledPicturesAhead(2.0);
    FinishAheadWork();
    EXPECT_EQ(*asked, 1);
    ExpectSamePictures(ahead->ScaledPictures(2.0), expected);
    EXPECT_EQ(*asked, 1);
    // Asked again, or ahead again, it is the one already there.
    ahead->UnpackScaledPicturesAhead(2.0);
    EXPECT_EQ(ahead->ScaledPictures(2.0), ahead->ScaledPictures(2.0));
    FinishAheadWork();
    EXPECT_EQ(*asked, 1);

    // The thread is held up by other work: the window unpacks the skin itself rather than wait,
    // with the same result, and the thread then leaves it alone.
    std::latch release(1);
    RunAhead([&release] { release.wait(); });
    const auto lateAsked = std::make_shared<std::atomic<int>>(0);
    const std::unique_ptr<TbsSkinData> late = CountingScaledSkin(lateAsked);
    late->UnpackScaledPicturesAhead(2.0);
    ExpectSamePictures(late->ScaledPictures(2.0), expected);
    release.count_down();
    FinishAheadWork();
    EXPECT_EQ(*lateAsked, 2);
}

TEST(ScaledSkinAhead, NothingIsUnpackedForARatioThe1xPicturesServeOrASkinWithoutScaledForms)
{
    const auto asked = std::make_shared<std::atomic<int>>(0);
    const std::unique_ptr<TbsSkinData> skin = CountingScaledSkin(asked);
    skin->UnpackScaledPicturesAhead(1.0);
    FinishAheadWork();
    EXPECT_EQ(*asked, 0);
    EXPECT_EQ(skin->ScaledPictures(1.0), nullptr);

    // A skin that is loaded anew, or whose scaled forms are gone, drops what was unpacked ahead.
    skin->UnpackScaledPicturesAhead(2.0);
    skin->SetScaledSkins({}, {});
    FinishAheadWork();
    EXPECT_EQ(skin->ScaledPictures(2.0), nullptr);
}
