// The skinned scroll bar: its layout in both looks, the setters' clamping, dragging, paging and
// the auto-repeat of buttons and track counted on a controllable clock; the default look's arrows.
#include "FakeClock.h"
#include "OurSkinRepository.h"
#include "bsDefaultLook.h"
#include "bsSkinComboBox.h"
#include "bsSkinScrollBar.h"
#include "bsSkinUpDown.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Turns exclusive right and bottom edges into a QRect: Edges(1, 1, 17, 18) gives QRect(1, 1, 16,
// 17), whose right() is 16, one pixel left of the edge 17 written in the cases.
QRect Edges(int l, int t, int r, int b)
{
    return QRect(l, t, r - l, b - t);
}

// One worked layout. The first fields are the bar's setup. The rest are the expected button and
// track rectangles, the three offset values, and the thumb's span along the bar's axis (thumbTo
// exclusive). In every case below, thumbFrom is the track's start plus bOffset: 17 + 75 = 92, 17 +
// 66 = 83.
struct LayoutCase {
    const char* name;
    TScrollBarKind kind;
    int w, h;
    bool both;
    int min, max, page, position;
    // Expected, right and bottom exclusive.
    QRect down, up, track;
    int offset1, offset2, bOffset;
    int thumbFrom, thumbTo;
};

// Without a skin, each button is 16 pixels along the bar inside a 1-pixel border, and the thumb is
// 16 long. In Horizontal200 the track 17..183 is 166 wide and the thumb starts at 17 + 75 = 92.
// With the corner marker, the up button ends at 180, leaving 180..199 free. When the page is as
// large as the range, the thumb fills the whole track 17..183.
const LayoutCase DefaultLookCases[] = {
    {"Horizontal200", sbHorizontal, 200, 19, false, 0, 100, 0, 50, Edges(1, 1, 17, 18),
     Edges(183, 1, 199, 18), Edges(17, 1, 183, 18), 25, 175, 75, 92, 108},
    {"Horizontal199HalvesToEven", sbHorizontal, 199, 19, false, 0, 100, 0, 50, Edges(1, 1, 17, 18),
     Edges(182, 1, 198, 18), Edges(17, 1, 182, 18), 25, 174, 74, 91, 107},
    {"CornerMarker", sbHorizontal, 200, 19, true, 0, 100, 0, 50, Edges(1, 1, 17, 18), Edges(164, 1, 180, 18),
     Edges(17, 1, 164, 18), 25, 156, 66, 83, 99},
    {"VerticalWithPage", sbVertical, 19, 200, false, 0, 99, 10, 45, Edges(1, 1, 18, 17),
     Edges(1, 183, 18, 199), Edges(1, 17, 18, 183), 25, 175, 75, 92, 108},
    {"HorizontalPageAsLargeAsRange", sbHorizontal, 200, 19, false, 0, 99, 100, 0, Edges(1, 1, 17, 18),
     Edges(183, 1, 199, 18), Edges(17, 1, 183, 18), 100, 100, 0, 17, 183},
    {"VerticalPageAsLargeAsRange", sbVertical, 19, 200, false, 0, 99, 100, 0, Edges(1, 1, 18, 17),
     Edges(1, 183, 18, 199), Edges(1, 17, 18, 183), 100, 100, 0, 17, 183},
    {"MaxEqualsMin", sbHorizontal, 200, 19, false, 5, 5, 0, 5, Edges(1, 1, 17, 18), Edges(183, 1, 199, 18),
     Edges(17, 1, 183, 18), 25, 175, 0, 17, 33},
};

// Exists only to run PlacesButtonsTrackAndThumb once per entry of DefaultLookCases.
class ScrollBarDefaultLayout : public ::testing::TestWithParam<LayoutCase> {};

} // namespace

