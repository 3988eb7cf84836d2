// The skinned menus' engine, which opens, closes and runs the popup windows of one menu, and the
// popup-menu component that shows a menu tree through it on a skinned window.
#include "bsSkinMenus.h"

#include "SkinMessage.h"
#include "TApplication.h"
#include "TForm.h"
#include "bsDefaultLook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {

QRect WorkAreaAt(const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, a fixed 1024x768 area is used.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Menu engine

TbsSkinMenu::TbsSkinMenu(QObject* owner)
    : QObject(owner), DefaultMenuItemFont(DefaultControlFont()), WaitTimer(CreateControlTimer(this))
{
    WaitTimer->OnTimer = [this] { WaitTimerTimer(); };
}

TbsSkinMenu::~TbsSkinMenu()
{
    // Cleared first, so the closing below sends no close message and fires no OnMenuClose during
    // destruction.
    OnMenuClose = nullptr;
    PopupCtrl = nullptr;
    Form = nullptr;
    CloseLevels(0);
    Hook(false);
    // Deletes closed windows whose deferred deletion has not run yet. Windows already gone are
    // null here.
    for (const QPointer<TbsSkinPopupWindow>& window : FClosedWindows)
        delete window.data();
}

TbsSkinPopupWindow* TbsSkinMenu::PopupWindow(int level) const
{
    // Out-of-range levels give null.
    return level >= 0 && level < int(FPopupList.size()) ? FPopupList[std::size_t(level)].data() : nullptr;
}

QWidget* TbsSkinMenu::OwnerWindow() const
{
    // An explicit Form wins; otherwise the top-level window of the nearest widget ancestor is
    // used.
    if (Form)
        return Form;
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* widget = qobject_cast<QWidget*>(o))
            return widget->window();
    return nullptr;
}

void TbsSkinMenu::Popup(QWidget* APopupCtrl, TbsSkinData* ASkinData, bool APopupUp, TMenuItem* AItems,
                        const QRect& ARect, int AStartIndex)
{
    CloseLevels(0);
    // Closed windows already deleted are dropped from the list.
    std::erase_if(FClosedWindows, [](const QPointer<TbsSkinPopupWindow>& window) { return window.isNull(); });
    SkinData = ASkinData;
    QWidget* owner = OwnerWindow();
    WorkArea = owner && owner->screen() ? owner->screen()->availableGeometry() : WorkAreaAt(ARect.topLeft());
    // Empty items or a start index out of range show nothing and install no hook.
    if (!AItems || AItems->Count() == 0 || AStartIndex < 0 || AStartIndex >= AItems->Count())
        return;
    PopupCtrl = APopupCtrl;
    FVisible = true;
    Hook(true);
    auto* window = new TbsSkinPopupWindow(this);
    FPopupList.emplace_back(window);
    window->Show(ARect, AItems, AStartIndex, APopupUp);
}

void TbsSkinMenu::OpenLevel(TbsSkinPopupWindow* parent, int itemIndex)
{
    const int level = parent->Level();
    // After closing, at most level+1 windows stay, so the new window is appended right after its
    // parent's level.
    CloseLevels(level + 1);
    TbsSkinMenuItem& item = parent->ItemList[std::size_t(itemIndex)];
    item.Down = true;
    parent->RedrawItem(itemIndex);
    // The item's rect is taken to screen coordinates for placing the submenu.
    const QRect screenRect(parent->mapToGlobal(item.ObjectRect.topLeft()), item.ObjectRect.size());
    auto* window = new TbsSkinPopupWindow(this);
    FPopupList.emplace_back(window);
    window->ShowFromItem(screenRect, item.MenuItem);
}

void TbsSkinMenu::Hide()
{
    WaitTimer->Stop();
    // Read before CloseLevels, which clears FVisible.
    const bool wasVisible = FVisible;
    CloseLevels(0);
    if (!wasVisible)
        return;
    // The window's frame ends its menu mode; the control that asked for the menu hears the same.
    if (QWidget* owner = OwnerWindow())
        SendSkinMessage(owner, smCloseMenu);
}

void TbsSkinMenu::CloseLevels(int level)
{
    // Hiding a window tells the engine again; that second call finds nothing left to close.
    if (FClosing)
        return;
    FClosing = true;
    while (int(FPopupList.size()) > level) {
        // Closes from the innermost outward. Example: with three levels, CloseLevels(1) closes
        // level 2, then level 1, and keeps the root.
        QPointer<TbsSkinPopupWindow> window = FPopupList.back();
        FPopupList.pop_back();
        // A pending submenu wait on a closing window is cancelled.
        if (WItemWindow == window)
            WaitTimer->Stop();
        if (window) {
            window->hide();
            window->deleteLater();
            // Deletion is deferred, and the window is kept so the destructor can delete it if it
            // still exists.
            FClosedWindows.push_back(window);
        }
    }
    FClosing = false;
    // Closing the root unhooks the filter, tells the requesting control and fires OnMenuClose.
    if (level == 0 && FVisible) {
        FVisible = false;
        WaitTimer->Stop();
        Hook(false);
        if (QPointer<QWidget> ctrl = PopupCtrl) {
            PopupCtrl = nullptr;
            SendSkinMessage(ctrl, smCloseMenu);
        }
        std::function<void()> onClose = std::move(OnMenuClose);
        // Cleared before it runs, so a handler that opens the menu again can install a new
        // callback.
        OnMenuClose = nullptr;
        FireEvent(onClose);
    }
}

