// The skinned window frame's painting: the frame from the skin's strips or in the default look, the
// client background, and the repaints of single frame objects.
#include "bsSkinForm.h"

#include "TForm.h"
#include "bsColors.h"
#include "bsDefaultLook.h"
#include "bsEffectBmp.h"
#include "bsPixelCopy.h"
#include "bsSkinData.h"
#include "bsTextHelpers.h"
#include "bsWindowDevice.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

using bsPixels::RectLTRB;

// Cutting the strips out of the frame picture pixel by pixel is the most of a frame repaint, and
// the result changes only with the size, the picture (a skin change, activation, another screen's
// scale) or the geometry.
TbsFrameBorders TbsSkinForm::FrameStrips(const TbsPartGeometry& source, const TbsPartGeometry& dest,
                                         const QImage& picture, const QSize& size,
                                         const TbsEdgeStretch& stretch)
{
    for (const TbsStripCacheEntry& entry : FStripCache)
        if (entry.PictureKey == picture.cacheKey() && entry.Size == size && entry.Source == source &&
            entry.Dest == dest && entry.Stretch == stretch)
            return entry.Strips;
    TbsStripCacheEntry entry{picture.cacheKey(), size, source, dest, stretch, {}};
    PaintFrameBorders(source, dest, entry.Strips, picture, picture.rect(), size.width(), size.height(),
                      stretch);
    for (QImage* strip : {&entry.Strips.Top, &entry.Strips.Left, &entry.Strips.Right, &entry.Strips.Bottom})
        strip->setDevicePixelRatio(picture.devicePixelRatio());
    ++FStripsCut;
    if (FStripCache.size() >= 2)
        FStripCache.erase(FStripCache.begin());
    FStripCache.push_back(entry);
    return entry.Strips;
}

TbsSkinForm::TbsDeviceFrame TbsSkinForm::DeviceFrame(const QPainter& C, bool AAskWindowSystem) const
{
    const TbsSkinData& sd = *FSD;
    const QImage& picture = FramePicture(PainterRatio(C));
    const TbsPartGeometry source = PartGeometry(sd.LTPoint, sd.RTPoint, sd.LBPoint, sd.RBPoint, sd.ClRect);
    const TbsFrameRects& R = FrameRects;
    TbsDeviceFrame frame{&picture,
                         picture.devicePixelRatio(),
                         QSize(FFormWidth, FFormHeight),
                         source,
                         {R.LTPoint, R.RTPoint, R.LBPoint, R.RBPoint, R.ClRect}};
    // A picture drawn at a higher scale is cut at its own device pixels: the 1x geometry scaled,
    // the window's size in the device pixels it really has, and the right and bottom points
    // following the size change, so that the corners and every line keep the picture's pixels.
    // The right and bottom edges are those of the pixels painted into (PainterDeviceSize) and, on
    // the window itself, of the window as the window system shows it (WindowDeviceSize): it can
    // be a device pixel smaller than the scaled size rounded up, which would put the right and
    // bottom strips one pixel outside what is shown.
    if (frame.Scale != 1.0) {
        frame.Source = DevicePartGeometry(source, FPicture.size(), frame.Scale);
        frame.Size = PainterDeviceSize(C, frame.Size, frame.Scale);
        // Painting the window itself: it shows no more than the window system gives it. The
        // answer is asked when the frame paints and kept for the client background's paints.
        if (C.device() == FForm && std::abs(PainterRatio(C) - frame.Scale) < 1e-6) {
            const QSize painted = frame.Size;
            if (AAskWindowSystem) {
                FShownSize = {painted, painted};
                if (const std::optional<QSize> shown = WindowDeviceSize(FForm)) {
                    const QSize less = painted - *shown;
                    if (less.width() >= 0 && less.width() <= 1 && less.height() >= 0 && less.height() <= 1)
                        FShownSize.second = *shown;
                }
            }
            if (FShownSize.first == painted)
                frame.Size = FShownSize.second;
        }
        frame.Dest =
            ResizedPartGeometry(frame.Source, picture.size(), frame.Size.width(), frame.Size.height());
    }
    return frame;
}

