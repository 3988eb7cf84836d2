// Skin control base: repository link, object geometry, size adaptation and off-screen painting.
#include "bsSkinControl.h"

#include "SkinMessage.h"
#include "TApplication.h"
#include "bsDefaultLook.h"
#include "bsSkinData.h"

#include <QPainter>
#include <QResizeEvent>

namespace {

// A skin may ask for any size; an adapted side beyond this (or below 1) is not applied.
constexpr int MaxAdaptedExtent = 4096;

// The requested side when the adapted one lies outside the control's sane bounds.
int SaneSide(int adapted, int requested, int minimum, int maximum)
{
    // The adapted side must lie within the control's minimum and maximum, narrowed to 1..4096;
    // otherwise the requested side wins. Example: adapted 5000, requested 300, minimum 0, maximum
    // 16777215 gives bounds 1..4096, so 300 is returned.
    const int low = std::max(1, minimum), high = std::min(MaxAdaptedExtent, maximum);
    return adapted >= low && adapted <= high ? adapted : requested;
}

} // namespace

int FindSkinControlIndex(TbsSkinData* skinData, const QString& name)
{
    // A missing or empty skin yields -1, the same value controls use for the default look.
    if (!skinData || skinData->Empty())
        return -1;
    return skinData->GetControlIndex(name);
}

TbsSkinControl::TbsSkinControl(QWidget* parent) : QWidget(parent) {}

void TbsSkinControl::GetSkinData()
{
    FLink.Lookup();
}

void TbsSkinControl::ChangeSkinData()
{
    // The link is looked up again before repainting, so the next paint uses the new record.
    GetSkinData();
    update();
}

bool TbsSkinControl::event(QEvent* event)
{
    // This message is consumed here: the control refreshes its copied background and the event is
    // not passed on to QWidget.
    if (int(event->type()) == smParentBackgroundChanged) {
        CheckParentBackground();
        return true;
    }
    return QWidget::event(event);
}

QImage TbsSkinControl::PaintedImage()
{
    return PaintedImage(devicePixelRatioF());
}

QImage TbsSkinControl::PaintedImage(qreal ARatio)
{
    // Stored first because TransparentImage sizes the image by FPaintRatio.
    FPaintRatio = ARatio;
    QImage B = TransparentImage();
    // SkinIndex -1 means no skin object, which chooses the default look.
    if (SkinIndex() == -1)
        DrawDefaultImage(B);
    else
        DrawSkinImage(B);
    return B;
}

QImage TbsSkinControl::TransparentImage() const
{
    return TransparentDeviceImage(size(), FPaintRatio);
}

void TbsSkinControl::paintEvent(QPaintEvent*)
{
    // A control with a zero side has nothing to paint.
    if (width() <= 0 || height() <= 0)
        return;
    // The whole control is painted off-screen, then drawn at the origin in one call.
    const QImage B = PaintedImage(devicePixelRatioF());
    QPainter painter(this);
    painter.drawImage(0, 0, B);
}

void TbsSkinControl::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    FireEvent(OnMouseEnter);
}

void TbsSkinControl::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    FireEvent(OnMouseLeave);
}

void TbsSkinControl::DrawDefaultImage(QImage& B)
{
    B.fill(SysBtnFace());
}

// Controls whose skin look is not drawn yet keep their default look with a skin object too.
void TbsSkinControl::DrawSkinImage(QImage& B)
{
    DrawDefaultImage(B);
}

