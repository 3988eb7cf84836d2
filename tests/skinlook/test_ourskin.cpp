// The program's own skin: the figures other parts of the system are built around, packing and
// reading back, repeatable output, and sound geometry at every palette and scale.
#include "../skin/SkinComparison.h"
#include "OurSkinBuilder.h"
#include "bsScaledPictures.h"
#include "bsSkinData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Looks the palette up by its Latin-1 name into options.Palette and sets the scale; the result of
// PaletteByName is ignored, so a name it does not know is not reported here.
TOurSkinOptions Options(const char* palette, double scale)
{
    TOurSkinOptions options;
    PaletteByName(QString::fromLatin1(palette), options.Palette);
    options.Scale = scale;
    return options;
}

// Finds a control record by name and casts it to T. It gives null both when the index is negative
// (name not found) and when the record has another type, so a null result cannot tell the two
// apart.
template <class T> const T* Control(const TbsSkinData& skin, const char* name)
{
    const int i = skin.GetControlIndex(QString::fromLatin1(name));
    return i < 0 ? nullptr : dynamic_cast<const T*>(skin.CtrlList[size_t(i)].get());
}

// The same lookup over ObjectList through GetIndex, for window objects such as caption buttons and
// menu items rather than controls.
template <class T> const T* Object(const TbsSkinData& skin, const char* name)
{
    const int i = skin.GetIndex(QString::fromLatin1(name));
    return i < 0 ? nullptr : dynamic_cast<const T*>(skin.ObjectList[size_t(i)].get());
}

// The size of the image behind a skin picture, used both for the 1x figures and for comparing the
// scaled pictures with the 1x ones.
QSize PictureSize(const TbsSkinPicture& picture)
{
    return picture.Image().size();
}

// The Text forms build the expected strings in the figures and readable failure messages; a
// rectangle prints as Left,Top,Right,Bottom, e.g. "1,24,235,177".
QString Text(const TRect& r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

QString Text(const TPoint& p)
{
    return QStringLiteral("%1,%2").arg(p.X).arg(p.Y);
}

QString Text(const QSize& s)
{
    return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
}

// Width is Right - Left and height is Bottom - Top, so the close button 1,2,30,24 prints as "29 x
// 22".
QString Size(const TRect& r)
{
    return Text(QSize(r.Right - r.Left, r.Bottom - r.Top));
}

// The rectangles of a control record that are cut from its picture.
std::vector<TRect> PictureRects(const TbsDataSkinControl& c)
{
    // SkinRect always comes first, and each matching subtype appends its rectangles in a fixed
    // order. EveryPartIsTheOneTimesPartWithItsEdgesScaled compares two such lists index by index,
    // so this order must stay the same for both builds. A record of no listed subtype yields only
    // SkinRect.
    std::vector<TRect> rects{c.SkinRect};
    if (const auto* b = dynamic_cast<const TbsDataSkinButtonControl*>(&c))
        rects.insert(rects.end(),
                     {b->ActiveSkinRect, b->DownSkinRect, b->FocusedSkinRect, b->DisabledSkinRect});
    if (const auto* sb = dynamic_cast<const TbsDataSkinScrollBarControl*>(&c))
        rects.insert(rects.end(),
                     {sb->ThumbRect, sb->ActiveThumbRect, sb->DownThumbRect, sb->ActiveUpButtonRect});
    if (const auto* g = dynamic_cast<const TbsDataSkinGridControl*>(&c))
        rects.insert(rects.end(), {g->FixedCellRect, g->SelectCellRect, g->FocusCellRect});
    if (const auto* t = dynamic_cast<const TbsDataSkinTabControl*>(&c))
        rects.insert(rects.end(), {t->TabRect, t->ActiveTabRect, t->FocusTabRect, t->MouseInTabRect});
    return rects;
}

// Writes the default skin folder once for the whole suite and loads its skin.ini into FSkin. Every
// TEST_F here reads the same FSkin, so a test must not change it, or later tests would see its
// changes.
class OurSkin : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The folder lives until TearDownTestSuite because the packing test reads skin.ini from
        // FDir again after the load.
        FDir = new QTemporaryDir;
        WriteOurSkinFolder(FDir->filePath(QStringLiteral("skin.ini")), TOurSkinOptions());
        FSkin = new TbsSkinData;
        // The outcome of the load is not checked here; the first test's ASSERT_FALSE(s.Empty())
        // catches an empty skin.
        FSkin->LoadFromFile(FDir->filePath(QStringLiteral("skin.ini")));
    }
    static void TearDownTestSuite()
    {
        // FSkin is deleted before FDir, the reverse of their creation.
        delete FSkin;
        delete FDir;
    }
    static QTemporaryDir* FDir;
    static TbsSkinData* FSkin;
};

