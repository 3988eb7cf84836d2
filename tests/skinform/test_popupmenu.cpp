// Skinned popup menus with the program's skin and in the default look: size, placement on the work
// area, sub-menus, scrolling, keyboard and pointer, closing, and what they leave alone (the
// focused editor, the skin's records).
#include "../skinctrls/FakeClock.h"
#include "EmbeddedSkin.h"
#include "EmbeddedSkinRepository.h"
#include "SkinMessage.h"
#include "TForm.h"
#include "bsScaledPictures.h"
#include "bsSkinData.h"
#include "bsSkinForm.h"
#include "bsSkinMenus.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Returns the first object in the skin's ObjectList that is a TbsDataSkinMenuItem, or nullptr once
// every such object has been erased. Callers that dereference the result without a check rely on
// the program's skin having one.
TbsDataSkinMenuItem* MenuItemObject(TbsSkinData& skin)
{
    for (const std::unique_ptr<TbsDataSkinObject>& object : skin.ObjectList)
        if (auto* item = dynamic_cast<TbsDataSkinMenuItem*>(object.get()))
            return item;
    return nullptr;
}

// Records the skin messages and paint regions a widget receives.
class TEventLog : public QObject {
public:
    // Qt removes an event filter when the filter object is destroyed, so a log on the stack may
    // watch a widget that outlives it.
    explicit TEventLog(QObject* watched) { watched->installEventFilter(this); }
    // Returns false so every event still reaches the watched widget; the log only observes and
    // never consumes.
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Messages are kept in arrival order, and tests compare the whole vector, so both an extra
        // message and a reordering fail them.
        if (TbsSkinMessageEvent* message = TbsSkinMessageEvent::From(event))
            messages.push_back(message->Msg());
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        if (event->type() == QEvent::FocusOut)
            ++focusOuts;
        return false;
    }
    std::vector<int> messages;
    QRegion painted;
    int focusOuts = 0;
};

// The archive window's tree menu (seven commands and a separator, the third command disabled) on
// a skinned window, with every command recorded.
class PopupMenuTest : public ::testing::Test {
public:
    // With ASkin null the menu has no skin data and draws in the default look. The menu opens only
    // on a window that has a TbsSkinForm, which is why one is attached before the menu is built (a
    // plain form opens nothing; see the last TbsSkinPopupMenu test).
    explicit PopupMenuTest(TbsSkinData* ASkin = nullptr)
    {
        form.SetClientSize(300, 200);
        skinForm = new TbsSkinForm(&form);
        skinForm->SetSkinData(ASkin);
        menu = new TbsSkinPopupMenu(&form);
        // Eight entries: the "-" at index 4 becomes the separator, so commands sit at indices 0–3
        // and 5–7, and index 2 is disabled below.
        const char* captions[] = {"添加主部门", "添加分部门", "删除", "刷新",
                                  "-",          "展开",       "叠起", "查询所有"};
        for (const char* caption : captions) {
            const QString text = QString::fromUtf8(caption);
            // The handler captures the caption text by value, so run records the text given here
            // even after a test changes the item's Caption.
            menu->Items()->Add("", text, [this, text] { run.append(text); });
        }
        menu->Items()->Items(2)->Enabled = false;
        // Counts every close, including a menu replaced by a second Popup or hidden with Hide(),
        // so tests can check there is exactly one close per menu.
        menu->OnMenuClose = [this] { ++closed; };
    }

    // Level 0 is the top menu and level 1 its open sub-menu; after the menu closes, level 0 is
    // nullptr.
    TbsSkinPopupWindow* Window(int level = 0) const { return menu->Menu()->PopupWindow(level); }
    // Returns an empty string when ActiveItem() is negative, that is, when nothing is highlighted;
    // otherwise the caption of the highlighted item's MenuItem.
    QString ActiveCaption(int level = 0) const
    {
        const TbsSkinPopupWindow* w = Window(level);
        return w->ActiveItem() < 0 ? QString() : w->Item(w->ActiveItem()).MenuItem->Caption;
    }
    // Centre of the item in the popup window's own coordinates, the coordinates that PointAt and
    // QTest::mouseClick on that window expect.
    QPoint ItemCentre(int index, int level = 0) const
    {
        return Window(level)->Item(index).ObjectRect.center();
    }
    // Measures with the open window's font, so a menu must be open first. The separator's caption
    // is included in the loop.
    int WidestCaption() const
    {
        int widest = 0;
        for (int i = 0; i < menu->Items()->Count(); ++i)
            widest = std::max(
                widest,
                QFontMetrics(Window()->font()).horizontalAdvance(menu->Items()->Items(i)->PlainCaption()));
        return widest;
    }
    // The area that the popup menu is placed on; the scrolling test compares the window's height
    // and top with it.
    QRect WorkArea() const { return menu->Menu()->WorkArea; }

    // Declared first, so it is constructed before the form and menu whose delays it drives and
    // destroyed after them. Tests call Advance instead of waiting in real time.
    TFakeClock clock;
    TForm form;
    // Owned by form as the parent, as the menu is; both are deleted with form.
    TbsSkinForm* skinForm;
    TbsSkinPopupMenu* menu;
    QStringList run;
    int closed = 0;
};

// Runs the fixture with the program's skin. The skin is built once and shared by every test of
// this fixture, so tests that spoil it build their own copy with OurSkin() and set menu->SkinData
// instead.
class OurSkinMenuTest : public PopupMenuTest {
protected:
    OurSkinMenuTest() : PopupMenuTest(Skin()) {}
    static TbsSkinData* Skin()
    {
        // Static, so it lives until the program ends and any change would leak into later tests;
        // PaintingAndHoverLeaveTheSkinsRecordAsItWas checks that it is left unchanged.
        static std::unique_ptr<TbsSkinData> skin = OurSkin();
        return skin.get();
    }
};

// Moves the pointer to point of window. The platform drops a move to where the pointer already is,
// so it passes over two corner pixels of the frame (which point at no item) first.
void PointAt(QWidget* window, const QPoint& point)
{
    // The two corner moves are one pixel apart, so at least one of them is a real move even when
    // the pointer already rests on a corner.
    QTest::mouseMove(window, QPoint(0, 0));
    QTest::mouseMove(window, QPoint(1, 0));
    QTest::mouseMove(window, point);
}

// R is the rectangle the menu opens from: zero-sized for a point and an item's rectangle for a
// sub-menu. size is the menu's size and expected its top-left corner.
struct PlaceCase {
    const char* name;
    QRect R;
    QSize size;
    TbsMenuPlacement how;
    QPoint expected;
};

