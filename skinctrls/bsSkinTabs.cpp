// Page control: pages and tabs kept in step, the display area, and the default look of tabs,
// frame and page backgrounds.
#include "bsSkinTabs.h"

#include "TApplication.h"
#include "bsColors.h"
#include "bsDefaultLook.h"

#include <QMouseEvent>
#include <QPainter>

TbsSkinCustomTabSheet::TbsSkinCustomTabSheet(TbsSkinPageControl* pageControl) : QWidget(nullptr)
{
    if (pageControl)
        SetPageControl(pageControl);
}

// Unhooks the sheet so the page control keeps no dead pointer in its list or tab row. During the
// page control's own destruction FPageControl is already nullptr, so nothing is called back.
TbsSkinCustomTabSheet::~TbsSkinCustomTabSheet()
{
    if (FPageControl)
        FPageControl->RemovePage(this);
}

void TbsSkinCustomTabSheet::SetCaption(const QString& caption)
{
    FCaption = caption;
    // Pages and tabs share indices, so the tab at this sheet's PageIndex is the one that carries
    // its caption.
    if (FPageControl)
        FPageControl->FTabBar->setTabText(PageIndex(), caption);
}

void TbsSkinCustomTabSheet::SetPageControl(TbsSkinPageControl* pageControl)
{
    // The old control must drop the sheet before FPageControl is reassigned, because RemovePage
    // looks the sheet up and clears its FPageControl.
    if (pageControl == FPageControl)
        return;
    if (FPageControl)
        FPageControl->RemovePage(this);
    FPageControl = pageControl;
    if (FPageControl)
        FPageControl->InsertPage(this);
    else
        setParent(nullptr);
}

int TbsSkinCustomTabSheet::PageIndex() const
{
    // The index in FPages equals the tab index: InsertPage appends to both, and RemovePage removes
    // both at the same index.
    return FPageControl ? int(FPageControl->FPages.indexOf(this)) : -1;
}

void TbsSkinCustomTabSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // ClRect is in the control object's coordinates. Shifting it by the SkinRect origin gives
    // picture coordinates, and clipping to the picture leaves an empty piece when there is no skin
    // record, no picture or no overlap. That case falls back to the button face.
    const TbsDataSkinTabControl* t = FPageControl ? FPageControl->TabRecord() : nullptr;
    const QImage picture =
        t ? FPageControl->SkinLink().Picture(t->PictureIndex, devicePixelRatioF()) : QImage();
    const QRect piece = t ? ExactRect(t->ClRect)
                                .translated(t->SkinRect.Left, t->SkinRect.Top)
                                .intersected(LogicalPictureRect(picture))
                          : QRect();
    if (piece.isEmpty()) {
        painter.fillRect(rect(), SysBtnFace());
        return;
    }
    // The page's client piece, stretched with StretchEffect, else tiled.
    if (t->StretchEffect)
        DrawPicturePart(painter, rect(), picture, piece);
    else
        painter.drawTiledPixmap(rect(), QPixmap::fromImage(ScaledPicturePart(picture, piece)));
}

TbsSkinTabBar::TbsSkinTabBar(TbsSkinPageControl* owner) : QTabBar(owner), FOwner(owner)
{
    setObjectName(QStringLiteral("TabBar"));
    setMouseTracking(true);
    setDrawBase(false);
    setExpanding(false);
    // The page control scrolls the row itself, with its skinned up-down.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setFocusPolicy(Qt::TabFocus);
}

QSize TbsSkinTabBar::tabSizeHint(int index) const
{
    // The caption's width plus 16 pixels of padding, with the row's height. A caption 60 px wide
    // gives a 76 x row-height tab. minimumTabSizeHint returns the same, so tabs are never
    // squeezed.
    const int textWidth = QFontMetrics(font()).horizontalAdvance(tabText(index));
    return QSize(textWidth + 16, FOwner->TabRowHeight());
}

void TbsSkinTabBar::SetHotTab(int index)
{
    // Repaints only when the hot tab really changes, so mouse moves inside one tab cost nothing.
    if (index == FHotTab)
        return;
    FHotTab = index;
    update();
}

