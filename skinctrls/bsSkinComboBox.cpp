// Skinned combo box: selection, keyboard, incremental search, the drop-down list with its drag
// selection, and both looks.
#include "bsSkinComboBox.h"

#include "Exception.h"
#include "TApplication.h"
#include "bsColors.h"
#include "bsControlTimer.h"
#include "bsDefaultLook.h"
#include "bsLineGlyphs.h"
#include "bsSkinListBox.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

// Two timers: one only marks the end of a typing burst by stopping itself, the other steps the
// list while a drag is held above or below it.
TbsSkinCustomComboBox::TbsSkinCustomComboBox(QWidget* parent)
    : TbsSkinCustomControl(parent), FSearchTimer(CreateControlTimer(this)),
      FScrollTimer(CreateControlTimer(this))
{
    FLink.SetSkinDataName(QStringLiteral("combobox"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_InputMethodEnabled);
    resize(120, 20);
    FSearchTimer->OnTimer = [this] { FSearchTimer->Stop(); };
    FScrollTimer->OnTimer = [this] { AutoScroll(); };
    // Computes the areas once at the start, so the default look has a button and item area before
    // any skin arrives.
    CalcAreas();
}

TbsPopupListBox* TbsSkinCustomComboBox::ListBox() const
{
    // The popup list is created on first need, even from const methods. It gets the current items
    // and index, and its viewport sends its mouse events to this control's filter.
    if (FListBox)
        return FListBox;
    auto* self = const_cast<TbsSkinCustomComboBox*>(this);
    FListBox = new TbsPopupListBox(self);
    FListBox->SetDefaultItemHeight(FListBoxItemHeight);
    FListBox->NativeList()->viewport()->installEventFilter(self);
    FListBox->SetItems(FItems);
    FListBox->SetItemIndex(FItemIndex);
    ApplyListSkin();
    return FListBox;
}

void TbsSkinCustomComboBox::ApplyListSkin() const
{
    // An empty skin name gives the list the default look when the combo box itself has no skin
    // look.
    FListBox->SetSkinDataName(SkinLook() ? FSkin.ListBoxName : QString());
    FListBox->SetSkinData(SkinData());
    FListBox->UpDateScrollBar();
}

TbsSkinCustomComboBox::~TbsSkinCustomComboBox()
{
    // Destruction while the list is open would otherwise leave the application-wide filter
    // installed.
    qApp->removeEventFilter(this);
}

void TbsSkinCustomComboBox::SetItems(const QStringList& items)
{
    FItems = items;
    if (FListBox)
        FListBox->SetItems(items);
    // An index still in range is kept. One past the new end resets both indexes to none.
    if (FItemIndex >= FItems.size())
        FItemIndex = FOldItemIndex = -1;
    update();
}

void TbsSkinCustomComboBox::AddItem(const QString& item)
{
    FItems.append(item);
    // The list is kept in step if it exists. The index is unchanged and nothing repaints.
    if (FListBox)
        FListBox->AddItem(item);
}

void TbsSkinCustomComboBox::ClearItems()
{
    // Closes first, discarding, so the open list does not keep pointing at items that are gone.
    CloseUp(false);
    FItems.clear();
    if (FListBox)
        FListBox->Clear();
    FItemIndex = FOldItemIndex = -1;
    SetText(QString());
}

void TbsSkinCustomComboBox::SetItemIndex(int index)
{
    // Out-of-range input means no selection: index 5 with 3 items gives -1, and then the text is
    // left as it was.
    FItemIndex = index >= 0 && index < FItems.size() ? index : -1;
    FOldItemIndex = FItemIndex;
    if (FListBox)
        FListBox->SetItemIndex(FItemIndex);
    if (FItemIndex >= 0)
        SetText(FItems[FItemIndex]);
    update();
    // OnClick and DoChange fire on every call, even when the index is unchanged.
    FireEvent(OnClick);
    CallHandler([this] { DoChange(); });
}

void TbsSkinCustomComboBox::SetText(const QString& text)
{
    // OnChange fires only on a real change of the text.
    if (FText == text)
        return;
    FText = text;
    update();
    FireEvent(OnChange);
}

void TbsSkinCustomComboBox::SetStyle(TbsSkinCustomComboBoxStyle style)
{
    if (style == bscbEditStyle)
        throw ENotBuilt(QStringLiteral("TbsSkinComboBox: the edit style (typed text) is not built"));
    FStyle = style;
}

void TbsSkinCustomComboBox::SetDropDownCount(int value)
{
    // Zero or negative counts and heights are ignored.
    if (value > 0)
        FDropDownCount = value;
}

void TbsSkinCustomComboBox::SetListBoxDefaultItemHeight(int value)
{
    if (value <= 0)
        return;
    FListBoxItemHeight = value;
    if (FListBox)
        FListBox->SetDefaultItemHeight(value);
}

bool TbsSkinCustomComboBox::SkinLook() const
{
    // The skin look needs both a skin index and a combo-box record.
    return SkinIndex() != -1 && FLink.Typed<TbsDataSkinComboBox>();
}

void TbsSkinCustomComboBox::ChangeSkinData()
{
    TbsSkinCustomControl::ChangeSkinData();
    TSkinParts& s = FSkin;
    // The parts are reset first, so a skin without a combo-box record leaves no old pictures
    // behind.
    s = TSkinParts();
    if (const auto* r = FLink.Typed<TbsDataSkinComboBox>(); r && SkinIndex() != -1) {
        s.PictureIndex = r->PictureIndex;
        s.ActiveSkinRect = ExactRect(r->ActiveSkinRect);
        s.SItemRect = ExactRect(r->SItemRect);
        // A skin without a focused item picture uses the normal one.
        s.FocusItemRect = r->FocusItemRect.IsEmpty() ? s.SItemRect : ExactRect(r->FocusItemRect);
        s.ActiveItemRect = ExactRect(r->ActiveItemRect);
        s.ItemTextRect = ExactRect(r->ItemTextRect);
        s.ClRect = ExactRect(r->ClRect);
        s.ButtonRect = ExactRect(r->ButtonRect);
        s.ActiveButtonRect = ExactRect(r->ActiveButtonRect);
        s.DownButtonRect = ExactRect(r->DownButtonRect);
        s.UnEnabledButtonRect = ExactRect(r->UnEnabledButtonRect);
        s.ItemLeftOffset = r->ItemLeftOffset;
        s.ItemRightOffset = r->ItemRightOffset;
        s.FontColor = ColorToQColor(r->FontColor);
        s.FocusFontColor = ColorToQColor(r->FocusFontColor);
        s.ActiveFontColor = ColorToQColor(r->ActiveFontColor);
        s.Font = FUseSkinFont ? RecordFont(*r) : FDefaultFont;
        s.ListBoxName = r->ListBoxName;
        s.ItemStretchEffect = r->ItemStretchEffect;
        s.FocusItemStretchEffect = r->FocusItemStretchEffect;
        s.ShowFocus = r->ShowFocus;
        // Placed means the button picture lies inside the frame picture. The frame then already
        // shows it and it keeps that position; otherwise the picture only gives the button's look
        // and size.
        s.ButtonPlaced = QRect(QPoint(0, 0), SkinRect.size()).contains(s.ButtonRect);
    }
    // The disabled text follows the skin's edits.
    const auto* edit =
        dynamic_cast<const TbsDataSkinEditControl*>(FLink.ControlNamed(QStringLiteral("edit")));
    // Falls back to grey text in the default look or when the skin has no edit record.
    s.DisabledFontColor = SkinLook() && edit ? ColorToQColor(edit->DisabledFontColor) : SysGrayText();
    if (FListBox)
        ApplyListSkin();
    CalcAreas();
    update();
}

void TbsSkinCustomComboBox::resizeEvent(QResizeEvent* event)
{
    TbsSkinCustomControl::resizeEvent(event);
    // The button and item areas depend on the size, so they follow every resize.
    CalcAreas();
}

void TbsSkinCustomComboBox::CalcAreas()
{
    const int W = width(), H = height();
    if (!SkinLook()) {
        // In the default look the button is a 19-pixel-wide strip at the right edge. The item area
        // is inset 2 pixels and stops before the button.
        Button.R = EdgeRect(W - 19, 0, W, H);
        CBItem = EdgeRect(2, 2, Button.R.left() - 1, H - 2);
        return;
    }
    const int dw = W - SkinRect.width();
    const QRect cl = FSkin.ClRect;
    if (FSkin.ButtonPlaced) {
        Button.R = FSkin.ButtonRect;
        // A placed button right of the stretch point moves with the extra width. With skin width
        // 120 and RTPoint.x 20, a button at x = 100 moves by dw.
        if (Button.R.left() >= SkinRect.width() - FPart.RTPoint.x())
            Button.R.translate(dw, 0);
    } else {
        // The record gives the button's picture only: it sits at the right end of the client area.
        const QSize size = FSkin.ButtonRect.size();
        // For a width difference dw the button ends at the client area's widened right edge and is
        // centred vertically in it.
        Button.R = QRect(
            QPoint(cl.right() + 1 + dw - size.width(), cl.top() + (cl.height() - size.height()) / 2), size);
    }
    CBItem = EdgeRect(cl.left(), cl.top(), cl.right() + 1 + dw, cl.bottom() + 1);
    // Only an unplaced button takes room from the item area. A placed one is already drawn inside
    // the frame.
    if (!FSkin.ButtonPlaced && !Button.R.isEmpty())
        CBItem.setRight(Button.R.left() - 1);
}

void TbsSkinCustomComboBox::SelectByUser(int index)
{
    if (FItems.isEmpty())
        return;
    // Clamped, so stepping past either end stays there: with 3 items, -1 becomes 0 and 5 becomes
    // 2.
    index = std::clamp(index, 0, int(FItems.size()) - 1);
    // While the list is open only its highlight moves, and CloseUp decides later. When closed the
    // change is made at once with its events.
    if (IsPopupVisible()) {
        FListBox->SetItemIndex(index);
        FListBox->UpDateScrollBar();
    } else if (index != FItemIndex) {
        SetItemIndex(index);
    }
}

int TbsSkinCustomComboBox::CurrentIndex() const
{
    return IsPopupVisible() ? FListBox->ItemIndex() : FItemIndex;
}

void TbsSkinCustomComboBox::SearchTyped(const QString& typed)
{
    if (FAutoComplete) {
        // A pause of half a second starts a new search text.
        if (!FSearchTimer->Active())
            FFilter.clear();
        FFilter += typed;
        FSearchTimer->Start(500);
    } else {
        FFilter = typed;
    }
    // One character searches from the item after the current one, so that repeating it cycles.
    const int count = int(FItems.size());
    // With items Apple, Avocado and Banana, the first selected, and autocomplete off, each A typed
    // moves on: to Avocado, then round to Apple. A longer prefix searches from the top.
    const int start = FFilter.size() == 1 ? CurrentIndex() + 1 : 0;
    // No items means no loop, so the modulo never divides by zero.
    for (int i = 0; i < count; ++i) {
        const int index = (start + i) % count;
        if (FItems[index].startsWith(FFilter, Qt::CaseInsensitive)) {
            SelectByUser(index);
            return;
        }
    }
}

void TbsSkinCustomComboBox::DropDown()
{
    // An empty list never opens, and opening twice does nothing.
    if (FItems.isEmpty() || IsPopupVisible())
        return;
    WasInLB = false;
    FScrollTimer->Stop();
    FireEvent(OnDropDown);
    // The list shows at most DropDownCount rows. Its width is the control's unless ListBoxWidth is
    // set.
    const int rows = std::min<int>(FDropDownCount, int(FItems.size()));
    const int listWidth = FListBoxWidth > 0 ? FListBoxWidth : width();
    ListBox();
    FListBox->SetBounds(FListBox->x(), FListBox->y(), listWidth, FListBox->height());
    FListBox->SetRowCount(rows);
    // Opening only shows the list: the control's item and events stay as they are.
    FOldItemIndex = FItemIndex;
    FListBox->SetItemIndex(FItemIndex);
    FListBox->SetTopIndex(std::max(0, FItemIndex));
    QPoint origin = mapToGlobal(QPoint(0, height()));
    // Near the bottom of the work area the list opens above the control.
    if (QScreen* screen = this->screen();
        screen && origin.y() + FListBox->height() > screen->availableGeometry().bottom() + 1)
        origin = mapToGlobal(QPoint(0, -FListBox->height()));
    FListBox->Show(origin);
    FListBox->UpDateScrollBar();
    // The application-wide filter lets a press anywhere outside, or deactivating the application,
    // close the list.
    qApp->installEventFilter(this);
    update();
}

void TbsSkinCustomComboBox::CloseUp(bool accept)
{
    // The scroll timer stops even when the list is already closed.
    FScrollTimer->Stop();
    if (!IsPopupVisible())
        return;
    qApp->removeEventFilter(this);
    // The highlighted row is read before hiding. Accepting needs a valid row different from the
    // current item.
    const int chosen = FListBox->ItemIndex();
    FListBox->Hide();
    FLBDown = false;
    if (accept && chosen >= 0 && chosen < FItems.size() && chosen != FItemIndex) {
        // Runs after the hide, so SetItemIndex is not treated as a move inside an open list and
        // fires its events.
        SetItemIndex(chosen);
    } else {
        // Cancelling or choosing the same row restores the index saved when the list opened, and
        // puts the list's highlight back on it.
        FItemIndex = FOldItemIndex;
        FListBox->SetItemIndex(FItemIndex);
    }
    update();
    FireEvent(OnCloseUp);
}

bool TbsSkinCustomComboBox::IsPopupVisible() const
{
    return FListBox && FListBox->isVisible();
}

// Returns -1 for a point outside all rows. Asking creates the list if it does not exist yet.
int TbsSkinCustomComboBox::ListRowAt(const QPoint& globalPos) const
{
    const TbsListBox* list = ListBox()->NativeList();
    const QModelIndex index = list->indexAt(list->viewport()->mapFromGlobal(globalPos));
    return index.isValid() ? index.row() : -1;
}

// Only the rows' viewport counts, not the list's frame or scroll bar.
bool TbsSkinCustomComboBox::OverListRows(const QPoint& globalPos) const
{
    if (!IsPopupVisible())
        return false;
    QWidget* viewport = FListBox->NativeList()->viewport();
    return viewport->rect().contains(viewport->mapFromGlobal(globalPos));
}

// Mode 1 steps up and mode 2 down, one row per tick. The timer stops at either end or in any other
// mode.
void TbsSkinCustomComboBox::AutoScroll()
{
    const int index = CurrentIndex();
    if (TimerMode == 1 && index > 0)
        SelectByUser(index - 1);
    else if (TimerMode == 2 && index < FItems.size() - 1)
        SelectByUser(index + 1);
    else
        FScrollTimer->Stop();
}

void TbsSkinCustomComboBox::DrawDefaultImage(QImage& B)
{
    QPainter painter(&B);
    painter.fillRect(LogicalPictureRect(B), SysWindow());
    DrawFrame(painter, LogicalPictureRect(B), SysBtnShadow());
    const QRect button = Button.R;
    const bool pressed = Button.Down && Button.MouseIn;
    DrawDefaultButtonFace(painter, button, pressed, Button.MouseIn);
    // Four centred lines 7, 5, 3 and 1 pixels wide, the widest one above the centre.
    DrawSmallArrow(painter, button, DefaultGlyphColor(isEnabled(), pressed, Button.MouseIn), adDown);
    const bool focused = hasFocus();
    // The item area shows the highlight colour while the control has the focus.
    painter.fillRect(CBItem, focused ? SysHighlight() : SysWindow());
    const QColor color = !isEnabled() ? SysGrayText() : focused ? SysHighlightText() : FDefaultFontColor;
    DrawItemText(painter, CBItem.adjusted(1, 0, 0, 0), color, font());
}

void TbsSkinCustomComboBox::DrawSkinImage(QImage& B)
{
    const QImage picture = FLink.Picture(FSkin.PictureIndex, PaintRatio());
    const bool hot = underMouse() || Button.MouseIn;
    const bool focused = hasFocus();
    // While hot or focused the whole frame comes from the active picture, stretched to the
    // control's width.
    if (!FSkin.ActiveSkinRect.isEmpty() && (hot || focused) && !picture.isNull()) {
        QImage strip;
        PaintPictureHStrip(FPart.LTPoint.x(), FSkin.ActiveSkinRect.width() - FPart.RTPoint.x(), strip,
                           StretchEffect, width(), FSkin.ActiveSkinRect, picture);
        B = strip.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } else {
        TbsSkinCustomControl::DrawSkinImage(B);
    }
    // A frame of another size is copied onto a transparent image of the control's size, so the
    // parts below are drawn in control coordinates.
    if (LogicalPictureRect(B).size() != size()) {
        QImage sized = TransparentImage();
        QPainter(&sized).drawImage(0, 0, B);
        B = sized;
    }
    QPainter painter(&B);
    // The button part: the state's picture; the normal one only when the background lacks it.
    QRect face = !isEnabled() && !FSkin.UnEnabledButtonRect.isEmpty() ? FSkin.UnEnabledButtonRect
                 : Button.Down && Button.MouseIn                      ? FSkin.DownButtonRect
                 : Button.MouseIn                                     ? FSkin.ActiveButtonRect
                                                                      : QRect();
    // A placed button's normal look is already in the frame. Only an unplaced one needs its normal
    // picture drawn.
    if (face.isEmpty() && !FSkin.ButtonPlaced)
        face = FSkin.ButtonRect;
    if (!face.isEmpty() && !picture.isNull())
        DrawPicturePart(painter, Button.R.topLeft(), picture, face);
    // The item area, from the focused, hot or normal item picture.
    const bool activeItem = !FSkin.ActiveItemRect.isEmpty() && !FSkin.ActiveSkinRect.isEmpty() && hot;
    const QRect itemLook = focused      ? FSkin.FocusItemRect
                           : activeItem ? FSkin.ActiveItemRect
                                        : FSkin.SItemRect;
    const bool itemStretch = focused ? FSkin.FocusItemStretchEffect : FSkin.ItemStretchEffect;
    if (!itemLook.isEmpty() && !picture.isNull() && CBItem.width() > 0) {
        QImage item;
        PaintPictureHStrip(FSkin.ItemLeftOffset, FSkin.ItemRightOffset, item, itemStretch, CBItem.width(),
                           itemLook, picture);
        painter.drawImage(CBItem.topLeft(), item);
    }
    // The text area follows the width change: with SItemRect 80 wide and the item area 100 wide,
    // its right edge moves 20 further. It also takes the item area's full height.
    const int base = FSkin.SItemRect.isEmpty() ? FSkin.ClRect.width() : FSkin.SItemRect.width();
    QRect text = FSkin.ItemTextRect.translated(CBItem.topLeft());
    text.setRight(text.right() + CBItem.width() - base);
    text.setHeight(CBItem.height());
    const QColor color = !isEnabled()                             ? FSkin.DisabledFontColor
                         : focused                                ? FSkin.FocusFontColor
                         : hot && !FSkin.ActiveSkinRect.isEmpty() ? FSkin.ActiveFontColor
                                                                  : FSkin.FontColor;
    DrawItemText(painter, text, color, FSkin.Font);
    if (FSkin.ShowFocus && focused) {
        painter.setPen(QPen(color, 1, Qt::DotLine));
        painter.drawRect(CBItem.adjusted(0, 0, -1, -1));
    }
}

void TbsSkinCustomComboBox::DrawItemText(QPainter& painter, const QRect& textRect, const QColor& color,
                                         const QFont& font) const
{
    // The item area shows the chosen item while the list is open.
    const int shown = IsPopupVisible() ? FOldItemIndex : FItemIndex;
    // No selection, or an index outside the items, draws an empty text.
    const QString text = shown >= 0 && shown < FItems.size() ? FItems[shown] : QString();
    painter.setPen(color);
    painter.setFont(font);
    painter.drawText(textRect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     text);
}

void TbsSkinCustomComboBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    // In the fixed style a press on the item area also opens the list.
    if (Button.R.contains(pos) || (FStyle == bscbFixedStyle && CBItem.contains(pos))) {
        Button.Down = true;
        update();
        if (!IsPopupVisible()) {
            WasInLB = false;
            // Set before opening, so dragging from the press into the list and releasing there
            // picks a row in one gesture.
            FLBDown = true;
            DropDown();
        } else {
            // A press on the button of an open list closes it without choosing.
            CloseUp(false);
        }
    } else if (IsPopupVisible()) {
        CloseUp(false);
    }
}

void TbsSkinCustomComboBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    // During a drag from the button, rows under the pointer are highlighted. Having entered the
    // list, going above or below it starts the autoscroll.
    if (FLBDown && IsPopupVisible()) {
        QWidget* viewport = FListBox->NativeList()->viewport();
        const int y = viewport->mapFromGlobal(global).y();
        if (y >= 0 && y < viewport->height()) {
            FScrollTimer->Stop();
            if (const int row = ListRowAt(global); row >= 0)
                FListBox->SetItemIndex(row);
            WasInLB = true;
        } else if (WasInLB && FListBox->VScrollBar()) {
            TimerMode = y < 0 ? 1 : 2;
            if (!FScrollTimer->Active())
                FScrollTimer->Start(25);
        }
        return;
    }
    const bool in = Button.R.contains(event->position().toPoint());
    if (in != Button.MouseIn) {
        Button.MouseIn = in;
        update();
    }
}

void TbsSkinCustomComboBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A plain click on the button leaves the list open. After a drag through the list, releasing
    // over a row accepts it, and releasing anywhere else cancels.
    if (FLBDown && WasInLB)
        CloseUp(OverListRows(event->globalPosition().toPoint()));
    FLBDown = false;
    FScrollTimer->Stop();
    if (Button.Down) {
        Button.Down = false;
        update();
    }
}