QTemporaryDir* OurSkin::FDir = nullptr;
TbsSkinData* OurSkin::FSkin = nullptr;

TEST_F(OurSkin, KeepsTheFiguresTheWindowsAndControlsAreBuiltAround)
{
    const TbsSkinData& s = *FSkin;
    ASSERT_FALSE(s.Empty());
    const auto* button = Control<TbsDataSkinButtonControl>(s, "button");
    const auto* resizeTool = Control<TbsDataSkinButtonControl>(s, "resizetoolbutton");
    const auto* edit = Control<TbsDataSkinEditControl>(s, "edit");
    const auto* group = Control<TbsDataSkinPanelControl>(s, "groupbox");
    const auto* tab = Control<TbsDataSkinTabControl>(s, "tab");
    const auto* hupdown = Control<TbsDataSkinUpDownControl>(s, "hupdown");
    const auto* list = Control<TbsDataSkinListBox>(s, "listbox");
    const auto* hbar = Control<TbsDataSkinScrollBarControl>(s, "hscrollbar");
    const auto* grid = Control<TbsDataSkinGridControl>(s, "grid");
    const auto* label = Control<TbsDataSkinStdLabelControl>(s, "stdlabel");
    const auto* slider = Control<TbsDataSkinSlider>(s, "slider");
    const auto* close = Object<TbsDataSkinStdButton>(s, "closebutton");
    const auto* maximize = Object<TbsDataSkinStdButton>(s, "maximizebutton");
    const auto* minimize = Object<TbsDataSkinStdButton>(s, "minimizebutton");
    const auto* sysmenu = Object<TbsDataSkinStdButton>(s, "sysmenubutton");
    const auto* item = Object<TbsDataSkinMenuItem>(s, "menuitem");
    // Every record looked up above must exist with the expected type before the figures below
    // dereference them; the ASSERT stops the test at the first null.
    for (const void* found :
         {(const void*)button, (const void*)resizeTool, (const void*)edit, (const void*)group,
          (const void*)tab, (const void*)hupdown, (const void*)list, (const void*)hbar, (const void*)grid,
          (const void*)label, (const void*)slider, (const void*)close, (const void*)maximize,
          (const void*)minimize, (const void*)sysmenu, (const void*)item})
        ASSERT_NE(found, nullptr);

    // Each figure pairs a label, the value read from the skin as text and the expected text, so a
    // failure names its figure and the loop still checks the others.
    struct Figure {
        const char* name;
        QString actual;
        QString expected;
    };
    // The expected values are the figures of the default options at 1x. For example, the rolled-up
    // bar height is the frame picture height 178 minus the client height 177 - 24 = 153, giving
    // 25.
    const Figure figures[] = {
        {"frame picture", Text(PictureSize(s.FPicture)), "236 x 178"},
        {"inactive frame picture", Text(PictureSize(s.FInActivePicture)), "236 x 178"},
        {"no window mask", QString::number(s.FMask.Empty()), "1"},
        {"client rectangle", Text(s.ClRect), "1,24,235,177"},
        {"hit-test top-left corner", Text(s.HitTestLTPoint), "6,7"},
        {"minimum width", QString::number(s.FormMinWidth), "200"},
        {"rolled-up bar height",
         QString::number(PictureSize(s.FPicture).height() - (s.ClRect.Bottom - s.ClRect.Top)), "25"},
        {"caption buttons offset", QString::number(s.ButtonsOffset), "0"},
        {"caption buttons in the right", QString::number(s.CapButtonsInLeft), "0"},
        {"close button", Size(close->SkinRect), "29 x 22"},
        {"close button rectangles",
         Text(close->SkinRect) + " " + Text(close->ActiveSkinRect) + " " + Text(close->DownRect) + " " +
             Text(close->InActiveSkinRect),
         "1,2,30,24 32,2,61,24 63,2,92,24 95,2,124,24"},
        {"close button picture",
         QString::number(close->ActivePictureIndex) + " " + QString::number(close->SkinRectInAPicture),
         "0 1"},
        {"close button command and glow offsets",
         QString::number(close->Command) + " " + QString::number(close->GlowLayerOffsetX) + "," +
             QString::number(close->GlowLayerOffsetY) + " " + close->Hint,
         QString::number(cmClose) + " 12,11 Close"},
        {"maximize button", Size(maximize->SkinRect) + " " + maximize->Hint + " " + maximize->RestoreHint,
         "29 x 22 Maximize Restore"},
        {"minimize button", Size(minimize->SkinRect), "29 x 22"},
        {"system menu button", Size(sysmenu->SkinRect), "18 x 18"},
        {"no glow pictures", QString::number(close->GlowLayerPictureIndex), "-1"},
        {"object list",
         QString::number(s.ObjectList.size()) + " " + QString::number(s.GetIndex("dialogclosebutton")),
         "12 11"},
        {"control list",
         QString::number(s.CtrlList.size()) + " " + QString::number(s.GetControlIndex("button")) + " " +
             QString::number(s.GetControlIndex("header")),
         "74 0 73"},
        {"menu item", Size(item->SkinRect), "63 x 22"},
        {"menu item text", QString::number(item->TextRct.Left) + ".." + QString::number(item->TextRct.Right),
         "29..61"},
        {"menu divider height", QString::number(item->DividerRect.Bottom - item->DividerRect.Top), "3"},
        {"popup picture",
         QString::number(s.PopupWindow.WindowPictureIndex) + " " + Text(PictureSize(s.FActivePictures[1])),
         "1 71 x 70"},
        {"popup items rectangle", Text(s.PopupWindow.ItemsRect), "2,2,69,68"},
        {"scroll markers",
         QString::number(s.PopupWindow.ScrollMarkerColor) + " " +
             QString::number(s.PopupWindow.ScrollMarkerActiveColor),
         "8421504 0"},
        {"layered border pictures",
         QString::number(s.LayerFrame.PictureIndex) + " " + QString::number(s.LayerFrame.MaskPictureIndex) +
             " " + QString::number(s.LayerFrame.InActiveMaskPictureIndex) + " " +
             Text(PictureSize(s.FActivePictures[6])),
         "6 7 8 153 x 110"},
        {"layered border client", Text(s.LayerFrame.ClRect), "13,14,134,92"},
        {"layered border corners",
         Text(s.LayerFrame.LTPoint) + " " + Text(s.LayerFrame.RTPoint) + " " + Text(s.LayerFrame.LBPoint) +
             " " + Text(s.LayerFrame.RBPoint),
         "24,22 127,20 20,84 126,85"},
        {"layered border opacities and mode",
         QString::number(s.LayerFrame.AlphaBlendValue) + " " +
             QString::number(s.LayerFrame.InActiveAlphaBlendValue) + " " +
             QString::number(s.LayerFrame.FullBorder) + " " + Text(s.LayerFrame.BorderRect),
         "255 255 0 0,0,0,0"},
        {"hint window",
         QString::number(s.HintWindow.WindowPictureIndex) + " " + Text(s.HintWindow.ClRect) + " " +
             s.HintWindow.FontName + " " + QString::number(s.HintWindow.FontHeight) + " " +
             QString::number(s.HintWindow.FontColor),
         "3 2,2,38,18 Tahoma 13 4473924"},
        {"button faces",
         Text(button->SkinRect) + " " + Text(button->ActiveSkinRect) + " " + Text(button->DownSkinRect) +
             " " + Text(button->FocusedSkinRect) + " " + Text(button->DisabledSkinRect),
         "0,0,20,23 21,0,41,23 42,0,62,23 21,0,41,23 63,0,83,23"},
        {"button geometry",
         QString::number(button->PictureIndex) + " " + Text(button->LTPoint) + " " + Text(button->RTPoint) +
             " " + Text(button->LBPoint) + " " + Text(button->RBPoint) + " " + Text(button->ClRect),
         "4 4,11 15,10 0,0 0,0 2,3,18,21"},
        {"button font",
         button->FontName + " " + QString::number(button->FontHeight) + " " +
             QString::number(button->FontColor) + " " + QString::number(button->DisabledFontColor) + " " +
             QString::number(button->FrameCount) + " " + QString::number(button->AnimateInterval) + " " +
             Text(button->AnimateSkinRect) + " " + QString::number(button->GlowLayerPictureIndex),
         "Tahoma 13 4473924 12632256 4 30 0,0,0,0 -1"},
        {"resize tool button",
         Size(resizeTool->SkinRect) + " " + Text(resizeTool->LTPoint) + " " + Text(resizeTool->RTPoint) +
             " " + Text(resizeTool->LBPoint) + " " + Text(resizeTool->RBPoint) + " " +
             Text(resizeTool->ClRect) + " " +
             QString::number(resizeTool->LeftStretch && resizeTool->TopStretch && resizeTool->RightStretch &&
                             resizeTool->BottomStretch),
         "40 x 39 3,3 36,3 4,36 36,36 3,3,37,36 1"},
        {"edit",
         Text(edit->SkinRect) + " " + Text(edit->LTPoint) + " " + Text(edit->RTPoint) + " " +
             Text(edit->LBPoint) + " " + Text(edit->RBPoint) + " " + Text(edit->ClRect) + " " +
             QString::number(edit->StretchEffect) + " " + Text(edit->ActiveSkinRect) + " " +
             QString::number(edit->DisabledFontColor) + " " + Text(edit->ButtonRect),
         "225,98,282,117 4,10 51,11 0,0 0,0 2,2,55,17 1 415,73,472,92 8421504 0,0,0,0"},
        {"standard label",
         QString::number(label->PictureIndex) + " " + QString::number(label->FontColor) + " " +
             QString::number(label->ActiveFontColor),
         "-1 4473924 14990498"},
        {"group box caption", Text(group->CaptionRect), "4,2,55,15"},
        {"tab faces", Size(tab->TabRect) + " " + Size(tab->ActiveTabRect) + " " + tab->UpDown,
         "59 x 20 59 x 21 hupdown"},
        {"tab up-down",
         Size(hupdown->SkinRect) + " " +
             QString::number(hupdown->RBPoint == TPoint{} && hupdown->RTPoint == TPoint{} &&
                             hupdown->LBPoint == TPoint{}),
         "30 x 15 1"},
        {"list box",
         Size(list->SkinRect) + " " + Text(list->ClRect) + " " +
             QString::number(list->SItemRect.Bottom - list->SItemRect.Top),
         "59 x 52 2,2,57,50 20"},
        {"horizontal scroll bar",
         Size(hbar->SkinRect) + " " + Text(hbar->TrackArea) + " " + Text(hbar->DownButtonRect) + " " +
             Text(hbar->UpButtonRect) + " " + QString::number(hbar->RTPoint.X) + " " +
             QString::number(hbar->ThumbMinPageSize),
         "66 x 15 15,0,51,15 0,0,15,15 51,0,66,15 48 17"},
        {"grid rows", QString::number(grid->SelectCellRect.Bottom - grid->SelectCellRect.Top), "19"},
        {"slider",
         Text(slider->HRulerRect) + " " + Text(slider->HThumbRect) + " " + Text(slider->VRulerRect) + " " +
             Text(slider->VThumbRect) + " " + QString::number(slider->EdgeSize) + " " +
             QString::number(slider->BGColor),
         "327,278,340,283 304,280,316,295 327,285,332,298 302,268,333,274 2 16777215"},
        {"button face colour", QString::number(s.FSkinColors.FcBtnFace), "16777215"},
    };
    // EXPECT rather than ASSERT, so every mismatching figure is reported in one run.
    for (const Figure& f : figures)
        EXPECT_EQ(f.actual, f.expected) << f.name;
}