void TbsSkinTabBar::mouseMoveEvent(QMouseEvent* event)
{
    QTabBar::mouseMoveEvent(event);
    // tabAt gives -1 between or beyond tabs, which clears the hot tab.
    SetHotTab(tabAt(event->position().toPoint()));
}

void TbsSkinTabBar::leaveEvent(QEvent* event)
{
    QTabBar::leaveEvent(event);
    SetHotTab(-1);
}

void TbsSkinTabBar::wheelEvent(QWheelEvent* event)
{
    if (FOwner->MouseWheelSupport())
        QTabBar::wheelEvent(event);
    else
        event->ignore();
}

TbsSkinTabBar::TFace TbsSkinTabBar::FaceOf(int index) const
{
    TFace face;
    const QRect r = tabRect(index);
    const bool selected = index == currentIndex();
    const bool focused = selected && hasFocus();
    const bool hot = index == FHotTab && !selected;
    const TbsDataSkinTabControl* t = FOwner->TabRecord();
    // Without a skin record the face fills the whole tab rectangle and there is no source piece.
    if (!t) {
        face.Face = face.Text = r;
        face.FontColor = isEnabled() ? SysBtnText() : SysGrayText();
        return face;
    }
    const QRect tab = t->TabRect.ToQRect(), active = t->ActiveTabRect.ToQRect();
    // A skin without a focus piece shows the focused tab with the active piece.
    const QRect focus = t->FocusTabRect.IsEmpty() ? active : t->FocusTabRect.ToQRect();
    // Order of choice: hot (only if the skin has a mouse-in piece), then focused, then unselected,
    // then selected. A hot tab is never the selected one.
    if (hot && !t->MouseInTabRect.IsEmpty()) {
        face.Source = t->MouseInTabRect.ToQRect();
        face.FontColor = ColorToQColor(t->MouseInFontColor);
    } else if (focused) {
        face.Source = focus;
        face.FontColor = ColorToQColor(t->FocusFontColor);
    } else if (!selected) {
        face.Source = tab;
        face.FontColor = ColorToQColor(t->FontColor);
    } else {
        face.Source = active;
        face.FontColor = ColorToQColor(t->ActiveFontColor);
    }
    // Faces stand on the bottom of the row, so a taller selected tab rises above the others.
    const int h = face.Source.height();
    // For a tab 23 px high (bottom at 22) and a 20 px source piece, the face spans y 3..22.
    face.Face = QRect(r.left(), r.bottom() + 1 - h, r.width(), h);
    face.Text = face.Face;
    // Unselected captions move 2 px down only when the tab and active pieces differ in height,
    // keeping them level with the lower faces.
    if (!selected && tab.height() != active.height())
        face.Text.translate(0, 2);
    return face;
}

void TbsSkinTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    const TbsDataSkinTabControl* t = FOwner->TabRecord();
    const QImage picture = t ? FOwner->SkinLink().Picture(t->PictureIndex, devicePixelRatioF()) : QImage();
    if (picture.isNull()) {
        painter.fillRect(rect(), SysBtnFace());
    } else {
        // The band behind the tabs: its own piece, or the page's client piece.
        QRect band = t->TabsBGRect.ToQRect();
        // Without a TabsBGRect the band is the same client piece the pages tile.
        if (band.isEmpty())
            band = ExactRect(t->ClRect).translated(t->SkinRect.Left, t->SkinRect.Top);
        band = band.intersected(LogicalPictureRect(picture));
        if (band.isEmpty())
            painter.fillRect(rect(), SysBtnFace());
        else
            painter.drawTiledPixmap(rect(), QPixmap::fromImage(ScaledPicturePart(picture, band)));
    }
    for (int i = 0; i < count(); ++i) {
        const TFace face = FaceOf(i);
        // No picture means the default look: button faces drawn in the shared scheme.
        if (picture.isNull()) {
            const bool selected = i == currentIndex();
            const bool focused = selected && hasFocus();
            const bool hot = i == FHotTab && !selected;
            // Selected and focused: the pressed scheme; selected: the hot scheme; hot: the hot fill.
            DrawDefaultButtonFace(painter, face.Face, focused, selected || hot);
        } else {
            QImage bitmap;
            // The face image is built at the tab's width from the source piece, using the record's
            // left and right offsets and its stretch flag. An empty result leaves the band
            // showing.
            PaintPictureHStrip(t->TabLeftOffset, t->TabRightOffset, bitmap, t->TabStretchEffect,
                               face.Face.width(), face.Source, picture);
            if (!bitmap.isNull())
                painter.drawImage(face.Face.topLeft(), bitmap);
        }
        painter.setPen(face.FontColor);
        painter.drawText(face.Text, Qt::AlignCenter | Qt::TextSingleLine, tabText(i));
    }
}

