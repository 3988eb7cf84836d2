// The skinned menus' popup window painted: its background from the skin's window picture or in the
// default look, and each item from the skin's "menuitem" object or in the default look.
#include "bsSkinMenus.h"

#include "TImageList.h"
#include "bsColors.h"
#include "bsDefaultLook.h"
#include "bsEffectBmp.h"
#include "bsFrameObjects.h"
#include "bsLineGlyphs.h"
#include "bsPaintParts.h"
#include "bsScaledPictures.h"
#include "bsSkinData.h"
#include "bsTextHelpers.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {

// Room right of the caption for the short cut and the sub-menu arrow: default look, skin.
constexpr int RightMargin = 21;
constexpr int SkinRightMargin = 16;

// The glyph of a window command by the item's name, for the system menu's items.
std::optional<TbsDefaultGlyph> CommandGlyph(const TMenuItem* item)
{
    const QString name = item->objectName();
    if (name == QLatin1String("BSF_CLOSE") || name == QLatin1String("TRAY_BSF_CLOSE"))
        return dgClose;
    if (name == QLatin1String("BSF_MINITEM"))
        return dgMinimize;
    if (name == QLatin1String("BSF_MAXITEM"))
        return dgMaximize;
    if (name == QLatin1String("BSF_RESTORE") || name == QLatin1String("TRAY_BSF_RESTORE"))
        return dgRestore;
    if (name == QLatin1String("BSF_ROLLUP"))
        return dgRollUp;
    if (name == QLatin1String("BSF_MINTOTRAY"))
        return dgTray;
    return std::nullopt;
}

// The check mark and the radio dot of a checked item without a picture, at glyph origin (x, y).
void DrawCheckMark(QPainter& C, int x, int y, bool radio, const QColor& color)
{
    C.save();
    C.setPen(color);
    if (radio) {
        C.setBrush(color);
        C.drawEllipse(QRect(x, y + 1, 6, 6));
    } else {
        for (int i = 0; i <= 2; ++i) {
            C.drawLine(x, y + 5 - i, x + 2, y + 7 - i);
            C.drawLine(x + 2, y + 7 - i, x + 7, y + 2 - i);
        }
    }
    C.restore();
}

// The sub-menu arrow of four vertical lines from (x, y).
void DrawSubMenuArrow(QPainter& C, int x, int y, const QColor& color)
{
    C.setPen(color);
    for (int i = 0; i <= 3; ++i)
        C.drawLine(x + i, y + i, x + i, y + 7 - i);
}

// A scroll marker's arrow: rows 1, 3, 5 and 7 pixels wide centred in R, the narrow row at the
// pointing end.
void DrawMarkerArrow(QPainter& C, const QRect& R, bool up, const QColor& color)
{
    const int top = R.top() + (R.height() - 4) / 2;
    const QRect centre(R.left() + R.width() / 2, up ? top + 2 : top + 1, 1, 1);
    DrawSmallArrow(C, centre, color, up ? adUp : adDown);
}

// Draws picture part R of SB centred in area A.
void DrawCentred(QPainter& C, const QImage& SB, const QRect& R, const QRect& A)
{
    const QRect source = R.intersected(SB.rect());
    if (source.isEmpty())
        return;
    C.drawImage(A.left() + (A.width() - source.width()) / 2, A.top() + (A.height() - source.height()) / 2, SB,
                source.x(), source.y(), source.width(), source.height());
}

} // namespace

QString TbsSkinPopupWindow::ShortCutText(const TMenuItem* item)
{
    return item->ShortCut.toString(QKeySequence::NativeText);
}

