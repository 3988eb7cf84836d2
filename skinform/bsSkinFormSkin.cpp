// The skinned window frame taking its skin: the pictures, the frame's geometry for the window's size,
// the margins, the window's shape, the grab zones, the layered border and the skin change messages.
#include "bsSkinForm.h"

#include "SkinMessage.h"
#include "TForm.h"
#include "bsFormGrabZone.h"
#include "bsSkinData.h"
#include "bsSkinLink.h"

namespace {

QImage ThirtyTwoBit(const QImage& AImage)
{
    // A null image stays null. An RGB32 image is returned as is; any other format is converted to
    // RGB32.
    if (AImage.isNull())
        return QImage();
    return AImage.format() == QImage::Format_RGB32 ? AImage : AImage.convertToFormat(QImage::Format_RGB32);
}

const QImage& NullImage()
{
    // One static empty image, so the const references returned on failure stay valid.
    static const QImage none;
    return none;
}

// The frame objects as their placement sees them.
std::vector<TbsFrameObjectSlot> SlotsOf(const std::vector<std::unique_ptr<TbsActiveSkinObject>>& AObjects)
{
    // Builds one slot per object in the same order, so index i of a layout result matches
    // ObjectList[i]. Non-buttons get command -1.
    std::vector<TbsFrameObjectSlot> objects;
    for (const auto& o : AObjects) {
        const auto* button = dynamic_cast<const TbsSkinStdButtonObject*>(o.get());
        const bool caption = dynamic_cast<const TbsSkinCaptionObject*>(o.get()) != nullptr;
        objects.push_back({o->SkinRect, o->ObjectRect, o->SkinRectInAPicture, o->Visible,
                           button ? int(button->Command) : -1, caption});
    }
    return objects;
}

} // namespace

// --- pictures ------------------------------------------------------------------------------------

const QImage& TbsSkinForm::ActivePicture(int AIndex) const
{
    // Returns the shared null image when there is no skin data or no such picture.
    if (!FSD || FSD->Empty())
        return NullImage();
    const TbsSkinPicture* picture = FSD->ActivePicture(AIndex);
    if (!picture || picture->Empty())
        return NullImage();
    // Each index is converted once and cached; the cache is cleared on every skin change.
    auto found = FPictureCache.find(AIndex);
    if (found == FPictureCache.end())
        found = FPictureCache.emplace(AIndex, ThirtyTwoBit(picture->Image())).first;
    return found->second;
}

const QImage& TbsSkinForm::FramePicture() const
{
    // An active window always uses the main picture.
    if (GetFormActive())
        return FPicture;
    // The inactive picture is converted once after a skin change. It is kept only if it is exactly
    // the main picture's size; otherwise the main picture serves both states.
    if (FInActivePending) {
        FInActivePending = false;
        if (FSD && !FSD->FInActivePicture.Empty()) {
            const QImage inactive = ThirtyTwoBit(FSD->FInActivePicture.Image());
            if (inactive.size() == FPicture.size())
                FInActivePicture = inactive;
        }
    }
    return FInActivePicture.isNull() ? FPicture : FInActivePicture;
}

const TbsScaledPictures* TbsSkinForm::ScaledPictures(qreal ARatio) const
{
    // Without skin support there are no scaled pictures, and callers fall back to 1x.
    return FSD && FSkinSupport ? FSD->ScaledPictures(ARatio) : nullptr;
}

const QImage& TbsSkinForm::ActivePicture(int AIndex, qreal ARatio) const
{
    const QImage& picture = ActivePicture(AIndex);
    const TbsScaledPictures* scaled = ScaledPictures(ARatio);
    // A picture of the 1x skin has its scaled one at the same index (TbsSkinData::ScaledPictures).
    if (picture.isNull() || !scaled || scaled->ActivePictures[size_t(AIndex)].IsNull())
        return picture;
    return scaled->ActivePictures[size_t(AIndex)].Image();
}

const QImage& TbsSkinForm::FramePicture(qreal ARatio) const
{
    const QImage& picture = FramePicture();
    const TbsScaledPictures* scaled = ScaledPictures(ARatio);
    if (picture.isNull() || !scaled)
        return picture;
    // Compares addresses: FramePicture returns a reference to FPicture or to FInActivePicture,
    // which picks the matching scaled picture.
    const TbsScaledPicture& same = &picture == &FPicture ? scaled->Picture : scaled->InActivePicture;
    return same.IsNull() ? picture : same.Image();
}

// --- geometry ------------------------------------------------------------------------------------