TEST_F(OurSkin, FrameObjectsComeInTheOrderTheFrameCreatesThem)
{
    // Keeps captions and standard buttons, leaving out any object that is also a main-menu-bar
    // button, in the order ObjectList holds them.
    QStringList frameObjects;
    for (const auto& o : FSkin->ObjectList)
        if (dynamic_cast<const TbsDataSkinCaption*>(o.get()) ||
            (dynamic_cast<const TbsDataSkinStdButton*>(o.get()) &&
             !dynamic_cast<const TbsDataSkinMainMenuBarButton*>(o.get())))
            frameObjects << o->IDName;
    EXPECT_EQ(frameObjects, QStringList({"caption", "closebutton", "minimizebutton", "maximizebutton",
                                         "sysmenubutton", "dialogclosebutton"}));
}

TEST_F(OurSkin, PacksUnpacksAndLoadsToEqualRecords)
{
    // Packs skin.ini from the suite's folder; the packed data must begin with the two bytes
    // checked below.
    TbsCompressedStoredSkin stored;
    stored.LoadFromIniFile(FDir->filePath(QStringLiteral("skin.ini")));
    ASSERT_FALSE(stored.Empty());
    EXPECT_EQ(stored.CompressedData().left(2), QByteArray("\x78\xDA"));
    TbsSkinData unpacked;
    // Unpacking must give records equal to those loaded straight from the folder, as
    // ExpectSameSkin judges them.
    unpacked.LoadCompressedStoredSkin(&stored);
    ASSERT_FALSE(unpacked.Empty());
    ExpectSameSkin(*FSkin, unpacked);

    // A skin built in memory with the default options must equal the one written to disk and
    // loaded back, so the builder and the writer agree.
    TbsSkinData built;
    BuildOurSkin(built, TOurSkinOptions());
    ExpectSameSkin(built, *FSkin);
}

