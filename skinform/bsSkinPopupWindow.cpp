// The skinned menus' popup window: its size and place, its rows, the pointer and the keys over
// them, scrolling and the items' cross-fades.
#include "bsSkinMenus.h"

#include "SkinMessage.h"
#include "TImageList.h"
#include "bsPaintParts.h"
#include "bsSkinData.h"

#include <QKeyEvent>
#include <algorithm>
#include <cmath>

namespace {

// The bands of the scroll markers.
constexpr int MarkerHeight = 10;
// Each MorphTimer tick moves an item's FMorphKf by this step toward 0 or 1. A full cross-fade
// therefore takes five ticks, about 100 ms at MorphInterval.
constexpr double MorphStep = 0.2;
constexpr int MorphInterval = 20;

// A length taken from the skin, kept to what a menu can show: a hostile skin can neither make a
// window of negative size nor overflow the sums of the items.
int SkinLength(qint64 value)
{
    // For example, a skin value of -5 becomes 0 and a value of 10000 becomes 4096.
    constexpr qint64 MaxSkinLength = 4096;
    return int(std::clamp<qint64>(value, 0, MaxSkinLength));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Size and place

TbsSkinPopupWindow::TbsSkinPopupWindow(TbsSkinMenu* AParentMenu)
    // A tooltip-type window: on top, outside the window manager's stacking and activation, so the
    // window the menu belongs to stays active and its editor keeps the focus.
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      ParentMenu(AParentMenu), ScrollTimer(CreateControlTimer(this)), MorphTimer(CreateControlTimer(this))
{
    setObjectName(QStringLiteral("TbsSkinPopupWindow"));
    // Together with the tooltip flags, this keeps show() from activating the popup. With
    // WA_QuitOnClose off, closing the last menu window never counts toward quitting the
    // application.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    // Move events arrive without a pressed button, so TrackAt can highlight items as the pointer
    // passes over them.
    setMouseTracking(true);
    // The timers call back into this window. They are owned by unique_ptr members, so they are
    // destroyed with it.
    ScrollTimer->OnTimer = [this] { ScrollTimerTimer(); };
    MorphTimer->OnTimer = [this] { MorphTimerTimer(); };
}

TbsSkinPopupWindow::~TbsSkinPopupWindow() = default;

QSize TbsSkinPopupWindow::MenuSize(const std::vector<TbsSkinMenuItem>& items, const QFont& font,
                                   int itemHeight, int glyphWidth)
{
    // The other metrics keep their defaults: a 4x4 frame margin, item margin 6, no item limit, and
    // an unlimited work area.
    TbsMenuMetrics metrics;
    metrics.ItemHeight = itemHeight;
    metrics.GlyphWidth = glyphWidth;
    return MenuLayout(items, font, metrics).Size;
}

TbsMenuLayout TbsSkinPopupWindow::MenuLayout(const std::vector<TbsSkinMenuItem>& items, const QFont& font,
                                             const TbsMenuMetrics& metrics)
{
    // Width is the glyph column, plus the widest caption (with two spaces and the short cut) plus
    // 2, plus 19, the item margin and the frame margin. For example, glyph 19 and text 100 give p
    // = 19 + 102 + 19 = 140 and width 150. Height is the sum of the rows plus the frame. Five
    // items of 20 and one separator of 4 give 104 + 4 = 108. Each entry must have a MenuItem.
    QFontMetrics fm(font);
    int widest = 0;
    int height = 0;
    for (const TbsSkinMenuItem& item : items) {
        QString text = item.MenuItem->PlainCaption();
        if (!item.MenuItem->ShortCut.isEmpty())
            text += QStringLiteral("  ") + ShortCutText(item.MenuItem);
        widest = std::max(widest, fm.horizontalAdvance(text) + 2);
        height += item.MenuItem->IsLine() ? metrics.SeparatorHeight : metrics.ItemHeight;
    }
    const int p = metrics.GlyphWidth + widest + 19;
    TbsMenuLayout layout;
    layout.Size =
        QSize(p + metrics.ItemMargin + metrics.FrameMargin.width(), height + metrics.FrameMargin.height());
    if (metrics.MaxItemsInWindow > 0 && int(items.size()) > metrics.MaxItemsInWindow) {
        // Every row counts at ItemHeight here, separators included, plus the two marker bands.
        // With ItemHeight 20, a limit of 3 and a 4-pixel frame, the height is 60 + 4 + 20 = 84.
        layout.Size.setHeight(metrics.ItemHeight * metrics.MaxItemsInWindow + metrics.FrameMargin.height() +
                              2 * MarkerHeight);
        layout.Scroll = layout.Scroll2 = true;
    }
    // The work area cap comes after the item limit, so a limited window can be cut further.
    // Scroll2 then stays true, and the window is not placed full height.
    if (layout.Size.height() > metrics.WorkAreaHeight) {
        layout.Size.setHeight(metrics.WorkAreaHeight);
        layout.Scroll = true;
    }
    return layout;
}

QPoint TbsSkinPopupWindow::MenuPosition(const QRect& R, const QSize& size, const QRect& A, bool popupUp)
{
    TbsMenuPlacement how;
    how.PopupUp = popupUp;
    return MenuPosition(R, size, A, how);
}

QPoint TbsSkinPopupWindow::MenuPosition(const QRect& R, const QSize& size, const QRect& A,
                                        const TbsMenuPlacement& how)
{
    // The vertical place depends on the mode; the horizontal one follows from it. In the default
    // mode with A = (0,0,1000x800), R top 700, height 20 and H 200: 720 + 200 > 800, and 700 is
    // not in the upper half. Since 700 - 200 >= 0, y = 500 and the window opens above the anchor
    // without being pushed.
    const int W = size.width(), H = size.height();
    // Rectangles here are exclusive at the right and bottom, as the menu engine counts them.
    const int aTop = A.top(), aBottom = A.top() + A.height(), aLeft = A.left(), aRight = A.left() + A.width();
    const int rTop = R.top(), rBottom = R.top() + R.height(), rLeft = R.left(), rRight = R.left() + R.width();
    // An anchor in the upper half keeps an overflowing window below it, pushed up against the work
    // area's bottom. An anchor in the lower half tries above first.
    const bool upperHalf = rTop < aTop + A.height() / 2;
    bool pushed = false;
    int y;
    if (how.FullHeight) {
        y = aTop;
    } else if (how.ByItem) {
        // A sub-menu's first row lines up with its parent item: y = rTop - ItemsTop. If that
        // overflows, an upper-half anchor puts the window against the bottom. Otherwise the
        // window's last row lines up with the item's bottom, but never above the work area.
        if (rTop - how.ItemsTop + H <= aBottom)
            y = rTop - how.ItemsTop;
        else if (upperHalf)
            y = aBottom - H;
        else
            y = std::max(aTop, rBottom + how.ItemsTop - H);
    } else if (how.PopupUp) {
        // An upward popup falls back to opening below an upper-half anchor. A lower-half anchor
        // that fits neither way goes to the work area's top.
        if (rTop - H >= aTop) {
            y = rTop - H;
        } else if (upperHalf) {
            pushed = rBottom + H > aBottom;
            y = pushed ? aBottom - H : rBottom;
        } else {
            pushed = true;
            y = aTop;
        }
    } else if (rBottom + H <= aBottom) {
        y = rBottom;
    } else if (upperHalf) {
        pushed = true;
        y = aBottom - H;
    } else if (rTop - H >= aTop) {
        y = rTop - H;
    } else {
        pushed = true;
        y = aTop;
    }
    int x;
    // A pushed, full-height or sub-menu window would cover its anchor, so it goes beside it with a
    // 1-pixel gap. It goes on the right unless it would pass the right edge. For example, rRight
    // 900, W 150 and aRight 1000 give 1051 > 1000, so x = rLeft - 151.
    if (how.ByItem || how.FullHeight || pushed) {
        x = rRight + W + 1 > aRight ? rLeft - W - 1 : rRight + 1;
    } else {
        // The window aligns its left edge with the anchor and is then kept inside the area. The
        // left clamp comes last, so it wins when the window is wider than the work area.
        x = rLeft;
        if (x + W > aRight)
            x = aRight - W;
        if (x < aLeft)
            x = aLeft;
    }
    return QPoint(x, y);
}

void TbsSkinPopupWindow::TakeSkin()
{
    // Everything is reset first, so each opening reads the repository afresh and a look that no
    // longer applies never survives.
    FLink.SetSkinData(ParentMenu->SkinData);
    PW.reset();
    DSMI.reset();
    WindowPicture = MaskPicture = ItemsPicture = WindowPictureAt = ItemsPictureAt = QImage();
    FWindowScale = FItemsScale = 1.0;
    FRatio = 0;
    FHeaderLink.SetSkinData(ParentMenu->SkinData);
    FHeaderLink.SetSkinDataName(QStringLiteral("menuheader"));
    // A negative Lookup means the repository has no "menuheader" object; headers then use the
    // "label" object.
    if (FHeaderLink.Lookup() < 0) {
        FHeaderLink.SetSkinDataName(QStringLiteral("label"));
        FHeaderLink.Lookup();
    }
    const TbsSkinData* SD = ParentMenu->SkinData.data();
    // A null or empty repository leaves PW and DSMI unset, so the window takes the default look.
    // The header link has already been given the repository.
    if (!SD || SD->Empty())
        return;
    const auto picture = [SD](int index) {
        const TbsSkinPicture* p = SD->ActivePicture(index);
        // Pictures are taken as RGB32 whatever their stored format. A missing or empty picture
        // gives a null image.
        return p && !p->Empty() ? p->Image().convertToFormat(QImage::Format_RGB32) : QImage();
    };
    // PW is copied only when the window picture loads, so a set index with no usable picture still
    // gives the default frame. A null mask means Open sets no mask.
    if (SD->PopupWindow.WindowPictureIndex != -1) {
        WindowPicture = picture(SD->PopupWindow.WindowPictureIndex);
        if (!WindowPicture.isNull()) {
            PW = SD->PopupWindow;
            MaskPicture = picture(PW->MaskPictureIndex);
        }
    }
    // Only the first menu-item object in the list counts: the loop breaks after it whether or not
    // it was usable.
    for (const std::unique_ptr<TbsDataSkinObject>& object : SD->ObjectList) {
        const auto* item = dynamic_cast<const TbsDataSkinMenuItem*>(object.get());
        if (!item)
            continue;
        // A "menuitem" object without its picture or without an item look draws as the default
        // look: its heights of 0 would leave nothing to point at.
        ItemsPicture = picture(item->ActivePictureIndex);
        if (!ItemsPicture.isNull() && !item->SkinRect.IsEmpty())
            DSMI = *item;
        else
            ItemsPicture = QImage();
        break;
    }
}

bool TbsSkinPopupWindow::TakeScaledPictures(qreal ARatio)
{
    // The pictures are cached per ratio. The first call always proceeds, because FRatio starts at
    // 0.
    if (ARatio == FRatio)
        return false;
    FRatio = ARatio;
    const double window = FWindowScale, items = FItemsScale;
    WindowPictureAt = ItemsPictureAt = QImage();
    FWindowScale = FItemsScale = 1.0;
    const TbsSkinData* SD = ParentMenu->SkinData.data();
    // The repository is asked for scaled pictures only when the skin's frame or items are in use.
    const TbsScaledPictures* scaled =
        SD && !SD->Empty() && (PW || DSMI) ? SD->ScaledPictures(ARatio) : nullptr;
    // A picture of the 1x skin has its scaled one at the same index; a null one paints the 1x one.
    const auto at = [scaled](int index) {
        if (!scaled || index < 0 || size_t(index) >= scaled->ActivePictures.size() ||
            scaled->ActivePictures[size_t(index)].IsNull())
            return QImage();
        QImage image = scaled->ActivePictures[size_t(index)].Image().convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(scaled->Scale);
        return image;
    };
    if (PW) {
        WindowPictureAt = at(PW->WindowPictureIndex);
        // A non-null picture means `scaled` was found, so its Scale is read only in that case.
        if (!WindowPictureAt.isNull())
            FWindowScale = scaled->Scale;
    }
    if (DSMI) {
        ItemsPictureAt = at(DSMI->ActivePictureIndex);
        if (!ItemsPictureAt.isNull())
            FItemsScale = scaled->Scale;
    }
    // The result is true, for example, when the window moves from a 1x to a 2x screen and the skin
    // has 2x pictures: a scale goes from 1 to 2, so the background must be repainted.
    return FWindowScale != window || FItemsScale != items;
}

TbsMenuMetrics TbsSkinPopupWindow::Metrics() const
{
    TbsMenuMetrics m;
    m.ItemHeight = ParentMenu->DefaultMenuItemHeight;
    if (DSMI) {
        // UseSkinSize governs only the item height. The separator height and item margin come from
        // the skin whenever DSMI is set.
        if (ParentMenu->UseSkinSize)
            m.ItemHeight = SkinLength(DSMI->SkinRect.Height());
        m.SeparatorHeight = SkinLength(DSMI->DividerRect.Height());
        // The margin is the text rectangle's left inset plus its right inset. With SkinRect width
        // 100 and TextRct from 8 to 94, that is 8 + 6 = 14.
        m.ItemMargin = SkinLength(DSMI->TextRct.Left + DSMI->SkinRect.Width() - DSMI->TextRct.Right);
    }
    // The frame margin is what the window picture adds around its items rectangle. A 120x80
    // picture with a 110x70 ItemsRect gives 10x10.
    if (PW)
        m.FrameMargin = QSize(SkinLength(WindowPicture.width() - PW->ItemsRect.Width()),
                              SkinLength(WindowPicture.height() - PW->ItemsRect.Height()));
    // FGlyphWidth must already be set for the current images, so Open sets it before it calls
    // this.
    m.GlyphWidth = FGlyphWidth;
    m.MaxItemsInWindow = std::max(0, ParentMenu->MaxMenuItemsInWindow);
    // The work area is the one the engine took at this popup.
    m.WorkAreaHeight = ParentMenu->WorkArea.height();
    return m;
}

int TbsSkinPopupWindow::ItemHeight(const TMenuItem* item) const
{
    // The full metrics are rebuilt for every call; LayoutItems calls this once per item.
    const TbsMenuMetrics m = Metrics();
    return item->IsLine() ? m.SeparatorHeight : m.ItemHeight;
}

void TbsSkinPopupWindow::Show(const QRect& R, TMenuItem* items, int startIndex, bool popupUp)
{
    TbsMenuPlacement how;
    how.PopupUp = popupUp;
    Open(R, items, startIndex, how);
}

void TbsSkinPopupWindow::ShowFromItem(const QRect& R, TMenuItem* items)
{
    TbsMenuPlacement how;
    how.ByItem = true;
    Open(R, items, 0, how);
}

void TbsSkinPopupWindow::Open(const QRect& R, TMenuItem* items, int startIndex,
                              const TbsMenuPlacement& placement)
{
    // The skin comes first, because the font, the metrics and the items rectangle all depend on
    // whether PW and DSMI are set.
    TakeSkin();
    FItemFont = DSMI && ParentMenu->UseSkinFont ? RecordFont(*DSMI) : ParentMenu->DefaultMenuItemFont;
    setFont(FItemFont);
    ImgL = ParentMenu->Images;
    // The glyph column is the image width plus 5, or 19 without images.
    FGlyphWidth = ImgL ? ImgL->Width() + 5 : 19;
    ItemList.clear();
    for (int i = startIndex; i < items->Count(); ++i) {
        TMenuItem* item = items->Items(i);
        // Hidden items get no row. Rows have empty rectangles until LayoutItems places them.
        if (item->Visible)
            ItemList.push_back({item, QRect()});
    }
    const TbsMenuLayout layout = MenuLayout(ItemList, FItemFont, Metrics());
    Scroll = layout.Scroll;
    Scroll2 = layout.Scroll2;
    const int W = layout.Size.width(), H = layout.Size.height();
    if (PW) {
        const QSize pictureSize = WindowPicture.size();
        const TbsPartGeometry source =
            PartGeometry(PW->LTPoint, PW->RTPoint, PW->LBPoint, PW->RBPoint, PW->ItemsRect);
        // The items rectangle is the skin's ItemsRect stretched to the new size. The default look
        // uses a 2-pixel frame.
        NewItemsRect = ResizedPartGeometry(source, pictureSize, W, H).ClRect;
        if (!MaskPicture.isNull())
            setMask(
                FramedMaskRegion(source, ResizedPartGeometry(source, pictureSize, W, H), MaskPicture, W, H));
    } else {
        NewItemsRect = QRect(2, 2, W - 4, H - 4);
    }
    // The view restarts at the first item before rows are laid out.
    FVisibleStartIndex = 0;
    resize(layout.Size);
    LayoutItems();
    // The pictures for the current ratio are chosen before PaintBackground, which paints with
    // them.
    TakeScaledPictures(devicePixelRatioF());
    PaintBackground();
    TbsMenuPlacement how = placement;
    // A window cut to the work area's height starts at its top.
    how.FullHeight = Scroll && !Scroll2;
    how.ItemsTop = NewItemsRect.top();
    move(MenuPosition(R, layout.Size, ParentMenu->WorkArea, how));
    if (ParentMenu->AlphaBlend)
        setWindowOpacity(std::clamp(ParentMenu->AlphaBlendValue, 0, 255) / 255.0);
    show();
    // The first selectable item is highlighted as if by the keyboard: it waits for a command and
    // starts no sub-menu timer.
    for (int i = 0; i < ItemCount(); ++i) {
        if (Selectable(i)) {
            SetActiveItem(i, true);
            break;
        }
    }
}

void TbsSkinPopupWindow::LayoutItems()
{
    // The marker bands are reserved when scrolling. For example, items top 2 and height 80 give
    // rows from 12 to 72. Three 20-pixel rows fit at 12, 32 and 52; the fourth would end at 92, so
    // layout stops.
    const int top = NewItemsRect.top() + (Scroll ? MarkerHeight : 0);
    const int bottom = NewItemsRect.top() + NewItemsRect.height() - (Scroll ? MarkerHeight : 0);
    int y = top;
    FVisibleCount = 0;
    bool full = false;
    for (int i = 0; i < ItemCount(); ++i) {
        TbsSkinMenuItem& item = ItemList[std::size_t(i)];
        const int h = ItemHeight(item.MenuItem);
        item.FVisible = false;
        item.ObjectRect = QRect();
        if (i < FVisibleStartIndex || full)
            continue;
        // Once a row fails to fit, no later row is placed even if it is shorter. This keeps the
        // shown rows contiguous, from FVisibleStartIndex on.
        if (y + h > bottom) {
            full = true;
            continue;
        }
        item.ObjectRect = QRect(NewItemsRect.left(), y, NewItemsRect.width(), h);
        item.FVisible = true;
        ++FVisibleCount;
        y += h;
    }
}

QRect TbsSkinPopupWindow::UpMarkerRect() const
{
    if (!Scroll)
        return QRect();
    // The default look uses fixed insets. Its down band is 7 high, starting 10 above the bottom.
    if (!PW)
        return QRect(3, 3, width() - 6, MarkerHeight);
    return QRect(NewItemsRect.left(), NewItemsRect.top(), NewItemsRect.width(), MarkerHeight);
}

QRect TbsSkinPopupWindow::DownMarkerRect() const
{
    if (!Scroll)
        return QRect();
    if (!PW)
        return QRect(3, height() - 10, width() - 6, 7);
    // bottom() is inclusive in QRect, hence the +1.
    return QRect(NewItemsRect.left(), NewItemsRect.bottom() + 1 - MarkerHeight, NewItemsRect.width(),
                 MarkerHeight);
}

// ---------------------------------------------------------------------------------------------
// Pointer, keyboard and item states

bool TbsSkinPopupWindow::Selectable(int index) const
{
    // An out-of-range index, including -1, is never selectable, so callers can pass FActiveItem
    // unchecked.
    if (index < 0 || index >= ItemCount())
        return false;
    const TMenuItem* item = Item(index).MenuItem;
    return item->Enabled && !item->IsLine();
}

int TbsSkinPopupWindow::ItemAt(const QPoint& point) const
{
    // Rows scrolled out of view are never hit. A point on a gap, a marker or outside any row gives
    // -1.
    for (int i = 0; i < ItemCount(); ++i)
        if (Item(i).FVisible && Item(i).ObjectRect.contains(point))
            return i;
    return -1;
}

int TbsSkinPopupWindow::Level() const
{
    // The result is -1 when the engine no longer lists this window.
    for (int level = 0; level < ParentMenu->LevelCount(); ++level)
        if (ParentMenu->PopupWindow(level) == this)
            return level;
    return -1;
}

void TbsSkinPopupWindow::RedrawItem(int index)
{
    if (index < 0 || index >= ItemCount() || !Item(index).FVisible)
        return;
    // At a scale whose device pixels an item's edge can fall between, the item's device rectangle
    // (DevicePartRect) and the one Qt repaints for its logical rectangle can differ by a row: the
    // neighbours' edges are repainted too.
    const bool whole = FItemsScale == std::floor(FItemsScale) && FWindowScale == std::floor(FWindowScale);
    update(whole ? Item(index).ObjectRect : Item(index).ObjectRect.adjusted(0, -1, 0, 1));
}

void TbsSkinPopupWindow::TrackAt(const QPoint& point)
{
    // Over a marker, scrolling starts only if there are more rows that way. The highlight is left
    // untouched while the pointer stays on the band.
    if (Scroll) {
        if (UpMarkerRect().contains(point)) {
            if (FVisibleStartIndex > 0)
                StartScroll(1);
            return;
        }
        if (DownMarkerRect().contains(point)) {
            if (FVisibleStartIndex + FVisibleCount < ItemCount())
                StartScroll(2);
            return;
        }
        StopScroll();
    }
    const int index = ItemAt(point);
    // A separator, a disabled item or a gap leaves the current highlight as it is.
    if (index < 0 || !Selectable(index))
        return;
    if (index != FActiveItem) {
        SetActiveItem(index, false);
        return;
    }
    TbsSkinMenuItem& item = ItemList[std::size_t(index)];
    if (item.WaitCommand) {
        // The pointer takes over an item the keyboard highlighted.
        item.WaitCommand = false;
        if (item.MenuItem->Count() > 0 && !item.Down)
            MouseEnter(index, false);
    }
}

void TbsSkinPopupWindow::SetActiveItem(int index, bool byKeyboard)
{
    if (index == FActiveItem)
        return;
    // The old item is left before the new one is entered, so its pending sub-menu wait is
    // cancelled before a new one can start.
    const int old = FActiveItem;
    FActiveItem = index;
    if (old >= 0)
        MouseLeave(old);
    if (index >= 0)
        MouseEnter(index, byKeyboard);
}

void TbsSkinPopupWindow::MouseEnter(int index, bool byKeyboard)
{
    TbsSkinMenuItem& item = ItemList[std::size_t(index)];
    item.Active = true;
    item.CurrentFrame = 0;
    // Other items lose their Down state. Their sub-menus go with the CloseLevels call below.
    for (int i = 0; i < ItemCount(); ++i) {
        if (i != index && ItemList[std::size_t(i)].Down) {
            ItemList[std::size_t(i)].Down = false;
            RedrawItem(i);
        }
    }
    setToolTip(item.MenuItem->Hint);
    if (item.Down) {
        // Its sub-menu stays; what was opened from there closes.
        ParentMenu->CloseLevels(Level() + 2);
        if (TbsSkinPopupWindow* sub = ParentMenu->PopupWindow(Level() + 1))
            sub->ReleaseDownItem();
        item.WaitCommand = byKeyboard;
        return;
    }
    item.WaitCommand = byKeyboard;
    // Without its own sub-menu open, the item fades in and every deeper level closes. Only the
    // pointer starts the delayed opening of its sub-items; the keyboard opens them with Right or
    // Enter.
    StartMorph(index);
    ParentMenu->CloseLevels(Level() + 1);
    if (item.MenuItem->Count() > 0 && !byKeyboard)
        ParentMenu->WaitFor(this, index);
}

void TbsSkinPopupWindow::MouseLeave(int index)
{
    TbsSkinMenuItem& item = ItemList[std::size_t(index)];
    item.Active = false;
    item.WaitCommand = false;
    // An item whose sub-menu is still open keeps its highlighted look.
    if (!item.Down)
        StartMorph(index);
    ParentMenu->CancelWait(this, index);
}

void TbsSkinPopupWindow::ReleaseDownItem()
{
    for (int i = 0; i < ItemCount(); ++i) {
        if (ItemList[std::size_t(i)].Down) {
            ItemList[std::size_t(i)].Down = false;
            RedrawItem(i);
        }
    }
}

int TbsSkinPopupWindow::NextSelectable(int step) const
{
    const int count = ItemCount();
    if (count == 0)
        return -1;
    // Starting at -1 or count lets the first step land on the first or the last item.
    int index = FActiveItem < 0 ? (step > 0 ? -1 : count) : FActiveItem;
    // One full round at most: a menu with nothing enabled keeps what it has.
    for (int tries = 0; tries < count; ++tries) {
        // The double modulo handles negative steps. Index 0 with step -1 and count 5 gives (-1 % 5
        // + 5) % 5 = 4.
        index = ((index + step) % count + count) % count;
        if (Selectable(index))
            return index;
    }
    return FActiveItem;
}

void TbsSkinPopupWindow::ScrollIntoView(int index)
{
    if (!Scroll || index < 0)
        return;
    if (index < FVisibleStartIndex) {
        FVisibleStartIndex = index;
    } else {
        // Moving down shifts the view one row at a time and lays it out again each time. The
        // number of rows shown depends on which items are in view, since separators are shorter.
        while (index >= FVisibleStartIndex + FVisibleCount && FVisibleStartIndex < index) {
            ++FVisibleStartIndex;
            LayoutItems();
        }
    }
    LayoutItems();
    update();
}

void TbsSkinPopupWindow::MoveHighlight(int step)
{
    const int next = NextSelectable(step);
    if (next < 0 || next == FActiveItem)
        return;
    // The view scrolls before the highlight changes, because RedrawItem skips rows that are not
    // visible.
    if (Scroll && !Item(next).FVisible)
        ScrollIntoView(next);
    SetActiveItem(next, true);
}

void TbsSkinPopupWindow::RunItem(int index)
{
    // A Down item already has its sub-menu open, so running it again does nothing.
    if (!Selectable(index) || Item(index).Down)
        return;
    TMenuItem* menuItem = Item(index).MenuItem;
    if (menuItem->Count() == 0) {
        ParentMenu->RunItem(menuItem);
        return;
    }
    // An item with sub-items gets its Click before its sub-menu opens; a leaf goes to the engine,
    // which closes the menu first.
    menuItem->Click();
    ParentMenu->OpenLevel(this, index);
}

void TbsSkinPopupWindow::KeyDown(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        MoveHighlight(-1);
        return;
    case Qt::Key_Down:
        MoveHighlight(1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        RunItem(FActiveItem);
        return;
    case Qt::Key_Right:
        if (Selectable(FActiveItem) && Item(FActiveItem).MenuItem->Count() > 0)
            RunItem(FActiveItem);
        return;
    case Qt::Key_Left:
        // Left does nothing on the first level. The parent is fetched while this window still has
        // its level, then its open item is released.
        if (Level() >= 1) {
            TbsSkinPopupWindow* parent = ParentMenu->PopupWindow(Level() - 1);
            ParentMenu->CloseLevels(Level());
            parent->ReleaseDownItem();
        }
        return;
    case Qt::Key_Escape:
        if (Level() >= 1) {
            TbsSkinPopupWindow* parent = ParentMenu->PopupWindow(Level() - 1);
            ParentMenu->CloseLevels(Level());
            parent->ReleaseDownItem();
        } else {
            // On the first level, Escape closes the whole menu.
            ParentMenu->Hide();
        }
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() != 1)
        return;
    // The first selectable item whose accelerator matches the lowered character is highlighted and
    // run, which opens its sub-menu if it has one.
    const QChar typed = text[0].toLower();
    for (int i = 0; i < ItemCount(); ++i) {
        if (Item(i).MenuItem->Accelerator() == typed && Selectable(i)) {
            ScrollIntoView(i);
            SetActiveItem(i, true);
            RunItem(i);
            return;
        }
    }
}

void TbsSkinPopupWindow::keyPressEvent(QKeyEvent* event)
{
    // The window never takes the focus, so keys mostly arrive through the engine's call to
    // KeyDown.
    KeyDown(event);
}

void TbsSkinPopupWindow::mouseMoveEvent(QMouseEvent* event)
{
    TrackAt(event->position().toPoint());
}

void TbsSkinPopupWindow::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    StopScroll();
}

void TbsSkinPopupWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = ItemAt(event->position().toPoint());
    // Only the left button runs items. Separators are skipped here, and disabled items in RunItem.
    if (index >= 0 && !Item(index).MenuItem->IsLine())
        RunItem(index);
}