QMargins TbsSkinForm::ClientInset() const
{
    // A form that is not skinnable has no inset. Without skin support, a null skin gives the
    // default frame's inset.
    if (!FSkinnableForm)
        return QMargins();
    return FrameClientInset(FSkinSupport ? FSD.data() : nullptr, FPicture.size());
}

void TbsSkinForm::CalcRects()
{
    // The stored size is also what SetFormRegion uses for the mask.
    FFormWidth = FForm->width();
    FFormHeight = FForm->height();
    if (FSkinSupport)
        FrameRects = SkinFrameRects(*FSD, FPicture.size(), QSize(FFormWidth, FFormHeight));
}

void TbsSkinForm::CalcDefRects()
{
    const TbsDefaultFrameLayout layout = DefaultFrameLayout(SlotsOf(ObjectList), FForm->width());
    NewDefCaptionRect = layout.CaptionRect;
    // Assumes the layout returns one rect per slot, in ObjectList order.
    for (size_t i = 0; i < ObjectList.size(); ++i)
        ObjectList[i]->ObjectRect = layout.ObjectRects[i];
}

void TbsSkinForm::CalcObjectRects()
{
    if (!FSkinSupport) {
        CalcDefRects();
        return;
    }
    const std::vector<QRect> rects = SkinObjectRects(SlotsOf(ObjectList), *FSD, FPicture.size(), FrameRects);
    for (size_t i = 0; i < ObjectList.size(); ++i)
        ObjectList[i]->ObjectRect = rects[i];
}

void TbsSkinForm::SetFormRegion()
{
    // With no skin mask, the window keeps its plain rectangular shape.
    if (!FSkinnableForm || !FSkinSupport || FSD->FMask.Empty()) {
        FForm->clearMask();
        return;
    }
    const TbsSkinData& sd = *FSD;
    const QImage& mask = sd.FMask.Image();
    // The mask's corner points and area in the skin picture map to the same parts of the current
    // frame, so the shape is stretched to the window's size.
    const TbsPartGeometry source =
        PartGeometry(sd.LTPoint, sd.RTPoint, sd.LBPoint, sd.RBPoint, sd.MaskRectArea);
    const TbsPartGeometry dest{FrameRects.LTPoint, FrameRects.RTPoint, FrameRects.LBPoint, FrameRects.RBPoint,
                               FrameRects.MaskRectArea};
    const QRegion region = FramedMaskRegion(source, dest, mask, FFormWidth, FFormHeight);
    if (region.isEmpty())
        FForm->clearMask();
    else
        FForm->setMask(region);
}

void TbsSkinForm::SizeChanged()
{
    // Order matters: object rects depend on FrameRects, and the mask uses FrameRects and the
    // stored form size.
    if (!FSkinSupport || !FSkinnableForm)
        return;
    CalcRects();
    CalcObjectRects();
    SetFormRegion();
}

void TbsSkinForm::LayoutGrabZones()
{
    // Zones are laid out only for a skinned, resizable, normal window that is not rolled up.
    const bool sizing = FSkinnableForm && CanResize() && FWindowState == wsNormal && !FRollUpState;
    // Where the frame itself is as wide as a zone, the window takes the presses anyway.
    const std::array<QRect, 4> places = GrabZoneRects(FForm->size(), ClientInset(), sizing);
    for (size_t i = 0; i < FGrabZones.size(); ++i) {
        TbsFormGrabZone* zone = FGrabZones[i];
        // An empty place hides its zone. Index i of places goes with FGrabZones[i].
        if (places[i].isEmpty()) {
            zone->hide();
            continue;
        }
        zone->setGeometry(places[i]);
        // Raised so that child widgets do not cover the zone.
        zone->raise();
        zone->show();
    }
}

bool TbsSkinForm::CanShowLayeredBorder() const
{
    return FSkinSupport && FSkinnableForm && FSD && FSD->ShowLayeredBorders() && FLayerBorder->HasFrame() &&
           FWindowState == wsNormal && TbsFormLayerBorder::CompositingAvailable();
}

void TbsSkinForm::FollowWithLayeredBorder()
{
    // A hidden or minimized form takes its border down with it.
    if (!CanShowLayeredBorder() || !FForm->isVisible() || FForm->isMinimized()) {
        FLayerBorder->Hide();
        return;
    }
    // The border is set to the active state first, then either moved if shown or shown at the
    // form's frame.
    FLayerBorder->SetActive(GetFormActive(), FForm->frameGeometry());
    if (FLayerBorder->Visible())
        FLayerBorder->SetBoundsWithForm(FForm->frameGeometry());
    else
        FLayerBorder->ShowWithForm(FForm->frameGeometry());
}