// Two ways to paint: with a skin window picture PW the frame is built from its corner points,
// items rectangle and stretch settings, otherwise the default look is drawn in system colours at
// logical size. Either way FBackground gets the whole window and FPaintBuffer is filled only for
// items with InActiveTransparent.
void TbsSkinPopupWindow::PaintBackground(QSize ADeviceSize)
{
    const int W = width(), H = height();
    if (PW) {
        TbsPartGeometry source =
            PartGeometry(PW->LTPoint, PW->RTPoint, PW->LBPoint, PW->RBPoint, PW->ItemsRect);
        // The window picture drawn at a higher scale paints the frame at its own device pixels:
        // the 1x geometry at that scale, the window's size in device pixels, and the result
        // carrying the scale as its device pixel ratio (as the window frame does).
        const double scale = FWindowScale;
        // The picture drawn for this scale is used where there is one, else the 1x picture; the
        // geometry below is measured against the 1x picture's size.
        const QImage& picture = WindowPictureAt.isNull() ? WindowPicture : WindowPictureAt;
        // The window's device size: the painter's, else the logical size at the scale rounded up,
        // as Qt sizes the backing store.
        const QSize size = !ADeviceSize.isEmpty() ? ADeviceSize : DeviceSize(QSize(W, H), scale);
        // PW's points are at 1x, so at any other scale they are first moved onto the picture's
        // device pixels before being resized to the window.
        if (scale != 1.0)
            source = DevicePartGeometry(source, WindowPicture.size(), scale);
        const TbsPartGeometry dest = ResizedPartGeometry(source, picture.size(), size.width(), size.height());
        const TbsEdgeStretch stretch{PW->LeftStretch, PW->TopStretch, PW->RightStretch, PW->BottomStretch};
        // Both images come from the same geometry and differ only in the client flag, which is
        // true for FPaintBuffer and follows Scroll for FBackground.
        const auto paint = [&](QImage& B, bool client) {
            PaintFramedPart(source, dest, B, picture, picture.rect(), size.width(), size.height(), client,
                            stretch, PW->StretchEffect, PW->StretchType);
            B.setDevicePixelRatio(scale);
        };
        // Cleared before painting, so no image from an earlier size or scale survives, and
        // FPaintBuffer stays null when items are not transparent; ItemBackground checks for that
        // null.
        FBackground = QImage();
        paint(FBackground, Scroll);
        FPaintBuffer = QImage();
        // FPaintBuffer is what transparent inactive items cut their background from, so it is only
        // made when the items ask for it.
        if (DSMI && DSMI->InActiveTransparent)
            paint(FPaintBuffer, true);
        return;
    }
    // The default look is painted at 1x, so Paint copies it pixel for pixel.
    FBackground = QImage(W, H, QImage::Format_RGB32);
    QPainter C(&FBackground);
    // The left strip is as wide as the image column: the glyph width plus 2 with an image list,
    // else 21.
    const int strip = ImgL ? FGlyphWidth + 2 : 21;
    C.fillRect(0, 0, strip, H, SysBtnFace());
    C.fillRect(strip, 0, W - strip, H, SysWindow());
    // Two one-pixel frames: a shadow outline, then a window-coloured ring inside it.
    DrawFrame(C, rect(), SysBtnShadow());
    DrawFrame(C, rect().adjusted(1, 1, -1, -1), SysWindow());
    FPaintBuffer = QImage();
    // Transparent items in the default look cut their background from the same picture.
    if (DSMI && DSMI->InActiveTransparent)
        FPaintBuffer = FBackground;
}

void TbsSkinPopupWindow::paintEvent(QPaintEvent* event)
{
    QPainter C(this);
    Paint(C, event->rect());
}

void TbsSkinPopupWindow::PaintTo(QPainter& C)
{
    Paint(C, rect());
}

void TbsSkinPopupWindow::Paint(QPainter& C, const QRect& dirty)
{
    // A window on a screen of another ratio paints the pictures drawn for it.
    const bool rescaled = TakeScaledPictures(PainterRatio(C));
    const QSize deviceSize = PainterDeviceSize(C, size(), FWindowScale);
    // At a scale other than 1, a skinned background whose size differs from the painter's device
    // size, for example after a resize, is repainted. At scale 1 an empty size is passed, and
    // PaintBackground works out the size itself.
    if (rescaled || (FWindowScale != 1.0 && PW && FBackground.size() != deviceSize))
        PaintBackground(FWindowScale != 1.0 ? deviceSize : QSize());
    // At ratio 1 only the dirty part is copied. Otherwise the whole image is drawn at the origin
    // under a clip, so Qt maps its device pixels onto the logical window.
    if (FBackground.devicePixelRatio() == 1.0) {
        C.drawImage(dirty.topLeft(), FBackground, dirty);
    } else {
        C.save();
        C.setClipRect(dirty, Qt::IntersectClip);
        C.drawImage(QPointF(0, 0), FBackground);
        C.restore();
    }
    C.setFont(FItemFont);
    // With no visible item the gap below starts under the up marker, or at the items' top.
    int lastBottom = Scroll ? UpMarkerRect().bottom() + 1 : NewItemsRect.top();
    for (const TbsSkinMenuItem& item : ItemList) {
        if (!item.FVisible)
            continue;
        // Updated for every visible item, not only dirty ones, so the gap is found whatever area
        // is repainted; the last visible item in list order sets it.
        lastBottom = item.ObjectRect.top() + item.ObjectRect.height();
        if (!item.ObjectRect.isEmpty() && item.ObjectRect.intersects(dirty))
            DrawAtDevice(C, item.ObjectRect, ItemPicture(item));
    }
    if (Scroll) {
        // The room between the last item shown and the lower marker looks like an empty item.
        const QRect gap(NewItemsRect.left(), lastBottom, NewItemsRect.width(),
                        DownMarkerRect().top() - lastBottom);
        if (!gap.isEmpty() && gap.intersects(dirty)) {
            TbsSkinMenuItem blank;
            DrawAtDevice(C, gap, ItemBackground(blank, false, gap));
        }
        // The markers are drawn last, over any item that scrolled beneath them.
        DrawScrollMarkers(C);
    }
}