TEST_P(ScrollBarDefaultLayout, PlacesButtonsTrackAndThumb)
{
    const LayoutCase& c = GetParam();
    TbsSkinScrollBar bar;
    bar.SetKind(c.kind);
    bar.resize(c.w, c.h);
    bar.SetBoth(c.both);
    bar.SetRange(c.min, c.max, c.page, c.position);
    // The parts are read only after this explicit CalcRects, so they reflect the kind, size,
    // corner flag and range set just above.
    bar.CalcRects();
    EXPECT_EQ(bar.Part(TbsSkinScrollBar::DownPart).R, c.down);
    EXPECT_EQ(bar.Part(TbsSkinScrollBar::UpPart).R, c.up);
    EXPECT_EQ(bar.TrackArea(), c.track);
    EXPECT_EQ(bar.Offset1Value(), c.offset1);
    EXPECT_EQ(bar.Offset2Value(), c.offset2);
    EXPECT_EQ(bar.BOffsetValue(), c.bOffset);
    const QRect thumb = bar.Part(TbsSkinScrollBar::ThumbPart).R;
    const bool horizontal = c.kind == sbHorizontal;
    // Along the axis: left or top for horizontal or vertical bars.
    EXPECT_EQ(horizontal ? thumb.left() : thumb.top(), c.thumbFrom);
    // The end is taken as start plus extent, the exclusive edge, because QRect::right() and
    // bottom() would be one less than thumbTo.
    EXPECT_EQ(horizontal ? thumb.left() + thumb.width() : thumb.top() + thumb.height(), c.thumbTo);
    // Across, the thumb covers the whole track.
    EXPECT_EQ(horizontal ? thumb.height() : thumb.width(), horizontal ? c.track.height() : c.track.width());
}

// Names each instance after its case, so a failure reports which worked example broke.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, ScrollBarDefaultLayout, ::testing::ValuesIn(DefaultLookCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The corner marker's free square and a disabled thumb are both painted in the plain button-face
// colour. The thumb's frame at x = 83 is the CornerMarker case's thumbFrom.
TEST(ScrollBarDefaultLook, CornerMarkerAndDisabledBarPaintPlainFace)
{
    TbsSkinScrollBar bar;
    bar.resize(200, 19);
    bar.SetBoth(true);
    bar.SetPosition(50);
    QImage image = bar.PaintedImage();
    // Columns 180..199 are the square left after the up button, which ends at 180 in the
    // CornerMarker layout; y = 9 is mid-height of the 19-pixel bar.
    for (int x = 180; x < 200; ++x)
        ASSERT_EQ(image.pixel(x, 9), SysBtnFace().rgb()) << x;
    // The enabled thumb has its button-shadow frame at x = 83.
    EXPECT_EQ(image.pixel(83, 9), SysBtnShadow().rgb());

    // Disabled, the thumb is no longer drawn, so its former frame column shows the face colour.
    bar.setEnabled(false);
    image = bar.PaintedImage();
    EXPECT_EQ(image.pixel(83, 9), SysBtnFace().rgb());
    // The arrows stay black: the down button's arrow tip at (cx - 2, cy) = (7, 9).
    EXPECT_EQ(image.pixel(7, 9), QColor(Qt::black).rgb());
    // The down button's frame at (1, 1) keeps its shadow colour while disabled.
    EXPECT_EQ(image.pixel(1, 1), SysBtnShadow().rgb());
}

// The default look's arrows (scroll bar, up-down, combo box) are drawn in the palette's button
// text colour, so they show on a dark face too: each is one arrow of 1 + 3 + 5 + 7 pixels.
TEST(DefaultLookArrows, TakeTheButtonTextColourOfThePalette)
{
    // The application palette is kept so it can be restored at the end, since the dark palette
    // would otherwise stay for later tests in the process. The EXPECTs below do not abort, so the
    // restore is reached.
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    // A dark face and a distinct text colour, so that only pixels drawn in ButtonText can match it
    // exactly.
    dark.setColor(QPalette::Button, QColor(40, 40, 45));
    const QColor text(200, 220, 90);
    dark.setColor(QPalette::ButtonText, text);
    QApplication::setPalette(dark);
    QWidget window;
    TbsSkinScrollBar bar(&window);
    bar.setGeometry(0, 0, 200, 19);
    TbsSkinUpDown upDown(&window);
    upDown.setGeometry(0, 30, 30, 17);
    TbsSkinComboBox combo(&window);
    combo.setGeometry(0, 60, 120, 21);
    window.show();
    const std::pair<const char*, TbsSkinCustomControl*> controls[] = {
        {"scroll bar", &bar}, {"up-down", &upDown}, {"combo box", &combo}};
    // Counts the pixels whose colour equals the text colour exactly. At 1 + 3 + 5 + 7 = 16 pixels
    // per arrow, the scroll bar and up-down (two arrows each) expect 32 and the combo box (one
    // arrow) 16.
    for (const auto& [name, control] : controls) {
        const QImage image = control->PaintedImage();
        int arrowPixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                arrowPixels += image.pixelColor(x, y) == text;
        const int arrows = control == &combo ? 1 : 2;
        EXPECT_EQ(arrowPixels, arrows * 16) << name;
    }
    QApplication::setPalette(before);
}

