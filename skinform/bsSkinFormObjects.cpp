// The skinned window frame's objects: creating them for a skin or the default look, which caption
// buttons the border icons show, their cross-fades and the caption animation, the system menu, and
// what the objects and the menus ask of the frame.
#include "bsSkinForm.h"

#include "TForm.h"
#include "bsSkinData.h"

#include <algorithm>

// --- frame objects -------------------------------------------------------------------------------

void TbsSkinForm::CreateSkinObjects()
{
    // Clearing first stops both timers and resets the active and capture indexes, so no index into
    // the previous object list survives into the new one.
    ClearObjects();
    for (const auto& record : FSD->ObjectList) {
        const TbsDataSkinObject* r = record.get();
        // Records of the three menu kinds are skipped, so they never become frame objects.
        if (dynamic_cast<const TbsDataSkinMenuItem*>(r) || dynamic_cast<const TbsDataSkinMainMenuItem*>(r) ||
            dynamic_cast<const TbsDataSkinMainMenuBarButton*>(r))
            continue;
        // The order of the casts matters when one record type derives from another: the first
        // match wins, and a record matching none becomes a plain active object.
        if (auto* std = dynamic_cast<const TbsDataSkinStdButton*>(r))
            ObjectList.push_back(std::make_unique<TbsSkinStdButtonObject>(this, std));
        else if (auto* button = dynamic_cast<const TbsDataSkinButton*>(r))
            ObjectList.push_back(std::make_unique<TbsSkinButtonObject>(this, button));
        else if (auto* caption = dynamic_cast<const TbsDataSkinCaption*>(r))
            ObjectList.push_back(std::make_unique<TbsSkinCaptionObject>(this, caption));
        else
            ObjectList.push_back(std::make_unique<TbsActiveSkinObject>(this, r));
    }
    // States are set only once the list is complete, because the close buttons' states depend on
    // finding "dialogclosebutton" anywhere in the list.
    CheckObjects();
}

// Builds one standard button per command, named after it, for the default look (PaintNCDefault
// calls this when the list is empty); CheckObjects then disables those the border icons do not
// allow.
void TbsSkinForm::CreateDefaultObjects()
{
    ClearObjects();
    const std::pair<const char*, TbsStdCommand> buttons[] = {
        {"closebutton", cmClose},   {"maxbutton", cmMaximize},    {"minbutton", cmMinimize},
        {"rollupbutton", cmRollUp}, {"sysmenubutton", cmSysMenu}, {"traybutton", cmMinimizeToTray}};
    for (const auto& [name, command] : buttons)
        ObjectList.push_back(
            std::make_unique<TbsSkinStdButtonObject>(this, QString::fromLatin1(name), command));
    CheckObjects();
}

void TbsSkinForm::CheckObjects()
{
    TbsActiveSkinObject* dialogClose = FindObject(QStringLiteral("dialogclosebutton"));
    for (auto& object : ObjectList) {
        auto* button = dynamic_cast<TbsSkinStdButtonObject*>(object.get());
        if (!button)
            continue;
        // With caption buttons hidden, every standard button is disabled; one whose look is cut
        // from a picture is also hidden, while the others stay visible but inert.
        if (FHideCaptionButtons) {
            button->Enabled = false;
            button->Visible = !button->SkinRectInAPicture;
            continue;
        }
        // Enabled follows the border-icon flag; a button with its own picture rect disappears when
        // disabled, and any other button stays visible.
        auto byIcon = [&](bool enabled) {
            button->Enabled = enabled;
            button->Visible = button->SkinRectInAPicture ? enabled : true;
        };
        switch (button->Command) {
        case cmMaximize:
            byIcon(FBorderIcons.testFlag(biMaximize));
            break;
        case cmMinimize:
            byIcon(FBorderIcons.testFlag(biMinimize));
            break;
        case cmRollUp:
            byIcon(FBorderIcons.testFlag(biRollUp));
            break;
        case cmMinimizeToTray:
            byIcon(FBorderIcons.testFlag(biMinimizeToTray));
            break;
        case cmSysMenu:
            byIcon(FBorderIcons.testFlag(biSystemMenu) && !FDisableSystemMenu);
            break;
        // cmDefault buttons are hidden, but their Enabled is left as it was.
        case cmDefault:
            button->Visible = false;
            break;
        case cmClose: {
            // A window counts as a dialog when its border icons are none or only the system menu;
            // {biSystemMenu, biMinimize} is not a dialog, so the ordinary close button shows and
            // dialogclosebutton is hidden.
            const bool dialog =
                FBorderIcons == TbsBorderIcons() || FBorderIcons == TbsBorderIcons(biSystemMenu);
            // In a dialog that has a dialogclosebutton, only that one of the close buttons shows;
            // without it, every close button shows.
            if (dialog && dialogClose) {
                button->Enabled = button->Visible = (button == dialogClose);
            } else if (button == dialogClose) {
                button->Enabled = button->Visible = false;
            } else {
                button->Enabled = button->Visible = true;
            }
            break;
        }
        }
    }
}