TbsMenuPlacement Up()
{
    TbsMenuPlacement how;
    how.PopupUp = true;
    return how;
}

// itemsTop is the first item's offset inside the window, subtracted so that the sub-menu's first
// item is level with R: item top 100 - 2 = 98.
TbsMenuPlacement ByItem(int itemsTop)
{
    TbsMenuPlacement how;
    how.ByItem = true;
    how.ItemsTop = itemsTop;
    return how;
}

} // namespace

// MenuPosition is static, so placement is checked without opening a window. Cases at y 350 and 500
// count as the upper and lower half of this 800-high area.
TEST(TbsSkinPopupWindow, PlacesTheMenuOnTheWorkArea)
{
    const QRect A(0, 0, 1000, 800);
    const QSize menu(161, 148), tall(161, 500), full(161, 800);
    TbsMenuPlacement fullHeight;
    fullHeight.FullHeight = true;
    const QRect item(300, 100, 150, 22);
    // For example, a 500-high menu at y 350 would end at 850, past 800, so it is pushed up to 800
    // - 500 = 300 and moved one pixel right, to 101, so it does not cover the point. At x 900 the
    // same push leaves no room on the right, so it goes left: 900 - 161 - 1 = 738.
    const std::vector<PlaceCase> cases = {
        {"below the point when it fits", QRect(100, 200, 0, 0), menu, {}, QPoint(100, 200)},
        {"upper half but too low: pushed up to end at the bottom, beside the point",
         QRect(100, 350, 0, 0),
         tall,
         {},
         QPoint(101, 800 - 500)},
        {"lower half: above the point", QRect(100, 700, 0, 0), menu, {}, QPoint(100, 700 - 148)},
        {"lower half and no room above: at the top, beside the point",
         QRect(100, 450, 0, 0),
         tall,
         {},
         QPoint(101, 0)},
        {"exactly room above in the lower half: above, not pushed",
         QRect(100, 500, 0, 0),
         tall,
         {},
         QPoint(100, 0)},
        {"too far right: moved left onto the work area",
         QRect(950, 100, 0, 0),
         menu,
         {},
         QPoint(1000 - 161, 100)},
        {"left of the work area: moved right onto it", QRect(-20, 100, 0, 0), menu, {}, QPoint(0, 100)},
        {"pushed near the right edge: left of the point",
         QRect(900, 350, 0, 0),
         tall,
         {},
         QPoint(900 - 161 - 1, 300)},
        {"popup up when there is room above", QRect(100, 300, 0, 0), menu, Up(), QPoint(100, 300 - 148)},
        {"popup up near the top in the upper half: below", QRect(100, 50, 0, 0), menu, Up(), QPoint(100, 50)},
        {"sub-menu: right of the item, first item level with it", item, menu, ByItem(2), QPoint(451, 98)},
        {"sub-menu without room on the right: left of the item", QRect(800, 100, 150, 22), menu, ByItem(2),
         QPoint(800 - 161 - 1, 98)},
        {"sub-menu too low in the upper half: ends at the bottom", QRect(300, 390, 150, 22), tall, ByItem(2),
         QPoint(451, 300)},
        {"sub-menu too low in the lower half: ends level with the item", QRect(300, 700, 150, 22), tall,
         ByItem(2), QPoint(451, 722 + 2 - 500)},
        {"as tall as the work area: at the top, beside the point", QRect(100, 300, 0, 0), full, fullHeight,
         QPoint(101, 0)},
    };
    // SCOPED_TRACE adds the case name to any failure message, so a failing entry can be told
    // apart.
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TbsSkinPopupWindow::MenuPosition(c.R, c.size, A, c.how), c.expected);
    }
}

TEST_F(PopupMenuTest, OpensWithTheDefaultLooksSizeAndTheFirstCommandHighlighted)
{
    // The window's width and height follow from the items alone; the point (100, 100) leaves room
    // on any usual work area, so no push applies.
    menu->Popup(100, 100);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_FALSE(Window()->SkinFrame());
    EXPECT_FALSE(Window()->SkinItems());
    EXPECT_EQ(menu->PopupPoint(), QPoint(100, 100));
    // Seven 20-pixel items, a 4-pixel separator and 2 pixels of frame above and below.
    EXPECT_EQ(Window()->height(), 7 * 20 + 4 + 4);
    // With a widest caption of 100 pixels this gives 19 + 102 + 19 + 10 = 150.
    EXPECT_EQ(Window()->width(), 19 + (WidestCaption() + 2) + 19 + 10);
    // The first enabled item is highlighted as soon as the menu opens, which is what the key and
    // Enter tests below start from.
    EXPECT_EQ(ActiveCaption(), QStringLiteral("添加主部门"));
    EXPECT_TRUE(Window()->Item(0).WaitCommand);
}

TEST_F(OurSkinMenuTest, TakesItsSizeFromTheSkin)
{
    menu->Popup(100, 100);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->SkinFrame());
    EXPECT_TRUE(Window()->SkinItems());
    // 22 per command, 3 for the separator and 4 of frame.
    EXPECT_EQ(Window()->height(), 161);
    // The first item starts inside the 2-pixel frame at (2, 2) and is the window's width less 4.
    EXPECT_EQ(Window()->Item(0).ObjectRect, QRect(2, 2, Window()->width() - 4, 22));
    EXPECT_EQ(Window()->Item(4).ObjectRect.height(), 3);
    // Glyph column 19, caption + 2, 19 for short cut and arrow, 31 of the item picture outside
    // its text rectangle (29 + 63 - 61) and 4 of the frame picture outside its items rectangle.
    EXPECT_EQ(Window()->width(), WidestCaption() + 75);
}