void TbsSkinControl::DrawParentBackground(QImage& B) const
{
    QWidget* parent = parentWidget();
    if (!parent || B.isNull())
        return;
    // The parent and its siblings are painted into B, which is in the control's coordinates.
    QPainter painter(&B);
    const QRect bounds = geometry();
    // The parent's own background and painting under the control (the region's corner lands at the
    // image's origin), without its children, this control among them.
    parent->render(&painter, QPoint(0, 0), QRegion(bounds), QWidget::DrawWindowBackground);
    // Then the siblings below this control that overlap it.
    for (QObject* child : parent->children()) {
        // Qt lists children in stacking order, so children before this one lie below it; stopping
        // here keeps siblings above it out of the background.
        if (child == this)
            break;
        auto* sibling = qobject_cast<QWidget*>(child);
        if (!sibling || sibling->isWindow() || !sibling->isVisible() ||
            !sibling->geometry().intersects(bounds))
            continue;
        // The sibling's offset from the control's corner places it in the image: a sibling at
        // (10,10) over a control at (4,6) is drawn at (6,4).
        sibling->render(&painter, sibling->pos() - bounds.topLeft(), QRegion(), QWidget::DrawChildren);
    }
}

TbsSkinCustomControl::TbsSkinCustomControl(QWidget* parent)
    : TbsSkinControl(parent), FDefaultFontColor(SysWindowText())
{
}

void TbsSkinCustomControl::SetDefaultFontColor(const QColor& value)
{
    FDefaultFontColor = value;
    update();
}

void TbsSkinCustomControl::SetDefaultWidth(int value)
{
    FDefaultWidth = value;
    // With a skin object the value is only stored; ChangeSkinData applies it once the skin is
    // dropped. A value of 0 never resizes.
    if (SkinIndex() == -1 && value > 0)
        QWidget::resize(value, height());
}

void TbsSkinCustomControl::SetDefaultHeight(int value)
{
    FDefaultHeight = value;
    if (SkinIndex() == -1 && value > 0)
        QWidget::resize(width(), value);
}

void TbsSkinCustomControl::GetSkinData()
{
    TbsSkinControl::GetSkinData();
    // Cached parts belong to the old record, so they are dropped on every lookup.
    FPartCache.clear();
    const auto* record = FLink.Typed<TbsDataSkinCustomControl>();
    if (!record) {
        // Without a record, mode 0 and an empty skin rectangle are kept.
        FResizeMode = 0;
        SkinRect = QRect();
        FPart = FNew = TbsPartGeometry();
        StretchEffect = false;
        return;
    }
    SkinRect = ExactRect(record->SkinRect);
    FPart = PartLookOf(*record).Geometry;
    StretchEffect = record->StretchEffect;
    StretchType = record->StretchType;
    FResizeMode = PartResizeMode(SkinRect, FPart);
    int w = width(), h = height();
    // w and h only let CalcSkinSize refresh FNew for the current size; the adapted size is not
    // applied here.
    CalcSkinSize(w, h);
}

void TbsSkinCustomControl::CalcSkinSize(int& W, int& H)
{
    // Mode -1 or no skin leaves W, H and FNew untouched.
    if (SkinIndex() == -1 || FResizeMode == -1)
        return;
    const int requestedW = W, requestedH = H;
    // Mode 0 fixes both sides to the skin rectangle, 2 only the height, 3 only the width; other
    // modes keep the request. Example: mode 2, skin 100x21, request 300x40 gives 300x21.
    switch (FResizeMode) {
    case 0:
        W = SkinRect.width();
        H = SkinRect.height();
        break;
    case 2:
        H = SkinRect.height();
        break;
    case 3:
        W = SkinRect.width();
        break;
    default:
        break;
    }
    W = SaneSide(W, requestedW, minimumWidth(), maximumWidth());
    H = SaneSide(H, requestedH, minimumHeight(), maximumHeight());
    // The part geometry is then stretched from the skin size to W x H; mode 0 keeps FPart as it
    // is.
    FNew = FResizeMode == 0 ? FPart : ResizedPartGeometry(FPart, SkinRect.size(), W, H);
}

void TbsSkinCustomControl::SetBounds(int x, int y, int w, int h)
{
    // A pure move, or a control without a skin, skips adaptation and the mask update.
    const bool changed = (w != width() || h != height()) && SkinIndex() != -1;
    if (changed)
        CalcSkinSize(w, h);
    // The flag tells resizeEvent that this size is already adapted, so it does not adapt a second
    // time.
    FInSetBounds = true;
    QWidget::setGeometry(x, y, w, h);
    FInSetBounds = false;
    if (changed) {
        UpdateSkinRegion();
        update();
    }
    // Transparent children copy the stretched background again.
    if (SkinIndex() != -1 && StretchEffect && Windowed())
        for (QObject* child : children())
            if (child->isWidgetType())
                SendSkinMessage(child, smParentBackgroundChanged);
}