void TbsSkinCustomComboBox::leaveEvent(QEvent* event)
{
    TbsSkinCustomControl::leaveEvent(event);
    Button.MouseIn = false;
    update();
}

void TbsSkinCustomComboBox::keyPressEvent(QKeyEvent* event)
{
    const bool alt = event->modifiers() & Qt::AltModifier;
    const int current = CurrentIndex();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        if (IsPopupVisible()) {
            // Enter accepts the highlighted row and Escape discards it.
            CloseUp(event->key() != Qt::Key_Escape);
            return;
        }
        // A closed list leaves Enter and Escape to the window's default and cancel buttons.
        event->ignore();
        return;
    case Qt::Key_Up:
    case Qt::Key_Left:
        // Alt+Up closes and Alt+Down opens; without Alt the arrows step one item.
        alt ? CloseUp(false) : SelectByUser(current - 1);
        return;
    case Qt::Key_Down:
    case Qt::Key_Right:
        alt ? DropDown() : SelectByUser(current + 1);
        return;
    case Qt::Key_PageUp:
        // With DropDownCount 8 and current index 10, Page Up goes to 1 and Page Down to 17.
        // SelectByUser clamps both.
        SelectByUser(std::max(0, current - FDropDownCount - 1));
        return;
    case Qt::Key_PageDown:
        SelectByUser(current + FDropDownCount - 1);
        return;
    case Qt::Key_F4:
        IsPopupVisible() ? CloseUp(false) : DropDown();
        return;
    default:
        break;
    }
    const QString text = event->text();
    // Printable characters typed without Ctrl search the items by prefix.
    if (!text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        SearchTyped(text);
        return;
    }
    TbsSkinCustomControl::keyPressEvent(event);
}