TbsSkinPageControl::TbsSkinPageControl(QWidget* parent)
    : TbsSkinCustomControl(parent), FTabBar(new TbsSkinTabBar(this))
{
    FLink.SetSkinDataName(QStringLiteral("tab"));
    setFont(FDefaultFont);
    FTabBar->setFont(FDefaultFont);
    // Page visibility follows the tab bar: every change of current tab, including one caused by
    // addTab or removeTab, goes through TabChanged.
    connect(FTabBar, &QTabBar::currentChanged, this, [this](int index) { TabChanged(index); });
    resize(289, 193);
}

TbsSkinPageControl::~TbsSkinPageControl()
{
    // The pages are deleted with the other children after this; they must not call back.
    for (TbsSkinCustomTabSheet* page : FPages)
        page->FPageControl = nullptr;
}

int TbsSkinPageControl::ActivePageIndex() const
{
    return FTabBar->currentIndex();
}

void TbsSkinPageControl::SetActivePage(TbsSkinCustomTabSheet* page)
{
    // Pages of another page control, and nullptr, are ignored.
    if (page && page->FPageControl == this)
        SetActivePageIndex(page->PageIndex());
}

void TbsSkinPageControl::SetActivePageIndex(int index)
{
    // Out-of-range indices are ignored rather than clearing the tab bar's selection.
    if (index >= 0 && index < PageCount())
        FTabBar->setCurrentIndex(index);
}

void TbsSkinPageControl::SetTabHeight(int value)
{
    // Negative values become 0, which means the height comes from the skin or DefaultItemHeight.
    FTabHeight = std::max(0, value);
    Realign();
}

void TbsSkinPageControl::SetDefaultItemHeight(int value)
{
    // Non-positive values keep the old height, but the layout is still redone.
    if (value > 0)
        FDefaultItemHeight = value;
    Realign();
}

const TbsDataSkinTabControl* TbsSkinPageControl::TabRecord() const
{
    // Yields nullptr in the default look (SkinIndex -1), and also when the linked object is not a
    // tab record.
    return SkinIndex() == -1 ? nullptr : FLink.Typed<TbsDataSkinTabControl>();
}

int TbsSkinPageControl::CurrentTabHeight() const
{
    // Precedence: an explicit TabHeight, then the skin's TabRect height, then DefaultItemHeight.
    if (FTabHeight > 0)
        return FTabHeight;
    if (const TbsDataSkinTabControl* t = TabRecord(); t && !t->TabRect.IsEmpty())
        return int(t->TabRect.Height());
    return FDefaultItemHeight;
}

int TbsSkinPageControl::TabRowHeight() const
{
    const TbsDataSkinTabControl* t = TabRecord();
    if (!t || FTabHeight > 0)
        return CurrentTabHeight();
    // The row must fit the taller selected face. With TabRect 20 and ActiveTabRect 23 high, the
    // row is 23. An explicit TabHeight overrides this.
    return std::max(CurrentTabHeight(), int(t->ActiveTabRect.Height()));
}

QRect TbsSkinPageControl::DisplayRect() const
{
    const int top = TabRowHeight();
    if (const TbsDataSkinTabControl* t = TabRecord()) {
        // The frame's borders lie outside the pages.
        const QRect cl = ExactRect(t->ClRect);
        // The right and bottom borders are what the skin rect has beyond the client rect. With
        // SkinRect 100 wide and ClRect left 3, width 94, right is 3, so on a 300 px control the
        // right edge passed is 297.
        const int right = int(t->SkinRect.Width()) - cl.left() - cl.width();
        const int bottom = int(t->SkinRect.Height()) - cl.top() - cl.height();
        return EdgeRect(cl.left(), top + cl.top(), width() - right, height() - bottom);
    }
    // Default look: one pixel inside on each side below the tab row, with width and height kept
    // non-negative.
    return QRect(1, top + 1, std::max(0, width() - 2), std::max(0, height() - top - 2));
}