void TbsSkinForm::ClearObjects()
{
    // The timers are stopped so a cross-fade or caption animation of the old objects does not keep
    // ticking over the new list.
    FMorphTimer->Stop();
    FAnimateTimer->Stop();
    ObjectList.clear();
    // -1 means that no object is active and none holds the mouse capture.
    ActiveObject = MouseCaptureObject = -1;
}

// Returns the index of the first enabled, visible, non-caption object whose rect holds P and whose
// own hit test accepts P in its local coordinates; with ObjectRect at (100,4), P=(110,10) is
// tested as (10,6). Returns -1 when no object matches.
int TbsSkinForm::ObjectAt(const QPoint& P) const
{
    // The caption takes no pointer state of its own: over it the window is moved.
    for (int i = 0; i < int(ObjectList.size()); ++i) {
        const auto& o = ObjectList[size_t(i)];
        if (o->Enabled && o->Visible && o->ObjectRect.contains(P) &&
            !dynamic_cast<TbsSkinCaptionObject*>(o.get()) && o->PointInObject(P - o->ObjectRect.topLeft()))
            return i;
    }
    return -1;
}

// The first object with that name wins, so later duplicates are never found; returns nullptr when
// the name is absent.
TbsActiveSkinObject* TbsSkinForm::FindObject(const QString& AIDName) const
{
    for (const auto& o : ObjectList)
        if (o->IDName == AIDName)
            return o.get();
    return nullptr;
}

// Returns the first caption in list order; the activation and animation code handle only this one.
TbsSkinCaptionObject* TbsSkinForm::CaptionObject() const
{
    for (const auto& o : ObjectList)
        if (auto* c = dynamic_cast<TbsSkinCaptionObject*>(o.get()))
            return c;
    return nullptr;
}

// --- cross-fades and the caption animation -------------------------------------------------------

void TbsSkinForm::StartMorph()
{
    // Starting only when idle keeps a running timer's 25 ms rhythm instead of restarting it on
    // every call.
    if (!FMorphTimer->Active())
        FMorphTimer->Start(25);
}

void TbsSkinForm::MorphTimerTimer()
{
    bool more = false;
    for (auto& object : ObjectList) {
        if (!object->EnableMorphing() || !object->CanMorphing())
            continue;
        // Each 25 ms tick moves FMorphKf by 0.2 towards 1 while active and towards 0 while
        // inactive, so a full fade takes five ticks (about 125 ms); the clamp keeps it in [0, 1].
        object->FMorphKf = std::clamp(object->FMorphKf + (object->Active ? 0.2 : -0.2), 0.0, 1.0);
        DrawSkinObject(object.get());
        // CanMorphing is asked again after the step: an object that has reached its end stops
        // counting, and the timer stops once no object has more to do.
        more = more || object->CanMorphing();
    }
    if (!more)
        FMorphTimer->Stop();
}

void TbsSkinForm::ActivateCaption(bool AActive)
{
    TbsSkinCaptionObject* caption = CaptionObject();
    if (!caption)
        return;
    caption->Active = AActive;
    if (caption->Animated()) {
        // Activation starts the frames at 1 and counts up. Deactivation starts at FrameCount when
        // InActiveAnimation is set, so the frames run back down; otherwise it starts at 0, and the
        // next tick stops the timer.
        caption->CurrentFrame = AActive ? 1 : caption->InActiveAnimation ? caption->FrameCount : 0;
        caption->FIncTime = 0;
        StartAnimation();
    }
}