void TbsSkinCustomComboBox::inputMethodEvent(QInputMethodEvent* event)
{
    // Text composed with an input method searches like typed characters.
    if (!event->commitString().isEmpty())
        SearchTyped(event->commitString());
    // Accepted even without committed text, so composition does not go to the parent.
    event->accept();
}

void TbsSkinCustomComboBox::wheelEvent(QWheelEvent* event)
{
    // A wheel turned to scroll the window must not change a value the pointer happens to pass;
    // only the control being worked in answers it, and otherwise the window behind scrolls.
    QWidget* focus = QApplication::focusWidget();
    if (focus != this && !isAncestorOf(focus)) {
        event->ignore();
        return;
    }
    // Turning the wheel toward the user selects the next item, away from the user the previous
    // one.
    SelectByUser(CurrentIndex() + (event->angleDelta().y() < 0 ? 1 : -1));
    event->accept();
}

void TbsSkinCustomComboBox::focusInEvent(QFocusEvent* event)
{
    TbsSkinCustomControl::focusInEvent(event);
    update();
}

void TbsSkinCustomComboBox::focusOutEvent(QFocusEvent* event)
{
    TbsSkinCustomControl::focusOutEvent(event);
    // A click into the list may activate its window for a moment; that is no focus loss.
    const bool toList = event->reason() == Qt::ActiveWindowFocusReason && FListBox &&
                        QApplication::activeWindow() == FListBox;
    // Any other focus loss closes the list without choosing.
    if (event->reason() != Qt::PopupFocusReason && !toList)
        CloseUp(false);
    update();
}