// Places a picture whose device pixel ratio may differ from 1 so that its pixels start on a device
// pixel.
void TbsSkinPopupWindow::DrawAtDevice(QPainter& C, const QRect& R, const QImage& picture) const
{
    const double scale = picture.devicePixelRatio();
    if (scale == 1.0) {
        C.drawImage(R.topLeft(), picture);
        return;
    }
    // R's corner is rounded the same way DevicePartRect rounds the parts, so the picture's device
    // size from ItemBackground lines up with where it is drawn.
    const QPoint at = DevicePartRect(R, scale).topLeft();
    C.drawImage(QPointF(at.x() / scale, at.y() / scale), picture);
}

QImage TbsSkinPopupWindow::ItemBackground(const TbsSkinMenuItem& item, bool highlighted, const QRect& R) const
{
    QImage B;
    const int W = R.width(), H = R.height();
    // Without a skin items object the background is a plain fill at 1x.
    if (!DSMI) {
        B = QImage(W, H, QImage::Format_RGB32);
        B.fill(highlighted ? DefaultHotFillColor() : SysWindow());
        return B;
    }
    // The items picture drawn at a higher scale paints at its own device pixels: the 1x parts at
    // that scale (DevicePartRect), the rectangle's device size, the result carrying the scale.
    const double scale = FItemsScale;
    const QImage& picture = ItemsPictureAt.isNull() ? ItemsPicture : ItemsPictureAt;
    const QSize size = DevicePartRect(R, scale).size();
    const int DW = size.width(), DH = size.height();
    const auto device = [scale](const QRect& part) { return DevicePartRect(part, scale); };
    const QRect skinRect = ExactRect(DSMI->SkinRect);
    // The highlighted state takes the active part and StretchEffect; the normal state takes the
    // plain part and InActiveStretchEffect.
    QRect look = highlighted ? ExactRect(DSMI->ActiveSkinRect) : skinRect;
    bool stretch = highlighted ? DSMI->StretchEffect : DSMI->InActiveStretchEffect;
    const QRect frame =
        AnimationFrameRect(ExactRect(DSMI->AnimateSkinRect), skinRect, DSMI->FrameCount, item.CurrentFrame);
    // A current animation frame takes the place of either part and always uses StretchEffect.
    if (!frame.isEmpty()) {
        look = frame;
        stretch = DSMI->StretchEffect;
    }
    // Only a normal item that is not animating, in a window that painted FPaintBuffer, shows the
    // window picture through: its background is the buffer's piece under R.
    if (!highlighted && frame.isEmpty() && DSMI->InActiveTransparent && !FPaintBuffer.isNull()) {
        const double bufferScale = FPaintBuffer.devicePixelRatio();
        // At equal scales the piece is copied by device pixels at R's rounded place.
        if (bufferScale == scale) {
            B = FPaintBuffer.copy(QRect(DevicePartRect(R, scale).topLeft(), size));
        } else {
            // The frame and the items at different scales: the buffer drawn at the items'.
            B = QImage(size, QImage::Format_RGB32);
            B.setDevicePixelRatio(scale);
            QPainter p(&B);
            // B's ratio is set before the painter opens, so the offset −R is in logical pixels and
            // the buffer is resampled to the items' scale.
            p.drawImage(QPointF(-R.left(), -R.top()), FPaintBuffer);
        }
        B.setDevicePixelRatio(scale);
        return B;
    }
    // A skin with no active part falls back to the normal part.
    if (look.isEmpty())
        look = skinRect;
    // The ends of a strip at the scale: measured on the picture's device pixels, as the part's.
    const QRect lookAt = device(look);
    // The fixed ends are measured as rectangles at their place in the part, so their rounding to
    // device pixels matches the part's own.
    const int lo = device(QRect(look.left(), look.top(), DSMI->ItemLO, 1)).width();
    const int ro =
        device(QRect(look.left() + look.width() - DSMI->ItemRO, look.top(), DSMI->ItemRO, 1)).width();
    // Only an item at the skin's own height, in both logical and device pixels, is stretched
    // sideways alone.
    if (ParentMenu->UseSkinSize && H == look.height() && DH == lookAt.height()) {
        PaintHStrip(lo, ro, B, stretch, DW, lookAt, picture);
    } else {
        // Another height: the picture is resized both ways, a quarter of it kept at top and bottom.
        const int q = lookAt.height() / 4;
        const int w = lookAt.width(), h = lookAt.height();
        // The points are relative to lookAt's corner, since PaintFramedPart reads the source
        // within lookAt.
        TbsPartGeometry source{QPoint(lo, q), QPoint(w - ro, q), QPoint(lo, h - q), QPoint(w - ro, h - q),
                               QRect(lo, q, w - lo - ro, h - 2 * q)};
        PaintFramedPart(source, ResizedPartGeometry(source, lookAt.size(), DW, DH), B, picture, lookAt, DW,
                        DH, true, {true, true, true, true}, stretch, bsstFull);
    }
    // Whatever the painting yields, the result is exactly the device size: it is padded with the
    // window colour or cut to that size.
    if (B.isNull() || B.size() != size) {
        QImage sized(size, QImage::Format_RGB32);
        sized.fill(SysWindow());
        QPainter(&sized).drawImage(0, 0, B);
        B = sized;
    }
    // The ratio makes the device-sized picture cover R in logical pixels.
    B.setDevicePixelRatio(scale);
    return B;
}

