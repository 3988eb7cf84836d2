// Painting a control record's part and building its window region from the repository's pictures.
#include "bsRecordPainting.h"

#include "bsDataSkinControls.h"
#include "bsSkinData.h"

QImage ActivePictureImage(const TbsSkinData* ASkinData, int AIndex)
{
    const TbsSkinPicture* picture = ASkinData ? ASkinData->ActivePicture(AIndex) : nullptr;
    return picture ? picture->Image() : QImage();
}

QImage ActivePictureImage(const TbsSkinData* ASkinData, int AIndex, qreal ARatio)
{
    const TbsScaledPictures* scaled = ASkinData ? ASkinData->ScaledPictures(ARatio) : nullptr;
    if (scaled && AIndex >= 0 && size_t(AIndex) < scaled->ActivePictures.size() &&
        !scaled->ActivePictures[size_t(AIndex)].IsNull())
        return scaled->ActivePictures[size_t(AIndex)].Image();
    return ActivePictureImage(ASkinData, AIndex);
}

void PaintControlPart(const TbsSkinData* ASkinData, const TbsDataSkinCustomControl& ARecord,
                      const TRect& ALook, QImage& B, int AW, int AH, bool DrawClient, qreal ARatio)
{
    // The resize mode follows SkinRect; the look only says where in the picture to take it from.
    const QRect look = ARecord.SkinRect.IsEmpty() ? QRect() : ExactRect(ALook);
    const QImage picture = ActivePictureImage(ASkinData, ARecord.PictureIndex, ARatio);
    const double scale = picture.devicePixelRatio();
    const TbsPartLook part = PartLookOf(ARecord);
    if (scale == 1.0) {
        PaintPartAtSize(part, B, picture, look, AW, AH, DrawClient);
        return;
    }
    // The same cut at the scaled picture's device pixels, painted at the device size.
    const TbsDevicePart device = DevicePart(part, look, QSize(AW, AH), scale);
    PaintPartAtSize(device.Look, B, picture, device.Rect, device.Size.width(), device.Size.height(),
                    DrawClient);
    if (!B.isNull())
        B.setDevicePixelRatio(scale);
}

QRegion ControlRegion(const TbsSkinData* ASkinData, const TbsDataSkinCustomControl& ARecord, int AW, int AH)
{
    const QImage mask = ActivePictureImage(ASkinData, ARecord.MaskPictureIndex);
    if (mask.isNull())
        return QRegion();
    const TbsPartGeometry part = PartLookOf(ARecord).Geometry;
    const QRect skin = ExactRect(ARecord.SkinRect);
    return ControlMaskRegion(PartResizeMode(skin, part), part, ResizedPartGeometry(part, skin.size(), AW, AH),
                             mask, skin.size(), AW, AH);
}