void TbsSkinCustomControl::resizeEvent(QResizeEvent* event)
{
    TbsSkinControl::resizeEvent(event);
    if (FInSetBounds || SkinIndex() == -1)
        return;
    // A placement that did not go through SetBounds (a layout, a QWidget pointer) adapts here.
    int w = width(), h = height();
    CalcSkinSize(w, h);
    // Resizing only when adaptation changed the size; the flag keeps the nested resizeEvent from
    // adapting again.
    if (w != width() || h != height()) {
        FInSetBounds = true;
        QWidget::resize(w, h);
        FInSetBounds = false;
    }
    UpdateSkinRegion();
}

void TbsSkinCustomControl::ChangeSkinData()
{
    GetSkinData();
    // Without a skin, the stored default sides are restored if they were set; with one, the
    // current size is adapted through SetBounds.
    if (SkinIndex() == -1) {
        if (FDefaultWidth > 0)
            QWidget::resize(FDefaultWidth, height());
        if (FDefaultHeight > 0)
            QWidget::resize(width(), FDefaultHeight);
    } else {
        int w = width(), h = height();
        CalcSkinSize(w, h);
        if (w != width() || h != height())
            SetBounds(x(), y(), w, h);
    }
    UpdateSkinRegion();
    update();
}

void TbsSkinCustomControl::UpdateSkinRegion()
{
    if (!Windowed() || !parentWidget())
        return;
    // Without a skin, or with a link that gives no region, the region is empty and the mask is
    // cleared.
    const QRegion region = SkinIndex() == -1 ? QRegion() : FLink.MaskRegion(width(), height());
    if (region.isEmpty())
        clearMask();
    else
        setMask(region);
}

bool TbsSkinCustomControl::DrawSkinPart(QImage& B, const TRect& ALook) const
{
    const auto* record = FLink.Typed<TbsDataSkinCustomControl>();
    if (!record)
        return false;
    const qreal ratio = PaintRatio();
    // The picture's cache key is part of the cache match, so a picture replaced under the same
    // index misses the cache.
    const qint64 pictureKey = FLink.Picture(record->PictureIndex, ratio).cacheKey();
    for (const TbsPartCacheEntry& entry : FPartCache)
        if (entry.Look == ALook && entry.Size == size() && entry.Ratio == ratio &&
            entry.PictureKey == pictureKey) {
            B = entry.Image;
            return true;
        }
    QImage part;
    // If painting the part fails, the function returns false and leaves B as it was.
    if (!FLink.PaintPart(ALook, part, width(), height(), true, ratio))
        return false;
    // Parts are kept premultiplied, the format the transparent image uses for painting.
    B = part.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A handful of states at one size; anything beyond that is a skin or size change in progress.
    if (FPartCache.size() >= 8)
        FPartCache.clear();
    FPartCache.push_back({ALook, size(), ratio, pictureKey, B});
    return true;
}

void TbsSkinCustomControl::DrawSkinImage(QImage& B)
{
    // A record without a picture paints nothing rather than a default look inside a skinned window.
    if (const auto* record = FLink.Typed<TbsDataSkinCustomControl>())
        DrawSkinPart(B, record->SkinRect);
}

TbsGraphicSkinControl::TbsGraphicSkinControl(QWidget* parent) : TbsSkinControl(parent)
{
    // Graphic controls never take keyboard focus.
    setFocusPolicy(Qt::NoFocus);
}

TbsGraphicSkinCustomControl::TbsGraphicSkinCustomControl(QWidget* parent) : TbsSkinCustomControl(parent)
{
    setFocusPolicy(Qt::NoFocus);
}
