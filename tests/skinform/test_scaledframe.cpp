// The frame on screens of a higher device pixel ratio: the program's skin drawn at 1.5 and 2 paints
// at device pixels, and a skin of 1x pictures only is scaled up.
#include "EmbeddedSkin.h"
#include "EmbeddedSkinRepository.h"
#include "TForm.h"
#include "bsDataSkinObjects.h"
#include "bsSkinData.h"
#include "bsSkinForm.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window of the program's size framed by ASkin, its frame painted at ARatio over magenta.
struct ScaledFrame {
    explicit ScaledFrame(TbsSkinData* ASkin)
    {
        form.SetClientSize(398, 100);
        skinForm = new TbsSkinForm(&form);
        skinForm->SetSkinData(ASkin);
    }
    QImage Paint(qreal ARatio)
    {
        QImage image(int(std::ceil(form.width() * ARatio)), int(std::ceil(form.height() * ARatio)),
                     QImage::Format_RGB32);
        image.setDevicePixelRatio(ARatio);
        image.fill(Qt::magenta);
        QPainter p(&image);
        skinForm->PaintNCSkin(p);
        p.end();
        image.setDevicePixelRatio(1);
        return image;
    }
    QRect Rect(const char* AName) const
    {
        const TbsActiveSkinObject* o = skinForm->FindObject(QString::fromLatin1(AName));
        return o && o->Visible ? o->ObjectRect : QRect();
    }
    TForm form;
    TbsSkinForm* skinForm;
};

const char* const CaptionButtons[] = {"closebutton", "maximizebutton", "minimizebutton", "sysmenubutton"};

// The look of the named caption button as the frame shows it now, cut from ASkin's own picture.
QImage ButtonLook(const TbsSkinData& ASkin, const char* AName, bool AActive)
{
    const int index = ASkin.GetIndex(QString::fromLatin1(AName));
    if (index < 0)
        return QImage();
    const TbsDataSkinObject& record = *ASkin.ObjectList[size_t(index)];
    const TRect look =
        !AActive && !record.InActiveSkinRect.IsEmpty() ? record.InActiveSkinRect : record.SkinRect;
    const TbsSkinPicture* picture = ASkin.ActivePicture(record.ActivePictureIndex);
    if (!picture)
        return QImage();
    return picture->Image()
        .copy(QRect(look.Left, look.Top, look.Right - look.Left, look.Bottom - look.Top))
        .convertToFormat(QImage::Format_RGB32);
}

// The frame's outline on each side at device pixels: how many columns or rows from the edge have
// the outline's colour, measured across the middle of each side.
struct Outline {
    int Left, Top, Right, Bottom;
};
Outline OutlineWidths(const QImage& AImage)
{
    const QRgb line = AImage.pixel(0, AImage.height() / 2);
    auto run = [&](QPoint AFrom, QPoint AStep) {
        int n = 0;
        for (QPoint p = AFrom; AImage.rect().contains(p) && AImage.pixel(p) == line; p += AStep)
            ++n;
        return n;
    };
    const int midX = AImage.width() / 2, midY = AImage.height() / 2;
    return {run({0, midY}, {1, 0}), run({midX, 0}, {0, 1}), run({AImage.width() - 1, midY}, {-1, 0}),
            run({midX, AImage.height() - 1}, {0, -1})};
}

} // namespace

TEST(ScaledFrame, CaptionButtonsAtTwoAreTheTwiceDrawnSkinsOwnPixels)
{
    std::unique_ptr<TbsSkinData> skin = OurScaledSkin();
    const std::unique_ptr<TbsSkinData> drawnAtTwo = OurSkinDrawnAt(2);
    ScaledFrame f(skin.get());
    const QImage image = f.Paint(2);
    for (const char* name : CaptionButtons) {
        SCOPED_TRACE(name);
        const QRect logical = f.Rect(name);
        ASSERT_FALSE(logical.isEmpty());
        const QImage expected = ButtonLook(*drawnAtTwo, name, f.skinForm->GetFormActive());
        ASSERT_EQ(expected.size(), logical.size() * 2);
        EXPECT_EQ(image.copy(DevicePartRect(logical, 2)), expected);
    }
}

