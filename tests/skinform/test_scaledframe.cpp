// The frame on screens of a higher device pixel ratio: the program's skin drawn at 1.5 and 2 paints
// at device pixels, and a skin of 1x pictures only is scaled up.
#include "EmbeddedSkin.h"
#include "EmbeddedSkinRepository.h"
#include "TForm.h"
#include "bsDataSkinObjects.h"
#include "bsFormLayerBorder.h"
#include "bsSkinData.h"
#include "bsSkinForm.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window of the program's size (or of AClientSize) framed by ASkin, its frame painted at ARatio
// over magenta.
struct ScaledFrame {
    explicit ScaledFrame(TbsSkinData* ASkin, QSize AClientSize = QSize(398, 100))
    {
        form.SetClientSize(AClientSize.width(), AClientSize.height());
        skinForm = new TbsSkinForm(&form);
        skinForm->SetSkinData(ASkin);
    }
    QImage Paint(qreal ARatio)
    {
        return PaintInto(QSize(int(std::ceil(form.width() * ARatio)), int(std::ceil(form.height() * ARatio))),
                         ARatio);
    }
    // Into an image of ADeviceSize at ARatio, as a window whose device size the window system
    // rounded is painted; with AClient the client background too.
    QImage PaintInto(const QSize& ADeviceSize, qreal ARatio, bool AClient = false)
    {
        QImage image(ADeviceSize, QImage::Format_RGB32);
        image.setDevicePixelRatio(ARatio);
        image.fill(Qt::magenta);
        QPainter p(&image);
        skinForm->PaintNCSkin(p);
        if (AClient)
            skinForm->PaintBG(p);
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

// Qt gives a window at 1.5 its logical size scaled and rounded, and the painter's device may have
// another rounding than the frame's own: the right and bottom strips keep to the device edge of
// what is painted into, so that the outline stays two device pixels wide there.
TEST(ScaledFrame, TheOutlineKeepsToTheDeviceEdgeOfWhatIsPaintedInto)
{
    std::unique_ptr<TbsSkinData> skin = OurScaledSkin();
    // A window of odd width and height: 1.5 times it ends in half a pixel.
    ScaledFrame f(skin.get(), QSize(397, 100));
    ASSERT_EQ(f.form.width() % 2, 1);
    ASSERT_EQ(f.form.height() % 2, 1);
    const QSize ceiling(int(std::ceil(f.form.width() * 1.5)), int(std::ceil(f.form.height() * 1.5)));
    for (const QSize& device :
         {ceiling, ceiling - QSize(1, 1), ceiling - QSize(1, 0), ceiling - QSize(0, 1)}) {
        SCOPED_TRACE(testing::Message() << device.width() << "x" << device.height());
        const QImage image = f.PaintInto(device, 1.5);
        const Outline o = OutlineWidths(image);
        EXPECT_EQ(o.Left, 2);
        EXPECT_EQ(o.Top, 2);
        EXPECT_EQ(o.Right, 2);
        EXPECT_EQ(o.Bottom, 2);
        // Nothing of the magenta underneath is left at the edges.
        EXPECT_NE(image.pixel(image.width() - 1, image.height() / 2), QColor(Qt::magenta).rgb());
        EXPECT_NE(image.pixel(image.width() / 2, image.height() - 1), QColor(Qt::magenta).rgb());
    }
}

// At 1.5 a window of even width has its client area's right edge in the middle of a device pixel,
// which a fill of the logical client rectangle would take from the outline: the client background
// keeps to the frame's client rectangle at device pixels, on windows of either parity.
TEST(ScaledFrame, TheClientBackgroundLeavesTheOutlineWhole)
{
    std::unique_ptr<TbsSkinData> skin = OurScaledSkin();
    struct Case {
        qreal ratio;
        int width;
    };
    for (const Case& c : {Case{1, 1}, Case{1.5, 2}, Case{2, 2}}) {
        for (const QSize& client : {QSize(398, 100), QSize(397, 99), QSize(398, 99), QSize(397, 100)}) {
            SCOPED_TRACE(testing::Message() << c.ratio << " " << client.width() << "x" << client.height());
            ScaledFrame f(skin.get(), client);
            const QSize device(int(std::ceil(f.form.width() * c.ratio)),
                               int(std::ceil(f.form.height() * c.ratio)));
            const QImage image = f.PaintInto(device, c.ratio, true);
            const Outline o = OutlineWidths(image);
            EXPECT_EQ(o.Left, c.width);
            EXPECT_EQ(o.Top, c.width);
            EXPECT_EQ(o.Right, c.width);
            EXPECT_EQ(o.Bottom, c.width);
            // The client background reaches the outline: no magenta between them.
            const int midY = image.height() / 2;
            EXPECT_NE(image.pixel(o.Left, midY), QColor(Qt::magenta).rgb());
            EXPECT_NE(image.pixel(image.width() - 1 - o.Right, midY), QColor(Qt::magenta).rgb());
            EXPECT_NE(image.pixel(image.width() / 2, image.height() - 1 - o.Bottom),
                      QColor(Qt::magenta).rgb());
        }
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

// The layered border's pieces are windows placed by logical coordinates: at 1.5 Qt puts a window
// of odd place and odd width one device pixel past the device pixel of its logical right edge,
// where the right piece starts, so the pieces move what they show to the window's device edges.
TEST(ScaledFrame, TheLayeredBorderMeetsTheWindowsDeviceEdges)
{
    // The login window as Qt places it on a 1280 x 800 screen at 1.5: device 713 to 1207 across,
    // 429 to 771 down; its right piece at 804 starts at device 1206.
    const QRect window(475, 286, 329, 228);
    const QRect right(804, 294, 19, 212), left(462, 294, 13, 212);
    TbsWindowEdgeExcess e = WindowEdgeExcess(right, window, 1.5);
    EXPECT_EQ(e.Trail, QPointF(1, 0));
    // A window one pixel further right ends where the piece starts.
    EXPECT_EQ(WindowEdgeExcess(right.translated(1, 0), window.translated(1, 0), 1.5).Trail, QPointF(0, 0));
    // The left piece's 19.5 device pixels end at 712.5, half a pixel before the window's 713.
    e = WindowEdgeExcess(left, window, 1.5);
    EXPECT_EQ(e.Lead, QPointF(0.5, 0));
    // Moved by the window manager to device pixel 712, the window starts half a pixel earlier and
    // ends one pixel earlier, where the right piece starts.
    e = WindowEdgeExcess(right, window, 1.5, QPoint(712, 429));
    EXPECT_EQ(e.Lead, QPointF(-0.5, 0));
    EXPECT_EQ(e.Trail, QPointF(0, 0));
    // Whole ratios put every logical edge on a device pixel.
    e = WindowEdgeExcess(right, window, 2);
    EXPECT_EQ(e.Lead, QPointF(0, 0));
    EXPECT_EQ(e.Trail, QPointF(0, 0));

    // The right piece lies wholly right of the window's middle: all of it moves one device pixel
    // right, its first column clear, so the window's last column shows.
    QImage picture(4, 3, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < 4; ++x)
        picture.setPixel(x, 0, qRgba(0, 0, 50 * (x + 1), 255));
    for (int y = 1; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, picture.pixel(x, 0));
    const QImage moved = TbsFormLayerWindow::DevicePicture(picture, 2, QPoint(-10, -10), {{}, {1, 0}});
    EXPECT_EQ(moved.devicePixelRatio(), 2);
    EXPECT_EQ(qAlpha(moved.pixel(0, 1)), 0);
    EXPECT_EQ(moved.pixel(1, 1), picture.pixel(0, 0));
    EXPECT_EQ(moved.pixel(2, 1), picture.pixel(0, 0));
    EXPECT_EQ(moved.pixel(3, 1), picture.pixel(1, 0));
    // A band across the window (the top piece) moves only what lies right of the middle, and the
    // seam keeps no gap.
    const QImage band = TbsFormLayerWindow::DevicePicture(picture, 2, QPoint(2, -10), {{}, {1, 0}});
    EXPECT_EQ(band.pixel(0, 1), picture.pixel(0, 0));
    EXPECT_EQ(band.pixel(3, 1), picture.pixel(1, 0));
    // Column 2 begins the moved part: its first device pixel stays under the left part's
    // extension, its own two follow.
    EXPECT_EQ(band.pixel(4, 1), picture.pixel(2, 0));
    EXPECT_EQ(band.pixel(5, 1), picture.pixel(2, 0));
    EXPECT_EQ(band.pixel(6, 1), picture.pixel(2, 0));
    EXPECT_EQ(band.pixel(7, 1), picture.pixel(3, 0));
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(qAlpha(band.pixel(x, 1)), 255) << x;
}
