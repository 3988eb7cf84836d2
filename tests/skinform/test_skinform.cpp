// The skinned window frame with the program's skin, with small test skins and without a skin:
// insets, caption buttons, pictures, the default look, the layered border and hostile skins.
#include "../skinctrls/FakeClock.h"
#include "EmbeddedSkin.h"
#include "EmbeddedSkinRepository.h"
#include "NotBuiltCases.h"
#include "TForm.h"
#include "bsColors.h"
#include "bsDefaultLook.h"
#include "bsSkinData.h"
#include "bsSkinForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window with the frame linked to ASkin, of client size W x H.
struct Framed {
    // The client size is set before the frame is made and given the skin, and the tests then read
    // the window size as client plus the frame's margins: with the program's skin (margins
    // 1,24,1,1) a 327 x 203 client gives a 329 x 228 window.
    explicit Framed(TbsSkinData* ASkin, int W = 327, int H = 203)
    {
        form.SetClientSize(W, H);
        // The form is handed to the frame, and Framed keeps only a raw pointer that it never
        // deletes.
        skinForm = new TbsSkinForm(&form);
        skinForm->SetSkinData(ASkin);
    }
    // The frame as painted, over a background of AFill.
    QImage Paint(QColor AFill = Qt::magenta)
    {
        // The image covers the whole window and starts as AFill, so any pixel the frame painter
        // leaves alone keeps that colour; tests use the default magenta to show that the client
        // area was not drawn. The skin painter runs only while SkinSupport() holds, and the
        // default painter runs otherwise.
        QImage image(form.size(), QImage::Format_RGB32);
        image.fill(AFill);
        QPainter p(&image);
        if (skinForm->SkinSupport())
            skinForm->PaintNCSkin(p);
        else
            skinForm->PaintNCDefault(p);
        return image;
    }
    QRect Rect(const char* AName) const
    {
        // A missing or hidden object gives an empty rectangle, so a case can expect QRect() for a
        // button that the icons or the skin leave out.
        const TbsActiveSkinObject* o = skinForm->FindObject(QString::fromLatin1(AName));
        return o && o->Visible ? o->ObjectRect : QRect();
    }
    TForm form;
    TbsSkinForm* skinForm;
};

// A skin folder written by a test: a description and solid-colour pictures.
class TestSkin {
public:
    // Each picture is a single colour saved as BMP in the temporary folder, so any pixel taken
    // from it has a known value.
    void Picture(const QString& AName, QSize ASize, QColor AColor)
    {
        QImage image(ASize, QImage::Format_RGB32);
        image.fill(AColor);
        image.save(FDir.filePath(AName), "BMP");
    }
    void SetPicture(const QString& AName, const QImage& AImage) { AImage.save(FDir.filePath(AName), "BMP"); }
    // The description is written as skin.ini beside the pictures and then loaded from that path.
    // Every test writes its pictures before calling this.
    std::unique_ptr<TbsSkinData> Load(const QString& AIni)
    {
        QFile file(FDir.filePath(QStringLiteral("skin.ini")));
        file.open(QIODevice::WriteOnly);
        file.write(AIni.toUtf8());
        file.close();
        auto skin = std::make_unique<TbsSkinData>();
        skin->LoadFromFile(file.fileName());
        return skin;
    }

private:
    // QTemporaryDir removes its folder when it is destroyed, so the skin's files last only as long
    // as the TestSkin object.
    QTemporaryDir FDir;
};

// %1 is the main picture's file name, and an empty name gives a skin with no main picture. Active
// picture 0 holds the buttons; 1 and 2 are the picture and mask that the layered frame cases refer
// to.
const char* const SmallSkinHead = R"(
[VERSION]
skinname=test
[PICTURES]
picture=%1
activepicturescount=3
0=buttons.bmp
1=layer.bmp
2=layermask.bmp
[SKINCONTROLS]
count=0
)";

// A 100 x 60 frame with a 20-pixel caption, a 2-pixel border and one close button of 16 x ABH
// pixels at the caption's top; the layered frame as given.
QString SmallSkin(const QString& APicture, int AButtonHeight, const QString& AFormInfo, const QString& ALayer)
{
    // The head's %1 is filled first, and only then is the tail appended. In the tail,
    // arg(AFormInfo, ALayer) fills %1 and %2, and the button height then fills %3 because it is
    // the lowest marker left. The clientrect 2,20,98,58 in a 100 x 60 picture leaves margins of 2,
    // 20, 2 and 2.
    return QString::fromLatin1(SmallSkinHead).arg(APicture) + QStringLiteral(R"(
[FORMINFO]
lefttoppoint=10,20
righttoppoint=90,20
leftbottompoint=10,58
rightbottompoint=90,58
clientrect=2,20,98,58
captionrect=2,2,98,20
%1
[LAYERFRAME]
%2
[SKINOBJECTS]
count=1
0=closebutton:stdbutton
[closebutton]
activepictureindex=0
skinrectinapicture=1
skinrect=0,0,16,%3
command=cmclose
)")
                                                                  .arg(AFormInfo, ALayer)
                                                                  .arg(AButtonHeight);
}

// The 100 x 60 grey frame matches the points in SmallSkin, and the 16 x 40 red button picture is
// tall enough for every button height the tests ask for.
void WriteSmallPictures(TestSkin& ASkin)
{
    ASkin.Picture(QStringLiteral("frame.bmp"), QSize(100, 60), QColor(128, 128, 128));
    ASkin.Picture(QStringLiteral("buttons.bmp"), QSize(16, 40), QColor(255, 0, 0));
    ASkin.Picture(QStringLiteral("layer.bmp"), QSize(40, 40), QColor(10, 10, 10));
    ASkin.Picture(QStringLiteral("layermask.bmp"), QSize(40, 40), QColor(128, 128, 128));
}

