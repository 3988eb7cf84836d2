// The frame objects: how each state of the caption and the caption buttons is drawn, and how they
// react to the pointer.
#include "bsFrameObjects.h"

#include "bsColors.h"
#include "bsDefaultLook.h"
#include "bsEffectBmp.h"
#include "bsSkinData.h"
#include "bsSkinLink.h"
#include "bsTextHelpers.h"

#include <QPainter>
#include <algorithm>

namespace {

// A skin rectangle as a QRect; sizes beyond any picture are cut so that arithmetic stays bounded.
QRect SkinQRect(const TRect& R)
{
    // Each coordinate is clamped to ±65536 so that later sums and differences stay within int; for
    // example, a Right of 100000 becomes 65536.
    auto bound = [](qint32 v) { return std::clamp(v, qint32(-(1 << 16)), qint32(1 << 16)); };
    const int l = bound(R.Left), t = bound(R.Top), r = bound(R.Right), b = bound(R.Bottom);
    // Skin rectangles give Right and Bottom as exclusive edges, but QRect's two-point form is
    // inclusive, hence the −1. For example, (0,0,10,5) becomes a 10×5 QRect at the origin. An
    // inverted or zero-size rectangle becomes a null QRect, and callers test that with isEmpty()
    // as "no such part".
    return (r <= l || b <= t) ? QRect() : QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

// Copies part R of APicture into an image of R's own size, filled with black first. The two parts
// of a cross-fade are cut this way, so TbsEffectBmp always mixes two bitmaps of equal size.
QImage PicturePart(const QImage& APicture, const QRect& R)
{
    QImage part(R.size(), QImage::Format_RGB32);
    part.fill(Qt::black);
    QPainter p(&part);
    DrawPicturePart(p, QPoint(0, 0), APicture, R);
    return part;
}

// A line from A up to, not including, B.
void GlyphLine(QPainter& C, int x1, int y1, int x2, int y2)
{
    // dx and dy are the signs (−1, 0 or 1) of the line's direction. The end is pulled back one
    // pixel toward A, so (1,1)→(9,9) draws up to (8,8).
    const int dx = (x2 > x1) - (x2 < x1), dy = (y2 > y1) - (y2 < y1);
    C.drawLine(x1, y1, x2 - dx, y2 - dy);
}

// r and b are exclusive. A 1-pixel pen makes drawRect(x,y,w,h) cover w+1 by h+1 pixels, so
// GlyphRect(0,0,11,10) calls drawRect(0,0,10,9) and outlines exactly 11×10 pixels.
void GlyphRect(QPainter& C, int l, int t, int r, int b)
{
    C.drawRect(l, t, r - l - 1, b - t - 1);
}

} // namespace

// save/restore keeps the caller's pen, brush and hints. Antialiasing is off so that 1-pixel lines
// land on whole pixels. Each glyph fits a box of about 11×10 pixels from (x,y).
void DrawDefaultGlyph(QPainter& C, TbsDefaultGlyph AGlyph, int x, int y, const QColor& AColor)
{
    C.save();
    C.setRenderHint(QPainter::Antialiasing, false);
    C.setPen(QPen(AColor, 1));
    C.setBrush(Qt::NoBrush);
    switch (AGlyph) {
    // Two diagonal pairs, each line one pixel beside its partner, give a cross two pixels thick.
    case dgClose:
        GlyphLine(C, x + 1, y + 1, x + 9, y + 9);
        GlyphLine(C, x + 9, y + 1, x + 1, y + 9);
        GlyphLine(C, x + 2, y + 1, x + 10, y + 9);
        GlyphLine(C, x + 8, y + 1, x, y + 9);
        break;
    // The second, two-row rectangle over the outline thickens its top edge.
    case dgMaximize:
        GlyphRect(C, x, y, x + 11, y + 10);
        GlyphRect(C, x, y, x + 11, y + 2);
        break;
    // Two overlapping outlines, one up and right and one down and left, each with a thickened top.
    case dgRestore:
        GlyphRect(C, x + 2, y, x + 10, y + 6);
        GlyphRect(C, x + 2, y, x + 10, y + 2);
        GlyphRect(C, x, y + 4, x + 7, y + 10);
        GlyphRect(C, x, y + 4, x + 7, y + 6);
        break;
    case dgMinimize:
        GlyphLine(C, x + 1, y + 8, x + 9, y + 8);
        GlyphLine(C, x + 1, y + 9, x + 9, y + 9);
        break;
    case dgSysMenu:
        GlyphLine(C, x + 2, y + 3, x + 8, y + 3);
        GlyphLine(C, x + 2, y + 5, x + 8, y + 5);
        break;
    // Rows shrink from 7 pixels at y+5 to 1 pixel at y+2, forming a triangle that points up;
    // roll-down is the same triangle flipped.
    case dgRollUp:
        GlyphLine(C, x + 2, y + 5, x + 9, y + 5);
        GlyphLine(C, x + 3, y + 4, x + 8, y + 4);
        GlyphLine(C, x + 4, y + 3, x + 7, y + 3);
        GlyphLine(C, x + 5, y + 2, x + 6, y + 2);
        break;
    case dgRollDown:
        GlyphLine(C, x + 5, y + 6, x + 6, y + 6);
        GlyphLine(C, x + 4, y + 5, x + 7, y + 5);
        GlyphLine(C, x + 3, y + 4, x + 8, y + 4);
        GlyphLine(C, x + 2, y + 3, x + 9, y + 3);
        break;
    case dgTray:
        // The two corners are inclusive, so the square is 5×5 pixels.
        C.fillRect(QRect(QPoint(x + 2, y + 2), QPoint(x + 6, y + 6)), AColor);
        break;
    }
    C.restore();
}

// --- TbsActiveSkinObject -------------------------------------------------------------------------

TbsActiveSkinObject::TbsActiveSkinObject(TbsFrameObjectHost* AParent, const TbsDataSkinObject* ARecord)
    : Parent(AParent)
{
    // Without a record the object keeps its member defaults; the default-look button constructor
    // relies on this.
    if (!ARecord)
        return;
    IDName = ARecord->IDName;
    Hint = ARecord->Hint;
    SkinRectInAPicture = ARecord->SkinRectInAPicture;
    SkinRect = SkinQRect(ARecord->SkinRect);
    ActiveSkinRect = SkinQRect(ARecord->ActiveSkinRect);
    InActiveSkinRect = SkinQRect(ARecord->InActiveSkinRect);
    Morphing = ARecord->Morphing;
    MorphKind = ARecord->MorphKind;
    ActivePictureIndex = ARecord->ActivePictureIndex;
    // If the record's picture index yields no image, the active look is dropped. The empty
    // ActiveSkinRect then turns off EnableMorphing, and Draw never takes the active branch.
    if (Parent->ActivePicture(ActivePictureIndex).isNull()) {
        ActivePictureIndex = -1;
        ActiveSkinRect = QRect();
    }
    // The mask index is kept only if its picture exists; −1 makes PointInObject accept every
    // point.
    ActiveMaskPictureIndex = Parent->ActivePicture(ARecord->ActiveMaskPictureIndex).isNull()
                                 ? -1
                                 : ARecord->ActiveMaskPictureIndex;
    ObjectRect = SkinRect;
}

// P is read in the mask picture's coordinates, and only pure black pixels (alpha ignored) belong
// to the object. Without skin support or a mask, every point counts as inside.
bool TbsActiveSkinObject::PointInObject(const QPoint& P) const
{
    if (!Parent->SkinSupport() || ActiveMaskPictureIndex < 0)
        return true;
    const QImage& mask = Parent->ActivePicture(ActiveMaskPictureIndex);
    if (mask.isNull())
        return true;
    if (!mask.rect().contains(P))
        return false;
    return (mask.pixel(P) & 0xFFFFFF) == 0;
}

// Fading needs all of these: the record's Morphing flag, a shown skin, skin data with effects
// enabled, and an active look to fade toward.
bool TbsActiveSkinObject::EnableMorphing() const
{
    const TbsSkinData* sd = Parent->SkinData();
    return Morphing && Parent->SkinSupport() && sd && sd->EnableSkinEffects() && !ActiveSkinRect.isEmpty();
}

// FMorphKf runs from 0 (normal look) to 1 (active look). This is true while the fade has not yet
// reached the end that matches Active. For example, Active at 0.4 gives true, and inactive at 0
// gives false.
bool TbsActiveSkinObject::CanMorphing() const
{
    return (Active && FMorphKf < 1) || (!Active && FMorphKf > 0);
}

// The part comes from the object's own picture when SkinRectInAPicture is set, and from the frame
// picture otherwise, at the given pixel ratio.
const QImage& TbsActiveSkinObject::SourcePicture(qreal ARatio) const
{
    return SkinRectInAPicture ? Parent->ActivePicture(ActivePictureIndex, ARatio)
                              : Parent->FramePicture(ARatio);
}

// Draws skin part R at ObjectRect's top-left. During a fade, R is blended by FMorphKf with the
// part of the same size whose top-left is AMorphTo's; AMorphTo's size is not used.
void TbsActiveSkinObject::DrawPart(QPainter& C, const QRect& R, const QRect& AMorphTo) const
{
    const bool morph = !AMorphTo.isEmpty() && EnableMorphing() && FMorphKf > 0 && FMorphKf < 1;
    // A cross-fade lasts a moment and mixes parts pixel by pixel: it runs on the 1x pictures.
    const QImage& picture = SourcePicture(morph ? 1.0 : PainterRatio(C));
    if (picture.isNull() || R.isEmpty())
        return;
    if (!morph) {
        DrawPicturePart(C, ObjectRect.topLeft(), picture, R);
        return;
    }
    // Both parts are cut from the same 1x picture at R's size, mixed by the object's MorphKind,
    // and drawn at ObjectRect's top-left.
    TbsEffectBmp from(PicturePart(picture, R));
    const TbsEffectBmp to(PicturePart(picture, QRect(AMorphTo.topLeft(), R.size())));
    from.MorphByKind(MorphKind, to, FMorphKf);
    from.Draw(C, ObjectRect.left(), ObjectRect.top());
}

void TbsActiveSkinObject::Draw(QPainter& C, bool UpDate)
{
    if (!Parent->SkinSupport())
        return;
    if (!SkinRectInAPicture && !UpDate && ActiveSkinRect.isEmpty())
        return; // the frame picture already shows it
    // An inactive form's look takes precedence over hover and fades, but disabled objects skip it.
    if (!Parent->GetFormActive() && Enabled && !InActiveSkinRect.isEmpty()) {
        DrawPart(C, InActiveSkinRect);
        return;
    }
    // A fade in progress blends the normal part toward the active one. At FMorphKf 0 or 1 the
    // plain active or normal look is drawn instead.
    if (EnableMorphing() && FMorphKf > 0 && FMorphKf < 1)
        DrawPart(C, SkinRect, ActiveSkinRect);
    else if (Active && !ActiveSkinRect.isEmpty())
        DrawPart(C, ActiveSkinRect);
    else if (SkinRectInAPicture || UpDate)
        DrawPart(C, SkinRect);
}

// Called after Active changes: with morphing the host runs a fade, otherwise the object is redrawn
// at once.
void TbsActiveSkinObject::Changed()
{
    if (EnableMorphing())
        Parent->StartMorph();
    else
        Parent->DrawSkinObject(this);
}

// Active is the hover state that Draw shows.
void TbsActiveSkinObject::MouseEnter()
{
    FMouseIn = true;
    Active = true;
    Changed();
}

void TbsActiveSkinObject::MouseLeave()
{
    FMouseIn = false;
    Active = false;
    Changed();
}

// Plain objects ignore presses; buttons override these.
void TbsActiveSkinObject::MouseDown(int, int, Qt::MouseButton) {}
void TbsActiveSkinObject::MouseUp(int, int, Qt::MouseButton) {}

// --- TbsSkinButtonObject -------------------------------------------------------------------------

TbsSkinButtonObject::TbsSkinButtonObject(TbsFrameObjectHost* AParent, const TbsDataSkinButton* ARecord)
    : TbsActiveSkinObject(AParent, ARecord)
{
    if (!ARecord)
        return;
    DownRect = SkinQRect(ARecord->DownRect);
    DisableSkinRect = SkinQRect(ARecord->DisableSkinRect);
}

void TbsSkinButtonObject::Draw(QPainter& C, bool UpDate)
{
    if (!Parent->SkinSupport())
        return;
    // Precedence is disabled look, then pressed look (only while the pointer is inside), then the
    // base looks. Dragging out while held therefore shows the hover or normal look.
    if (!Enabled && !DisableSkinRect.isEmpty())
        DrawPart(C, DisableSkinRect);
    else if (FDown && FMouseIn && !DownRect.isEmpty())
        DrawPart(C, DownRect);
    else
        TbsActiveSkinObject::Draw(C, UpDate);
}

void TbsSkinButtonObject::MouseEnter()
{
    FMouseIn = true;
    Active = true;
    // Re-entering while still held sets the fade to its end and redraws at once, so the pressed
    // look returns without a fade.
    if (FDown && !DownRect.isEmpty()) {
        FMorphKf = 1;
        Parent->DrawSkinObject(this);
    } else {
        Changed();
    }
}

void TbsSkinButtonObject::MouseDown(int, int, Qt::MouseButton AButton)
{
    // Only an enabled button reacts, only to the left button, and a second press while down is
    // ignored.
    if (!Enabled || AButton != Qt::LeftButton || FDown)
        return;
    FDown = true;
    // Pressing counts as fully active, so no half-done fade is resumed after release.
    if (EnableMorphing())
        FMorphKf = 1;
    Parent->DrawSkinObject(this);
}

void TbsSkinButtonObject::MouseUp(int, int, Qt::MouseButton AButton)
{
    if (!Enabled || AButton != Qt::LeftButton || !FDown)
        return;
    FDown = false;
    // Release only clears FDown and redraws; running a command is left to subclasses.
    Changed();
}

// --- TbsSkinStdButtonObject ----------------------------------------------------------------------

TbsSkinStdButtonObject::TbsSkinStdButtonObject(TbsFrameObjectHost* AParent,
                                               const TbsDataSkinStdButton* ARecord)
    : TbsSkinButtonObject(AParent, ARecord)
{
    if (!ARecord)
        return;
    Command = ARecord->Command;
    RestoreRect = SkinQRect(ARecord->RestoreRect);
    RestoreActiveRect = SkinQRect(ARecord->RestoreActiveRect);
    RestoreDownRect = SkinQRect(ARecord->RestoreDownRect);
    RestoreInActiveRect = SkinQRect(ARecord->RestoreInActiveRect);
    RestoreHint = ARecord->RestoreHint;
}

// Builds a button for the default look from a name and command alone. FSkinSupport false sends
// Draw to DrawDefault. The 1×1 rectangles are non-empty, so tests such as FDown &&
// !DownRect.isEmpty() in MouseEnter take their branch.
TbsSkinStdButtonObject::TbsSkinStdButtonObject(TbsFrameObjectHost* AParent, const QString& AName,
                                               TbsStdCommand ACommand)
    : TbsSkinButtonObject(AParent, nullptr)
{
    IDName = AName;
    Command = ACommand;
    SkinRectInAPicture = true;
    SkinRect = ActiveSkinRect = DownRect = QRect(0, 0, 1, 1);
    ObjectRect = SkinRect;
    FSkinSupport = false;
}

// True when the window is already in the state the command sets: maximized for maximize, minimized
// for minimize, rolled up for roll-up. The button then shows its restore variant.
bool TbsSkinStdButtonObject::RestoreState() const
{
    return (Command == cmMaximize && Parent->WindowState() == wsMaximized) ||
           (Command == cmMinimize && Parent->WindowState() == wsMinimized) ||
           (Command == cmRollUp && Parent->RollUpState());
}

void TbsSkinStdButtonObject::Draw(QPainter& C, bool UpDate)
{
    if (!FSkinSupport) {
        DrawDefault(C);
        return;
    }
    if (!Parent->SkinSupport())
        return;
    const bool active = Parent->GetFormActive();
    // The restore looks and the system-menu pressed look apply only to an enabled button that is
    // in an active form, has no inactive look, or is in restore state. Anything else falls through
    // to the plain button looks.
    if (Enabled && (active || InActiveSkinRect.isEmpty() || RestoreState())) {
        if (RestoreState() && !RestoreRect.isEmpty()) {
            // Same precedence as the base looks, using the restore rectangles: inactive, pressed
            // under the pointer, fade, hover, normal.
            if (!active && !RestoreInActiveRect.isEmpty())
                DrawPart(C, RestoreInActiveRect);
            else if (FDown && FMouseIn && !RestoreDownRect.isEmpty())
                DrawPart(C, RestoreDownRect);
            else if (EnableMorphing() && FMorphKf > 0 && FMorphKf < 1 && !RestoreActiveRect.isEmpty())
                DrawPart(C, RestoreRect, RestoreActiveRect);
            else if (Active && !RestoreActiveRect.isEmpty())
                DrawPart(C, RestoreActiveRect);
            else
                DrawPart(C, RestoreRect);
            return;
        }
        // Unlike the base, which shows DownRect only with the pointer inside, the system-menu
        // button shows it whenever it is down.
        if (Command == cmSysMenu && FDown && !DownRect.isEmpty()) {
            DrawPart(C, DownRect);
            return;
        }
    }
    TbsSkinButtonObject::Draw(C, UpDate);
}

void TbsSkinStdButtonObject::DrawDefault(QPainter& C) const
{
    const QRect r = ObjectRect;
    if (r.isEmpty())
        return;
    // The raised or pressed face is drawn only under the pointer; otherwise the button is flat
    // face color.
    if (FMouseIn)
        DrawDefaultButtonFace(C, r, FDown, true);
    else
        C.fillRect(r, SysBtnFace());
    TbsDefaultGlyph glyph = dgClose;
    switch (Command) {
    case cmClose:
        glyph = dgClose;
        break;
    case cmMaximize:
        glyph = RestoreState() ? dgRestore : dgMaximize;
        break;
    case cmMinimize:
        glyph = RestoreState() ? dgRestore : dgMinimize;
        break;
    case cmSysMenu:
        glyph = dgSysMenu;
        break;
    case cmRollUp:
        glyph = Parent->RollUpState() ? dgRollDown : dgRollUp;
        break;
    case cmMinimizeToTray:
        glyph = dgTray;
        break;
    // Buttons without a command get a face but no glyph.
    case cmDefault:
        return;
    }
    // Centres the roughly 11×10 glyph. A 17-pixel button at (0,0) puts it at (3,4). Disabled
    // buttons use the shadow color.
    DrawDefaultGlyph(C, glyph, r.left() + r.width() / 2 - 5, r.top() + r.height() / 2 - 4,
                     Enabled ? SysBtnText() : SysBtnShadow());
}

void TbsSkinStdButtonObject::MouseEnter()
{
    TbsSkinButtonObject::MouseEnter();
}

void TbsSkinStdButtonObject::MouseDown(int X, int Y, Qt::MouseButton AButton)
{
    if (AButton != Qt::LeftButton || !Enabled)
        return;
    // FDown is read before the base call sets it, so a press on a button already down does not
    // open the menu again.
    const bool wasDown = FDown;
    TbsSkinButtonObject::MouseDown(X, Y, AButton);
    // The system-menu button drops the window's system menu and stays down while it is open.
    if (Command == cmSysMenu && !wasDown)
        Parent->PopupSysMenu(ObjectRect.translated(Parent->ScreenOrigin()));
}

void TbsSkinStdButtonObject::MouseUp(int X, int Y, Qt::MouseButton AButton)
{
    if (!Enabled || AButton != Qt::LeftButton || !FDown)
        return;
    // Active still being true means the pointer is over the button at release; releasing elsewhere
    // cancels the command.
    const bool run = Active;
    if (Command == cmClose) {
        // Close is released and redrawn first, then run.
        TbsSkinButtonObject::MouseUp(X, Y, AButton);
        if (run)
            Parent->RunCommand(Command);
        return;
    }
    if (Command == cmSysMenu && Parent->SysMenuOpen())
        return; // released when its menu closes
    FDown = false;
    // Before the command runs, hover and fade are cleared so the button is drawn in its normal
    // look afterwards, with no fade back.
    if (run && Command != cmSysMenu && Command != cmDefault) {
        Active = FMouseIn = false;
        FMorphKf = 0;
        Parent->RunCommand(Command);
    }
    Parent->DrawSkinObject(this);
}

void TbsSkinStdButtonObject::DblClick()
{
    // Double-clicking the system-menu button closes the window.
    if (Command == cmSysMenu && Enabled)
        Parent->RunCommand(cmClose);
}

// --- TbsSkinCaptionObject ------------------------------------------------------------------------

TbsSkinCaptionObject::TbsSkinCaptionObject(TbsFrameObjectHost* AParent, const TbsDataSkinCaption* ARecord)
    : TbsActiveSkinObject(AParent, ARecord)
{
    if (!ARecord)
        return;
    TextRct = SkinQRect(ARecord->TextRct);
    FontName = ARecord->FontName;
    FontHeight = ARecord->FontHeight;
    FontStyle = ARecord->FontStyle;
    FontColor = ARecord->FontColor;
    ActiveFontColor = ARecord->ActiveFontColor;
    Alignment = ARecord->Alignment;
    Light = ARecord->Light;
    LightColor = ARecord->LightColor;
    ActiveLightColor = ARecord->ActiveLightColor;
    Shadow = ARecord->Shadow;
    ShadowColor = ARecord->ShadowColor;
    ActiveShadowColor = ARecord->ActiveShadowColor;
    AnimateSkinRect = SkinQRect(ARecord->AnimateSkinRect);
    FrameCount = ARecord->FrameCount;
    // Whatever the record says, frames are at least 25 apart.
    AnimateInterval = std::max(25, ARecord->AnimateInterval);
    InActiveAnimation = ARecord->InActiveAnimation;
}

bool TbsSkinCaptionObject::Animated() const
{
    // A frame count of 0 or less means no animation, and so does a strip too small to cut.
    if (FrameCount <= 0 || AnimateSkinRect.isEmpty() || ActivePictureIndex < 0)
        return false;
    // A strip taller than the caption is cut into rows, otherwise into columns. For example, a
    // 300-wide strip with 3 frames gives 100-pixel frames, while a 2-wide strip with 3 frames
    // gives 0 and no animation.
    const bool vertical = AnimateSkinRect.height() > SkinRect.height();
    return (vertical ? AnimateSkinRect.height() : AnimateSkinRect.width()) / FrameCount > 0;
}

QRect TbsSkinCaptionObject::AnimationFrame(int AFrame) const
{
    if (!Animated())
        return QRect();
    // Frames are numbered from 1 and out-of-range numbers are clamped. With 3 frames 100 wide,
    // frame 5 gives index 2, the part at left+200; frame 0 gives the first.
    const int index = std::clamp(AFrame, 1, FrameCount) - 1;
    const QRect& r = AnimateSkinRect;
    if (r.height() > SkinRect.height()) {
        const int h = r.height() / FrameCount;
        return QRect(r.left(), r.top() + index * h, r.width(), h);
    }
    const int w = r.width() / FrameCount;
    return QRect(r.left() + index * w, r.top(), w, r.height());
}

QFont TbsSkinCaptionObject::CaptionFont() const
{
    return Parent->CaptionFont(SkinRecordFont(FontName, FontHeight, FontStyle));
}

QColor TbsSkinCaptionObject::CaptionColor() const
{
    return ColorToQColor(Parent->GetFormActive() ? ActiveFontColor : FontColor);
}

QRect TbsSkinCaptionObject::TextRect() const
{
    if (TextRct.isEmpty())
        return QRect();
    // TextRct is relative to the skin rectangle. It moves with the object, and its right edge
    // grows by how much wider the object is than its skin part. For example, SkinRect 100 wide,
    // ObjectRect 250 wide at x=10 and TextRct 5..84 give 15..234.
    QRect r = TextRct.translated(ObjectRect.topLeft());
    r.setRight(r.right() + ObjectRect.width() - SkinRect.width());
    return r;
}

QString TbsSkinCaptionObject::ShownText() const
{
    const QRect r = TextRect();
    const QString text = Parent->CaptionText();
    if (r.isEmpty() || text.isEmpty())
        return QString();
    // The caption text is shortened to fit the text rectangle's width in the caption font.
    return ShortenText(QFontMetrics(CaptionFont()), text, r.width());
}

void TbsSkinCaptionObject::DrawText(QPainter& C) const
{
    const bool active = Parent->GetFormActive();
    // The host may paint the caption text itself; when it reports that it did, the skin's text is
    // skipped.
    if (Parent->PaintCaptionText(C, ObjectRect, active))
        return;
    const QRect r = TextRect();
    const QString text = ShownText();
    if (r.isEmpty() || text.isEmpty())
        return;
    const QFont font = CaptionFont();
    const QFontMetrics metrics(font);
    const int w = TextWidth(metrics, text), h = TextHeight(metrics, text);
    // Vertically centred, moved up one pixel for a font of odd height.
    int y = r.top() + r.height() / 2 - h / 2;
    if (FontHeightIsOdd(font))
        --y;
    int x = r.left() + r.width() / 2 - w / 2;
    // Centred by default; right alignment uses r.right()+1, the exclusive right edge.
    if (Alignment == taLeftJustify)
        x = r.left();
    else if (Alignment == taRightJustify)
        x = r.right() + 1 - w;
    C.save();
    C.setFont(font);
    // The clip keeps long text inside the caption object.
    C.setClipRect(ObjectRect, Qt::IntersectClip);
    const QRect box(x, y, w, h);
    // Light goes one pixel up-left and shadow one pixel down-right, under the main text drawn
    // last.
    if (Light) {
        C.setPen(ColorToQColor(active ? ActiveLightColor : LightColor));
        C.drawText(box.translated(-1, -1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    if (Shadow) {
        C.setPen(ColorToQColor(active ? ActiveShadowColor : ShadowColor));
        C.drawText(box.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    C.setPen(CaptionColor());
    C.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    C.restore();
}

void TbsSkinCaptionObject::Draw(QPainter& C, bool UpDate)
{
    if (!Parent->SkinSupport())
        return;
    const bool active = Parent->GetFormActive();
    const qreal ratio = PainterRatio(C);
    const QImage& picture = Parent->ActivePicture(ActivePictureIndex, ratio);
    // Precedence is animation frame (once CurrentFrame is above 0), then active look in an active
    // form, then the frame picture's part when UpDate is set; the text is drawn in every case. The
    // first two fill ObjectRect, the last is placed at its top-left.
    if (Animated() && CurrentFrame > 0 && !picture.isNull()) {
        DrawPicturePart(C, ObjectRect, picture, AnimationFrame(CurrentFrame));
    } else if (!ActiveSkinRect.isEmpty() && active) {
        if (!picture.isNull())
            DrawPicturePart(C, ObjectRect, picture, ActiveSkinRect);
    } else if (UpDate) {
        DrawPicturePart(C, ObjectRect.topLeft(), Parent->FramePicture(ratio), SkinRect);
    }
    DrawText(C);
}