// In the shipped skin the bar's height comes from the skin, 15, not the 40 asked for. Its buttons
// are 15 wide, so the track runs 15..185 and the 16-wide thumb starts at 15 + 77 = 92.
TEST(ScrollBarSkinLook, ShippedHorizontalBarAtWidth200)
{
    TbsSkinScrollBar bar;
    bar.SetSkinData(TOurSkinRepository::Get());
    ASSERT_NE(bar.SkinIndex(), -1);
    bar.resize(200, 40);
    EXPECT_EQ(bar.height(), 15);
    bar.SetPosition(50);
    bar.CalcRects();
    EXPECT_EQ(bar.TrackArea(), Edges(15, 0, 185, 15));
    EXPECT_EQ(bar.Part(TbsSkinScrollBar::UpPart).R, Edges(185, 0, 200, 15));
    EXPECT_EQ(bar.Part(TbsSkinScrollBar::DownPart).R, Edges(0, 0, 15, 15));
    EXPECT_EQ(bar.BOffsetValue(), 77);
    const QRect thumb = bar.Part(TbsSkinScrollBar::ThumbPart).R;
    EXPECT_EQ(thumb, QRect(15 + 77, 0, 16, 15));
    EXPECT_FALSE(bar.PaintedImage().isNull());
}

// SetBoth switches the skin object looked up between "hscrollbar" and "bothhscrollbar", and the
// both object exists in the shipped skin.
TEST(ScrollBarSkinLook, CornerMarkerSwitchesToTheBothObjectAndBack)
{
    TbsSkinScrollBar bar;
    bar.SetSkinData(TOurSkinRepository::Get());
    bar.SetBoth(true);
    EXPECT_EQ(bar.SkinDataName(), "bothhscrollbar");
    EXPECT_NE(bar.SkinIndex(), -1);
    bar.SetBoth(false);
    EXPECT_EQ(bar.SkinDataName(), "hscrollbar");
}

namespace {

// A starting range, one action on the bar, then the expected position, page size and number of
// OnChange calls.
struct SetterCase {
    const char* name;
    int min, max, page, position;
    std::function<void(TbsSkinScrollBar&)> act;
    int expectedPosition, expectedPage, changes;
};

const SetterCase SetterCases[] = {
    {"PositionAboveMax", 0, 100, 0, 0, [](auto& b) { b.SetPosition(150); }, 100, 0, 1},
    {"PositionBelowMin", 0, 100, 0, 50, [](auto& b) { b.SetPosition(-5); }, 0, 0, 1},
    {"SamePositionFiresNothing", 0, 100, 0, 50, [](auto& b) { b.SetPosition(50); }, 50, 0, 0},
    {"PositionStopsAtLastPage", 0, 99, 10, 0, [](auto& b) { b.SetPosition(95); }, 90, 10, 1},
    {"PageThatDoesNotFitIsIgnored", 0, 100, 0, 90, [](auto& b) { b.SetPageSize(20); }, 90, 0, 0},
    {"PageThatFits", 0, 100, 0, 80, [](auto& b) { b.SetPageSize(20); }, 80, 20, 0},
    {"MaxWithPagePullsPositionBack", 0, 100, 10, 45, [](auto& b) { b.SetMax(50); }, 41, 10, 0},
    {"MaxWithoutPageLowersPosition", 0, 100, 0, 60, [](auto& b) { b.SetMax(50); }, 50, 0, 0},
    // With Min not 0 the last page still ends at Max.
    {"MaxWithPageAndMin", 10, 100, 10, 80, [](auto& b) { b.SetMax(60); }, 51, 10, 0},
    {"MaxWithPageAndMinKeepsAFittingPosition", 10, 100, 10, 45, [](auto& b) { b.SetMax(60); }, 45, 10, 0},
    {"PageWithMinCountsFromMin", 10, 100, 0, 85, [](auto& b) { b.SetPageSize(16); }, 85, 16, 0},
    {"PageWithMinRefusedPastTheEnd", 10, 100, 0, 90, [](auto& b) { b.SetPageSize(12); }, 90, 0, 0},
    {"MinRaisesPosition", 0, 100, 0, 5, [](auto& b) { b.SetMin(20); }, 20, 0, 0},
    {"ReversedRangeIsSwapped", 0, 100, 0, 0, [](auto& b) { b.SetRange(80, 20, 0, 90); }, 80, 0, 0},
    {"NegativePageIsNone", 0, 100, 0, 0, [](auto& b) { b.SetRange(0, 100, -5, 100); }, 100, 0, 0},
    {"PageLargerThanRangeKeepsMin", 0, 100, 0, 0, [](auto& b) { b.SetRange(0, 9, 20, 5); }, 0, 20, 0},
    {"SimplySetPositionFiresNothing", 0, 100, 0, 0, [](auto& b) { b.SimplySetPosition(70); }, 70, 0, 0},
};

class ScrollBarSetters : public ::testing::TestWithParam<SetterCase> {};

} // namespace