QRect TbsSkinPageControl::TabRect(int index) const
{
    // The tab bar is moved left by the scrolled tabs, so its position converts to control
    // coordinates.
    return FTabBar->tabRect(index).translated(FTabBar->pos());
}

void TbsSkinPageControl::ChangeSkinData()
{
    TbsSkinCustomControl::ChangeSkinData();
    const TbsDataSkinTabControl* t = TabRecord();
    // The skin's font applies only with UseSkinFont; otherwise the default font stays even in the
    // skin look.
    const QFont font = t && FUseSkinFont ? RecordFont(*t) : FDefaultFont;
    setFont(font);
    FTabBar->setFont(font);
    // The up-down is made again with the new skin's object.
    delete FSkinUpDown;
    FSkinUpDown = nullptr;
    Realign();
    for (TbsSkinCustomTabSheet* page : FPages)
        page->update();
}

void TbsSkinPageControl::DefaultLookFontChanged()
{
    setFont(FDefaultFont);
    FTabBar->setFont(FDefaultFont);
    Realign();
    TbsSkinCustomControl::DefaultLookFontChanged();
}

void TbsSkinPageControl::InsertPage(TbsSkinCustomTabSheet* page)
{
    // The page must be in FPages before addTab. Adding the first tab emits currentChanged(0), and
    // TabChanged then finds this page at index 0 and shows it.
    FPages.append(page);
    page->setParent(this);
    page->setGeometry(DisplayRect());
    // Adding the first tab makes it current, which shows its page.
    FTabBar->addTab(page->Caption());
    // A later page stays hidden unless it is the active one.
    page->setVisible(page->PageIndex() == ActivePageIndex());
}

void TbsSkinPageControl::RemovePage(TbsSkinCustomTabSheet* page)
{
    const int index = int(FPages.indexOf(page));
    if (index < 0)
        return;
    FPages.removeAt(index);
    // FPageControl is cleared so the sheet no longer reaches back into this control.
    page->FPageControl = nullptr;
    // removeTab may emit currentChanged partway through. The flag mutes TabChanged, and the single
    // call after it sets visibility and fires OnChange once for the final index.
    FChangingTab = true;
    FTabBar->removeTab(index);
    FChangingTab = false;
    TabChanged(FTabBar->currentIndex());
}

void TbsSkinPageControl::TabChanged(int index)
{
    if (FChangingTab)
        return;
    // Only the page at index is visible. With -1 (no tabs) every page is hidden.
    for (int i = 0; i < PageCount(); ++i)
        FPages[i]->setVisible(i == index);
    if (TbsSkinCustomTabSheet* page = Pages(index))
        page->raise();
    FireEvent(OnChange);
}

void TbsSkinPageControl::Realign()
{
    // Scrolled tabs lie left of the control; the row is as wide as all its tabs.
    FScrolledTabs = std::clamp(FScrolledTabs, 0, std::max(0, PageCount() - 1));
    int offset = 0, total = 0;
    for (int i = 0; i < FTabBar->count(); ++i) {
        const int w = FTabBar->tabRect(i).width();
        total += w;
        if (i < FScrolledTabs)
            offset += w;
    }
    FTabBar->setGeometry(-offset, 0, std::max(width() + offset, total), TabRowHeight());
    const QRect display = DisplayRect();
    for (TbsSkinCustomTabSheet* page : FPages)
        page->setGeometry(display);
    CheckScrollArrows();
    update();
}