// The program's skin is loaded once and shared by every test in the suite. Tests that change a
// skin load their own copy.
class OurSkinFrame : public ::testing::Test {
protected:
    static void SetUpTestSuite() { skin = OurSkin().release(); }
    static void TearDownTestSuite()
    {
        delete skin;
        skin = nullptr;
    }
    // Some tests force compositing on for the layered border. Resetting it after each test stops
    // that setting from reaching the next one.
    void TearDown() override { TbsFormLayerBorder::SetCompositingOverride(std::nullopt); }
    static TbsSkinData* skin;
};
TbsSkinData* OurSkinFrame::skin = nullptr;

} // namespace

// The window is wider than the client by 2 and taller by 25, except where the skin's minimum width
// applies.
TEST_F(OurSkinFrame, InsetsTheClientByOnePixelAndTheCaptionAtEverySize)
{
    ASSERT_FALSE(skin->Empty());
    const QSize sizes[] = {{327, 203}, {100, 40}, {835, 521}, {1280, 800}};
    for (QSize client : sizes) {
        Framed f(skin, client.width(), client.height());
        SCOPED_TRACE(client.width());
        EXPECT_TRUE(f.skinForm->SkinSupport());
        EXPECT_EQ(f.form.FrameMargins(), QMargins(1, 24, 1, 1));
        // The skin's minimum width of 200 widens a smaller window, the client with it.
        const QSize window(std::max(client.width() + 2, 200), client.height() + 25);
        // A 100 x 40 client gives a window of max(102, 200) = 200 by 65, so the client widget is
        // placed at (1,24) with a size of 198 x 40.
        EXPECT_EQ(f.form.ClientWidget()->geometry(), QRect(QPoint(1, 24), window - QSize(2, 25)));
        EXPECT_EQ(f.form.size(), window);
        EXPECT_TRUE(f.form.windowFlags().testFlag(Qt::FramelessWindowHint));
    }
}

TEST_F(OurSkinFrame, LaysTheCaptionButtonsOutFromTheCaptionsRightEdge)
{
    struct Case {
        const char* name;
        TbsBorderIcons icons;
        QRect close, maximize, minimize, sysmenu, dialogclose;
    };
    // A window 400 pixels wide: the caption row ends at 399.
    const TbsBorderIcons all = biSystemMenu | biMinimize | biMaximize | biRollUp;
    // A 398-pixel client plus the 1-pixel side margins makes the window 400 wide. Each caption
    // button is 29 wide and steps left from close at 370, then 341, then 312, so a missing button
    // lets the next one move up into its place.
    const std::vector<Case> cases = {
        {"program's windows", all, QRect(370, 1, 29, 22), QRect(341, 1, 29, 22), QRect(312, 1, 29, 22),
         QRect(1, 3, 18, 18), QRect()},
        {"without maximize the row closes up", biSystemMenu | biMinimize, QRect(370, 1, 29, 22), QRect(),
         QRect(341, 1, 29, 22), QRect(1, 3, 18, 18), QRect()},
        {"no icons: the dialog close button replaces close", TbsBorderIcons(), QRect(), QRect(), QRect(),
         QRect(), QRect(370, 1, 29, 22)},
        {"system menu only: still the dialog close button", biSystemMenu, QRect(), QRect(), QRect(),
         QRect(1, 3, 18, 18), QRect(370, 1, 29, 22)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Framed f(skin, 398, 100);
        f.skinForm->SetBorderIcons(c.icons);
        // The frame rectangles and then the object rectangles are computed directly, so no show or
        // paint is needed before the rectangles are read.
        f.skinForm->CalcRects();
        f.skinForm->CalcObjectRects();
        EXPECT_EQ(f.Rect("closebutton"), c.close);
        EXPECT_EQ(f.Rect("maximizebutton"), c.maximize);
        EXPECT_EQ(f.Rect("minimizebutton"), c.minimize);
        EXPECT_EQ(f.Rect("sysmenubutton"), c.sysmenu);
        EXPECT_EQ(f.Rect("dialogclosebutton"), c.dialogclose);
    }
    // With no icons set, the caption runs from 19, just right of the 18-pixel system-menu button
    // at x 1, to 311, one pixel before the minimize button at 312.
    Framed f(skin, 398, 100);
    f.skinForm->CalcRects();
    f.skinForm->CalcObjectRects();
    // The caption lies between the system-menu button and the minimize button.
    EXPECT_EQ(f.skinForm->CaptionObject()->ObjectRect, QRect(QPoint(19, 1), QPoint(311, 22)));
}

TEST_F(OurSkinFrame, ShortensALongCaptionWithDots)
{
    Framed f(skin, 200, 100);
    // Two hundred wide characters cannot fit the caption of a window about 202 pixels wide, so the
    // shown text must be cut.
    f.form.SetCaption(QString(200, QLatin1Char('W')));
    f.skinForm->CalcRects();
    f.skinForm->CalcObjectRects();
    const QString shown = f.skinForm->CaptionObject()->ShownText();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("..."))) << shown.toStdString();
    // The short caption is read back without computing the rectangles again, so ShownText must
    // follow the new caption by itself.
    f.form.SetCaption(QStringLiteral("短"));
    EXPECT_EQ(f.skinForm->CaptionObject()->ShownText(), QStringLiteral("短"));
}