QImage TbsSkinPopupWindow::ItemPicture(const TbsSkinMenuItem& item) const
{
    return DSMI ? SkinItemPicture(item) : DefaultItemPicture(item);
}

QImage TbsSkinPopupWindow::SkinItemPicture(const TbsSkinMenuItem& item) const
{
    const TMenuItem* menuItem = item.MenuItem;
    const QRect& R = item.ObjectRect;
    const int W = R.width(), H = R.height();
    const double scale = FItemsScale;
    // A divider is a horizontal strip of the skin's divider part, with its fixed ends measured in
    // device pixels like the items' parts.
    if (menuItem->IsLine()) {
        QImage B;
        const QRect divider = ExactRect(DSMI->DividerRect);
        const auto device = [scale](const QRect& part) { return DevicePartRect(part, scale); };
        const int lo = device(QRect(divider.left(), divider.top(), DSMI->DividerLO, 1)).width();
        const int ro = device(QRect(divider.left() + divider.width() - DSMI->DividerRO, divider.top(),
                                    DSMI->DividerRO, 1))
                           .width();
        const QSize size = device(R).size();
        PaintHStrip(lo, ro, B, DSMI->DividerStretchEffect, size.width(), device(divider),
                    ItemsPictureAt.isNull() ? ItemsPicture : ItemsPictureAt);
        // A strip of another height than the item is centred vertically on the item's normal
        // background. The ratio is 1 while drawing, so the offset is in device pixels.
        if (B.size() != size) {
            QImage sized = ItemBackground(item, false, R);
            sized.setDevicePixelRatio(1);
            QPainter(&sized).drawImage(0, (size.height() - B.height()) / 2, B);
            sized.setDevicePixelRatio(scale);
            return sized;
        }
        B.setDevicePixelRatio(scale);
        return B;
    }
    if (menuItem->IsHeader())
        return SkinHeaderPicture(item, W, H);
    // A pressed item looks like a hovered one.
    const bool highlighted = item.Active || item.Down;
    QImage B = ItemBackground(item, highlighted, R);
    // The morph blends the normal and highlighted backgrounds only for a factor strictly between 0
    // and 1; at either end the background chosen above is kept.
    if (Morphing() && item.FMorphKf > 0 && item.FMorphKf < 1) {
        TbsEffectBmp from(ItemBackground(item, false, R));
        const TbsEffectBmp to(ItemBackground(item, true, R));
        from.MorphByKind(DSMI->MorphKind, to, item.FMorphKf);
        // The ratio is set again so the morphed image covers R in logical pixels like the
        // unmorphed one.
        B = from.Image().convertToFormat(QImage::Format_RGB32);
        B.setDevicePixelRatio(scale);
    }
    // Painted on the picture's device pixels: the text is as sharp as the screen's.
    QPainter C(&B);
    C.setFont(FItemFont);
    // W and H are logical, as the painter on B works in logical pixels through B's ratio.
    DrawSkinItemContent(C, item, W, H);
    return B;
}