void TbsSkinForm::StartAnimation()
{
    if (!FAnimateTimer->Active())
        FAnimateTimer->Start(25);
}

// The caption's frames move one on every AnimateInterval: up to the last while the window is
// active, back to none while it is not.
void TbsSkinForm::AnimateTimerTimer()
{
    bool moved = false;
    TbsSkinCaptionObject* caption = CaptionObject();
    if (caption && caption->Animated()) {
        // FIncTime counts milliseconds in 25 ms ticks; with an AnimateInterval of 100, a frame
        // moves on every fourth tick.
        caption->FIncTime += 25;
        const bool due = caption->FIncTime >= caption->AnimateInterval;
        if (due)
            caption->FIncTime = 0;
        // moved is set even on ticks that are not due, so the timer keeps running until the frame
        // reaches its end; only due ticks repaint.
        if (caption->Active && caption->CurrentFrame < caption->FrameCount) {
            moved = true;
            if (due)
                ++caption->CurrentFrame;
        } else if (!caption->Active && caption->CurrentFrame > 0) {
            moved = true;
            if (due)
                --caption->CurrentFrame;
        }
        if (due)
            DrawSkinObject(caption);
    }
    // The timer also stops when there is no animated caption.
    if (!moved)
        FAnimateTimer->Stop();
}

// --- system menu ---------------------------------------------------------------------------------

void TbsSkinForm::CreateDefaultSysMenu(TMenuItem* ARoot)
{
    // Each label comes from the skin's resource strings by key, falling back to the built-in text
    // when there is no skin data, no string table, or an empty entry.
    const TbsResourceStrData* strings = FSD ? FSD->ResourceStrData() : nullptr;
    auto caption = [strings](const char* AKey, const char* ADefault) {
        const QString text = strings ? strings->GetResStr(QString::fromLatin1(AKey)) : QString();
        return text.isEmpty() ? QString::fromLatin1(ADefault) : text;
    };
    // Minimize and Maximize are offered only when the window is not already in that state and the
    // matching border icon is set.
    if (FWindowState != wsMinimized && FBorderIcons.testFlag(biMinimize))
        ARoot->Add("BSF_MINITEM", caption("MI_MINCAPTION", "Mi&nimize"),
                   [this] { SetWindowState(wsMinimized); });
    if (FWindowState != wsMaximized && FBorderIcons.testFlag(biMaximize))
        ARoot->Add("BSF_MAXITEM", caption("MI_MAXCAPTION", "Ma&ximize"),
                   [this] { SetWindowState(wsMaximized); });
    if (FWindowState != wsNormal || FRollUpState)
        ARoot->Add("BSF_RESTORE", caption("MI_RESTORECAPTION", "&Restore"), [this] {
            // A maximized window uses MaxRollUpState as its roll-up flag; when rolled up and not
            // minimized, Restore unrolls it and leaves the window state alone, so a rolled-up
            // maximized window stays maximized.
            const bool rolled = FWindowState == wsMaximized ? MaxRollUpState : FRollUpState;
            if (rolled && FWindowState != wsMinimized)
                SetRollUpState(false);
            else
                SetWindowState(wsNormal);
        });
    if (!FRollUpState && FWindowState != wsMinimized && FBorderIcons.testFlag(biRollUp))
        ARoot->Add("BSF_ROLLUP", caption("MI_ROLLUPCAPTION", "Ro&llUp"), [this] { SetRollUpState(true); });
    // The tray item is added with an empty action.
    if (FBorderIcons.testFlag(biMinimizeToTray))
        ARoot->Add("BSF_MINTOTRAY", caption("MI_MINTOTRAYCAPTION", "Minimize to &Tray"), {});
    // The separator is added only when some item comes before Close, so a menu holding only Close
    // has no separator at its top.
    if (ARoot->Count() > 0)
        ARoot->Add("", QStringLiteral("-"));
    TMenuItem* close =
        ARoot->Add("BSF_CLOSE", caption("MI_CLOSECAPTION", "&Close"), [this] { FForm->Close(); });
    close->ShortCut = QKeySequence(Qt::ALT | Qt::Key_F4);
}