TEST_F(OurSkinFrame, PaintsTheActiveOrTheInactivePictureAndCaptionColour)
{
    // Two windows are used so that showing b takes activation away from a. QTRY_VERIFY waits for
    // the window system to report each change.
    Framed a(skin), b(skin);
    a.form.SetCaption(QStringLiteral("a"));
    a.form.Show();
    QTRY_VERIFY(a.form.isActiveWindow());
    QTRY_VERIFY(a.skinForm->GetFormActive());
    const QImage& main = a.skinForm->MainPicture();
    const TbsSkinCaptionObject* caption = a.skinForm->CaptionObject();
    EXPECT_EQ(caption->CaptionColor(), ColorToQColor(caption->ActiveFontColor));
    // The left strip's first row and the top-left corner come from the picture unscaled.
    const QImage active = a.Paint();
    // Pixel (0,0) lies in the top-left corner and (0,25) in the left strip's first row below the
    // caption; both must match the main picture unscaled.
    EXPECT_EQ(active.pixel(0, 0), main.pixel(0, 0));
    EXPECT_EQ(active.pixel(0, 25), main.pixel(0, 25));

    b.form.Show();
    QTRY_VERIFY(b.form.isActiveWindow());
    QTRY_VERIFY(!a.skinForm->GetFormActive());
    EXPECT_EQ(caption->CaptionColor(), ColorToQColor(caption->FontColor));
    EXPECT_NE(caption->ActiveFontColor, caption->FontColor);
    // The inactive picture is converted to RGB32 so that its pixel values compare directly with
    // the painted image.
    const QImage inactive = skin->FInActivePicture.Image().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(inactive.isNull());
    const QImage painted = a.Paint();
    // The differs flag stops the check passing trivially if the two pictures happened to match in
    // the first ten pixels of the top row.
    bool differs = false;
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(painted.pixel(x, 0), inactive.pixel(x, 0));
        differs = differs || inactive.pixel(x, 0) != main.pixel(x, 0);
    }
    EXPECT_TRUE(differs) << "the inactive picture should differ from the active one";
    a.form.hide();
    b.form.hide();
}

TEST_F(OurSkinFrame, ClosingByTheCloseButtonHidesTheWindowAndAReleaseElsewhereDoesNothing)
{
    Framed f(skin, 300, 150);
    f.form.Show();
    QVERIFY2(QTest::qWaitForWindowExposed(&f.form), "window not exposed");
    // The first press starts on the close button but the release comes at (100,80), so the window
    // must stay visible.
    const QPoint close = f.Rect("closebutton").center();
    QTest::mousePress(&f.form, Qt::LeftButton, {}, close);
    QTest::mouseMove(&f.form, QPoint(100, 80));
    QTest::mouseRelease(&f.form, Qt::LeftButton, {}, QPoint(100, 80));
    EXPECT_TRUE(f.form.isVisible());
    // The pointer is moved back onto the button before the second press, so press and release both
    // happen over it.
    QTest::mouseMove(&f.form, close);
    QTest::mousePress(&f.form, Qt::LeftButton, {}, close);
    QTest::mouseRelease(&f.form, Qt::LeftButton, {}, close);
    QTRY_VERIFY(!f.form.isVisible());
}

TEST_F(OurSkinFrame, MaximizeFillsTheWorkAreaAndRestoreGivesTheSizeBackWithRestorePictures)
{
    Framed f(skin, 300, 150);
    f.form.Show();
    QVERIFY2(QTest::qWaitForWindowExposed(&f.form), "window not exposed");
    const QRect normal = f.form.geometry();
    // cmMaximize switches between maximized and normal; the second call further down restores the
    // window.
    f.skinForm->RunCommand(cmMaximize);
    EXPECT_EQ(f.skinForm->WindowState(), wsMaximized);
    // Without a task bar the work area is the screen, and a maximized window leaves its edge free.
    const QRect area = f.form.screen()->availableGeometry();
    // When the work area fills the whole screen, a maximized window is expected one pixel inside
    // each edge; otherwise it fills the work area exactly.
    EXPECT_EQ(f.form.geometry(), area == f.form.screen()->geometry() ? area.adjusted(1, 1, -1, -1) : area);
    auto* maximize =
        dynamic_cast<TbsSkinStdButtonObject*>(f.skinForm->FindObject(QStringLiteral("maximizebutton")));
    ASSERT_TRUE(maximize);
    // While the window is maximized, the maximize button shows its restore state.
    EXPECT_TRUE(maximize->RestoreState());
    f.skinForm->RunCommand(cmMaximize);
    EXPECT_EQ(f.skinForm->WindowState(), wsNormal);
    EXPECT_EQ(f.form.geometry(), normal);
    f.form.hide();
}

TEST_F(OurSkinFrame, LayeredBorderOfA400By300Window)
{
    TbsFormLayerBorder border;
    // The border takes its geometry from the program's skin alone, so no window is needed for
    // these numbers.
    border.InitFrame(skin);
    ASSERT_TRUE(border.HasFrame());
    const QRect window(100, 200, 400, 300);
    // For a 400 x 300 window at (100,200), the rim reaches 13 pixels to the left, 14 above, 19 to
    // the right (518 - 499) and 18 below (517 - 499). That makes the outer rectangle 432 x 332.
    EXPECT_EQ(border.OuterRect(window), QRect(QPoint(87, 186), QPoint(518, 517)));
    const std::array<QRect, 4> r = border.PieceRects(window);
    // Top and bottom span the full 432 width with heights of 22 and 26. Left (13 wide) and right
    // (19 wide) fill the 332 - 22 - 26 = 284 rows between them.
    EXPECT_EQ(r[bsflTop], QRect(87, 186, 432, 22));
    EXPECT_EQ(r[bsflBottom], QRect(87, 518 - 26, 432, 26));
    EXPECT_EQ(r[bsflLeft], QRect(87, 208, 13, 284));
    EXPECT_EQ(r[bsflRight], QRect(519 - 19, 208, 19, 284));
    for (bool active : {true, false}) {
        // Pictures built for the outer size of 432 x 332 must match the piece rectangles one for
        // one, in both the active and the inactive look.
        const std::array<QImage, 4> pictures = border.BuildPictures(QSize(432, 332), active);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pictures[size_t(i)].size(), r[size_t(i)].size()) << i;
    }
    // The inactive look has a mask of its own.
    EXPECT_NE(border.BuildPictures(QSize(432, 332), true)[bsflTop],
              border.BuildPictures(QSize(432, 332), false)[bsflTop]);
}