bool TbsSkinPopupWindow::event(QEvent* event)
{
    if (TbsSkinMessageEvent* message = TbsSkinMessageEvent::From(event)) {
        // A skin change, or a window asking its menus to go, closes the whole menu.
        if (message->Msg() == smCloseMenu || message->Msg() == smBeforeSkinChange) {
            ParentMenu->Hide();
            return true;
        }
    }
    // Wheel events are consumed here and never reach QWidget::event.
    if (event->type() == QEvent::Wheel)
        return true;
    return QWidget::event(event);
}

void TbsSkinPopupWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden from outside (the engine hides the windows it closes itself): its level goes.
    const int level = Level();
    // A window the engine no longer lists gets -1 and triggers nothing.
    if (level == 0)
        ParentMenu->Hide();
    else if (level > 0)
        ParentMenu->CloseLevels(level);
}

void TbsSkinPopupWindow::ChangeSkinData()
{
    // A skin change closes the menu rather than repainting it in the new skin.
    ParentMenu->Hide();
}

// Scrolling and cross-fades

void TbsSkinPopupWindow::StartScroll(int code)
{
    // The same direction does not restart the timer. Deeper levels close, because the rows under
    // them move.
    if (FScrollCode == code)
        return;
    FScrollCode = code;
    ParentMenu->CloseLevels(Level() + 1);
    ScrollTimer->Start(TbsSkinMenu::ScrollInterval);
    update(UpMarkerRect());
    update(DownMarkerRect());
}