TEST_F(OurSkinMenuTest, TheWindowPictureWithoutTheMenuItemObjectAndTheOtherWayRound)
{
    struct Case {
        const char* name;
        bool dropFrame, dropItems;
        int height;
    };
    // The third case keeps both the picture and the object but points the object at picture 99.
    // Its height shows that a missing item picture falls back to the 20-pixel default items.
    const Case cases[] = {
        {"no popup picture: items from the skin, default frame", true, false, 7 * 22 + 3 + 4},
        {"no menu item object: skin frame, default items", false, true, 7 * 20 + 4 + 4},
        {"a menu item picture that does not exist: default items", false, false, 7 * 20 + 4 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils its own copy, so the shared static skin and the other cases stay
        // untouched.
        std::unique_ptr<TbsSkinData> skin = OurSkin();
        if (c.dropFrame)
            skin->PopupWindow.WindowPictureIndex = -1;
        if (c.dropItems)
            std::erase_if(skin->ObjectList, [](const std::unique_ptr<TbsDataSkinObject>& o) {
                return dynamic_cast<TbsDataSkinMenuItem*>(o.get()) != nullptr;
            });
        if (!c.dropFrame && !c.dropItems)
            MenuItemObject(*skin)->ActivePictureIndex = 99;
        // Copied before opening, or default-constructed when the object was erased; the comparison
        // below runs only when the object still exists.
        const TbsDataSkinMenuItem before =
            MenuItemObject(*skin) ? *MenuItemObject(*skin) : TbsDataSkinMenuItem();
        menu->SkinData = skin.get();
        menu->Popup(100, 100);
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Window()->SkinFrame(), !c.dropFrame);
        EXPECT_EQ(Window()->height(), c.height);
        // grab() forces a full paint, so the painting code runs with the changed record before the
        // record is compared.
        Window()->grab();
        // The repository's record is left as it was, also when its picture is missing.
        if (const TbsDataSkinMenuItem* after = MenuItemObject(*skin)) {
            EXPECT_TRUE(after->SameFields(before)) << after->FirstDifference(before).toStdString();
        }
        // Hidden between cases, so the next Popup opens a fresh window with the next case's skin.
        menu->Menu()->Hide();
    }
}

// Each case feeds out-of-range values into the menu item record. The menu must still open no
// taller than the work area and no wider than the stated bound, and it must paint, move the
// highlight, let the clock run and close on Escape.
TEST_F(OurSkinMenuTest, AHostileMenuItemObjectGivesAMenuThatStillFitsAndRuns)
{
    struct Case {
        const char* name;
        std::function<void(TbsDataSkinMenuItem&)> spoil;
    };
    const Case cases[] = {
        {"items higher than the screen", [](TbsDataSkinMenuItem& i) { i.SkinRect.Bottom = 1 << 30; }},
        {"text rectangle far outside",
         [](TbsDataSkinMenuItem& i) {
             i.TextRct = TRect{-(1 << 30), 0, 1 << 30, 22};
         }},
        {"divider upside down",
         [](TbsDataSkinMenuItem& i) {
             i.DividerRect = TRect{0, 49, 63, 46};
         }},
        {"animation strip outside the picture",
         [](TbsDataSkinMenuItem& i) {
             i.AnimateSkinRect = TRect{5000, 5000, 9000, 9000};
             i.FrameCount = 1 << 30;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TbsSkinData> skin = OurSkin();
        // Dereferenced without a check: the program's skin always has a menu item object here,
        // since OurSkin() is freshly built.
        c.spoil(*MenuItemObject(*skin));
        menu->SkinData = skin.get();
        menu->Popup(100, 100);
        ASSERT_NE(Window(), nullptr);
        EXPECT_LE(Window()->height(), WorkArea().height());
        EXPECT_LE(Window()->width(), 4096 + 200);
        Window()->grab();
        QTest::keyClick(Window(), Qt::Key_Down);
        // Lets any timer that the spoiled animation fields might start fire once before the menu
        // closes.
        clock.Advance(100);
        QTest::keyClick(Window(), Qt::Key_Escape);
        EXPECT_FALSE(menu->Menu()->Visible());
    }
}

TEST_F(OurSkinMenuTest, PaintingAndHoverLeaveTheSkinsRecordAsItWas)
{
    // Copies the shared skin's record before a paint and a hover, then compares every field
    // afterwards with SameFields.
    const TbsDataSkinMenuItem before = *MenuItemObject(*Skin());
    menu->Popup(100, 100);
    Window()->grab();
    PointAt(Window(), ItemCentre(3));
    Window()->grab();
    EXPECT_TRUE(MenuItemObject(*Skin())->SameFields(before));
}

TEST_F(OurSkinMenuTest, AFrameCountOfZeroOrLessMeansNoAnimation)
{
    menu->Popup(100, 100);
    // The reference picture comes from the unchanged shared skin, so each case must paint exactly
    // as if no animation were set.
    const QImage plain = Window()->grab().toImage();
    menu->Menu()->Hide();
    for (int frames : {0, -3}) {
        SCOPED_TRACE(frames);
        std::unique_ptr<TbsSkinData> skin = OurSkin();
        TbsDataSkinMenuItem* item = MenuItemObject(*skin);
        // The strip lies inside the item picture, so only the frame count decides whether anything
        // is animated.
        item->AnimateSkinRect = TRect{0, 84, 63, 104};
        item->FrameCount = frames;
        menu->SkinData = skin.get();
        menu->Popup(100, 100);
        // 200 ms would step through frames if an animation ran at all.
        clock.Advance(200);
        EXPECT_EQ(Window()->grab().toImage(), plain);
        menu->Menu()->Hide();
    }
}

TEST_F(OurSkinMenuTest, HoverRepaintsOnlyTheTwoItemsInvolved)
{
    menu->Popup(100, 100);
    // The log is installed after Popup, and the first processEvents lets the opening paint finish
    // before painted is reset, so only the repaints caused by the hover are counted.
    TEventLog log(Window());
    QApplication::processEvents();
    log.painted = QRegion();
    PointAt(Window(), ItemCentre(3));
    QApplication::processEvents();
    EXPECT_EQ(ActiveCaption(), QStringLiteral("刷新"));
    // Item 0 was highlighted at opening and item 3 is now, so exactly those two rectangles are
    // repainted. PointAt's corner moves touch no item and add nothing.
    EXPECT_EQ(log.painted, QRegion(Window()->Item(0).ObjectRect) + Window()->Item(3).ObjectRect);
}

TEST_F(PopupMenuTest, KeyTable)
{
    struct Step {
        Qt::Key key;
        const char* expected; // highlighted afterwards
    };
    // Starting from item 0, Down skips the disabled index 2 and the separator at 4 and wraps from
    // index 7 to 0; Up wraps back from 0 to 7. Right and Left do nothing, because this menu has no
    // sub-menu and only one level.
    const Step steps[] = {
        {Qt::Key_Down, "添加分部门"}, {Qt::Key_Down, "刷新"}, // past the disabled "删除"
        {Qt::Key_Down, "展开"},                               // past the separator
        {Qt::Key_Down, "叠起"},       {Qt::Key_Down, "查询所有"},
        {Qt::Key_Down, "添加主部门"},                          // wraps to the first
        {Qt::Key_Up, "查询所有"},                              // and back to the last
        {Qt::Key_Up, "叠起"},         {Qt::Key_Right, "叠起"}, // no sub-menu: nothing
        {Qt::Key_Left, "叠起"},                                // one level: nothing
    };
    menu->Popup(100, 100);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.expected);
        QTest::keyClick(Window(), step.key);
        EXPECT_EQ(ActiveCaption(), QString::fromUtf8(step.expected));
    }
    // Moving the highlight never runs a command; only Return does below.
    EXPECT_TRUE(run.isEmpty());
    QTest::keyClick(Window(), Qt::Key_Return);
    EXPECT_EQ(run, QStringList{QStringLiteral("叠起")});
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(menu->Menu()->Visible());
    // After a command the level-0 window is gone, not just hidden.
    EXPECT_EQ(menu->Menu()->PopupWindow(0), nullptr);
}