TEST_P(ScrollBarSetters, ClampAndFireOnlyForPositionChanges)
{
    const SetterCase& c = GetParam();
    TbsSkinScrollBar bar;
    bar.SetRange(c.min, c.max, c.page, c.position);
    int changes = 0;
    // The handler is attached after the starting SetRange, so only the action's changes are
    // counted.
    bar.OnChange = [&] { ++changes; };
    c.act(bar);
    EXPECT_EQ(bar.Position(), c.expectedPosition);
    EXPECT_EQ(bar.PageSize(), c.expectedPage);
    EXPECT_EQ(changes, c.changes);
    // After any action the position stays at or above Min, Min stays at or below Max, and the
    // track is never negative.
    EXPECT_GE(bar.Position(), bar.Min());
    EXPECT_LE(bar.Min(), bar.Max());
    bar.CalcRects();
    EXPECT_GE(bar.TrackArea().width(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollBarSetters, ::testing::ValuesIn(SetterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// At 20 pixels wide, the two buttons and border leave no room: the track's width comes out 0, not
// negative, and painting still yields an image.
TEST(ScrollBarDefaultLook, NeverANegativeTrackWhenTooShort)
{
    TbsSkinScrollBar bar;
    bar.resize(20, 19);
    bar.CalcRects();
    EXPECT_EQ(bar.TrackArea().width(), 0);
    EXPECT_FALSE(bar.PaintedImage().isNull());
}

// With the VerticalWithPage layout the thumb spans 92..108, so y = 100 grabs it. Moving 30 pixels
// down, over 150 pixels of travel (the 166-pixel track less the 16-pixel thumb) for positions
// 0..90, gives 18 steps: 45 + 18 = 63.
TEST(ScrollBarDrag, ThumbFollowsThePointerAndReportsTheEnd)
{
    TbsSkinScrollBar bar;
    bar.SetKind(sbVertical);
    bar.resize(19, 200);
    bar.SetRange(0, 99, 10, 45);
    bar.show();
    int changes = 0, lastChanges = 0;
    bar.OnChange = [&] { ++changes; };
    bar.OnLastChange = [&] { ++lastChanges; };
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(9, 100));
    QTest::mouseMove(&bar, QPoint(9, 130));
    // Each move reports OnChange; OnLastChange comes only with the release.
    EXPECT_EQ(bar.Position(), 63);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(lastChanges, 0);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(9, 130));
    EXPECT_EQ(lastChanges, 1);
    // Far past the end stays on the last page.
    bar.CalcRects();
    // CalcRects above places the thumb at position 63 before its centre is pressed. Dragging to y
    // = 400, far past the end, stops at the last page start, 99 - 10 + 1 = 90.
    QTest::mousePress(&bar, Qt::LeftButton, {}, bar.Part(TbsSkinScrollBar::ThumbPart).R.center());
    QTest::mouseMove(&bar, QPoint(9, 400));
    EXPECT_EQ(bar.Position(), 90);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(9, 400));
}

// A right press at x = 190, on the up button, only raises OnMouseDown: no step, and the timer mode
// stays 0.
TEST(ScrollBarDrag, RightButtonOnlyReportsThePress)
{
    TbsSkinScrollBar bar;
    bar.SetPosition(50);
    bar.show();
    int downs = 0;
    bar.OnMouseDown = [&](QMouseEvent*) { ++downs; };
    QTest::mousePress(&bar, Qt::RightButton, {}, QPoint(190, 9));
    QTest::mouseRelease(&bar, Qt::RightButton, {}, QPoint(190, 9));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(bar.Position(), 50);
    EXPECT_EQ(bar.TimerModeValue(), 0);
}

namespace {

// A 200x19 horizontal bar over 0..1000 with no page, shown so mouse events reach it. Time passes
// only through the fake clock, so each repeat can be checked at an exact millisecond.
class ScrollBarRepeat : public ::testing::Test {
protected:
    ScrollBarRepeat()
    {
        bar.resize(200, 19);
        bar.SetRange(0, 1000, 0, 0);
        bar.show();
    }
    // The positions seen at the given milliseconds after the press.
    std::vector<int> PositionsAt(const std::vector<int>& moments)
    {
        std::vector<int> seen;
        int now = 0;
        for (int t : moments) {
            clock.Advance(t - now);
            now = t;
            seen.push_back(bar.Position());
        }
        return seen;
    }
    TFakeClock clock;
    TbsSkinScrollBar bar;
    // Inside the up button, which spans 183..199 in the default layout.
    const QPoint upButton{190, 9};
};

} // namespace

// The press steps at once to 1. The first repeat comes at 550 ms, then one every 50 ms: 549 gives
// 1, 550 gives 2, 599 gives 2, 600 gives 3, 650 gives 4. After the release, 500 more ms change
// nothing.
TEST_F(ScrollBarRepeat, HeldUpButtonStepsAtPressAt550AndEvery50)
{
    QTest::mousePress(&bar, Qt::LeftButton, {}, upButton);
    EXPECT_EQ(bar.Position(), 1);
    EXPECT_EQ(PositionsAt({549, 550, 599, 600, 650}), (std::vector<int>{1, 2, 2, 3, 4}));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, upButton);
    clock.Advance(500);
    EXPECT_EQ(bar.Position(), 4);
}