void TbsSkinPopupWindow::StopScroll()
{
    if (FScrollCode == 0)
        return;
    FScrollCode = 0;
    ScrollTimer->Stop();
    update(UpMarkerRect());
    update(DownMarkerRect());
}

void TbsSkinPopupWindow::ScrollTimerTimer()
{
    // Each tick moves the view by one row and stops once there is nothing more in that direction.
    if (FScrollCode == 1 && FVisibleStartIndex > 0)
        --FVisibleStartIndex;
    else if (FScrollCode == 2 && FVisibleStartIndex + FVisibleCount < ItemCount())
        ++FVisibleStartIndex;
    else {
        StopScroll();
        return;
    }
    LayoutItems();
    update();
}

bool TbsSkinPopupWindow::Morphing() const
{
    // Cross-fades run only when the repository enables skin effects.
    return DSMI && DSMI->Morphing && ParentMenu->SkinData && ParentMenu->SkinData->EnableSkinEffects();
}

bool TbsSkinPopupWindow::Animated() const
{
    return DSMI && !DSMI->AnimateSkinRect.IsEmpty() && DSMI->FrameCount > 0;
}

void TbsSkinPopupWindow::StartMorph(int index)
{
    TbsSkinMenuItem& item = ItemList[std::size_t(index)];
    if (Animated()) {
        // Frame animation comes before the cross-fade. An item becoming active starts at frame 1
        // and steps up to FrameCount; a leaving item steps down from no more than FrameCount to 0.
        item.CurrentFrame = item.Active ? 1 : std::min(item.CurrentFrame, DSMI->FrameCount);
        MorphTimer->Start(std::max(1, DSMI->AnimateInterval));
    } else if (Morphing()) {
        MorphTimer->Start(MorphInterval);
    } else {
        // Without an effect, the look switches at once.
        item.FMorphKf = item.Active ? 1 : 0;
    }
    RedrawItem(index);
}

void TbsSkinPopupWindow::MorphTimerTimer()
{
    // One timer serves every row, so each tick advances every item not yet at its target.
    bool running = false;
    for (int i = 0; i < ItemCount(); ++i) {
        TbsSkinMenuItem& item = ItemList[std::size_t(i)];
        // An item whose sub-menu is open counts as lit, so it stays highlighted after the pointer
        // leaves it.
        const bool lit = item.Active || item.Down;
        if (Animated()) {
            const int target = lit ? DSMI->FrameCount : 0;
            if (item.CurrentFrame == target)
                continue;
            item.CurrentFrame += item.CurrentFrame < target ? 1 : -1;
        } else {
            const double target = lit ? 1 : 0;
            if (item.FMorphKf == target)
                continue;
            // For example, a lit item at 0.9 reaches 1.0 through the min and then stops moving.
            item.FMorphKf =
                lit ? std::min(1.0, item.FMorphKf + MorphStep) : std::max(0.0, item.FMorphKf - MorphStep);
        }
        running = true;
        RedrawItem(i);
    }
    // The timer stops on the first tick in which no item changed.
    if (!running)
        MorphTimer->Stop();
}