void TbsSkinPageControl::CheckScrollArrows()
{
    // SetMin, SetMax and SetPosition may fire the up-down's OnChange. The flag makes that handler
    // return at once instead of re-entering Realign.
    if (FInCheckArrows)
        return;
    int hidden = 0, scrolledOff = 0;
    for (int i = 0; i < FTabBar->count(); ++i) {
        const QRect r = TabRect(i);
        const int right = r.left() + r.width();
        // A tab counts as hidden when its right edge passes width - 3 or lies at or left of 0.
        // With widths 70/80/90 scrolled by 1 on a 200 px control, the right edges are 0, 80 and
        // 170, giving hidden 1 and scrolledOff 1.
        if (right > width() - 3 || right <= 0)
            ++hidden;
        if (right <= 0)
            ++scrolledOff;
    }
    if (hidden == 0) {
        // With every tab visible the arrows are removed, and SkinUpDown returns nullptr.
        delete FSkinUpDown;
        FSkinUpDown = nullptr;
        return;
    }
    FInCheckArrows = true;
    if (!FSkinUpDown) {
        FSkinUpDown = new TbsSkinUpDown(this);
        FSkinUpDown->setObjectName(QStringLiteral("SkinUpDown"));
        const TbsDataSkinTabControl* t = TabRecord();
        FSkinUpDown->SetSkinDataName(t && !t->UpDown.isEmpty() ? t->UpDown : QStringLiteral("hupdown"));
        FSkinUpDown->QWidget::resize(2 * FDefaultItemHeight, FDefaultItemHeight);
        FSkinUpDown->SetSkinData(SkinData());
        FSkinUpDown->OnChange = [this] {
            if (FInCheckArrows)
                return;
            // The arrow position is the number of tabs scrolled off at the left.
            FScrolledTabs = FSkinUpDown->Position();
            Realign();
        };
        FSkinUpDown->show();
    }
    FSkinUpDown->SetMin(0);
    FSkinUpDown->SetMax(hidden);
    FSkinUpDown->SetPosition(scrolledOff);
    const int h = FSkinUpDown->height();
    // In the skin look the arrows sit at the right, with their bottom at the display area's top.
    // In the default look they sit at the control's top.
    const int y = TabRecord() ? std::max(0, DisplayRect().top() - h) : 0;
    FSkinUpDown->move(width() - FSkinUpDown->width(), y);
    FSkinUpDown->raise();
    FInCheckArrows = false;
}

void TbsSkinPageControl::DrawSkinImage(QImage& B)
{
    const TbsDataSkinTabControl* t = TabRecord();
    const QImage picture = t ? FLink.Picture(t->PictureIndex, PaintRatio()) : QImage();
    const QRect part = t ? t->SkinRect.ToQRect() : QRect();
    // The default look is used when the record has no picture or an empty SkinRect.
    if (picture.isNull() || part.isEmpty()) {
        DrawDefaultImage(B);
        return;
    }
    // The page frame: the object's picture resized to the area below the tab row.
    const int top = TabRowHeight();
    const TbsPartLook look = PartLookOf(*t);
    const int W = width(), H = std::max(0, height() - top);
    // With no room below the tab row, B is left as it is.
    if (H <= 0)
        return;
    // The frame takes the picture's device pixel ratio, so drawImage places it in logical pixels.
    const double scale = picture.devicePixelRatio();
    const TbsDevicePart device = DevicePart(look, part, QSize(W, H), scale);
    const QSize size = device.Size;
    const TbsPartGeometry dest =
        ResizedPartGeometry(device.Look.Geometry, device.Rect.size(), size.width(), size.height());
    QImage frame;
    PaintFramedPart(device.Look.Geometry, dest, frame, picture, device.Rect, size.width(), size.height(),
                    true, look.Stretch, look.StretchEffect, look.StretchType);
    frame.setDevicePixelRatio(scale);
    QPainter painter(&B);
    // The tab row strip gets the button face; the tab bar paints over it.
    painter.fillRect(QRect(0, 0, W, top), SysBtnFace());
    if (!frame.isNull())
        painter.drawImage(0, top, frame);
}

void TbsSkinPageControl::resizeEvent(QResizeEvent* event)
{
    TbsSkinCustomControl::resizeEvent(event);
    // The tab bar, the pages and the arrows all depend on the control's size.
    Realign();
}

void TbsSkinPageControl::DrawDefaultImage(QImage& B)
{
    QPainter painter(&B);
    painter.fillRect(LogicalPictureRect(B), SysBtnFace());
    // The one-pixel frame lies just outside DisplayRect, on the pages' border.
    DrawFrame(painter, DisplayRect().adjusted(-1, -1, 1, 1), SysBtnShadow());
}