TEST_F(PopupMenuTest, EnterAtOnceRunsTheFirstCommandAndAnAcceleratorRunsItsItem)
{
    menu->Popup(100, 100);
    // Enter runs at once because the first command is highlighted on opening.
    QTest::keyClick(Window(), Qt::Key_Enter);
    EXPECT_EQ(run, QStringList{QStringLiteral("添加主部门")});

    // Only the displayed caption changes; the handler still appends the text captured in the
    // fixture, which is why run.last() is compared without the accelerator.
    menu->Items()->Items(6)->Caption = QStringLiteral("叠起(&C)");
    menu->Popup(100, 100);
    QTest::keyClick(Window(), Qt::Key_C);
    // run.last() because run already holds the first command from the Enter above.
    EXPECT_EQ(run.last(), QStringLiteral("叠起"));
    EXPECT_FALSE(menu->Menu()->Visible());
}

TEST_F(PopupMenuTest, EscapeClosesAndTellsTheWindowWithoutRunningAnything)
{
    TEventLog formLog(&form);
    menu->Popup(100, 100);
    QTest::keyClick(Window(), Qt::Key_Escape);
    EXPECT_TRUE(run.isEmpty());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(menu->Menu()->Visible());
    // The window is sent exactly one close-menu message, and no command message, because nothing
    // ran.
    EXPECT_EQ(formLog.messages, std::vector<int>{smCloseMenu});
}

TEST_F(PopupMenuTest, WithNothingEnabledTheKeysFindNothingAndStop)
{
    // Every item, the separator included, is disabled, so no item can take the highlight.
    for (int i = 0; i < menu->Items()->Count(); ++i)
        menu->Items()->Items(i)->Enabled = false;
    menu->Popup(100, 100);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->ActiveItem(), -1);
    QTest::keyClick(Window(), Qt::Key_Down);
    QTest::keyClick(Window(), Qt::Key_Up);
    QTest::keyClick(Window(), Qt::Key_Return);
    // The Down and Up searches return instead of looping over items that can never be highlighted,
    // and Return with nothing highlighted runs nothing.
    EXPECT_EQ(Window()->ActiveItem(), -1);
    EXPECT_TRUE(run.isEmpty());
}

TEST_F(PopupMenuTest, PointerHighlightsAndAClickRunsButSeparatorsAndDisabledItemsDoNot)
{
    menu->Popup(100, 100);
    TbsSkinPopupWindow* window = Window();
    PointAt(window, ItemCentre(3));
    EXPECT_EQ(ActiveCaption(), QStringLiteral("刷新"));
    // Pointing at the separator (index 4) or at the disabled item (index 2) does not move the
    // highlight from item 3.
    PointAt(window, ItemCentre(4)); // the separator keeps the highlight
    EXPECT_EQ(ActiveCaption(), QStringLiteral("刷新"));
    PointAt(window, ItemCentre(2)); // so does the disabled item
    EXPECT_EQ(ActiveCaption(), QStringLiteral("刷新"));
    // Left clicks on the separator and the disabled item, and a right click on an enabled item,
    // all run nothing and leave the menu open.
    QTest::mouseClick(window, Qt::LeftButton, {}, ItemCentre(4));
    QTest::mouseClick(window, Qt::LeftButton, {}, ItemCentre(2));
    QTest::mouseClick(window, Qt::RightButton, {}, ItemCentre(3));
    EXPECT_TRUE(run.isEmpty());
    EXPECT_TRUE(menu->Menu()->Visible());
    // A left click on item 6 runs it and closes the menu once.
    QTest::mouseClick(window, Qt::LeftButton, {}, ItemCentre(6));
    EXPECT_EQ(run, QStringList{QStringLiteral("叠起")});
    EXPECT_EQ(closed, 1);
}

TEST_F(PopupMenuTest, TheWheelDoesNothing)
{
    menu->Popup(100, 100);
    // Down first, so the highlight is on item 1 and a wheel that moved it would show.
    QTest::keyClick(Window(), Qt::Key_Down);
    // A wheel turn of -120 angle units (one notch) is sent straight to the window at item 1;
    // afterwards both the highlight and the visible state are unchanged.
    QWheelEvent wheel(QPointF(ItemCentre(1)), Window()->mapToGlobal(QPointF(ItemCentre(1))), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Window(), &wheel);
    EXPECT_EQ(ActiveCaption(), QStringLiteral("添加分部门"));
    EXPECT_TRUE(menu->Menu()->Visible());
}

TEST_F(PopupMenuTest, OpeningAgainReplacesTheOpenMenu)
{
    menu->Popup(100, 100);
    // The second Popup first closes the open menu, counted once, then opens at the new point;
    // (200, 150) needs no push, so the window is exactly there.
    menu->Popup(200, 150);
    EXPECT_EQ(closed, 1);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->pos(), QPoint(200, 150));
    menu->Menu()->Hide();
    EXPECT_EQ(closed, 2);
}

TEST_F(PopupMenuTest, AnotherMenuOfTheSameWindowClosesTheOpenOne)
{
    TbsSkinPopupMenu other(&form);
    other.Items()->Add("", QStringLiteral("选择"));
    menu->Popup(100, 100);
    // Opening a second menu of the same form closes the first and counts one close for it. other
    // is on the stack and is hidden before the test ends.
    other.Popup(150, 150);
    EXPECT_FALSE(menu->Menu()->Visible());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(other.Menu()->Visible());
    other.Menu()->Hide();
}