// Every file of two folders, byte for byte.
void ExpectSameFolders(const QString& a, const QString& b)
{
    // Both names lists are sorted by name so they compare in order; a different set of files stops
    // the check before any content is read.
    const QStringList files = QDir(a).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files, QDir(b).entryList(QDir::Files, QDir::Name));
    for (const QString& name : files) {
        QFile fa(a + '/' + name), fb(b + '/' + name);
        // An ASSERT in this void helper returns only from the helper, so the calling test goes on
        // after a failed open.
        ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
        EXPECT_TRUE(fa.readAll() == fb.readAll()) << name.toStdString();
    }
}

// One palette-and-scale case; its name becomes the test-name suffix through the lambda in
// INSTANTIATE_TEST_SUITE_P.
struct Variant {
    const char* name;
    const char* palette;
    double scale;
};
// The names use only letters, digits and underscores, as gtest requires for parameter names. The
// scales 1.25 and 1.5 give edges that are not whole numbers, so they also exercise rounding.
const Variant Variants[] = {{"light_1", "light", 1},     {"light_1_25", "light", 1.25},
                            {"light_1_5", "light", 1.5}, {"light_2", "light", 2},
                            {"dark_1", "dark", 1},       {"dark_2", "dark", 2}};

class OurSkinVariant : public ::testing::TestWithParam<Variant> {};