void TbsSkinMenu::RunItem(TMenuItem* item)
{
    // Saved because Hide clears PopupCtrl.
    QPointer<QWidget> ctrl = PopupCtrl;
    Hide();
    // The item's action runs only after every popup window has closed.
    item->Click();
    if (ctrl)
        SendSkinMessage(ctrl, smMenuCommand);
}

void TbsSkinMenu::WaitFor(TbsSkinPopupWindow* window, int itemIndex)
{
    WItemWindow = window;
    WItem = itemIndex;
    WaitTimer->Start(SubMenuDelay);
}

void TbsSkinMenu::CancelWait(TbsSkinPopupWindow* window, int itemIndex)
{
    // Cancels only the wait that is pending for this exact window and item.
    if (WItemWindow == window && WItem == itemIndex) {
        WaitTimer->Stop();
        WItemWindow = nullptr;
        WItem = -1;
    }
}

void TbsSkinMenu::WaitTimerTimer()
{
    WaitTimer->Stop();
    QPointer<TbsSkinPopupWindow> window = WItemWindow;
    const int index = WItem;
    WItemWindow = nullptr;
    WItem = -1;
    // Opens the item only if the window still exists and its active item is still the one waited
    // for.
    if (window && index == window->ActiveItem())
        window->RunItem(index);
}

bool TbsSkinMenu::IsPopupWindow(const QObject* object) const
{
    // True when the object or any of its ancestors is an open popup window.
    for (const QPointer<TbsSkinPopupWindow>& window : FPopupList)
        for (const QObject* o = object; o; o = o->parent())
            if (o == window.data())
                return true;
    return false;
}

void TbsSkinMenu::Hook(bool on)
{
    if (on == FHooked)
        return;
    FHooked = on;
    if (on) {
        FHookedForm = OwnerWindow();
        // The filter is application-wide while the menu is open, so keys and presses anywhere
        // reach the engine first.
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        FHookedForm = nullptr;
    }
}

bool TbsSkinMenu::eventFilter(QObject* watched, QEvent* event)
{
    // With no menu shown, the filter passes everything through.
    if (!FVisible)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // No short cut of the application runs while the menu has the keys.
        event->accept();
        return true;
    case QEvent::KeyPress:
        // Keys go to the innermost open window. Every key press is consumed, even with no window
        // open.
        if (TbsSkinPopupWindow* innermost = PopupWindow(LevelCount() - 1))
            innermost->KeyDown(static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
        // A press on any widget outside the popups closes the menu, and the press is still
        // delivered.
        if (watched->isWidgetType() && !IsPopupWindow(watched))
            Hide();
        return false;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        // Moving, sizing, hiding or deactivating the owner form closes the menu.
        if (watched == FHookedForm.data())
            Hide();
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Popup-menu component

TbsSkinPopupMenu::TbsSkinPopupMenu(QObject* owner) : TPopupMenu(owner), FMenu(new TbsSkinMenu(this)) {}

TbsSkinMenuHost* TbsSkinPopupMenu::FindSkinForm() const
{
    // Lookup order: the set component, then a direct child of ComponentForm, then a direct child
    // of the nearest TForm ancestor.
    if (SkinComponent)
        return SkinComponent;
    const auto skinFormOf = [](QObject* form) {
        return form ? form->findChild<TbsSkinMenuHost*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    };
    if (ComponentForm)
        return skinFormOf(ComponentForm);
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* form = qobject_cast<TForm*>(o))
            return skinFormOf(form);
    return nullptr;
}

void TbsSkinPopupMenu::Popup(int X, int Y)
{
    Open(QRect(X, Y, 0, 0), false);
}

void TbsSkinPopupMenu::PopupFromRect(const QRect& R, bool APopupUp)
{
    Open(R, APopupUp);
}

void TbsSkinPopupMenu::Open(const QRect& R, bool APopupUp)
{
    // The base popup runs first. The skinned menu opens only when a skinned host is found.
    TPopupMenu::Popup(R.left(), R.top());
    TbsSkinMenuHost* frame = FindSkinForm();
    if (!frame)
        return;
    // One menu at a time on a window: whatever else is open there closes first.
    for (TbsSkinMenu* other : frame->Form()->findChildren<TbsSkinMenu*>())
        if (other != FMenu && other->Visible())
            other->Hide();
    // Closes this menu before its settings change for the new opening.
    FMenu->Hide();
    FMenu->Form = frame->Form();
    frame->ApplyMenuLook(*FMenu);
    FMenu->Images = Images;
    FPopupPoint = R.topLeft();
    // Copied at each opening, because closing the engine clears its OnMenuClose.
    if (OnMenuClose)
        FMenu->OnMenuClose = OnMenuClose;
    // Without its own skin data, the menu uses the host's.
    FMenu->Popup(nullptr, SkinData ? SkinData.data() : frame->SkinData(), APopupUp, Items(), R);
}