// With OnUpButtonClick assigned, the press and each repeat call it instead of stepping. The press,
// 550 and 600 give 3 calls, and the position stays 0.
TEST_F(ScrollBarRepeat, AssignedClickEventReplacesTheStep)
{
    int clicks = 0;
    bar.OnUpButtonClick = [&] { ++clicks; };
    QTest::mousePress(&bar, Qt::LeftButton, {}, upButton);
    clock.Advance(600);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(bar.Position(), 0);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, upButton);
}

// The move before the press sets the hover point. At 560 ms the press and the 550 ms repeat give
// 2. Off the button, the repeat pauses; back on it, the next step comes after only 50 ms.
TEST_F(ScrollBarRepeat, SlidingOffTheButtonPausesAndBackResumesFast)
{
    QTest::mouseMove(&bar, upButton);
    QTest::mousePress(&bar, Qt::LeftButton, {}, upButton);
    clock.Advance(560);
    EXPECT_EQ(bar.Position(), 2);
    QTest::mouseMove(&bar, QPoint(100, 9));
    clock.Advance(500);
    EXPECT_EQ(bar.Position(), 2);
    QTest::mouseMove(&bar, upButton);
    clock.Advance(50);
    EXPECT_EQ(bar.Position(), 3);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, upButton);
}

// Large change 10. At position 0 the thumb is 17..33, so x = 120 lies after it. The press pages to
// 10, then 550, 600 and 650 ms give 20, 30 and 40. At position 60 the thumb starts at 17 + 60 ×
// 150 / 100 = 107 and covers x = 120, so paging stops at the sixth page and the timer mode returns
// to 0.
TEST_F(ScrollBarRepeat, PagingTowardsTheEndStopsWhenTheThumbPassesThePointer)
{
    bar.SetRange(0, 100, 0, 0);
    bar.SetLargeChange(10);
    int pages = 0;
    bar.OnPageDown = [&] { ++pages; };
    // x = 120 lies after the thumb (17..33) at position 0.
    QTest::mouseMove(&bar, QPoint(120, 9));
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(120, 9));
    EXPECT_EQ(bar.Position(), 10);
    EXPECT_EQ(PositionsAt({549, 550, 600, 650}), (std::vector<int>{10, 20, 30, 40}));
    clock.Advance(1000);
    // Position 60 puts the thumb at 107..123 over the pointer: no further page.
    EXPECT_EQ(bar.Position(), 60);
    EXPECT_EQ(pages, 6);
    EXPECT_EQ(bar.TimerModeValue(), 0);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(120, 9));
}

// A Leave event ends paging: 20 at 550 ms, and no change over the next 500 ms.
TEST_F(ScrollBarRepeat, PagingTowardsTheEndStopsWhenThePointerLeaves)
{
    bar.SetRange(0, 100, 0, 0);
    bar.SetLargeChange(10);
    QTest::mouseMove(&bar, QPoint(150, 9));
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(150, 9));
    clock.Advance(550);
    EXPECT_EQ(bar.Position(), 20);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&bar, &leave);
    clock.Advance(500);
    EXPECT_EQ(bar.Position(), 20);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(150, 9));
}

// At position 100 the thumb starts at 17 + 150 = 167, so x = 20 lies before it and pages towards
// Min: 90 at the press, 80 at 550 ms, then nothing after the release.
TEST_F(ScrollBarRepeat, PagingTowardsTheStartStepsDown)
{
    bar.SetRange(0, 100, 0, 100);
    bar.SetLargeChange(10);
    QTest::mouseMove(&bar, QPoint(20, 9));
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(20, 9));
    EXPECT_EQ(bar.Position(), 90);
    clock.Advance(550);
    EXPECT_EQ(bar.Position(), 80);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(20, 9));
    clock.Advance(500);
    EXPECT_EQ(bar.Position(), 80);
}