TEST_P(OurSkinVariant, TwoRunsWriteIdenticalBytes)
{
    // Two separate folders written with the same options must match byte for byte, so that nothing
    // but the options changes the written bytes.
    QTemporaryDir first, second;
    WriteOurSkinFolder(first.filePath("skin.ini"), Options(GetParam().palette, GetParam().scale));
    WriteOurSkinFolder(second.filePath("skin.ini"), Options(GetParam().palette, GetParam().scale));
    ExpectSameFolders(first.path(), second.path());
}

// Every picture rectangle of every record lies inside its picture, and the window pictures have
// the scaled size: the geometry and the pictures come from one source at every scale.
TEST_P(OurSkinVariant, EveryPartLiesInsideItsPicture)
{
    TbsSkinData skin;
    BuildOurSkin(skin, Options(GetParam().palette, GetParam().scale));
    const double s = GetParam().scale;
    // At 1.25 the frame is 295 by nearbyint(222.5). Under the default rounding mode nearbyint
    // rounds halves to even, which gives 222. At 1.5 it is 354 by 267, and ClRect.Top is 36.
    EXPECT_EQ(PictureSize(skin.FPicture), QSize(int(std::nearbyint(236 * s)), int(std::nearbyint(178 * s))));
    EXPECT_EQ(skin.ClRect.Top, int(std::nearbyint(24 * s)));
    // Skips rectangles with zero or negative width or height, so unused ones such as 0,0,0,0 need
    // no picture. Otherwise the picture index must be valid and the rectangle must lie within that
    // picture's bounds.
    auto inside = [&](const TRect& r, int picture, const QString& what) {
        if (r.Right - r.Left <= 0 || r.Bottom - r.Top <= 0)
            return;
        // An ASSERT inside the lambda leaves only the lambda, so the loops go on with the next
        // rectangle.
        ASSERT_GE(picture, 0) << what.toStdString();
        ASSERT_LT(size_t(picture), skin.FActivePictures.size()) << what.toStdString();
        const QRect bounds(QPoint(0, 0), PictureSize(skin.FActivePictures[size_t(picture)]));
        EXPECT_TRUE(bounds.contains(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top)))
            << what.toStdString() << " " << Text(r).toStdString();
    };
    // Every rectangle of a control is checked against that control's own PictureIndex.
    for (const auto& record : skin.CtrlList)
        for (const TRect& r : PictureRects(*record))
            inside(r, record->PictureIndex, record->IDName);
    for (const auto& record : skin.ObjectList) {
        const auto* o = record.get();
        // An object's SkinRect is checked only when SkinRectInAPicture is set; ActiveSkinRect is
        // always checked against ActivePictureIndex, though an empty one is skipped.
        if (o->SkinRectInAPicture)
            inside(o->SkinRect, o->ActivePictureIndex, o->IDName);
        inside(o->ActiveSkinRect, o->ActivePictureIndex, o->IDName);
    }
    // Every variant must give the layered frame a source bitmap.
    EXPECT_NE(skin.LayerFrame.FSourceBitmap, nullptr);
}

