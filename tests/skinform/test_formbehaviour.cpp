// The skinned window in use with the program's skin: where the frame moves and sizes, dragging
// and sizing without a window manager, the window states, roll-up, the caption double-click,
// snapping to the work area, the fade-in and the system menu.
#include "../skinctrls/FakeClock.h"
#include "EmbeddedSkin.h"
#include "EmbeddedSkinRepository.h"
#include "TForm.h"
#include "bsSkinData.h"
#include "bsSkinForm.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A shown window of 400 x 300 with the program's skin at (AX, AY).
struct Window {
    // The client size is set before the skin form exists; once the skin's frame is added the
    // window comes to 400 x 300, as the first test asserts. With that frame, a 448 x 315 client
    // makes a 450 x 340 window, so the frame adds 2 pixels across and 25 down.
    explicit Window(TbsSkinData* ASkin, int AX = 100, int AY = 120)
    {
        form.SetClientSize(398, 275);
        // The skin form is kept only as a raw pointer in skinForm; every test reaches the frame's
        // objects, states and menus through it.
        skinForm = new TbsSkinForm(&form);
        skinForm->SetSkinData(ASkin);
        // The form is shown before it is moved, so every test can count on its window starting at
        // exactly (AX, AY), as the geometry expectations below do.
        form.Show();
        form.move(AX, AY);
    }
    // Hides the window when a case ends, so windows built in a loop or one after another do not
    // pile up on screen while later ones run.
    ~Window() { form.hide(); }
    QRect Rect(const char* AName) const
    {
        // Looks a frame object up by its skin name. A missing or hidden object gives an empty
        // rectangle, so a test that uses its centre points at no button rather than failing here.
        const TbsActiveSkinObject* o = skinForm->FindObject(QString::fromLatin1(AName));
        return o && o->Visible ? o->ObjectRect : QRect();
    }
    // A point of the caption for the window's size now, away from the buttons.
    QPoint Caption() const { return skinForm->CaptionObject()->ObjectRect.center(); }
    // Presses at local point AFrom and drags the pointer by each of ASteps in turn (screen pixels).
    void Press(const QPoint& AFrom)
    {
        // The pointer is kept in screen coordinates because the window moves under a caption drag.
        // Each later event maps it back through the window's current position, so a 30-pixel step
        // stays 30 screen pixels even after the window has followed the previous step.
        pointer = form.mapToGlobal(AFrom);
        QTest::mousePress(&form, Qt::LeftButton, {}, AFrom);
    }
    void DragBy(const QPoint& ADelta)
    {
        pointer += ADelta;
        // mapFromGlobal uses the form's position at this moment, which already reflects any move
        // made by the previous step.
        QTest::mouseMove(&form, form.mapFromGlobal(pointer));
    }
    // Releases where the last DragBy left the pointer, mapped through the window's final position.
    void Release() { QTest::mouseRelease(&form, Qt::LeftButton, {}, form.mapFromGlobal(pointer)); }
    // Reads the system menu's items afresh on each call, so a test can compare the captions after
    // every change of state.
    QStringList SysMenuCaptions()
    {
        QStringList captions;
        TMenuItem* items = skinForm->GetSysMenuItems();
        for (int i = 0; i < items->Count(); ++i)
            captions << items->Items(i)->Caption;
        return captions;
    }

    TForm form;
    TbsSkinForm* skinForm;
    QPoint pointer;
};

// All tests share one copy of the program's skin. It is loaded once for the suite and deleted
// after the last test, so no Window may outlive the suite.
class FormBehaviour : public ::testing::Test {
protected:
    // release() hands ownership to the static pointer that TearDownTestSuite deletes.
    static void SetUpTestSuite() { skin = OurSkin().release(); }
    static void TearDownTestSuite()
    {
        delete skin;
        skin = nullptr;
    }
    // Maximizing, skin-minimized bars and snapping are all checked against the primary screen's
    // available geometry, so their expected numbers are derived from it rather than written out.
    static QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    static TbsSkinData* skin;
};
TbsSkinData* FormBehaviour::skin = nullptr;

// Counts the events of one type that reach a widget.
class TEventCounter : public QObject {
public:
    // Holds a reference to the caller's counter, so that int must outlive the filter.
    TEventCounter(QObject* watched, QEvent::Type type, int& count) : FType(type), FCount(count)
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == FType)
            ++FCount;
        // Returning false lets every event go on to the widget; the filter only counts, and never
        // blocks the event it is asked to count.
        return false;
    }

private:
    QEvent::Type FType;
    int& FCount;
};

struct HitCase {
    const char* name;
    QPoint point;
    int code;
};

} // namespace