TMenuItem* TbsSkinForm::GetSysMenuItems()
{
    // Rebuilt for the state of the moment; an open menu of the old items is closed first.
    FSkinMenu->Hide();
    // The previous menu is deleted before the new one is built, so any TMenuItem pointer from an
    // earlier call is no longer valid.
    delete FDefaultSysMenu;
    FDefaultSysMenu = new TPopupMenu(this);
    CreateDefaultSysMenu(FDefaultSysMenu->Items());
    return FDefaultSysMenu->Items();
}

void TbsSkinForm::PopupSysMenu(const QRect& AScreenRect)
{
    // With the system menu disabled, nothing pops up and InMenu is left as it was.
    if (FDisableSystemMenu)
        return;
    TMenuItem* items = GetSysMenuItems();
    FSkinMenu->DefaultMenuItemHeight = DefMenuItemHeight;
    FSkinMenu->DefaultMenuItemFont = MenusFont;
    FSkinMenu->UseSkinFont = UseSkinFontInMenu;
    // InMenu and OnMenuClose are both set before Popup, so a menu that closes during Popup still
    // resets the state.
    SkinMenuOpen();
    FSkinMenu->OnMenuClose = [this] { SkinMenuClose(); };
    FSkinMenu->Popup(FForm, MenusSkinData ? MenusSkinData.data() : FSD.data(), false, items, AScreenRect);
    // A menu that did not stay open is closed here, which clears InMenu, any pressed buttons and
    // the capture.
    if (!FSkinMenu->Visible())
        SkinMenuClose();
}

bool TbsSkinForm::PopupSysMenuFromButton()
{
    for (auto& object : ObjectList) {
        auto* button = dynamic_cast<TbsSkinStdButtonObject*>(object.get());
        if (button && button->Command == cmSysMenu && button->Enabled && button->Visible) {
            // ObjectRect is in window coordinates; shifting it by ScreenOrigin gives the screen
            // rect the menu is placed against.
            PopupSysMenu(button->ObjectRect.translated(ScreenOrigin()));
            return true;
        }
    }
    return false;
}

void TbsSkinForm::SkinMenuOpen()
{
    InMenu = true;
}

void TbsSkinForm::SkinMenuClose()
{
    InMenu = false;
    for (auto& object : ObjectList) {
        auto* button = dynamic_cast<TbsSkinButtonObject*>(object.get());
        // Any button still drawn as pressed is released and repainted.
        if (button && button->FDown) {
            button->FDown = false;
            DrawSkinObject(button);
        }
    }
    MouseCaptureObject = -1;
}

void TbsSkinForm::CloseSkinMenus()
{
    // A visible menu is only hidden here; when no menu is showing but InMenu is still set, the
    // state is cleared directly.
    if (FSkinMenu->Visible())
        FSkinMenu->Hide();
    else if (InMenu)
        SkinMenuClose();
}

// --- what the objects and the menus ask ----------------------------------------------------------

QString TbsSkinForm::CaptionText() const
{
    return FForm->Caption();
}

QFont TbsSkinForm::CaptionFont(const QFont& ASkinFont) const
{
    // The skin's font is used only when UseSkinFontInCaption is set; otherwise the default caption
    // font is.
    return UseSkinFontInCaption ? ASkinFont : DefCaptionFont;
}

bool TbsSkinForm::PaintCaptionText(QPainter& C, const QRect& R, bool AActive)
{
    // false tells the caller that no handler painted the caption text.
    if (!OnCaptionPaint)
        return false;
    OnCaptionPaint(C, R, AActive);
    return true;
}

bool TbsSkinForm::SysMenuOpen() const
{
    return FSkinMenu->Visible();
}

void TbsSkinForm::ApplyMenuLook(TbsSkinMenu& AMenu) const
{
    AMenu.UseSkinFont = UseSkinFontInMenu;
    AMenu.DefaultMenuItemFont = MenusFont;
    // A height of zero or less keeps the menu's own item height, whereas PopupSysMenu assigns
    // DefMenuItemHeight unconditionally.
    if (DefMenuItemHeight > 0)
        AMenu.DefaultMenuItemHeight = DefMenuItemHeight;
}