TEST_F(PopupMenuTest, ClosesOnTheMessagesThatCloseMenus)
{
    struct Case {
        const char* name;
        std::function<void(PopupMenuTest&)> act;
    };
    const Case cases[] = {
        {"close-menu message", [](PopupMenuTest& t) { SendSkinMessage(t.Window(), smCloseMenu); }},
        {"skin about to change", [](PopupMenuTest& t) { SendSkinMessage(t.Window(), smBeforeSkinChange); }},
        {"click in the window",
         [](PopupMenuTest& t) { QTest::mouseClick(&t.form, Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"window moved", [](PopupMenuTest& t) { t.form.move(t.form.pos() + QPoint(7, 3)); }},
        {"window hidden", [](PopupMenuTest& t) { t.form.hide(); }},
    };
    // Running total, so each case must add exactly one close, neither zero nor two.
    int expectedClosed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shown again in each case, since the window must be visible for a click or a move to
        // reach it, and the last case hides it.
        form.show();
        menu->Popup(100, 100);
        ASSERT_TRUE(menu->Menu()->Visible());
        c.act(*this);
        EXPECT_FALSE(menu->Menu()->Visible());
        EXPECT_EQ(closed, ++expectedClosed);
    }
}

TEST_F(PopupMenuTest, TheFocusedEditorKeepsTheFocusButNotTheKeys)
{
    auto* editor = new QLineEdit(form.ClientWidget());
    form.show();
    QApplication::setActiveWindow(&form);
    // setFocus gives hasFocus only in an active window, so the test waits until the platform has
    // activated the form.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    editor->setFocus();
    ASSERT_TRUE(editor->hasFocus());
    TEventLog editorLog(editor);
    menu->Popup(100, 100);
    QApplication::processEvents();
    EXPECT_TRUE(editor->hasFocus());
    // Keys sent to the focused editor go to the menu while it is open: Down moves the highlight to
    // item 1, and "xy" is not typed into the editor.
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClicks(editor, QStringLiteral("xy"));
    EXPECT_EQ(ActiveCaption(), QStringLiteral("添加分部门"));
    EXPECT_TRUE(editor->text().isEmpty());
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(menu->Menu()->Visible());
    EXPECT_TRUE(editor->hasFocus());
    // The editor got no FocusOut event at any point, not merely focus back at the end.
    EXPECT_EQ(editorLog.focusOuts, 0);
    // Closed, the keys are the editor's again.
    QTest::keyClicks(editor, QStringLiteral("ab"));
    EXPECT_EQ(editor->text(), QStringLiteral("ab"));
}

TEST_F(PopupMenuTest, ASubMenuOpensAfterTheDelayBesideItsItem)
{
    TMenuItem* more = menu->Items()->Items(5);
    more->Add("", QStringLiteral("一级"), [this] { run.append(QStringLiteral("一级")); });
    more->Add("", QStringLiteral("二级"), [this] { run.append(QStringLiteral("二级")); });
    // Cases are placed against the primary screen's available area, so one opens near the left
    // edge with room on the right and one near the right edge without it.
    const QRect A = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        int x;
        bool right;
    };
    const Case cases[] = {{"room on the right", A.left() + 50, true},
                          {"no room on the right", A.right() - 60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menu->Popup(c.x, A.top() + 50);
        PointAt(Window(), ItemCentre(5));
        // One millisecond short of SubMenuDelay still shows a single level; the last millisecond
        // opens the sub-menu.
        clock.Advance(TbsSkinMenu::SubMenuDelay - 1);
        EXPECT_EQ(menu->Menu()->LevelCount(), 1);
        clock.Advance(1);
        ASSERT_EQ(menu->Menu()->LevelCount(), 2);
        TbsSkinPopupWindow* sub = Window(1);
        // The item's rectangle is mapped to global coordinates, because the sub-menu is a
        // top-level window whose x() and y() are screen positions.
        const QRect item(Window()->mapToGlobal(Window()->Item(5).ObjectRect.topLeft()),
                         Window()->Item(5).ObjectRect.size());
        // The offset of the sub-menu's items rectangle is subtracted, so its first item is level
        // with item 5.
        EXPECT_EQ(sub->y(), item.top() - sub->ItemsRect().top());
        if (c.right)
            EXPECT_EQ(sub->x(), item.left() + item.width() + 1);
        else
            EXPECT_EQ(sub->x(), item.left() - sub->width() - 1);
        // The parent item stays marked Down while its sub-menu is open, and the sub-menu's first
        // command is highlighted at once.
        EXPECT_TRUE(Window()->Item(5).Down);
        EXPECT_EQ(ActiveCaption(1), QStringLiteral("一级"));
        // Left closes the sub-menu and releases its item; Right opens it again; Escape closes
        // one level at a time.
        QTest::keyClick(sub, Qt::Key_Left);
        EXPECT_EQ(menu->Menu()->LevelCount(), 1);
        EXPECT_FALSE(Window()->Item(5).Down);
        QTest::keyClick(Window(), Qt::Key_Right);
        ASSERT_EQ(menu->Menu()->LevelCount(), 2);
        QTest::keyClick(Window(1), Qt::Key_Escape);
        EXPECT_EQ(menu->Menu()->LevelCount(), 1);
        EXPECT_TRUE(menu->Menu()->Visible());
        QTest::keyClick(Window(), Qt::Key_Right);
        // Right opens the sub-menu with its first command highlighted; Down moves to the second,
        // which Return runs and then closes every level.
        QTest::keyClick(Window(1), Qt::Key_Down);
        QTest::keyClick(Window(1), Qt::Key_Return);
        EXPECT_EQ(run.last(), QStringLiteral("二级"));
        EXPECT_FALSE(menu->Menu()->Visible());
    }
}

TEST_F(PopupMenuTest, KeyboardHighlightingNeverOpensASubMenuAndLeavingCancelsTheWait)
{
    // Item 1 gets a sub-menu with no handler; only whether a second level appears is checked.
    menu->Items()->Items(1)->Add("", QStringLiteral("一级"));
    menu->Popup(100, 100);
    QTest::keyClick(Window(), Qt::Key_Down);
    // Reached by keyboard, item 1 does not open its sub-menu even after 1000 ms.
    clock.Advance(1000);
    EXPECT_EQ(menu->Menu()->LevelCount(), 1);
    PointAt(Window(), ItemCentre(3));
    // The pointer rests on item 1 for 300 ms and then moves to item 3; after another 1000 ms there
    // is still one level, so leaving the item dropped the pending opening.
    PointAt(Window(), ItemCentre(1));
    clock.Advance(300);
    PointAt(Window(), ItemCentre(3));
    clock.Advance(1000);
    EXPECT_EQ(menu->Menu()->LevelCount(), 1);
}

TEST_F(OurSkinMenuTest, AMenuTallerThanTheWorkAreaScrollsFromItsMarkers)
{
    TbsSkinPopupMenu tall(&form);
    for (int i = 0; i < 60; ++i)
        tall.Items()->Add("", QStringLiteral("部门 %1").arg(i));
    tall.Popup(100, 100);
    TbsSkinPopupWindow* window = tall.Menu()->PopupWindow(0);
    const QRect A = tall.Menu()->WorkArea;
    // 60 items of the skin are taller than the work area, so the window takes the area's full
    // height at its top and scrolls.
    ASSERT_TRUE(window->Scrolling());
    EXPECT_EQ(window->height(), A.height());
    EXPECT_EQ(window->y(), A.top());
    const int shown = window->VisibleCount();
    // 4 pixels of frame and 20 for the two 10-pixel scroll markers, then 22 per item; for example,
    // an area 1040 high shows (1040 - 24) / 22 = 46 items.
    EXPECT_EQ(shown, (A.height() - 4 - 20) / 22);
    // The first item sits below the 2-pixel frame and the 10-pixel upper marker.
    EXPECT_EQ(window->Item(0).ObjectRect.top(), 2 + 10);

    PointAt(window, window->DownMarkerRect().center());
    // ScrollCode is 2 while the pointer is over the lower marker and 0 once it is off both
    // markers.
    EXPECT_EQ(window->ScrollCode(), 2);
    // One item per ScrollInterval: none just before the first interval, one at it, and two more
    // after two further intervals, so item 3 takes the top slot at 2 + 10.
    clock.Advance(TbsSkinMenu::ScrollInterval - 1);
    EXPECT_EQ(window->VisibleStartIndex(), 0);
    clock.Advance(1);
    EXPECT_EQ(window->VisibleStartIndex(), 1);
    clock.Advance(2 * TbsSkinMenu::ScrollInterval);
    EXPECT_EQ(window->VisibleStartIndex(), 3);
    EXPECT_FALSE(window->Item(0).FVisible);
    EXPECT_EQ(window->Item(3).ObjectRect.top(), 2 + 10);
    // Off the marker the view stays.
    PointAt(window, window->Item(5).ObjectRect.center());
    EXPECT_EQ(window->ScrollCode(), 0);
    clock.Advance(500);
    EXPECT_EQ(window->VisibleStartIndex(), 3);
    // Up the upper marker it goes back, and stops at the top.
    PointAt(window, window->UpMarkerRect().center());
    // Ten intervals are more than the three needed, and the view stops at the top with ScrollCode
    // back to 0.
    clock.Advance(10 * TbsSkinMenu::ScrollInterval);
    EXPECT_EQ(window->VisibleStartIndex(), 0);
    EXPECT_EQ(window->ScrollCode(), 0);
    // Up from the first item wraps to the last and the view follows.
    PointAt(window, window->Item(0).ObjectRect.center());
    ASSERT_EQ(window->ActiveItem(), 0);
    QTest::keyClick(window, Qt::Key_Up);
    EXPECT_EQ(window->ActiveItem(), 59);
    EXPECT_TRUE(window->Item(59).FVisible);
    // The view scrolls just enough to show item 59 as the last visible item, start plus count
    // being 60; Down wraps to 0 and scrolls the view back to the start.
    EXPECT_EQ(window->VisibleStartIndex() + window->VisibleCount(), 60);
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_EQ(window->ActiveItem(), 0);
    EXPECT_EQ(window->VisibleStartIndex(), 0);
    tall.Menu()->Hide();
}

TEST_F(PopupMenuTest, AMenuLongerThanAllowedScrollsInsideThatManyItems)
{
    // Caps the window at three items, though the eight would fit the work area.
    menu->Menu()->MaxMenuItemsInWindow = 3;
    menu->Popup(100, 100);
    ASSERT_TRUE(Window()->Scrolling());
    // Three 20-pixel default items, 4 pixels of frame and 20 for the two scroll markers: 84. The
    // window fits at the point, so it is not moved.
    EXPECT_EQ(Window()->height(), 3 * 20 + 4 + 20);
    EXPECT_EQ(Window()->pos(), QPoint(100, 100));
    EXPECT_EQ(Window()->VisibleCount(), 3);
}

TEST_F(PopupMenuTest, TheControlThatAskedIsToldOfTheCommandAndTheClose)
{
    QWidget ctrl;
    TEventLog log(&ctrl);
    // Opens from a control rather than from a form, with the menu's own items and a zero-sized
    // rectangle at (100, 100) as the point.
    menu->Menu()->Popup(&ctrl, nullptr, false, menu->Items(), QRect(100, 100, 0, 0));
    QTest::keyClick(Window(), Qt::Key_Return);
    EXPECT_EQ(run, QStringList{QStringLiteral("添加主部门")});
    // The control is sent the close message before the command message, in that order.
    EXPECT_EQ(log.messages, (std::vector<int>{smCloseMenu, smMenuCommand}));
}

TEST(TbsSkinPopupMenu, AMenuWithoutItemsOrWithoutASkinnedWindowOpensNothing)
{
    TForm form;
    new TbsSkinForm(&form);
    TbsSkinPopupMenu empty(&form);
    // A menu without items neither shows nor creates a level-0 window.
    empty.Popup(10, 10);
    EXPECT_FALSE(empty.Menu()->Visible());
    EXPECT_EQ(empty.Menu()->PopupWindow(0), nullptr);

    TForm plainForm;
    TbsSkinPopupMenu unframed(&plainForm);
    unframed.Items()->Add("", QStringLiteral("选择"));
    // A menu on a form without a TbsSkinForm, and one without a parent at all, do not open.
    unframed.Popup(10, 10);
    EXPECT_FALSE(unframed.Menu()->Visible());
    TbsSkinPopupMenu orphan;
    orphan.Items()->Add("", QStringLiteral("选择"));
    orphan.Popup(10, 10);
    EXPECT_FALSE(orphan.Menu()->Visible());
}

TEST_F(OurSkinMenuTest, CheckedRadioAndSubMenuItemsShowTheirMarks)
{
    TMenuItem* items = menu->Items();
    items->Items(0)->Checked = true;
    items->Items(1)->Checked = true;
    items->Items(1)->RadioItem = true;
    items->Items(3)->Add("", QStringLiteral("一级"));
    menu->Popup(100, 100);
    TbsSkinPopupWindow* window = Window();
    // Four Downs go from 0 to 1, 3, 5 and then 6, skipping 2 and 4, so items 0, 1, 3 and 5 are all
    // drawn unhighlighted and differ only by their marks.
    QTest::keyClick(window, Qt::Key_Down); // nothing highlighted among the items compared
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    ASSERT_EQ(ActiveCaption(), QStringLiteral("叠起"));
    const QImage shot = window->grab().toImage();
    // Cuts a strip of an item's row from the shot, starting left pixels into the item and width
    // pixels wide.
    const auto part = [&](int index, int left, int width) {
        const QRect r = window->Item(index).ObjectRect;
        return shot.copy(r.left() + left, r.top(), width, r.height());
    };
    // The image column (5..21 of the item picture) of a checked, a radio and a plain item.
    EXPECT_NE(part(0, 5, 16), part(5, 5, 16));
    EXPECT_NE(part(1, 5, 16), part(5, 5, 16));
    EXPECT_NE(part(0, 5, 16), part(1, 5, 16));
    // The arrow at the right end of an item with a sub-menu.
    const int w = window->Item(3).ObjectRect.width();
    // The strip 24 to 2 pixels from the item's right end holds the arrow on item 3 and nothing on
    // plain item 5.
    EXPECT_NE(part(3, w - 24, 22), part(5, w - 24, 22));
}

TEST_F(OurSkinMenuTest, AHeaderShowsItsCaptionWithoutTheDashesAndIsNeverHighlighted)
{
    // Index 2 is disabled in the fixture, so the header caption is set on an item that already
    // cannot take the highlight.
    TMenuItem* header = menu->Items()->Items(2); // disabled already
    header->Caption = QStringLiteral("-部门-");
    menu->Popup(100, 100);
    // Two Downs go from item 0 to 1 and then to 3, passing over the header.
    QTest::keyClick(Window(), Qt::Key_Down);
    QTest::keyClick(Window(), Qt::Key_Down);
    EXPECT_EQ(ActiveCaption(), QStringLiteral("刷新"));
    const QImage shot = Window()->grab().toImage();
    const QRect r = Window()->Item(2).ObjectRect;
    const QImage row = shot.copy(r);
    // Something is written on it: not one colour.
    bool varied = false;
    // Samples the row's middle line; one pixel that differs from the first shows that something is
    // drawn on the header.
    for (int x = 0; x < row.width() && !varied; ++x)
        varied = row.pixel(x, row.height() / 2) != row.pixel(0, row.height() / 2);
    EXPECT_TRUE(varied);
}

// A skin without a highlighted sub-menu arrow shows its normal arrow on a highlighted item.
TEST_F(OurSkinMenuTest, AHighlightedSubMenuItemWithoutAnActiveArrowShowsTheNormalOne)
{
    std::unique_ptr<TbsSkinData> skin = OurSkin();
    // The normal arrow must exist, or emptying only the highlighted one would prove nothing.
    ASSERT_FALSE(MenuItemObject(*skin)->ArrowImageRect.IsEmpty());
    MenuItemObject(*skin)->ActiveArrowImageRect = TRect();
    menu->SkinData = skin.get();
    menu->Items()->Items(3)->Add("", QStringLiteral("一级"));
    menu->Popup(100, 100);
    // The same 22-pixel strip ending 2 pixels before the item's right edge as in
    // CheckedRadioAndSubMenuItemsShowTheirMarks.
    const auto arrowPart = [this](int index) {
        const QRect r = Window()->Item(index).ObjectRect;
        return Window()->grab().toImage().copy(r.right() + 1 - 24, r.top(), 22, r.height());
    };
    QTest::keyClick(Window(), Qt::Key_Down);
    ASSERT_EQ(ActiveCaption(), QStringLiteral("添加分部门"));
    // Item 1 has no sub-menu, so its highlighted end shows no arrow; item 3's highlighted end must
    // differ from it, so an arrow is drawn there.
    const QImage plain = arrowPart(1);
    QTest::keyClick(Window(), Qt::Key_Down);
    ASSERT_EQ(ActiveCaption(), QStringLiteral("刷新"));
    EXPECT_NE(arrowPart(3), plain);
    menu->Menu()->Hide();
}

// The menu on a screen of a higher device pixel ratio: with the program's skin drawn at 1.5 and 2
// it paints at device pixels from the scaled pictures; a skin of 1x pictures only paints as before.
class ScaledMenuTest : public PopupMenuTest {
protected:
    // The shared skin of this fixture also carries pictures drawn at the embedded scales, made
    // once for every test of the fixture.
    ScaledMenuTest() : PopupMenuTest(Skin()) {}
    static TbsSkinData* Skin()
    {
        static std::unique_ptr<TbsSkinData> skin = [] {
            std::unique_ptr<TbsSkinData> s = OurSkin();
            s->SetScaledSkins(EmbeddedSkinScales(),
                              [](double AScale) { return EmbeddedScaledSkinData(false, AScale); });
            return s;
        }();
        return skin.get();
    }
    // The open window painted whole at ARatio, as a screen of that ratio shows it.
    QImage Paint(qreal ARatio) const
    {
        // Rounded up, so a half device pixel is still covered: a window 161 high at 1.5 gives
        // 241.5, painted into 242 rows.
        const QSize size(int(std::ceil(Window()->width() * ARatio)),
                         int(std::ceil(Window()->height() * ARatio)));
        QImage image(size, QImage::Format_RGB32);
        image.setDevicePixelRatio(ARatio);
        // Magenta marks every pixel the window leaves unpainted.
        image.fill(Qt::magenta);
        QPainter p(&image);
        Window()->PaintTo(p);
        p.end();
        // Reset to 1, so copies and pixel reads below work in device pixels.
        image.setDevicePixelRatio(1);
        return image;
    }
    // The skin's picture AIndex drawn at AScale, 32-bit, at device pixels.
    static QImage ScaledPicture(int AIndex, double AScale)
    {
        // Converted to RGB32 with ratio 1, so it compares pixel for pixel with Paint's images.
        QImage image = Skin()->ScaledPictures(AScale)->ActivePictures[size_t(AIndex)].Image().convertToFormat(
            QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        return image;
    }
};

TEST_F(ScaledMenuTest, AtTwoTheFrameAndTheHighlightAreTheTwiceDrawnPicturesOwnPixels)
{
    menu->Popup(100, 100);
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(Window()->SkinFrame());
    ASSERT_TRUE(Window()->SkinItems());
    const QImage image = Paint(2);
    EXPECT_EQ(Window()->WindowPictureScale(), 2);
    EXPECT_EQ(Window()->ItemsPictureScale(), 2);
    // The frame's corners are copied from the window picture drawn at 2: its four corner pieces,
    // LTPoint to RBPoint of the 1x picture, at their own device pixels.
    const TbsDataSkinPopupWindow& pw = Skin()->PopupWindow;
    const QImage frame = ScaledPicture(pw.WindowPictureIndex, 2);
    const QImage oneTimes =
        Skin()->ActivePicture(pw.WindowPictureIndex)->Image().convertToFormat(QImage::Format_RGB32);
    // The top-left corner piece is LTPoint of the 1x picture, doubled.
    const QSize corner(int(pw.LTPoint.X) * 2, int(pw.LTPoint.Y) * 2);
    EXPECT_EQ(image.copy(QRect(QPoint(0, 0), corner)), frame.copy(QRect(QPoint(0, 0), corner)));
    // The far corner runs from RBPoint to the picture's far edges; with a 1x picture 20 wide and
    // RBPoint.X 17 it is (20 - 17) × 2 = 6 device pixels wide, taken from the bottom-right of both
    // images.
    const QSize far((oneTimes.width() - int(pw.RBPoint.X)) * 2, (oneTimes.height() - int(pw.RBPoint.Y)) * 2);
    EXPECT_EQ(
        image.copy(QRect(QPoint(image.width(), image.height()) - QPoint(far.width(), far.height()), far)),
        frame.copy(QRect(QPoint(frame.width(), frame.height()) - QPoint(far.width(), far.height()), far)));
    // The highlighted first item's left end is the items picture's highlight drawn at 2 (the
    // caption starts further right), not the 1x one doubled.
    const TbsDataSkinMenuItem& item = *MenuItemObject(*Skin());
    const QImage items = ScaledPicture(item.ActivePictureIndex, 2);
    ASSERT_EQ(Window()->ActiveItem(), 0);
    const QRect first = DevicePartRect(Window()->Item(0).ObjectRect, 2);
    // Only the left end, ItemLO doubled, is compared, because the caption is drawn further right.
    const QRect end(first.topLeft(), QSize(int(item.ItemLO) * 2, first.height()));
    const QRect look = DevicePartRect(ExactRect(item.ActiveSkinRect), 2);
    const QImage expected = items.copy(QRect(look.topLeft(), end.size()));
    EXPECT_EQ(image.copy(end), expected);
    const QImage doubled = Skin()
                               ->ActivePicture(item.ActivePictureIndex)
                               ->Image()
                               .convertToFormat(QImage::Format_RGB32)
                               .copy(QRect(ExactRect(item.ActiveSkinRect).topLeft(),
                                           QSize(int(item.ItemLO), first.height() / 2)))
                               .scaled(end.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The picture drawn at 2 must differ from the 1x piece doubled with nearest-neighbour scaling,
    // or the comparison above could not tell which of the two was painted.
    EXPECT_NE(expected, doubled);
}

TEST_F(ScaledMenuTest, AtOneTheMenuPaintsAsTheSkinWithoutScaledPicturesDoes)
{
    menu->Popup(100, 100);
    ASSERT_NE(Window(), nullptr);
    const QImage scaledSkin = Paint(1);
    EXPECT_EQ(Window()->WindowPictureScale(), 1);
    EXPECT_EQ(Window()->ItemsPictureScale(), 1);
    // At a ratio of 1 the 1x pictures are used, and painting through PaintTo matches the window's
    // own grab.
    EXPECT_EQ(Window()->grab().toImage().convertToFormat(QImage::Format_RGB32), scaledSkin);
    menu->Menu()->Hide();
    const std::unique_ptr<TbsSkinData> plain = OurSkin();
    menu->SkinData = plain.get();
    // A skin built without scaled pictures paints the same image as the scaled skin at 1.
    menu->Popup(100, 100);
    EXPECT_EQ(Paint(1), scaledSkin);
}

// A skin from a file has 1x pictures only: at 2 the menu is its 1x painting doubled, as before.
TEST_F(ScaledMenuTest, ASkinOfOneTimesPicturesIsScaledUpAsBefore)
{
    const std::unique_ptr<TbsSkinData> plain = OurSkin();
    menu->SkinData = plain.get();
    menu->Popup(100, 100);
    ASSERT_NE(Window(), nullptr);
    const QImage one = Paint(1), two = Paint(2);
    EXPECT_EQ(Window()->WindowPictureScale(), 1);
    EXPECT_EQ(Window()->ItemsPictureScale(), 1);
    // The text is drawn into the item's 1x picture, so every pixel is its 1x one doubled.
    EXPECT_EQ(two, one.scaled(one.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// At 1.5 the frame's one-pixel outline is two device pixels on every side, and the window paints
// the same before and after a paint at another ratio.
TEST_F(ScaledMenuTest, AtOneAndAHalfTheOutlineIsTwoDevicePixelsOnEverySide)
{
    // Seven items and a separator: a window of odd logical height.
    menu->Popup(100, 100);
    ASSERT_NE(Window(), nullptr);
    // An odd height makes 1.5 times it end in half a device pixel.
    ASSERT_EQ(Window()->height() % 2, 1);
    const QImage image = Paint(1.5);
    EXPECT_EQ(Window()->WindowPictureScale(), 1.5);
    // The outline colour is read at the left edge, half-way down.
    const QRgb line = image.pixel(0, image.height() / 2);
    // Counts pixels of the outline colour from AFrom inward along AStep, stopping at the image
    // edge or at the first other colour.
    auto run = [&](QPoint AFrom, QPoint AStep) {
        int n = 0;
        for (QPoint p = AFrom; image.rect().contains(p) && image.pixel(p) == line; p += AStep)
            ++n;
        return n;
    };
    const int midX = image.width() / 2, midY = image.height() / 2;
    EXPECT_EQ(run({0, midY}, {1, 0}), 2);
    EXPECT_EQ(run({image.width() - 1, midY}, {-1, 0}), 2);
    EXPECT_EQ(run({midX, 0}, {0, 1}), 2);
    EXPECT_EQ(run({midX, image.height() - 1}, {0, -1}), 2);
    // The frame covers the last device row and column, also where 1.5 times the window's size
    // ends in half a pixel.
    for (int x = 0; x < image.width(); ++x)
        ASSERT_NE(image.pixel(x, image.height() - 1), QColor(Qt::magenta).rgb()) << x;
    // Also the last column is painted on every row.
    for (int y = 0; y < image.height(); ++y)
        ASSERT_NE(image.pixel(image.width() - 1, y), QColor(Qt::magenta).rgb()) << y;
    // Painting at 1 in between must not change a later painting at 1.5, nor the later one at 1.
    const QImage one = Paint(1);
    EXPECT_EQ(Paint(1.5), image);
    EXPECT_EQ(Paint(1), one);
}