// --- skin change ---------------------------------------------------------------------------------

void TbsSkinForm::ApplyFrameHint()
{
    const bool frameless = FSkinnableForm;
    // Skinnable forms draw their own frame. If the hint already matches, nothing is done, so the
    // window is not hidden and shown again.
    if (FForm->windowFlags().testFlag(Qt::FramelessWindowHint) == frameless)
        return;
    const bool visible = FForm->isVisible();
    FForm->setWindowFlag(Qt::FramelessWindowHint, frameless);
    // Changing window flags hides the widget, so a visible form is shown again.
    if (visible)
        FForm->show();
}

void TbsSkinForm::ApplyMargins()
{
    FForm->SetFrameMargins(ClientInset());
}

void TbsSkinForm::BeforeChangeSkinData()
{
    // Painting, objects, cached pictures and the border are dropped before the skin data changes.
    FStopPainting = true;
    FSkinSupport = false;
    FMouseTimer->Stop();
    ClearObjects();
    FPictureCache.clear();
    FClientTile = QImage();
    FLayerBorder->Hide();
    if (OnBeforeChangeSkinData)
        OnBeforeChangeSkinData();
}

void TbsSkinForm::ChangeSkinData()
{
    FStopPainting = false;
    ActiveObject = MouseCaptureObject = -1;
    FPictureCache.clear();
    // All picture state is reset, so nothing from the old skin survives into the new one.
    FPicture = FInActivePicture = QImage();
    // A skin without a main picture cannot frame a window: it gets the default look.
    if (FSD && !FSD->Empty() && !FSD->FPicture.Empty())
        FPicture = ThirtyTwoBit(FSD->FPicture.Image());
    // Skin support depends only on a main picture. The inactive picture is loaded later, on first
    // use.
    FSkinSupport = !FPicture.isNull();
    FInActivePending = FSkinSupport;
    PrepareClientTile();
    FLayerBorder->Hide();
    if (FSkinSupport && FSkinnableForm) {
        CreateSkinObjects();
        FLayerBorder->InitFrame(FSD.data());
    } else {
        ClearObjects();
        FLayerBorder->InitFrame(nullptr);
    }
    ApplyMargins();
    // The window comes up to the skin's minimum size; a bar keeps exactly the minimum height.
    ApplySizeLimits();
    // A minimized form gets the minimum width and height; a rolled-up one keeps its width and
    // takes the minimum height.
    if (FSkinnableForm && (FRollUpState || FWindowState == wsMinimized))
        FForm->resize(FWindowState == wsMinimized ? GetMinWidth() : FForm->width(), GetMinHeight());
    // Same order as SizeChanged, followed by grab zones, which need the new inset.
    CalcRects();
    CalcObjectRects();
    SetFormRegion();
    LayoutGrabZones();
    // The new caption object starts inactive; an active window's caption must look it.
    FFormActive = FForm->isActiveWindow();
    ActivateCaption(FFormActive);
    FollowWithLayeredBorder();
    UpDateFormNC();
    if (OnChangeSkinData)
        OnChangeSkinData();
}

void TbsSkinForm::AfterChangeSkinData()
{
    if (OnAfterChangeSkinData)
        OnAfterChangeSkinData();
}

bool TbsSkinForm::HandleSkinMessage(QEvent* event)
{
    TbsSkinMessageEvent* message = TbsSkinMessageEvent::From(event);
    // Only messages whose WParam points at this form's skin data are handled.
    if (!message || !FSD || reinterpret_cast<TbsSkinData*>(message->WParam) != FSD.data())
        return false;
    switch (message->Msg()) {
    case smBeforeSkinChange:
        BeforeChangeSkinData();
        break;
    case smSkinChange:
        ChangeSkinData();
        break;
    case smAfterSkinChange:
        AfterChangeSkinData();
        break;
    case smSkinnableFormChanged:
        // Re-reads whether the form is skinnable, switches the frame hint, rebuilds the skin, then
        // tells the form's controls.
        FSkinnableForm = FSD->SkinnableForm();
        ApplyFrameHint();
        ChangeSkinData();
        // The controls look their objects up again, whichever repository they use.
        RelaySkinChange(FForm, smSkinChange, nullptr);
        break;
    case smLayeredBordersChanged:
    case smAeroBlurChanged:
        FLayerBorder->Hide();
        // The border is hidden first, so FollowWithLayeredBorder shows it afresh under the new
        // setting.
        FollowWithLayeredBorder();
        break;
    default:
        break;
    }
    return false; // the window handles the message as well
}