TEST(ScaledFrame, TheOutlineIsWholeDevicePixelsOnEverySideAtEveryScale)
{
    struct Case {
        const char* name;
        qreal ratio;
        int width; // of the outline in device pixels: the skin's one pixel drawn at the scale
    };
    const Case cases[] = {{"1x", 1, 1}, {"1.5", 1.5, 2}, {"2", 2, 2}};
    std::unique_ptr<TbsSkinData> skin = OurScaledSkin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScaledFrame f(skin.get());
        const Outline o = OutlineWidths(f.Paint(c.ratio));
        EXPECT_EQ(o.Left, c.width);
        EXPECT_EQ(o.Right, c.width);
        EXPECT_EQ(o.Bottom, c.width);
        // The caption bar is the top strip's own colour below the outline.
        EXPECT_EQ(o.Top, c.width);
    }
}

// A window moved to a screen of another ratio and back paints as it did before the move.
TEST(ScaledFrame, MovingBetweenRatiosPaintsEachAsIfItWereTheFirst)
{
    std::unique_ptr<TbsSkinData> skin = OurScaledSkin();
    ScaledFrame f(skin.get());
    const QImage one = f.Paint(1), two = f.Paint(2), oneAndAHalf = f.Paint(1.5);
    EXPECT_EQ(f.Paint(1), one);
    EXPECT_EQ(f.Paint(2), two);
    EXPECT_EQ(f.Paint(1.5), oneAndAHalf);
    ScaledFrame fresh(skin.get());
    EXPECT_EQ(fresh.Paint(2), two);
}

TEST(ScaledFrame, ASkinOfOneTimesPicturesIsScaledUpAsBefore)
{
    struct Case {
        const char* name;
        TbsScaledSkinSource source;
    };
    const Case cases[] = {
        {"a skin without scaled forms (a skin file)", nullptr},
        {"a scaled form whose pictures are not the skin's at that scale",
         [](double) { return EmbeddedScaledSkinData(false, 1.5); }},
        {"a scaled form that does not unpack", [](double) { return QByteArray("not a skin"); }},
    };
    const std::unique_ptr<TbsSkinData> plain = OurSkin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TbsSkinData> skin = OurSkin();
        if (c.source)
            skin->SetScaledSkins(EmbeddedSkinScales(), c.source);
        EXPECT_EQ(skin->ScaledPictures(2), nullptr);
        ScaledFrame f(skin.get());
        const QImage image = f.Paint(2);
        const QRect logical = f.Rect("closebutton");
        const QImage oneTimes = ButtonLook(*plain, "closebutton", f.skinForm->GetFormActive());
        EXPECT_EQ(image.copy(DevicePartRect(logical, 2)),
                  oneTimes.scaled(oneTimes.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
}

TEST(ScaledFrame, TheScaledPicturesFollowTheRatioAndTheLoadedSkin)
{
    std::unique_ptr<TbsSkinData> skin = OurScaledSkin();
    EXPECT_EQ(skin->ScaledPictures(1), nullptr);
    for (qreal ratio : {1.25, 1.5, 1.75, 2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        const TbsScaledPictures* pictures = skin->ScaledPictures(ratio);
        ASSERT_NE(pictures, nullptr);
        const double scale = ratio <= 1.5 ? 1.5 : 2.0;
        EXPECT_EQ(pictures->Scale, scale);
        EXPECT_EQ(pictures->Picture.Image().devicePixelRatio(), scale);
        EXPECT_EQ(pictures->Picture.Image().size(),
                  DevicePartRect(skin->FPicture.Image().rect(), scale).size());
        ASSERT_EQ(pictures->ActivePictures.size(), skin->FActivePictures.size());
        // Every picture, the controls' one among them, is its 1x picture scaled.
        for (size_t i = 0; i < skin->FActivePictures.size(); ++i)
            EXPECT_EQ(pictures->ActivePictures[i].Image().size(),
                      DevicePartRect(skin->FActivePictures[i].Image().rect(), scale).size())
                << i;
    }
    // A skin loaded from a file afterwards is not the one the scaled forms were drawn from.
    skin->SetScaledSkins({}, {});
    EXPECT_EQ(skin->ScaledPictures(2), nullptr);
}