bool TbsSkinCustomComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // The list's own mouse handling never runs: every mouse event on its viewport is consumed
    // here.
    if (FListBox && watched == FListBox->NativeList()->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // A press in the list starts a drag selection, so the release decides.
                FLBDown = WasInLB = true;
                if (const int row = ListRowAt(mouse->globalPosition().toPoint()); row >= 0)
                    FListBox->SetItemIndex(row);
            }
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (FLBDown)
                if (const int row = ListRowAt(mouse->globalPosition().toPoint()); row >= 0)
                    FListBox->SetItemIndex(row);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A release over a row accepts it, and one outside the rows cancels.
            if (mouse->button() == Qt::LeftButton && FLBDown)
                CloseUp(OverListRows(mouse->globalPosition().toPoint()));
            FLBDown = false;
            return true;
        }
        default:
            break;
        }
    }
    // While the list is open a press anywhere else closes it.
    if (event->type() == QEvent::MouseButtonPress && IsPopupVisible()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Presses on the control, the list or their children are handled by their own code. Only
        // presses elsewhere close the list.
        const bool ours = widget && (widget == this || isAncestorOf(widget) || widget == FListBox ||
                                     FListBox->isAncestorOf(widget));
        if (widget && !ours)
            CloseUp(false);
    }
    // Switching to another application closes the list without choosing.
    if (event->type() == QEvent::ApplicationDeactivate && IsPopupVisible())
        CloseUp(false);
    return TbsSkinCustomControl::eventFilter(watched, event);
}