// The pixel table below traces the zones on a 400 x 300 window. Its right pixel column is 399, so
// a corner zone spanning 8 pixels covers x 0 to 7 on the left and 392 to 399 on the right. The
// same holds down the sides, for rows 0 to 7 and 292 to 299.
TEST_F(FormBehaviour, HitTestCodesAtTheEdgesAndCornersOfA400By300Window)
{
    Window w(skin);
    ASSERT_EQ(w.form.size(), QSize(400, 300));
    // The skin's frame is one pixel wide ("borderwidth" 1), and its corner zones reach 6 pixels in
    // and 7 down ("hittestlefttoppoint" 6,7); the window sizes from 4 pixels inside each edge and
    // from 8 pixels along the edges at each corner all the same.
    const HitCase cases[] = {
        {"top-left pixel", {0, 0}, HTTOPLEFT},
        {"top edge 7 in", {7, 0}, HTTOPLEFT},
        {"top edge 8 in", {8, 0}, HTTOP},
        {"left edge 7 down", {0, 7}, HTTOPLEFT},
        {"left edge 8 down", {0, 8}, HTLEFT},
        {"top-left corner 3 in, 7 along", {7, 3}, HTTOPLEFT},
        {"left edge halfway", {0, 150}, HTLEFT},
        {"one pixel in from the left edge", {1, 150}, HTLEFT},
        {"3 in from the left edge", {3, 150}, HTLEFT},
        {"4 in from the left edge", {4, 150}, HTCLIENT},
        {"3 in from the top edge", {200, 3}, HTTOP},
        {"top-right pixel", {399, 0}, HTTOPRIGHT},
        {"top edge 8 in from the right", {392, 0}, HTTOPRIGHT},
        {"top edge 9 in from the right", {391, 0}, HTTOP},
        {"top-right corner 3 in, 8 along", {392, 3}, HTTOPRIGHT},
        {"right edge 7 down", {399, 7}, HTTOPRIGHT},
        {"right edge 8 down", {399, 8}, HTRIGHT},
        {"3 in from the right edge", {396, 150}, HTRIGHT},
        {"4 in from the right edge", {395, 150}, HTCLIENT},
        {"bottom-left pixel", {0, 299}, HTBOTTOMLEFT},
        {"left edge 8 above the bottom", {0, 292}, HTBOTTOMLEFT},
        {"left edge 9 above the bottom", {0, 291}, HTLEFT},
        {"bottom-left corner 3 in, 8 along", {3, 292}, HTBOTTOMLEFT},
        {"bottom edge 7 in", {7, 299}, HTBOTTOMLEFT},
        {"bottom edge 8 in", {8, 299}, HTBOTTOM},
        {"3 in from the bottom edge", {200, 296}, HTBOTTOM},
        {"4 in from the bottom edge", {200, 295}, HTCLIENT},
        {"bottom-right pixel", {399, 299}, HTBOTTOMRIGHT},
        {"right edge 8 above the bottom", {399, 292}, HTBOTTOMRIGHT},
        {"right edge 9 above the bottom", {399, 291}, HTRIGHT},
        {"bottom-right corner 3 in, 8 along", {396, 292}, HTBOTTOMRIGHT},
        {"bottom edge 8 in from the right", {392, 299}, HTBOTTOMRIGHT},
        {"bottom edge 9 in from the right", {391, 299}, HTBOTTOM},
        {"caption", w.Caption(), HTCAPTION},
        {"client area", {200, 150}, HTCLIENT},
        {"close button", w.Rect("closebutton").center(), HTOBJECT},
        {"system-menu button", w.Rect("sysmenubutton").center(), HTOBJECT},
    };
    // The case name goes with each failure so the failing point can be told apart.
    for (const HitCase& c : cases)
        EXPECT_EQ(w.skinForm->HitTest(c.point), c.code) << c.name;
    // The default look's three-pixel frame sizes from four pixels in as well.
    Window plain(nullptr);
    // With no skin, the plain window's size is not fixed here, so the bottom and right cases are
    // taken from its own height and width. The bottom pixel row is height - 1, so 3 in is height -
    // 4.
    const HitCase defaults[] = {
        {"3 in from the left edge", {3, 150}, HTLEFT},
        {"4 in from the left edge", {4, 150}, HTCLIENT},
        {"3 in from the bottom edge", {200, plain.form.height() - 4}, HTBOTTOM},
        {"bottom-left corner 3 in, 7 along", {3, plain.form.height() - 8}, HTBOTTOMLEFT},
        {"top-right corner 7 along, 3 in", {plain.form.width() - 8, 3}, HTTOPRIGHT},
    };
    for (const HitCase& c : defaults)
        EXPECT_EQ(plain.skinForm->HitTest(c.point), c.code) << "default look: " << c.name;
}