void TbsSkinPopupWindow::DrawSkinItemContent(QPainter& C, const TbsSkinMenuItem& item, int W, int H) const
{
    const TMenuItem* menuItem = item.MenuItem;
    const bool highlighted = item.Active || item.Down;
    QRect text = ExactRect(DSMI->TextRct);
    // The skin's text rectangle grows by the amount the item is wider than the skin part; for
    // example, a part 100 wide in an item 160 wide moves the right edge 60 to the right.
    text.setRight(text.right() + W - int(DSMI->SkinRect.Width()));
    // The height grows too only when items are not held to the skin's size.
    if (!ParentMenu->UseSkinSize)
        text.setBottom(text.bottom() + H - int(DSMI->SkinRect.Height()));
    const QRect imageRect = ExactRect(DSMI->ImageRct);
    const bool hasImageRect = !DSMI->ImageRct.IsEmpty();
    // With a skin image rectangle the image lies outside the text and the caption starts at the
    // text's left. Otherwise a column of the glyph width, or 16, is kept before it.
    const int imageColumn = hasImageRect ? 0 : (ImgL ? FGlyphWidth : 16);
    // Highlight wins over the disabled colour.
    QColor color = ColorToQColor(highlighted         ? DSMI->ActiveFontColor
                                 : menuItem->Enabled ? DSMI->FontColor
                                                     : DSMI->UnEnabledFontColor);
    const int rightRoom = ParentMenu->UseSkinSize ? SkinRightMargin : 8;
    const int centre = text.top() + text.height() / 2;

    // Image, command glyph or check mark.
    const QRect imageArea =
        hasImageRect ? imageRect : QRect(text.left(), text.top(), imageColumn, text.height());
    if (ImgL && ImgL->ValidIndex(menuItem->ImageIndex)) {
        const int x =
            hasImageRect ? imageRect.left() + (imageRect.width() - ImgL->Width()) / 2 : text.left() + 1;
        // Without an image rectangle the image is centred on the whole item height H, not on the
        // text rectangle.
        const int y = hasImageRect ? imageRect.top() + (imageRect.height() - ImgL->Height()) / 2
                                   : (H - ImgL->Height()) / 2;
        ImgL->Draw(C, x, y, menuItem->ImageIndex, menuItem->Enabled);
        // The image colour replaces the font colour for everything drawn afterwards: the check
        // frame, the caption and the drawn arrow.
        if (DSMI->UseImageColor)
            color = ColorToQColor(highlighted ? DSMI->ActiveImageColor : DSMI->ImageColor);
        if (menuItem->Checked)
            DrawFrame(C, QRect(x - 1, y - 1, ImgL->Width() + 2, ImgL->Height() + 2), color);
    } else {
        // The 8×8 glyph box is centred in the image rectangle and moved one pixel right and down,
        // else placed 1 pixel into the text at mid-height.
        const QPoint origin = hasImageRect ? imageRect.center() - QPoint(4, 4) + QPoint(1, 1)
                                           : QPoint(text.left() + 1, centre - 4);
        // A window command's glyph is drawn instead of a check mark.
        if (const std::optional<TbsDefaultGlyph> glyph = CommandGlyph(menuItem)) {
            DrawDefaultGlyph(C, *glyph, origin.x(), origin.y(), color);
        } else if (menuItem->Checked) {
            // The skin's picture is chosen by radio or check and by highlight; if it is empty, a
            // drawn mark is used instead.
            const TRect& picture = menuItem->RadioItem
                                       ? (highlighted ? DSMI->ActiveRadioImageRect : DSMI->RadioImageRect)
                                       : (highlighted ? DSMI->ActiveCheckImageRect : DSMI->CheckImageRect);
            if (!picture.IsEmpty())
                DrawItemsPart(C, ExactRect(picture), imageArea);
            else
                DrawCheckMark(C, origin.x(), origin.y(), menuItem->RadioItem, color);
        }
    }

    // Caption and short cut.
    C.setPen(color);
    // A font of odd height has its caption raised one pixel.
    const QRect captionRect(text.left() + imageColumn, text.top() - (FontHeightIsOdd(FItemFont) ? 1 : 0),
                            text.width() - imageColumn - rightRoom, text.height());
    const Qt::Alignment rtl = QGuiApplication::isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft;
    C.drawText(captionRect, int(rtl | Qt::AlignVCenter) | Qt::TextShowMnemonic | Qt::TextSingleLine,
               menuItem->Caption);
    // The short cut is right-aligned in the same row and ends rightRoom before the text's right
    // edge.
    if (!menuItem->ShortCut.isEmpty())
        C.drawText(QRect(text.left(), captionRect.top(), text.width() - rightRoom, text.height()),
                   Qt::AlignRight | Qt::AlignVCenter, ShortCutText(menuItem));

    // Sub-menu arrow.
    if (menuItem->Count() > 0) {
        // A skin without a highlighted arrow keeps the normal one under the highlight.
        const bool activeArrow = highlighted && !DSMI->ActiveArrowImageRect.IsEmpty();
        const TRect& arrow = activeArrow ? DSMI->ActiveArrowImageRect : DSMI->ArrowImageRect;
        // Whether there is a skin arrow is decided by the normal arrow alone: without it the drawn
        // arrow is used even if an active arrow exists.
        if (!DSMI->ArrowImageRect.IsEmpty()) {
            const int aw = int(arrow.Width());
            // The arrow is centred in an area 5 pixels wider than itself that ends at the text's
            // right edge; for example, an arrow 4 wide sits in an area 9 wide.
            DrawItemsPart(C, ExactRect(arrow),
                          QRect(text.right() + 1 - aw - 5, text.top(), aw + 5, text.height()));
        } else {
            // The drawn arrow is 4 pixels wide and ends 3 pixels before the text's right edge.
            DrawSubMenuArrow(C, text.right() + 1 - 7, centre - 4, color);
        }
    }
}