TEST_F(OurSkinFrame, LayeredBorderFollowsTheWindowAndHidesWhileMaximized)
{
    // Compositing is forced on so the layered border appears whatever the platform reports;
    // TearDown clears this setting again.
    TbsFormLayerBorder::SetCompositingOverride(true);
    Framed f(skin, 398, 275);
    f.form.Show();
    QVERIFY2(QTest::qWaitForWindowExposed(&f.form), "window not exposed");
    TbsFormLayerBorder* border = f.skinForm->LayerBorder();
    QTRY_VERIFY(border->Visible());
    const TbsFormLayerWindow* top = border->Piece(bsflTop);
    ASSERT_TRUE(top);
    // The pieces must neither take input nor take focus, so clicks and keys still go to the window
    // beneath.
    EXPECT_TRUE(top->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(top->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(top->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(top->geometry(), border->PieceRects(f.form.frameGeometry())[bsflTop]);
    f.form.move(f.form.pos() + QPoint(15, 7));
    // The pieces follow the move after it happens, so the test waits until the top piece's
    // geometry catches up with the new frame geometry.
    QTRY_COMPARE(border->Piece(bsflTop)->geometry(), border->PieceRects(f.form.frameGeometry())[bsflTop]);
    f.skinForm->RunCommand(cmMaximize);
    // Maximizing hides the border at once, but restoring may show it only later, hence the wait
    // that follows.
    EXPECT_FALSE(border->Visible());
    f.skinForm->RunCommand(cmMaximize);
    QTRY_VERIFY(border->Visible());
    f.form.hide();
    EXPECT_FALSE(border->Visible());
}

TEST_F(OurSkinFrame, SkinChangeMessagesReSkinAndSkinnableFormOffGivesThePlatformFrame)
{
    // The test uses its own copy of the skin, because ClearSkin and SetSkinnableForm would
    // otherwise change the suite's shared skin.
    auto own = OurSkin();
    Framed f(own.get(), 200, 100);
    int before = 0, change = 0, after = 0;
    f.skinForm->OnBeforeChangeSkinData = [&] { ++before; };
    f.skinForm->OnChangeSkinData = [&] { ++change; };
    f.skinForm->OnAfterChangeSkinData = [&] { ++after; };
    f.form.Show();
    // Clearing the skin must run each of the three change callbacks exactly once. The frame then
    // falls back to the default 3,22,3,3 margins and keeps the 200 x 100 client.
    own->ClearSkin();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(change, 1);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(f.skinForm->SkinSupport());
    EXPECT_EQ(f.form.FrameMargins(), QMargins(3, 22, 3, 3));
    EXPECT_EQ(f.form.ClientWidget()->size(), QSize(200, 100));
    // When the skin turns off skinnable forms, the window takes the platform's frame: the
    // frameless flag is dropped, there are no margins, and the client still keeps its size.
    own->SetSkinnableForm(false);
    EXPECT_FALSE(f.skinForm->SkinnableForm());
    EXPECT_FALSE(f.form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(f.form.FrameMargins(), QMargins());
    EXPECT_EQ(f.form.ClientWidget()->size(), QSize(200, 100));
    f.form.hide();
}

TEST(DefaultFrame, ThreePixelFrameWithCaptionAndTheButtonsTheIconsAllow)
{
    // An empty skin gives the default look, with a 3-pixel border and a 22-pixel caption strip.
    TbsSkinData empty;
    Framed f(&empty, 300, 100);
    EXPECT_FALSE(f.skinForm->SkinSupport());
    EXPECT_EQ(f.form.FrameMargins(), QMargins(3, 22, 3, 3));
    f.skinForm->SetBorderIcons(biSystemMenu | biMinimize | biMaximize | biRollUp);
    const QImage image = f.Paint();
    const int W = f.form.width();
    // The default buttons are 17 x 17 at y 4 and step left from W - 3: close at W - 20, then
    // maximize, minimize and roll-up, each 17 further left. The system-menu button sits at x 3,
    // and no tray button is laid out.
    EXPECT_EQ(f.Rect("closebutton"), QRect(W - 3 - 17, 4, 17, 17));
    EXPECT_EQ(f.Rect("maxbutton"), QRect(W - 3 - 34, 4, 17, 17));
    EXPECT_EQ(f.Rect("minbutton"), QRect(W - 3 - 51, 4, 17, 17));
    EXPECT_EQ(f.Rect("rollupbutton"), QRect(W - 3 - 68, 4, 17, 17));
    EXPECT_EQ(f.Rect("sysmenubutton"), QRect(3, 4, 17, 17));
    EXPECT_EQ(f.Rect("traybutton"), QRect());
    // The outermost pixel is the dark 3-D shadow and the next column is button face. Column 10
    // lies inside the client area, so it must keep the magenta fill.
    EXPECT_EQ(image.pixel(0, 0), ColorToQColor(cl3DDkShadow).rgb());
    EXPECT_EQ(image.pixel(1, 50), SysBtnFace().rgb());
    EXPECT_EQ(QColor(image.pixel(10, 50)), QColor(Qt::magenta)) << "client area left alone";
}

// Minimizing to the notification area is not built: asking for its caption button is refused,
// and the frame keeps its buttons and system menu.
TEST(DefaultFrame, TheTrayButtonIsRefused)
{
    TbsSkinData empty;
    Framed f(&empty, 300, 100);
    // The icons are captured first so the check can compare them with the icons after the refused
    // request.
    const TbsBorderIcons before = f.skinForm->BorderIcons();
    ExpectRefused({{"tray button", [&] { f.skinForm->SetBorderIcons(biSystemMenu | biMinimizeToTray); },
                    "notification area", [&] { return f.skinForm->BorderIcons() == before; },
                    [&] { f.skinForm->SetBorderIcons(biSystemMenu | biMinimize); }}});
    EXPECT_EQ(f.Rect("traybutton"), QRect());
    // A refused tray button must not leave a minimize-to-tray item in the system menu either.
    EXPECT_EQ(f.skinForm->GetSysMenuItems()->findChild<TMenuItem*>(QStringLiteral("BSF_MINTOTRAY")), nullptr);
}

TEST(DefaultFrame, ButtonUnderThePointerAndPressedTakeTheBlueScheme)
{
    // A null skin also gives the default frame.
    Framed f(nullptr, 300, 100);
    f.form.Show();
    QVERIFY2(QTest::qWaitForWindowExposed(&f.form), "window not exposed");
    f.Paint();
    const QRect close = f.Rect("closebutton");
    QTest::mouseMove(&f.form, close.center());
    QTRY_VERIFY(f.skinForm->FindObject(QStringLiteral("closebutton"))->FMouseIn);
    QImage image = f.Paint();
    // With the pointer over the close button, the pixel just inside its edge takes the light blue
    // fill and the corner takes the darker blue outline. A press switches the fill to a deeper
    // blue.
    EXPECT_EQ(QColor(image.pixel(close.left() + 1, close.top() + 1)), QColor(0xC1, 0xD4, 0xF3));
    EXPECT_EQ(QColor(image.pixel(close.topLeft())), QColor(0x3B, 0x6B, 0xB7));
    QTest::mousePress(&f.form, Qt::LeftButton, {}, close.center());
    image = f.Paint();
    EXPECT_EQ(QColor(image.pixel(close.left() + 1, close.top() + 1)), QColor(0xA2, 0xBC, 0xE4));
    QTest::mouseRelease(&f.form, Qt::LeftButton, {}, close.center());
    QTRY_VERIFY(!f.form.isVisible());
}

TEST(HostileSkin, NoMainPictureLeavesTheDefaultLook)
{
    TestSkin folder;
    WriteSmallPictures(folder);
    // An empty picture name loads a skin that is not empty but has no main picture, so the frame
    // must keep the default look and the default 3,22,3,3 margins.
    auto skin = folder.Load(SmallSkin(QString(), 18, QString(), QString()));
    ASSERT_FALSE(skin->Empty());
    Framed f(skin.get(), 200, 100);
    EXPECT_FALSE(f.skinForm->SkinSupport());
    EXPECT_EQ(f.form.FrameMargins(), QMargins(3, 22, 3, 3));
    const QImage image = f.Paint();
    EXPECT_EQ(image.pixel(0, 0), ColorToQColor(cl3DDkShadow).rgb());
}

TEST(HostileSkin, ButtonReachingIntoTheClientAreaIsCutAtTheTopStrip)
{
    TestSkin folder;
    WriteSmallPictures(folder);
    // The caption row starts at 2; a 19-pixel button ends at 21, one pixel into the client area.
    auto skin = folder.Load(SmallSkin(QStringLiteral("frame.bmp"), 19, QString(), QString()));
    Framed f(skin.get(), 200, 100);
    ASSERT_TRUE(f.skinForm->SkinSupport());
    // The margins come from the clientrect of 2,20,98,58 in the 100 x 60 picture.
    EXPECT_EQ(f.form.FrameMargins(), QMargins(2, 20, 2, 2));
    const QImage image = f.Paint();
    const QRect close = f.Rect("closebutton");
    ASSERT_EQ(close.bottom() + 1, 21);
    // Row 19 is the last caption row and must show the red button; row 20 is the first client row
    // and must keep the fill.
    EXPECT_EQ(QColor(image.pixel(close.center().x(), 19)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(close.center().x(), 20)), QColor(Qt::magenta))
        << "drawn into the client area";
    // The bottom row comes from the grey frame picture, so the button's overflow must not reach
    // the bottom strip.
    EXPECT_EQ(QColor(image.pixel(close.center().x(), image.height() - 1)), QColor(128, 128, 128))
        << "drawn into the bottom strip";
}

TEST(HostileSkin, OddGeometryPaintsWithoutHangOrReadingOutsideAPicture)
{
    struct Case {
        const char* name;
        const char* formInfo;
        const char* layer;
        bool layered;
    };
    // Each case adds odd values to either FORMINFO or LAYERFRAME. The flag records whether the
    // layered border is still expected to report a frame.
    const std::vector<Case> cases = {
        {"corner points far outside the picture", "lefttoppoint=5000,6000\nrightbottompoint=9000,9000", "",
         false},
        {"client rectangle beyond the picture", "clientrect=50,50,900,900", "", false},
        {"layered band of zero height", "",
         "pictureindex=1\nmaskpictureindex=2\nlefttoppoint=10,20\nrighttoppoint=30,20\nleftbottompoint=10,"
         "20\n"
         "rightbottompoint=30,20\nclientrect=10,10,30,30",
         true},
        {"layered band of negative height", "",
         "pictureindex=1\nmaskpictureindex=2\nlefttoppoint=10,30\nrighttoppoint=30,30\nleftbottompoint=10,5\n"
         "rightbottompoint=30,5\nclientrect=10,10,30,30",
         true},
        {"layered corners outside the picture", "",
         "pictureindex=1\nmaskpictureindex=2\nlefttoppoint=500,500\nrighttoppoint=900,900\n"
         "leftbottompoint=700,20\nrightbottompoint=5,900\nclientrect=5,5,35,35",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSkin folder;
        WriteSmallPictures(folder);
        auto skin = folder.Load(SmallSkin(QStringLiteral("frame.bmp"), 18, QString::fromLatin1(c.formInfo),
                                          QString::fromLatin1(c.layer)));
        Framed f(skin.get(), 150, 80);
        const QImage image = f.Paint();
        // These cases pass if painting returns an image of the window's size, with no hang and no
        // read outside a picture.
        EXPECT_EQ(image.size(), f.form.size());
        QImage bg(f.form.size(), QImage::Format_RGB32);
        QPainter p(&bg);
        // The background is painted as well, because it also reads from the frame picture.
        f.skinForm->PaintBG(p);
        TbsFormLayerBorder border;
        border.InitFrame(skin.get());
        // Layered geometry of zero or negative height, or with corners outside the picture, still
        // counts as a frame, so building its pictures must also hold up.
        EXPECT_EQ(border.HasFrame(), c.layered);
        // No piece may come out wider than the 300 pixels asked for.
        for (const QImage& piece : border.BuildPictures(QSize(300, 200), true))
            EXPECT_LE(piece.width(), 300);
    }
}

TEST_F(OurSkinFrame, ClientBackgroundIsTheFramePicturesClientPartAndNoSkinGivesTheButtonFace)
{
    Framed skinned(skin, 300, 200), plain(nullptr, 300, 200);
    for (Framed* f : {&skinned, &plain}) {
        QImage image(f->form.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter p(&image);
        f->skinForm->PaintBG(p);
        const QRect client = f->form.ClientWidget()->geometry();
        // With a skin, the client area shows the colour of the main picture's client part; here
        // that is the pixel at (100,100). Without a skin it shows button face.
        const QRgb expected = f == &skinned ? f->skinForm->MainPicture().pixel(100, 100) : SysBtnFace().rgb();
        EXPECT_EQ(image.pixel(client.center()), expected);
        EXPECT_EQ(image.pixel(client.bottomRight()), expected);
        // The pixel just left of the client belongs to the frame, which PaintBG must leave
        // untouched.
        EXPECT_EQ(image.pixel(client.left() - 1, client.top()), QColor(Qt::magenta).rgb())
            << "frame left alone";
    }
}

TEST(SmallSkin, InactiveWindowGetsTheSkinsInactiveEffectOnlyWhenTheSkinAsksForIt)
{
    for (bool asks : {false, true}) {
        SCOPED_TRACE(asks);
        TestSkin folder;
        WriteSmallPictures(folder);
        // Both runs name the invert effect, but only the first turns on automatic rendering of the
        // inactive picture.
        const QString effect = asks ? QStringLiteral("autorenderinginactiveimage=1\ninactiveeffect=ieinvert")
                                    : QStringLiteral("inactiveeffect=ieinvert");
        auto skin = folder.Load(SmallSkin(QStringLiteral("frame.bmp"), 18, effect, QString()));
        Framed f(skin.get(), 200, 100);
        ASSERT_FALSE(f.skinForm->GetFormActive());
        const QImage image = f.Paint();
        // Inverting the frame's grey of 128 gives 255 - 128 = 127 in each channel; without
        // automatic rendering the strips keep 128.
        const QRgb frame = asks ? qRgb(127, 127, 127) : qRgb(128, 128, 128);
        EXPECT_EQ(image.pixel(0, 50), frame) << "left strip";
        EXPECT_EQ(image.pixel(100, image.height() - 1), frame) << "bottom strip";
        EXPECT_EQ(image.pixel(50, 50), QColor(Qt::magenta).rgb()) << "client area";
    }
}

namespace {

// A 100 x 60 frame whose 16 x 16 close button has an 8 x 8 mask (black left half) and whose
// caption plays a strip of AFrames frames from picture 2.
QString MaskAndAnimationSkin(int AFrames)
{
    // %1 becomes the caption's framecount. The 96 x 36 animation rectangle holds two 18-row
    // frames, one above the other.
    return QStringLiteral(R"(
[VERSION]
skinname=test
[PICTURES]
picture=frame.bmp
activepicturescount=3
0=buttons.bmp
1=mask.bmp
2=strip.bmp
[SKINCONTROLS]
count=0
[FORMINFO]
lefttoppoint=10,20
righttoppoint=90,20
leftbottompoint=10,58
rightbottompoint=90,58
clientrect=2,20,98,58
captionrect=2,2,98,20
[SKINOBJECTS]
count=2
0=caption:caption
1=closebutton:stdbutton
[caption]
skinrect=2,2,98,20
activepictureindex=2
activeskinrect=0,0,96,18
animateskinrect=0,0,96,36
framecount=%1
textrect=0,0,96,18
animateinterval=50
[closebutton]
activepictureindex=0
activemaskpictureindex=1
skinrectinapicture=1
skinrect=0,0,16,16
command=cmclose
)")
        .arg(AFrames);
}

void WriteMaskAndAnimationPictures(TestSkin& ASkin)
{
    WriteSmallPictures(ASkin);
    // Black marks the columns x 0 to 3 of the 8 x 8 mask, so only the button's left half inside
    // the mask takes the pointer.
    QImage mask(8, 8, QImage::Format_RGB32);
    mask.fill(Qt::white);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            mask.setPixel(x, y, qRgb(0, 0, 0));
    ASkin.SetPicture(QStringLiteral("mask.bmp"), mask);
    // Two frames one above the other: red, then blue.
    QImage strip(96, 36, QImage::Format_RGB32);
    // The top 18 rows are red (frame 1) and rows 18 to 35 are blue (frame 2).
    strip.fill(Qt::red);
    for (int y = 18; y < 36; ++y)
        for (int x = 0; x < 96; ++x)
            strip.setPixel(x, y, qRgb(0, 0, 255));
    ASkin.SetPicture(QStringLiteral("strip.bmp"), strip);
}

} // namespace

TEST(SmallSkin, MaskedButtonTakesThePointerOnlyOnBlackMaskPixelsAndNeverBeyondTheMask)
{
    TestSkin folder;
    WriteMaskAndAnimationPictures(folder);
    auto skin = folder.Load(MaskAndAnimationSkin(2));
    Framed f(skin.get(), 200, 100);
    const TbsActiveSkinObject* close = f.skinForm->FindObject(QStringLiteral("closebutton"));
    ASSERT_TRUE(close);
    const struct {
        const char* name;
        QPoint at;
        bool in;
    } cases[] = {
        {"black mask pixel", {1, 1}, true},
        {"white mask pixel", {6, 1}, false},
        {"inside the button but beyond the 8 x 8 mask", {12, 12}, false},
        {"far outside", {1000, -5}, false},
    };
    // PointInObject works in the button's own coordinates. (12,12) lies inside the 16 x 16 button
    // but beyond the 8 x 8 mask, so it must miss.
    for (const auto& c : cases)
        EXPECT_EQ(close->PointInObject(c.at), c.in) << c.name;
    const QPoint origin = close->ObjectRect.topLeft();
    // The close button is object 1 because the caption is object 0. A point the mask rejects gives
    // -1, meaning no object.
    EXPECT_EQ(f.skinForm->ObjectAt(origin + QPoint(1, 1)), 1);
    EXPECT_EQ(f.skinForm->ObjectAt(origin + QPoint(12, 12)), -1);
}

TEST(SmallSkin, CaptionAnimationNeedsAPositiveFrameCount)
{
    // Zero and negative frame counts must turn the animation off; 2 turns it on.
    for (int frames : {0, -3, 2}) {
        SCOPED_TRACE(frames);
        TestSkin folder;
        WriteMaskAndAnimationPictures(folder);
        auto skin = folder.Load(MaskAndAnimationSkin(frames));
        Framed f(skin.get(), 200, 100);
        TbsSkinCaptionObject* caption = f.skinForm->CaptionObject();
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->Animated(), frames > 0);
        caption->CurrentFrame = 2;
        const QImage image = f.Paint();
        const QPoint inCaption = caption->ObjectRect.topLeft() + QPoint(2, 2);
        if (frames > 0) {
            // Frame n starts (n - 1) x 18 rows down the strip, so frame 2 is the blue band at row
            // 18.
            EXPECT_EQ(caption->AnimationFrame(2), QRect(0, 18, 96, 18));
            EXPECT_EQ(image.pixel(inCaption), qRgb(0, 0, 255)) << "the second frame";
        } else {
            // Without animation, no frame rectangle is given, even though CurrentFrame was set.
            EXPECT_EQ(caption->AnimationFrame(2), QRect());
        }
    }
}

TEST(SmallSkin, CaptionAnimationStepsWhileTheWindowIsActiveAndStopsAtTheLastFrame)
{
    // The fake clock drives the caption's timer, so each Advance steps time by exactly the given
    // milliseconds.
    TFakeClock clock;
    TestSkin folder;
    WriteMaskAndAnimationPictures(folder);
    auto skin = folder.Load(MaskAndAnimationSkin(2));
    Framed f(skin.get(), 200, 100);
    f.form.Show();
    QApplication::setActiveWindow(&f.form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
    TbsSkinCaptionObject* caption = f.skinForm->CaptionObject();
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->CurrentFrame, 1) << "activation starts the strip";
    // With animateinterval=50, 25 ms is not enough for a step; the second 25 ms completes the
    // interval and moves to frame 2.
    clock.Advance(25);
    EXPECT_EQ(caption->CurrentFrame, 1);
    clock.Advance(25);
    EXPECT_EQ(caption->CurrentFrame, 2) << "one frame every animateinterval";
    // After the last of the two frames the strip stops, so another 200 ms leaves it on frame 2.
    clock.Advance(200);
    EXPECT_EQ(caption->CurrentFrame, 2) << "the last frame stays";
    f.form.hide();
}

// Repaints reuse the strips cut from the frame picture; the caption and the buttons are drawn over
// them each time, and a new size or another skin's picture cuts them again. Whatever is reused, the
// frame looks as a freshly made one does.
TEST_F(OurSkinFrame, RepaintsReuseTheCutStripsUntilTheSizeOrThePictureChanges)
{
    Framed f(skin);
    const QImage first = f.Paint();
    // StripsCut counts how often the strips have been cut, so an equal count means the repaint
    // reused them.
    const int cut = f.skinForm->StripsCut();
    EXPECT_EQ(f.Paint(), first);
    EXPECT_EQ(f.skinForm->StripsCut(), cut);

    f.form.SetCaption(QStringLiteral("新的标题"));
    const QImage captioned = f.Paint();
    EXPECT_NE(captioned, first);
    EXPECT_EQ(f.skinForm->StripsCut(), cut) << "the caption is drawn over the same strips";
    // A fresh frame with the same caption must paint the same image, which shows that reusing the
    // strips changes nothing visible.
    Framed fresh(skin);
    fresh.form.SetCaption(QStringLiteral("新的标题"));
    EXPECT_EQ(fresh.Paint(), captioned);

    // A new client size must cut the strips again, so the count rises.
    f.form.SetClientSize(400, 250);
    const QImage bigger = f.Paint();
    EXPECT_GT(f.skinForm->StripsCut(), cut);
    Framed freshBigger(skin, 400, 250);
    freshBigger.form.SetCaption(QStringLiteral("新的标题"));
    EXPECT_EQ(freshBigger.Paint(), bigger);

    TestSkin folder;
    WriteSmallPictures(folder);
    auto small = folder.Load(SmallSkin(QStringLiteral("frame.bmp"), 16, QString(), QString()));
    ASSERT_FALSE(small->Empty());
    const int beforeSwitch = f.skinForm->StripsCut();
    // Changing to a different skin's picture must also cut the strips again.
    f.skinForm->SetSkinData(small.get());
    const QImage switched = f.Paint();
    EXPECT_GT(f.skinForm->StripsCut(), beforeSwitch);
    Framed freshSmall(small.get(), 400, 250);
    freshSmall.form.SetCaption(QStringLiteral("新的标题"));
    EXPECT_EQ(freshSmall.Paint(), switched);
    // Back on the first skin at the larger size, the frame must paint the same image as before the
    // switch.
    f.skinForm->SetSkinData(skin);
    EXPECT_EQ(f.Paint(), bigger) << "back on the first skin";
}

// The default caption's text is centred in the caption bar below the three-pixel frame: its ink
// lies where the same text centred in that bar would.
TEST(DefaultFrame, TheCaptionTextIsCentredInTheCaptionBar)
{
    Framed f(nullptr, 300, 100);
    const QString text = QStringLiteral("HHHH");
    f.form.SetCaption(text);
    // Both caption colours are set so the text paints in the same colour whether or not the window
    // is active. The test expects it to show as red ink, like the reference's Qt::red.
    f.skinForm->DefCaptionFontColor = f.skinForm->DefInActiveCaptionFontColor = 0x0000FF;
    QImage reference(f.form.size(), QImage::Format_RGB32);
    reference.fill(SysBtnFace());
    {
        QPainter p(&reference);
        p.setFont(f.skinForm->DefCaptionFont);
        p.setPen(Qt::red);
        const int h = QFontMetrics(f.skinForm->DefCaptionFont).height();
        // The reference centres the text in a caption bar of DefCaptionHeight that starts below
        // the 3-pixel frame. Its top is 3 + DefCaptionHeight / 2 - h / 2, where h is the font's
        // line height.
        p.drawText(QRect(0, 3 + TbsSkinForm::DefCaptionHeight / 2 - h / 2, f.form.width(), h),
                   Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    // The first and last rows with red ink above the client area.
    const auto inkRows = [](const QImage& image) {
        int first = -1, last = -1;
        // Only rows above the client area are scanned, so nothing in the client can count as ink.
        for (int y = 0; y < 3 + TbsSkinForm::DefCaptionHeight; ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A red lead of more than 80 over green picks out red ink, including its
                // antialiased edge, and ignores the greyish button face.
                if (c.red() - c.green() > 80) {
                    first = first < 0 ? y : first;
                    last = y;
                }
            }
        return std::make_pair(first, last);
    };
    const auto painted = inkRows(f.Paint());
    ASSERT_GE(painted.first, 0);
    // The painted and reference text must begin and end on the same rows.
    EXPECT_EQ(painted, inkRows(reference));
}

// Buttons at the caption's left: the caption starts one ButtonsOffset after the last of them.
TEST_F(OurSkinFrame, ALeftButtonRowLeavesOneOffsetBeforeTheCaption)
{
    // The test uses its own copy because it changes the skin's button settings.
    std::unique_ptr<TbsSkinData> left = OurSkin();
    left->CapButtonsInLeft = true;
    left->ButtonsOffset = 3;
    left->ButtonsRect = TRect();
    Framed f(left.get(), 398, 100);
    f.skinForm->CalcRects();
    f.skinForm->CalcObjectRects();
    const QRect close = f.Rect("closebutton"), sysmenu = f.Rect("sysmenubutton");
    const int row = f.skinForm->FrameRects.CaptionRect.left();
    // The first button starts at the caption row's left edge. Each later button follows after the
    // width of the one before plus the offset of 3.
    EXPECT_EQ(close.left(), row);
    EXPECT_EQ(f.Rect("maximizebutton").left(), close.left() + close.width() + 3);
    EXPECT_EQ(f.skinForm->CaptionObject()->ObjectRect.left(), sysmenu.left() + sysmenu.width() + 3);
}

// The caption object made by a skin change takes the window's active state; the frame objects of
// an inactive window take no hover, but a press still reaches them; a disabled system menu comes
// neither from the caption nor from its button.
TEST_F(OurSkinFrame, ActiveStateHoverAndTheSystemMenuFollowTheWindow)
{
    Framed a(skin, 300, 150), b(skin, 300, 150);
    a.form.Show();
    QTRY_VERIFY(a.skinForm->GetFormActive());
    // Applying the same skin again builds a new caption object, which must take the window's
    // current active state.
    a.skinForm->SetSkinData(skin);
    EXPECT_TRUE(a.skinForm->CaptionObject()->Active) << "after a skin change";

    a.skinForm->SetDisableSystemMenu(true);
    EXPECT_FALSE(a.skinForm->FindObject(QStringLiteral("sysmenubutton"))->Enabled);
    const QPoint caption = a.skinForm->CaptionObject()->ObjectRect.center();
    // With the system menu disabled, a right click on the caption must not open the skin's menu.
    QTest::mouseClick(&a.form, Qt::RightButton, {}, caption);
    EXPECT_FALSE(a.skinForm->SkinMenu()->Visible());
    EXPECT_FALSE(a.skinForm->PopupSysMenuFromButton());
    a.skinForm->SetDisableSystemMenu(false);
    EXPECT_TRUE(a.skinForm->FindObject(QStringLiteral("sysmenubutton"))->Enabled);

    b.form.Show();
    QTRY_VERIFY(!a.skinForm->GetFormActive());
    const QPoint close = a.Rect("closebutton").center();
    // The move is sent straight to the form as a plain event, so the inactive window receives
    // pointer movement over its close button.
    QMouseEvent over(QEvent::MouseMove, close, a.form.mapToGlobal(close), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(&a.form, &over);
    EXPECT_FALSE(a.skinForm->FindObject(QStringLiteral("closebutton"))->FMouseIn);
    // An inactive window must not mark any frame object as hovered, yet the press and release that
    // follow must still close it.
    EXPECT_EQ(a.skinForm->ActiveObject, -1);
    QTest::mousePress(&a.form, Qt::LeftButton, {}, close);
    QTest::mouseRelease(&a.form, Qt::LeftButton, {}, close);
    QTRY_VERIFY(!a.form.isVisible());
    b.form.hide();
}

// Activating a window raises its layered border's pieces, so that where it overlaps another
// window its rim lies over that window.
TEST_F(OurSkinFrame, ActivatingAWindowRaisesItsLayeredBorder)
{
    TbsFormLayerBorder::SetCompositingOverride(true);
    Framed a(skin, 300, 150), b(skin, 300, 150);
    a.form.Show();
    QTRY_VERIFY(a.skinForm->LayerBorder()->Visible());
    b.form.Show();
    QTRY_VERIFY(!a.skinForm->GetFormActive());
    // The filter counts z-order changes on the border's pieces and returns false, so every event
    // still reaches its piece.
    struct TRaises : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::ZOrderChange;
            return false;
        }
    } raises;
    for (TbsFormLayerBorderType piece : {bsflLeft, bsflTop, bsflRight, bsflBottom})
        const_cast<TbsFormLayerWindow*>(a.skinForm->LayerBorder()->Piece(piece))->installEventFilter(&raises);
    a.form.Show();
    QTRY_VERIFY(a.skinForm->GetFormActive());
    // Showing a again activates it, and each of the four pieces must be raised at least once.
    EXPECT_GE(raises.count, 4);
    a.form.hide();
    b.form.hide();
}