void TbsSkinForm::PaintNCSkin(QPainter& C)
{
    CalcRects();
    CalcObjectRects();
    const TbsSkinData& sd = *FSD;
    const TbsFrameRects& R = FrameRects;
    const TbsEdgeStretch stretch{sd.LeftStretch, sd.TopStretch, sd.RightStretch, sd.BottomStretch};
    const TbsDeviceFrame frame = DeviceFrame(C, true);
    const QImage& picture = *frame.Picture;
    const double scale = frame.Scale;
    const QSize size = frame.Size;
    const TbsPartGeometry& deviceSource = frame.Source;
    const TbsPartGeometry& dest = frame.Dest;
    TbsFrameBorders strips = FrameStrips(deviceSource, dest, picture, size, stretch);
    const int topHeight = strips.Top.height(), bottomHeight = strips.Bottom.height();
    // Objects go into the strip they start in: one that starts above the client area's bottom
    // belongs to the top strip and is cut at its edge, never drawn over the client area.
    {
        QPainter top;
        QPainter bottom;
        if (!strips.Top.isNull())
            top.begin(&strips.Top);
        if (!strips.Bottom.isNull()) {
            bottom.begin(&strips.Bottom);
            bottom.translate(0, -(size.height() - bottomHeight) / scale);
        }
        for (auto& object : ObjectList) {
            if (!object->Visible)
                continue;
            QPainter& target = object->ObjectRect.top() >= R.ClRect.bottom() + 1 ? bottom : top;
            if (target.isActive())
                object->Draw(target, false);
        }
    }
    if (!GetFormActive() && sd.AutoRenderingInActiveImage) {
        for (QImage* strip : {&strips.Top, &strips.Left, &strips.Right, &strips.Bottom}) {
            if (strip->isNull())
                continue;
            TbsEffectBmp effect(*strip);
            effect.ApplyInActiveEffect(sd.InActiveEffect);
            *strip = effect.Image();
            strip->setDevicePixelRatio(scale);
        }
    }
    // Strips are placed at device pixels: a logical place is the device one divided by the scale.
    auto at = [scale](int x, int y) { return QPointF(x / scale, y / scale); };
    if (!strips.Top.isNull())
        C.drawImage(at(0, 0), strips.Top);
    if (!strips.Left.isNull())
        C.drawImage(at(0, topHeight), strips.Left);
    if (!strips.Right.isNull())
        C.drawImage(at(size.width() - strips.Right.width(), topHeight), strips.Right);
    if (!strips.Bottom.isNull())
        C.drawImage(at(0, size.height() - bottomHeight), strips.Bottom);
}