void TbsSkinPopupWindow::DrawItemsPart(QPainter& C, const QRect& R, const QRect& A) const
{
    // Without a picture for this scale, the part is drawn from the 1x picture in logical pixels.
    if (ItemsPictureAt.isNull()) {
        DrawCentred(C, ItemsPicture, R, A);
        return;
    }
    // Centred at device pixels: the part's device pixels land on the item picture's own.
    const double scale = FItemsScale;
    // The part is cut to the 1x picture before being moved to device pixels, so it stays inside
    // the scaled picture.
    const QRect source = DevicePartRect(R.intersected(ItemsPicture.rect()), scale);
    if (source.isEmpty())
        return;
    const QRect area = DevicePartRect(A, scale);
    // The centring is done in device pixels, then divided back to logical, so the part's pixels
    // land whole on the item picture's pixels.
    const QPoint at(area.left() + (area.width() - source.width()) / 2,
                    area.top() + (area.height() - source.height()) / 2);
    C.drawImage(QPointF(at.x() / scale, at.y() / scale), ItemsPictureAt, source);
}

QImage TbsSkinPopupWindow::SkinHeaderPicture(const TbsSkinMenuItem& item, int W, int H) const
{
    QImage B = ItemBackground(item, false, item.ObjectRect);
    const TbsDataSkinControl* header = FHeaderLink.Control();
    // With no header control the item is only its normal background.
    if (!header)
        return B;
    QImage part;
    // The control's skin part is laid over the background only when painting it succeeds.
    if (FHeaderLink.PaintPart(header->SkinRect, part, W, H, true))
        QPainter(&B).drawImage(0, 0, part);
    QPainter C(&B);
    C.setFont(FItemFont);
    QColor color = ColorToQColor(DSMI->FontColor);
    // A label control gives its own font and colour; otherwise the item font and the items' font
    // colour are kept.
    if (const auto* label = FHeaderLink.Typed<TbsDataSkinLabelControl>()) {
        C.setFont(RecordFont(*label));
        color = ColorToQColor(label->FontColor);
    } else if (const auto* stdLabel = FHeaderLink.Typed<TbsDataSkinStdLabelControl>()) {
        C.setFont(RecordFont(*stdLabel));
        color = ColorToQColor(stdLabel->FontColor);
    }
    C.setPen(color);
    const QString caption = item.MenuItem->Caption;
    // The first and last characters of the caption are dropped; for example, "[Edit]" shows
    // "Edit".
    C.drawText(QRect(0, 0, W, H), Qt::AlignCenter | Qt::TextSingleLine, caption.mid(1, caption.size() - 2));
    return B;
}