// The program paints a control's 1x record with the skin drawn at a higher scale: every picture of
// that skin is its 1x picture's size multiplied, and every part its 1x part with the edges
// multiplied (DevicePartRect), also in the controls picture, whose parts are packed.
TEST_P(OurSkinVariant, EveryPartIsTheOneTimesPartWithItsEdgesScaled)
{
    const double s = GetParam().scale;
    TbsSkinData oneTimes, scaled;
    BuildOurSkin(oneTimes, Options(GetParam().palette, 1));
    BuildOurSkin(scaled, Options(GetParam().palette, s));
    // Maps a 1x rectangle to its expected scaled counterpart: ExactRect turns it into a QRect,
    // then DevicePartRect scales its edges by s.
    auto device = [s](const TRect& r) { return DevicePartRect(ExactRect(r), s); };
    // Both builds must hold the same number of pictures. Each scaled picture's size must be
    // DevicePartRect of the 1x picture's whole rectangle, so pictures and parts round the same
    // way.
    ASSERT_EQ(scaled.FActivePictures.size(), oneTimes.FActivePictures.size());
    for (size_t i = 0; i < oneTimes.FActivePictures.size(); ++i)
        EXPECT_EQ(PictureSize(scaled.FActivePictures[i]),
                  DevicePartRect(QRect(QPoint(), PictureSize(oneTimes.FActivePictures[i])), s).size())
            << oneTimes.FActivePicturesNames[int(i)].toStdString();
    // Controls are paired by position; the IDName check stops a pair that differs before their
    // rectangles are compared index by index through PictureRects.
    ASSERT_EQ(scaled.CtrlList.size(), oneTimes.CtrlList.size());
    for (size_t i = 0; i < oneTimes.CtrlList.size(); ++i) {
        const TbsDataSkinControl& one = *oneTimes.CtrlList[i];
        const TbsDataSkinControl& many = *scaled.CtrlList[i];
        ASSERT_EQ(many.IDName, one.IDName);
        const std::vector<TRect> oneRects = PictureRects(one), manyRects = PictureRects(many);
        for (size_t k = 0; k < oneRects.size(); ++k)
            EXPECT_EQ(ExactRect(manyRects[k]), device(oneRects[k]))
                << one.IDName.toStdString() << " rectangle " << k << " " << Text(oneRects[k]).toStdString();
    }
}

// Names each instance after Variant::name, e.g.
// PalettesAndScales/OurSkinVariant.TwoRunsWriteIdenticalBytes/light_1_25.
INSTANTIATE_TEST_SUITE_P(PalettesAndScales, OurSkinVariant, ::testing::ValuesIn(Variants),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