// The edge zone lies over the client area: a press there sizes the window before the control
// under it hears of it.
TEST_F(FormBehaviour, ADragThreePixelsInsideTheLeftEdgeSizesTheWindowOverTheClientArea)
{
    Window w(skin);
    // The control covers the whole client widget; a press that reached it would be counted by
    // pressesSeen.
    QWidget control(w.form.ClientWidget());
    control.setGeometry(w.form.ClientWidget()->rect());
    control.show();
    int pressesSeen = 0;
    TEventCounter counter(&control, QEvent::MouseButtonPress, pressesSeen);
    const QPoint at(3, 150);
    // What lies under (3, 150) is some child other than the control, a widget over the client's
    // edge that takes the press for sizing.
    QWidget* under = w.form.childAt(at);
    ASSERT_TRUE(under);
    EXPECT_NE(under, &control);
    // Moving the pointer there first is what sets the sizing cursor checked on the next line.
    QTest::mouseMove(under, under->mapFrom(&w.form, at));
    EXPECT_EQ(w.form.cursor().shape(), Qt::SizeHorCursor);
    const QPoint global = w.form.mapToGlobal(at);
    QTest::mousePress(under, Qt::LeftButton, {}, under->mapFrom(&w.form, at));
    // The target is mapped from screen coordinates through the widget under the pointer. Dragging
    // the left edge by -20 moves the window from x 100 to 80 and widens it from 400 to 420,
    // keeping the right edge at 500.
    QTest::mouseMove(under, under->mapFromGlobal(global + QPoint(-20, 0)));
    QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFromGlobal(global + QPoint(-20, 0)));
    EXPECT_EQ(w.form.geometry(), QRect(80, 120, 420, 300));
    EXPECT_EQ(pressesSeen, 0);
    // Maximized, the edges no longer size: the control has its whole area back.
    w.skinForm->SetWindowState(wsMaximized);
    EXPECT_EQ(w.form.childAt(at), &control);
}