void TbsSkinForm::PaintCaptionDefault(QPainter& C, const QRect& R)
{
    const bool active = GetFormActive();
    if (OnCaptionPaint) {
        OnCaptionPaint(C, R, active);
        return;
    }
    const QFont font = active ? DefCaptionFont : DefInActiveCaptionFont;
    const QFontMetrics metrics(font);
    const QString text = ShortenText(metrics, FForm->Caption(), R.width());
    if (text.isEmpty())
        return;
    const int w = TextWidth(metrics, text), h = TextHeight(metrics, text);
    // R is in window coordinates; the caption bar it lies in starts at R's top.
    const int x = R.left() + R.width() / 2 - (w + 5) / 2;
    const int y = R.top() + DefCaptionHeight / 2 - h / 2;
    C.fillRect(QRect(x - 1, y - 2, w + 3, h + 4), SysBtnFace());
    C.setFont(font);
    C.setPen(ColorToQColor(active ? DefCaptionFontColor : DefInActiveCaptionFontColor));
    C.drawText(QRect(x, y, w, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void TbsSkinForm::PaintNCDefault(QPainter& C)
{
    if (FSD && FSD->ChangeSkinDataProcess())
        return;
    if (ObjectList.empty())
        CreateDefaultObjects();
    CalcDefRects();
    const int W = FForm->width(), H = FForm->height();
    QImage caption(std::max(W - 3, 1), DefCaptionHeight, QImage::Format_RGB32);
    caption.fill(SysBtnFace());
    {
        QPainter p(&caption);
        // The bitmap sits at (3, 3): caption rectangle and objects move by (-3, -3) into it.
        p.translate(-3, -3);
        PaintCaptionDefault(p, NewDefCaptionRect);
        for (auto& object : ObjectList)
            if (object->Visible)
                object->Draw(p, true);
    }
    C.save();
    C.setClipRegion(QRegion(0, 0, W, H) - QRegion(RectLTRB(3, DefCaptionHeight + 3, W - 3, H - 3)));
    C.drawImage(3, 3, caption);
    DrawFrame(C, QRect(0, 0, W, H), ColorToQColor(cl3DDkShadow));
    DrawFrame(C, QRect(1, 1, W - 2, H - 2), SysBtnFace());
    DrawFrame(C, QRect(2, 2, W - 4, H - 4), SysBtnFace());
    C.restore();
}

// The client background's picture piece: ClRect of the frame picture, or the background picture.
void TbsSkinForm::PrepareClientTile()
{
    FClientTile = QImage();
    FClientTileSolid = false;
    if (!FSkinSupport)
        return;
    const QImage* source = &FPicture;
    QRect piece = ExactRect(FSD->ClRect);
    if (FSD->BGPictureIndex != -1) {
        source = &ActivePicture(FSD->BGPictureIndex);
        piece = source->rect();
    }
    piece = piece.intersected(source->rect());
    if (piece.isEmpty())
        return;
    FClientTile = source->copy(piece);
    // A piece of one colour is filled, not tiled.
    const QRgb first = FClientTile.pixel(0, 0);
    FClientTileSolid = true;
    for (int y = 0; y < FClientTile.height() && FClientTileSolid; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(FClientTile.constScanLine(y));
        FClientTileSolid =
            std::all_of(line, line + FClientTile.width(), [first](QRgb c) { return c == first; });
    }
}

void TbsSkinForm::PaintBG(QPainter& C)
{
    const QRect client = FForm->ClientWidget()->geometry();
    if (client.isEmpty())
        return;
    // At a scale the client's logical edges can fall in the middle of a device pixel, which the
    // fill would take from the frame's outline (a window of even width at 1.5 would lose one of
    // the two device pixels of its right outline): the fill keeps to the frame's client
    // rectangle at device pixels.
    C.save();
    if (FSkinSupport) {
        CalcRects();
        const TbsDeviceFrame frame = DeviceFrame(C, false);
        if (frame.Scale != 1.0) {
            const QRect& d = frame.Dest.ClRect;
            C.setClipRect(QRectF(d.x() / frame.Scale, d.y() / frame.Scale, d.width() / frame.Scale,
                                 d.height() / frame.Scale),
                          C.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        }
    }
    PaintClientBackground(C, client);
    C.restore();
}

void TbsSkinForm::PaintClientBackground(QPainter& C, const QRect& client)
{
    if (!FSkinSupport) {
        C.fillRect(client, SysBtnFace());
    } else if (FClientTile.isNull()) {
        C.fillRect(client, ColorToQColor(FSD->FSkinColors.FcBtnFace));
    } else if (!FSD->StretchEffect || FClientTileSolid) {
        if (FClientTileSolid) {
            C.fillRect(client, QColor::fromRgb(FClientTile.pixel(0, 0)));
        } else {
            C.save();
            C.setBrushOrigin(client.topLeft());
            C.fillRect(client, QBrush(FClientTile));
            C.restore();
        }
    } else {
        QImage stretched;
        const QRect piece = FClientTile.rect();
        PaintClientPart(piece, QRect(QPoint(0, 0), client.size()), stretched, FSD->StretchType, true,
                        client.width(), client.height(), piece, FClientTile);
        C.drawImage(client.topLeft(), stretched);
    }
    if (!LogoBitMap.isNull()) {
        const QPoint at = client.center() - QPoint(LogoBitMap.width() / 2, LogoBitMap.height() / 2);
        if (LogoBitMapTransparent) {
            QImage logo = LogoBitMap.convertToFormat(QImage::Format_ARGB32);
            const QRgb key = logo.pixel(0, logo.height() - 1);
            for (int y = 0; y < logo.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(logo.scanLine(y));
                for (int x = 0; x < logo.width(); ++x)
                    if (line[x] == key)
                        line[x] = 0;
            }
            C.drawImage(at, logo);
        } else {
            C.drawImage(at, LogoBitMap);
        }
    }
}

void TbsSkinForm::PaintObject(QPainter& C, TbsActiveSkinObject* AObject)
{
    if (AObject && AObject->Visible)
        AObject->Draw(C, true);
}

void TbsSkinForm::PaintWindow(QPaintEvent* event)
{
    QPainter C(FForm);
    const QRect client = FForm->ClientWidget()->geometry();
    const QRegion frame = event->region() - QRegion(client);
    if (!frame.isEmpty() && !FStopPainting) {
        // A single button repainting alone (hover, press, cross-fade) needs only its own picture.
        TbsActiveSkinObject* alone = nullptr;
        if (FSkinSupport && frame.rectCount() == 1) {
            for (auto& object : ObjectList)
                if (object->Visible && object->SkinRectInAPicture &&
                    object->ObjectRect.contains(frame.boundingRect()))
                    alone = object.get();
        }
        if (alone && !(FSD->AutoRenderingInActiveImage && !GetFormActive())) {
            C.setClipRect(alone->ObjectRect);
            PaintObject(C, alone);
            C.setClipping(false);
        } else if (FSkinSupport) {
            PaintNCSkin(C);
        } else {
            PaintNCDefault(C);
        }
    }
    if (event->region().intersects(client)) {
        C.setClipRegion(event->region().intersected(client));
        PaintBG(C);
    }
}

void TbsSkinForm::DrawSkinObject(TbsActiveSkinObject* AObject)
{
    if (AObject && FSkinnableForm)
        FForm->update(AObject->ObjectRect);
}

void TbsSkinForm::UpDateFormNC()
{
    FForm->update();
}