// Paints an item in the default look at 1x logical size in system colours.
QImage TbsSkinPopupWindow::DefaultItemPicture(const TbsSkinMenuItem& item) const
{
    const TMenuItem* menuItem = item.MenuItem;
    const int W = item.ObjectRect.width(), H = item.ObjectRect.height();
    QImage B(W, H, QImage::Format_RGB32);
    QPainter C(&B);
    C.setFont(FItemFont);
    if (menuItem->IsLine()) {
        B.fill(SysWindow());
        C.setPen(SysBtnShadow());
        // A divider is a single shadow line across the full width at mid-height.
        C.drawLine(0, H / 2, W - 1, H / 2);
        return B;
    }
    if (menuItem->IsHeader()) {
        B.fill(SysBtnShadow());
        C.setPen(SysBtnHighlight());
        C.drawText(QRect(0, 0, W, H), Qt::AlignCenter,
                   menuItem->Caption.mid(1, menuItem->Caption.size() - 2));
        return B;
    }
    const bool highlighted = item.Active || item.Down;
    B.fill(highlighted ? DefaultHotFillColor() : SysWindow());
    // A highlighted item keeps the normal text colour even when disabled.
    const QColor textColor = menuItem->Enabled || highlighted ? SysWindowText() : SysBtnShadow();
    const int centre = H / 2;
    // The image, the command glyph and the check mark share the left column and exclude one
    // another in this order.
    if (ImgL && ImgL->ValidIndex(menuItem->ImageIndex)) {
        const int y = (H - ImgL->Height()) / 2;
        ImgL->Draw(C, 3, y, menuItem->ImageIndex, menuItem->Enabled);
        if (menuItem->Checked)
            DrawFrame(C, QRect(2, y - 1, ImgL->Width() + 2, ImgL->Height() + 2), textColor);
    } else if (const std::optional<TbsDefaultGlyph> glyph = CommandGlyph(menuItem)) {
        DrawDefaultGlyph(C, *glyph, 4, centre - 4, textColor);
    } else if (menuItem->Checked) {
        DrawCheckMark(C, 5, centre - 4, menuItem->RadioItem, textColor);
    }
    C.setPen(textColor);
    // The caption starts after the glyph column and leaves RightMargin on the right for the short
    // cut and arrow.
    const QRect textRect(FGlyphWidth + 2, 0, W - RightMargin - FGlyphWidth - 2, H);
    C.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
               menuItem->Caption);
    if (!menuItem->ShortCut.isEmpty())
        C.drawText(QRect(0, 0, W - RightMargin, H), Qt::AlignRight | Qt::AlignVCenter,
                   ShortCutText(menuItem));
    if (menuItem->Count() > 0)
        DrawSubMenuArrow(C, W - 9, centre - 4, textColor);
    return B;
}

void TbsSkinPopupWindow::DrawScrollMarkers(QPainter& C) const
{
    // Without a skin window the markers use system colours.
    const QColor normal = PW ? ColorToQColor(PW->ScrollMarkerColor) : SysBtnShadow();
    const QColor active = PW ? ColorToQColor(PW->ScrollMarkerActiveColor) : SysBtnText();
    const QRect up = UpMarkerRect(), down = DownMarkerRect();
    TbsSkinMenuItem blank;
    // Each marker band is painted as an empty normal item, so it matches the items' background
    // before its arrow is drawn on it.
    for (const QRect& band : {up, down}) {
        blank.ObjectRect = band;
        DrawAtDevice(C, band, ItemBackground(blank, false, band));
    }
    // FScrollCode 1 highlights the up arrow and 2 the down arrow; any other value leaves both
    // normal.
    DrawMarkerArrow(C, up, true, FScrollCode == 1 ? active : normal);
    DrawMarkerArrow(C, down, false, FScrollCode == 2 ? active : normal);
}