TEST_F(FormBehaviour, SizingCursorsFollowTheHitTestAndStopAtTheClientArea)
{
    Window w(skin);
    // The cursors are checked along the top-left diagonal at (1, 0) and the bottom-right corner,
    // both SizeFDiag. The top-right corner takes SizeBDiag. At (150, 12) the caption gives the
    // plain arrow.
    const std::pair<QPoint, Qt::CursorShape> cases[] = {
        {{0, 150}, Qt::SizeHorCursor},     {{200, 0}, Qt::SizeVerCursor},   {{1, 0}, Qt::SizeFDiagCursor},
        {{399, 299}, Qt::SizeFDiagCursor}, {{399, 0}, Qt::SizeBDiagCursor}, {{150, 12}, Qt::ArrowCursor},
    };
    for (const auto& [point, shape] : cases) {
        QTest::mouseMove(&w.form, point);
        EXPECT_EQ(w.form.cursor().shape(), shape) << point.x() << "," << point.y();
    }
    // The client widget keeps the arrow whatever cursor the frame last set.
    EXPECT_EQ(w.form.ClientWidget()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FormBehaviour, MaximizedOrRolledUpTheEdgesNoLongerSize)
{
    Window w(skin);
    // Maximized, an edge pixel counts as plain frame (HTOBJECT), yet the caption still reports
    // HTCAPTION.
    w.skinForm->SetWindowState(wsMaximized);
    EXPECT_EQ(w.skinForm->HitTest(QPoint(0, 150)), HTOBJECT);
    EXPECT_EQ(w.skinForm->HitTest(QPoint(150, 12)), HTCAPTION);
    w.skinForm->SetWindowState(wsNormal);
    // Rolled up, the window is a 25-pixel bar. Its left end and its bottom row at y 24 are frame,
    // not sizing edges.
    w.skinForm->SetRollUpState(true);
    EXPECT_EQ(w.skinForm->HitTest(QPoint(150, 12)), HTCAPTION);
    EXPECT_EQ(w.skinForm->HitTest(QPoint(0, 12)), HTOBJECT);
    EXPECT_EQ(w.skinForm->HitTest(QPoint(200, 24)), HTOBJECT);
}

TEST_F(FormBehaviour, WithoutAWindowManagerTheCaptionDragMovesTheWindow)
{
    Window w(skin);
    // With no window manager involved, the skin form moves the window itself. The two steps add up
    // to (+30, +25), so the window goes from (100, 120) to (130, 145) and keeps its size.
    w.Press(w.Caption());
    w.DragBy(QPoint(30, 0));
    w.DragBy(QPoint(0, 25));
    w.Release();
    EXPECT_EQ(w.form.pos(), QPoint(130, 145));
    EXPECT_EQ(w.form.size(), QSize(400, 300));
}

TEST_F(FormBehaviour, AMaximizedWindowCannotBeDragged)
{
    Window w(skin);
    // The geometry is read after maximizing, so the test checks that a caption drag leaves the
    // maximized rectangle, not the old one, unchanged.
    w.skinForm->SetWindowState(wsMaximized);
    const QRect maximized = w.form.geometry();
    w.Press(w.Caption());
    w.DragBy(QPoint(40, 30));
    w.Release();
    EXPECT_EQ(w.form.geometry(), maximized);
    EXPECT_EQ(w.skinForm->WindowState(), wsMaximized);
}

TEST_F(FormBehaviour, TheCornerSizesTheWindowDownToTheSkinsMinimumOf200By25)
{
    Window w(skin);
    // Dragging the bottom-right pixel by (50, 40) gives 450 x 340. The next (-600, -600) would
    // make it negative, so it stops at the skin's minimum of 200 x 25 with the top-left corner
    // held at (100, 120).
    w.Press(QPoint(399, 299));
    w.DragBy(QPoint(50, 40));
    EXPECT_EQ(w.form.geometry(), QRect(100, 120, 450, 340));
    EXPECT_EQ(w.form.ClientWidget()->size(), QSize(448, 315));
    w.DragBy(QPoint(-600, -600));
    w.Release();
    EXPECT_EQ(w.form.geometry(), QRect(100, 120, 200, 25));
    // The top-left corner keeps the bottom-right one where it is.
    Window v(skin);
    // (0, 1) lies in the top-left corner zone. Dragging it by (-20, -10) moves the top-left to
    // (80, 110), and the bottom-right stays at (500, 420), giving 420 x 310.
    v.Press(QPoint(0, 1));
    v.DragBy(QPoint(-20, -10));
    v.Release();
    EXPECT_EQ(v.form.geometry(), QRect(80, 110, 420, 310));
}

TEST_F(FormBehaviour, SizeLimitsFromTheSkinAndTheProperties)
{
    Window w(skin);
    // Unset, the limits come from the skin: 200 x 25 minimum, and a maximum width equal to the
    // work area's width. The same minimum reaches the Qt widget as its minimumSize.
    EXPECT_EQ(w.skinForm->GetMinWidth(), 200);
    EXPECT_EQ(w.skinForm->GetMinHeight(), 25);
    EXPECT_EQ(w.form.minimumSize(), QSize(200, 25));
    EXPECT_EQ(w.skinForm->GetMaxWidth(), WorkArea().width());
    // Values assigned to the properties then win over the skin's, as the getters show.
    w.skinForm->MinWidth = 300;
    w.skinForm->MinHeight = 100;
    w.skinForm->MaxHeight = 500;
    EXPECT_EQ(w.skinForm->GetMinWidth(), 300);
    EXPECT_EQ(w.skinForm->GetMinHeight(), 100);
    EXPECT_EQ(w.skinForm->GetMaxHeight(), 500);
    // A caption bar keeps the skin's height whatever MinHeight says, and a minimized one its width.
    w.skinForm->SetRollUpState(true);
    EXPECT_EQ(w.form.height(), 25);
    w.skinForm->SetRollUpState(false);
    w.skinForm->SetWindowState(wsMinimized);
    EXPECT_EQ(w.form.size(), QSize(200, 25));
}

struct DblClickCase {
    const char* name;
    TbsBorderIcons icons;
    TbsWindowState before;
    bool rolledBefore;
    TbsWindowState after;
    bool rolledAfter;
    // Cases that leave the border out use a sizeable one.
    TFormBorderStyle border = bsSizeable;
};

TEST_F(FormBehaviour, CaptionDoubleClickRules)
{
    // The icon set is all four, so in the first cases the maximize icon is present.
    const TbsBorderIcons all = biSystemMenu | biMinimize | biMaximize | biRollUp;
    const DblClickCase cases[] = {
        {"normal window maximizes", all, wsNormal, false, wsMaximized, false},
        {"maximized window restores", all, wsMaximized, false, wsNormal, false},
        {"minimized bar restores", all, wsMinimized, false, wsNormal, false},
        {"without maximize it rolls up", biSystemMenu | biRollUp, wsNormal, false, wsNormal, true},
        {"and rolls down again", biSystemMenu | biRollUp, wsNormal, true, wsNormal, false},
        {"a rolled-up window with maximize rolls down", all, wsNormal, true, wsNormal, false},
        {"a dialog border rolls up instead of maximizing", all, wsNormal, false, wsNormal, true, bsDialog},
        {"a single border rolls up too", all, wsNormal, false, wsNormal, true, bsSingle},
    };
    for (const DblClickCase& c : cases) {
        Window w(skin);
        w.skinForm->SetBorderIcons(c.icons);
        w.skinForm->SetBorderStyle(c.border);
        // The roll-up state is set before the window state, so a case can start rolled up while
        // also normal, maximized or minimized.
        w.skinForm->SetRollUpState(c.rolledBefore);
        w.skinForm->SetWindowState(c.before);
        // Caption() is taken only now, once the icons, border and states have given the caption
        // its place.
        QTest::mouseDClick(&w.form, Qt::LeftButton, {}, w.Caption());
        EXPECT_EQ(w.skinForm->WindowState(), c.after) << c.name;
        EXPECT_EQ(w.skinForm->RollUpState(), c.rolledAfter) << c.name;
    }
}

TEST_F(FormBehaviour, MaximizeFillsTheWorkAreaAndRestoreBringsTheBoundsBack)
{
    Window w(skin);
    const QRect normal = w.form.geometry();
    w.skinForm->SetWindowState(wsMaximized);
    // The expected rectangle is the work area. When that equals the whole screen, the test expects
    // it one pixel in on every side.
    QRect expected = WorkArea();
    if (expected == QGuiApplication::primaryScreen()->geometry())
        expected.adjust(1, 1, -1, -1);
    EXPECT_EQ(w.form.geometry(), expected);
    // The maximize is the skin form's own: Qt still reports the window as not maximized.
    EXPECT_FALSE(w.form.isMaximized()) << "the platform window stays normal";
    w.skinForm->SetWindowState(wsNormal);
    EXPECT_EQ(w.form.geometry(), normal);
}

TEST_F(FormBehaviour, RollUpLeavesA25PixelBarAndRollDownGivesTheOldHeightBack)
{
    Window w(skin);
    w.skinForm->SetRollUpState(true);
    EXPECT_TRUE(w.skinForm->RollUpState());
    // Rolling up keeps the window's left, top and width and leaves only the 25-pixel bar. Rolling
    // down brings back the full 300 height.
    EXPECT_EQ(w.form.geometry(), QRect(100, 120, 400, 25));
    w.skinForm->SetRollUpState(false);
    EXPECT_EQ(w.form.geometry(), QRect(100, 120, 400, 300));
    // Without the roll-up icon nothing happens.
    w.skinForm->SetBorderIcons(biSystemMenu | biMaximize);
    w.skinForm->SetRollUpState(true);
    EXPECT_FALSE(w.skinForm->RollUpState());
    EXPECT_EQ(w.form.height(), 300);
}

TEST_F(FormBehaviour, TwoSkinMinimizedWindowsLieSideBySideInTheBottomLeftRow)
{
    const QRect R = WorkArea();
    Window a(skin, 50, 60), b(skin, 300, 200);
    a.skinForm->SetWindowState(wsMinimized);
    b.skinForm->SetWindowState(wsMinimized);
    // bottom is one past the work area's last row, so a 25-high bar in the bottom row has its top
    // at bottom - 25.
    const int bottom = R.top() + R.height();
    EXPECT_EQ(a.form.geometry(), QRect(R.left(), bottom - 25, 200, 25));
    // The second bar goes 200 pixels right of the first, one bar width along.
    EXPECT_EQ(b.form.geometry(), QRect(R.left() + 200, bottom - 25, 200, 25));
    EXPECT_FALSE(a.form.isMinimized()) << "the bar is the skin's, not the platform's";
    a.skinForm->SetWindowState(wsNormal);
    // Restoring brings back the window's own rectangle from before it was minimized, not the bar's
    // place.
    EXPECT_EQ(a.form.geometry(), QRect(50, 60, 400, 300));
    // The freed place is the first one again.
    Window c(skin);
    c.skinForm->SetWindowState(wsMinimized);
    // The third window takes the first place again, the one a freed.
    EXPECT_EQ(c.form.pos(), QPoint(R.left(), bottom - 25));
}

TEST_F(FormBehaviour, MinimizedBarsFillTheRowThenTheRowAbove)
{
    const QRect R = WorkArea();
    // Integer division gives whole bars only. For a work area 1920 wide, perRow is 9 (1800
    // pixels), so the tenth window, at index 9, starts the row 25 pixels higher.
    const int perRow = R.width() / 200;
    std::vector<std::unique_ptr<Window>> windows;
    // Creates perRow + 1 windows, exactly one more than a row holds.
    for (int i = 0; i <= perRow; ++i) {
        windows.push_back(std::make_unique<Window>(skin));
        windows.back()->skinForm->SetWindowState(wsMinimized);
    }
    const int bottom = R.top() + R.height();
    EXPECT_EQ(windows[size_t(perRow - 1)]->form.pos(), QPoint(R.left() + (perRow - 1) * 200, bottom - 25));
    EXPECT_EQ(windows[size_t(perRow)]->form.pos(), QPoint(R.left(), bottom - 50));
}

TEST_F(FormBehaviour, CaptionButtonsRunTheirCommands)
{
    Window w(skin);
    // Each button's rectangle is read again after a click, because the frame lays its objects out
    // afresh for the new size.
    const QPoint maximize = w.Rect("maximizebutton").center();
    QTest::mouseMove(&w.form, maximize);
    QTest::mouseClick(&w.form, Qt::LeftButton, {}, maximize);
    EXPECT_EQ(w.skinForm->WindowState(), wsMaximized);
    const QPoint restore = w.Rect("maximizebutton").center();
    QTest::mouseMove(&w.form, restore);
    QTest::mouseClick(&w.form, Qt::LeftButton, {}, restore);
    EXPECT_EQ(w.skinForm->WindowState(), wsNormal);
    // Pressed, then released after the pointer left it: nothing.
    const QPoint minimize = w.Rect("minimizebutton").center();
    QTest::mouseMove(&w.form, minimize);
    QTest::mousePress(&w.form, Qt::LeftButton, {}, minimize);
    // The press is on minimize but the release is over the caption at (150, 12). No command runs
    // and the window does not move, because the press was on a button and not on the caption.
    QTest::mouseMove(&w.form, QPoint(150, 12));
    QTest::mouseRelease(&w.form, Qt::LeftButton, {}, QPoint(150, 12));
    EXPECT_EQ(w.skinForm->WindowState(), wsNormal);
    EXPECT_EQ(w.form.pos(), QPoint(100, 120)) << "a press on a button starts no move";
    QTest::mouseMove(&w.form, minimize);
    QTest::mouseClick(&w.form, Qt::LeftButton, {}, minimize);
    EXPECT_EQ(w.skinForm->WindowState(), wsMinimized);
}

struct SnapCase {
    const char* name;
    // The expected left edge is given in the same screen coordinates as the work area.
    int dx; // pointer moves from a window at left 50
    int left;
};

TEST_F(FormBehaviour, MagneticSnappingToTheWorkAreaEdge)
{
    const QRect R = WorkArea();
    // Each dx moves a window from left 50 to R.left() plus an offset. An offset of 4, either side
    // of the edge, is within MagneticSize 5 and lands exactly on the edge; an offset of 5 stays
    // free.
    const SnapCase cases[] = {
        {"4 pixels from the left edge snaps", R.left() - 50 + 4, R.left()},
        {"5 pixels from the left edge does not", R.left() - 50 + 5, R.left() + 5},
        {"4 pixels beyond the left edge snaps", R.left() - 50 - 4, R.left()},
    };
    for (const SnapCase& c : cases) {
        // Each case starts from a fresh window, so no catch carries over from one case to the
        // next.
        Window w(skin, 50, 150);
        w.skinForm->Magnetic = true;
        w.skinForm->MagneticSize = 5;
        w.Press(w.Caption());
        w.DragBy(QPoint(c.dx, 0));
        EXPECT_EQ(w.form.x(), c.left) << c.name;
        w.Release();
    }
    // Stuck at the edge it stays until the pointer has moved on by more than 5 pixels.
    Window w(skin, 50, 150);
    w.skinForm->Magnetic = true;
    w.Press(w.Caption());
    // Caught with the window at R.left(), the pointer is 4 pixels past where the window would
    // otherwise be. The next -5 keeps it caught. The further -1 makes 6 pixels of pointer travel
    // since the catch, so the window lets go at R.left() - 6, caught place plus travel.
    w.DragBy(QPoint(R.left() - 50 + 4, 0));
    ASSERT_EQ(w.form.x(), R.left());
    w.DragBy(QPoint(-5, 0));
    EXPECT_EQ(w.form.x(), R.left());
    w.DragBy(QPoint(-1, 0));
    EXPECT_EQ(w.form.x(), R.left() - 6);
    w.Release();
    // The bottom edge of the work area attracts the window's bottom edge.
    Window v(skin, 50, 150);
    v.skinForm->Magnetic = true;
    v.Press(v.Caption());
    // The drag leaves the window's bottom 3 pixels short of the work area's bottom: start 150,
    // height 300. The test expects the bottom edges to meet.
    v.DragBy(QPoint(0, R.top() + R.height() - 300 - 150 - 3));
    EXPECT_EQ(v.form.y() + v.form.height(), R.top() + R.height());
    v.Release();
}

TEST_F(FormBehaviour, FadeInStepsToTheAlphaBlendValue)
{
    struct FadeCase {
        const char* name;
        bool alphaBlend;
        std::vector<int> steps;
        double endOpacity;
    };
    // to200 holds 13, 26, ... 195, then the last step to 200. to255 holds 17, 34, ... 255, which
    // is 15 times 17.
    std::vector<int> to200, to255;
    for (int i = 1; i <= 15; ++i) {
        to200.push_back(13 * i);
        to255.push_back(17 * i);
    }
    to200.push_back(200);
    const FadeCase cases[] = {
        {"AlphaBlend 200: 15 steps of 13, then one to 200", true, to200, 200 / 255.0},
        {"animation alone: steps of 17 up to opaque", false, to255, 1.0},
    };
    for (const FadeCase& c : cases) {
        TFakeClock clock;
        TForm form;
        form.SetClientSize(300, 200);
        // A bare form is used instead of Window, because the alpha settings must be in place
        // before Show; Window shows itself in its constructor.
        auto* skinForm = new TbsSkinForm(&form);
        skinForm->SetSkinData(skin);
        skinForm->SetAlphaBlendValue(200);
        skinForm->SetAlphaBlend(c.alphaBlend);
        skinForm->AlphaBlendAnimation = true;
        form.Show();
        // Right after showing, the fade has not started, so the alpha value is 0.
        EXPECT_EQ(skinForm->CurrentAlphaValue(), 0) << c.name;
        clock.Advance(1);
        std::vector<int> seen;
        // Twenty 6 ms steps of the fake clock. A value is recorded only when it changes, so seen
        // is the list of distinct alpha values the fade passed through.
        for (int i = 0; i < 20; ++i) {
            clock.Advance(6);
            if (seen.empty() || seen.back() != skinForm->CurrentAlphaValue())
                seen.push_back(skinForm->CurrentAlphaValue());
        }
        EXPECT_EQ(seen, c.steps) << c.name;
        // The final opacity is the alpha value over 255: 200/255 with AlphaBlend on, and fully
        // opaque when only the animation is on.
        EXPECT_DOUBLE_EQ(form.windowOpacity(), c.endOpacity) << c.name;
    }
}

TEST_F(FormBehaviour, AlphaBlendWithoutAnimationSetsTheOpacityAtOnce)
{
    TFakeClock clock;
    Window w(skin);
    w.skinForm->SetAlphaBlend(true);
    // Without AlphaBlendAnimation, turning AlphaBlend on sets the value at once, 200 before any
    // value is given. A new value applies at once too, and turning it off gives 255.
    EXPECT_EQ(w.skinForm->CurrentAlphaValue(), 200);
    w.skinForm->SetAlphaBlendValue(120);
    EXPECT_EQ(w.skinForm->CurrentAlphaValue(), 120);
    w.skinForm->SetAlphaBlend(false);
    EXPECT_EQ(w.skinForm->CurrentAlphaValue(), 255);
}

TEST_F(FormBehaviour, SystemMenuItemsForEachWindowState)
{
    Window w(skin);
    const QString min = QStringLiteral("Mi&nimize"), max = QStringLiteral("Ma&ximize"),
                  restore = QStringLiteral("&Restore"), rollUp = QStringLiteral("Ro&llUp"),
                  line = QStringLiteral("-"), close = QStringLiteral("&Close");
    // In the normal state the menu holds minimize, maximize, roll-up, a separator and close.
    EXPECT_EQ(w.SysMenuCaptions(), QStringList({min, max, rollUp, line, close}));
    TMenuItem* items = w.skinForm->GetSysMenuItems();
    EXPECT_EQ(items->Items(items->Count() - 1)->ShortCut, QKeySequence(QStringLiteral("Alt+F4")));
    EXPECT_EQ(items->Items(0)->objectName(), QStringLiteral("BSF_MINITEM"));
    // Maximized, Restore takes Maximize's place. Rolled up, Restore takes RollUp's place.
    // Skin-minimized, Minimize goes and both Maximize and Restore show.
    w.skinForm->SetWindowState(wsMaximized);
    EXPECT_EQ(w.SysMenuCaptions(), QStringList({min, restore, rollUp, line, close}));
    w.skinForm->SetWindowState(wsNormal);
    w.skinForm->SetRollUpState(true);
    EXPECT_EQ(w.SysMenuCaptions(), QStringList({min, max, restore, line, close}));
    w.skinForm->SetRollUpState(false);
    w.skinForm->SetWindowState(wsMinimized);
    EXPECT_EQ(w.SysMenuCaptions(), QStringList({max, restore, line, close}));
    // With only the system-menu icon left, just Restore, the separator and Close remain.
    w.skinForm->SetBorderIcons(biSystemMenu);
    EXPECT_EQ(w.SysMenuCaptions(), QStringList({restore, line, close}));
}

TEST_F(FormBehaviour, SystemMenuCommandsActOnTheWindow)
{
    Window w(skin);
    // Clicks every item whose object name matches; with a name that matches none, nothing runs.
    auto run = [&](const char* AName) {
        TMenuItem* items = w.skinForm->GetSysMenuItems();
        for (int i = 0; i < items->Count(); ++i)
            if (items->Items(i)->objectName() == QLatin1String(AName))
                items->Items(i)->Click();
    };
    // Rolled up, the restore item rolls the window down to its 300 height and leaves it normal.
    run("BSF_ROLLUP");
    EXPECT_TRUE(w.skinForm->RollUpState());
    run("BSF_RESTORE");
    EXPECT_FALSE(w.skinForm->RollUpState());
    EXPECT_EQ(w.form.height(), 300);
    run("BSF_MAXITEM");
    EXPECT_EQ(w.skinForm->WindowState(), wsMaximized);
    // Rolled up while maximized, the restore item rolls down and the window stays maximized.
    run("BSF_ROLLUP");
    EXPECT_EQ(w.form.height(), 25);
    run("BSF_RESTORE");
    EXPECT_EQ(w.skinForm->WindowState(), wsMaximized);
    EXPECT_GT(w.form.height(), 300);
    run("BSF_RESTORE");
    EXPECT_EQ(w.skinForm->WindowState(), wsNormal);
    EXPECT_EQ(w.form.geometry(), QRect(100, 120, 400, 300));
    // Close leaves the form hidden.
    run("BSF_CLOSE");
    EXPECT_FALSE(w.form.isVisible());
}

TEST_F(FormBehaviour, SystemMenuOpensBelowItsButtonAndClosesWhenTheWindowMoves)
{
    Window w(skin);
    // The test waits for the window to be exposed before it presses, since the popup's place is
    // checked in screen coordinates.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.form));
    const QRect button = w.Rect("sysmenubutton");
    QTest::mouseMove(&w.form, button.center());
    QTest::mousePress(&w.form, Qt::LeftButton, {}, button.center());
    ASSERT_TRUE(w.skinForm->SkinMenu()->Visible());
    QTest::mouseRelease(&w.form, Qt::LeftButton, {}, button.center());
    EXPECT_TRUE(w.skinForm->SkinMenu()->Visible()) << "releasing the button leaves its menu open";
    TbsSkinPopupWindow* popup = w.skinForm->SkinMenu()->PopupWindow(0);
    ASSERT_TRUE(popup);
    // The popup opens at the button's bottom-left corner in screen terms: the window's position
    // plus the button's left edge and its top plus height.
    EXPECT_EQ(popup->pos(), w.form.pos() + QPoint(button.left(), button.top() + button.height()));
    // Five entries, the normal-state menu of minimize, maximize, roll-up, separator and close.
    EXPECT_EQ(popup->ItemCount(), 5);
    w.skinForm->CloseSkinMenus();
    EXPECT_FALSE(w.skinForm->SkinMenu()->Visible());
    auto* sysButton =
        dynamic_cast<TbsSkinButtonObject*>(w.skinForm->FindObject(QStringLiteral("sysmenubutton")));
    ASSERT_TRUE(sysButton);
    // FDown is the system-menu button's pressed flag; closing the menu clears it.
    EXPECT_FALSE(sysButton->FDown) << "the button comes up when its menu closes";
    // A right click on the caption opens it at the pointer; moving the window closes it.
    QTest::mouseClick(&w.form, Qt::RightButton, {}, w.Caption());
    ASSERT_TRUE(w.skinForm->SkinMenu()->Visible());
    // A right click on the caption opens the menu with its top-left at the clicked point.
    EXPECT_EQ(w.skinForm->SkinMenu()->PopupWindow(0)->pos(), w.form.mapToGlobal(w.Caption()));
    w.form.move(150, 150);
    EXPECT_FALSE(w.skinForm->SkinMenu()->Visible());
    // So does a press on the frame.
    QTest::mouseClick(&w.form, Qt::RightButton, {}, w.Caption());
    ASSERT_TRUE(w.skinForm->SkinMenu()->Visible());
    // A left press on the frame edge closes an open menu before the release comes.
    QTest::mousePress(&w.form, Qt::LeftButton, {}, QPoint(0, 150));
    EXPECT_FALSE(w.skinForm->SkinMenu()->Visible());
    QTest::mouseRelease(&w.form, Qt::LeftButton, {}, QPoint(0, 150));
}

TEST_F(FormBehaviour, AltSpaceOpensTheSystemMenuAndItsItemsRunFromTheKeyboard)
{
    Window w(skin);
    // Alt+Space goes to the active window, so the form is made active and the test waits for that
    // before sending keys.
    QApplication::setActiveWindow(&w.form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
    QTest::keyClick(&w.form, Qt::Key_Space, Qt::AltModifier);
    ASSERT_TRUE(w.skinForm->SkinMenu()->Visible());
    TbsSkinPopupWindow* popup = w.skinForm->SkinMenu()->PopupWindow(0);
    ASSERT_TRUE(popup);
    // One Down then Return runs Maximize, the second item of the normal-state menu, and the menu
    // closes afterwards.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(w.skinForm->WindowState(), wsMaximized);
    EXPECT_FALSE(w.skinForm->SkinMenu()->Visible());
}
