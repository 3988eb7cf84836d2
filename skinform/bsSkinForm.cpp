// The skinned window frame: geometry for every size, frame and client painting, the frame objects'
// placement and pointer handling, the window commands of the caption buttons and the skin change.
#include "bsSkinForm.h"

#include "SkinMessage.h"
#include "TApplication.h"
#include "TForm.h"
#include "bsColors.h"
#include "bsDefaultLook.h"
#include "bsEffectBmp.h"
#include "bsFormGrabZone.h"
#include "bsPixelCopy.h"
#include "bsSkinData.h"
#include "bsSkinLink.h"
#include "bsTextHelpers.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QWindow>
#include <algorithm>
#include <limits>

using bsPixels::RectLTRB;

namespace {

QImage ThirtyTwoBit(const QImage& AImage)
{
    if (AImage.isNull())
        return QImage();
    return AImage.format() == QImage::Format_RGB32 ? AImage : AImage.convertToFormat(QImage::Format_RGB32);
}

const QImage& NullImage()
{
    static const QImage none;
    return none;
}

// The frame objects as their placement sees them.
std::vector<TbsFrameObjectSlot> SlotsOf(const std::vector<std::unique_ptr<TbsActiveSkinObject>>& AObjects)
{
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

namespace {

// Every skinned form, for the free places of the skin-minimized bars.
std::vector<TbsSkinForm*>& SkinForms()
{
    static std::vector<TbsSkinForm*> forms;
    return forms;
}

} // namespace

TbsSkinForm::TbsSkinForm(TForm* AForm)
    : TbsSkinMenuHost(AForm), FForm(AForm), FSkinMenu(new TbsSkinMenu(this)),
      FDefaultSysMenu(new TPopupMenu(this)), FMorphTimer(CreateControlTimer(this)),
      FMouseTimer(CreateControlTimer(this)), FAnimateTimer(CreateControlTimer(this)),
      FFadeTimer(CreateControlTimer(this)), FLayerBorder(std::make_unique<TbsFormLayerBorder>())
{
    setObjectName(QStringLiteral("bsSkinForm1"));
    SkinForms().push_back(this);
    DefCaptionFont = SkinRecordFont(QStringLiteral("Tahoma"), 13, fsBold);
    DefInActiveCaptionFont = DefCaptionFont;
    MenusFont = SkinRecordFont(QStringLiteral("Tahoma"), 13, {});
    FMorphTimer->OnTimer = [this] { MorphTimerTimer(); };
    FAnimateTimer->OnTimer = [this] { AnimateTimerTimer(); };
    FFadeTimer->OnTimer = [this] { FadeTimerTimer(); };
    // The pointer can leave a caption button into the client widget without the window being told.
    FMouseTimer->OnTimer = [this] {
        const QPoint P = QCursor::pos() - ScreenOrigin();
        if (MouseCaptureObject < 0 && (ObjectAt(P) != ActiveObject || !FForm->rect().contains(P)))
            MouseLeaveFrame();
        if (ActiveObject < 0 || FSizeMove)
            FMouseTimer->Stop();
    };
    // Alt+Space opens the system menu from whichever control of the window has the focus.
    auto* sysMenuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), FForm);
    sysMenuKey->setContext(Qt::WindowShortcut);
    connect(sysMenuKey, &QShortcut::activated, this, [this] {
        if (FSkinnableForm)
            PopupSysMenuFromButton();
    });
    FForm->setMouseTracking(true);
    // The frame's sizing cursors stop at the client area.
    FForm->ClientWidget()->setCursor(Qt::ArrowCursor);
    FForm->installEventFilter(this);
    for (TbsFormGrabZone*& zone : FGrabZones)
        zone = new TbsFormGrabZone(FForm);
    ApplyFrameHint();
    ChangeSkinData();
}

TbsSkinForm::~TbsSkinForm()
{
    std::erase(SkinForms(), this);
    FSkinMenu->OnMenuClose = nullptr;
    FForm->removeEventFilter(this);
}

void TbsSkinForm::SetSkinData(TbsSkinData* AValue)
{
    FSD = AValue;
    FSkinnableForm = AValue ? AValue->SkinnableForm() : true;
    ApplyFrameHint();
    ChangeSkinData();
}

void TbsSkinForm::SetBorderIcons(TbsBorderIcons AValue)
{
    FBorderIcons = AValue;
    CheckObjects();
    CalcObjectRects();
    UpDateFormNC();
}

void TbsSkinForm::SetHideCaptionButtons(bool AValue)
{
    FHideCaptionButtons = AValue;
    CheckObjects();
    CalcObjectRects();
    UpDateFormNC();
}

void TbsSkinForm::SetBorderStyle(TFormBorderStyle AValue)
{
    FBorderStyle = AValue;
    LayoutGrabZones();
}

void TbsSkinForm::SetAlwaysResize(bool AValue)
{
    FAlwaysResize = AValue;
    LayoutGrabZones();
}

void TbsSkinForm::SetDisableSystemMenu(bool AValue)
{
    FDisableSystemMenu = AValue;
    CheckObjects();
    UpDateFormNC();
}

bool TbsSkinForm::GetFormActive() const
{
    return FFormActive;
}

// --- geometry ------------------------------------------------------------------------------------

QMargins TbsSkinForm::ClientInset() const
{
    if (!FSkinnableForm)
        return QMargins();
    return FrameClientInset(FSkinSupport ? FSD.data() : nullptr, FPicture.size());
}

void TbsSkinForm::CalcRects()
{
    FFormWidth = FForm->width();
    FFormHeight = FForm->height();
    if (FSkinSupport)
        FrameRects = SkinFrameRects(*FSD, FPicture.size(), QSize(FFormWidth, FFormHeight));
}

void TbsSkinForm::CalcDefRects()
{
    const TbsDefaultFrameLayout layout = DefaultFrameLayout(SlotsOf(ObjectList), FForm->width());
    NewDefCaptionRect = layout.CaptionRect;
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

// --- frame objects -------------------------------------------------------------------------------

void TbsSkinForm::CreateSkinObjects()
{
    ClearObjects();
    for (const auto& record : FSD->ObjectList) {
        const TbsDataSkinObject* r = record.get();
        if (dynamic_cast<const TbsDataSkinMenuItem*>(r) || dynamic_cast<const TbsDataSkinMainMenuItem*>(r) ||
            dynamic_cast<const TbsDataSkinMainMenuBarButton*>(r))
            continue;
        if (auto* std = dynamic_cast<const TbsDataSkinStdButton*>(r))
            ObjectList.push_back(std::make_unique<TbsSkinStdButtonObject>(this, std));
        else if (auto* button = dynamic_cast<const TbsDataSkinButton*>(r))
            ObjectList.push_back(std::make_unique<TbsSkinButtonObject>(this, button));
        else if (auto* caption = dynamic_cast<const TbsDataSkinCaption*>(r))
            ObjectList.push_back(std::make_unique<TbsSkinCaptionObject>(this, caption));
        else
            ObjectList.push_back(std::make_unique<TbsActiveSkinObject>(this, r));
    }
    CheckObjects();
}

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
        if (FHideCaptionButtons) {
            button->Enabled = false;
            button->Visible = !button->SkinRectInAPicture;
            continue;
        }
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
        case cmDefault:
            button->Visible = false;
            break;
        case cmClose: {
            const bool dialog =
                FBorderIcons == TbsBorderIcons() || FBorderIcons == TbsBorderIcons(biSystemMenu);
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
    FMorphTimer->Stop();
    FAnimateTimer->Stop();
    ObjectList.clear();
    ActiveObject = MouseCaptureObject = -1;
}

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

TbsActiveSkinObject* TbsSkinForm::FindObject(const QString& AIDName) const
{
    for (const auto& o : ObjectList)
        if (o->IDName == AIDName)
            return o.get();
    return nullptr;
}

TbsSkinCaptionObject* TbsSkinForm::CaptionObject() const
{
    for (const auto& o : ObjectList)
        if (auto* c = dynamic_cast<TbsSkinCaptionObject*>(o.get()))
            return c;
    return nullptr;
}

const QImage& TbsSkinForm::ActivePicture(int AIndex) const
{
    if (!FSD || FSD->Empty())
        return NullImage();
    const TbsSkinPicture* picture = FSD->ActivePicture(AIndex);
    if (!picture || picture->Empty())
        return NullImage();
    auto found = FPictureCache.find(AIndex);
    if (found == FPictureCache.end())
        found = FPictureCache.emplace(AIndex, ThirtyTwoBit(picture->Image())).first;
    return found->second;
}

const QImage& TbsSkinForm::FramePicture() const
{
    if (GetFormActive())
        return FPicture;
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

// --- painting ------------------------------------------------------------------------------------

// Cutting the strips out of the frame picture pixel by pixel is the most of a frame repaint, and
// the result changes only with the size, the picture (a skin change, activation) or the geometry.
TbsFrameBorders TbsSkinForm::FrameStrips(const TbsPartGeometry& source, const TbsPartGeometry& dest,
                                         const QImage& picture, const TbsEdgeStretch& stretch)
{
    const QSize size(FFormWidth, FFormHeight);
    for (const TbsStripCacheEntry& entry : FStripCache)
        if (entry.PictureKey == picture.cacheKey() && entry.Size == size && entry.Source == source &&
            entry.Dest == dest && entry.Stretch == stretch)
            return entry.Strips;
    TbsStripCacheEntry entry{picture.cacheKey(), size, source, dest, stretch, {}};
    PaintFrameBorders(source, dest, entry.Strips, picture, picture.rect(), size.width(), size.height(),
                      stretch);
    ++FStripsCut;
    if (FStripCache.size() >= 2)
        FStripCache.erase(FStripCache.begin());
    FStripCache.push_back(entry);
    return entry.Strips;
}

void TbsSkinForm::PaintNCSkin(QPainter& C)
{
    CalcRects();
    CalcObjectRects();
    const TbsSkinData& sd = *FSD;
    const QImage& picture = FramePicture();
    const int W = FFormWidth, H = FFormHeight;
    const TbsPartGeometry source = PartGeometry(sd.LTPoint, sd.RTPoint, sd.LBPoint, sd.RBPoint, sd.ClRect);
    const TbsFrameRects& R = FrameRects;
    const TbsPartGeometry dest{R.LTPoint, R.RTPoint, R.LBPoint, R.RBPoint, R.ClRect};
    const TbsEdgeStretch stretch{sd.LeftStretch, sd.TopStretch, sd.RightStretch, sd.BottomStretch};
    TbsFrameBorders strips = FrameStrips(source, dest, picture, stretch);
    // Objects go into the strip they start in: one that starts above the client area's bottom
    // belongs to the top strip and is cut at its edge, never drawn over the client area.
    {
        QPainter top;
        QPainter bottom;
        if (!strips.Top.isNull())
            top.begin(&strips.Top);
        if (!strips.Bottom.isNull()) {
            bottom.begin(&strips.Bottom);
            bottom.translate(0, -(H - strips.Bottom.height()));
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
        }
    }
    const int topHeight = strips.Top.height();
    if (!strips.Top.isNull())
        C.drawImage(0, 0, strips.Top);
    if (!strips.Left.isNull())
        C.drawImage(0, topHeight, strips.Left);
    if (!strips.Right.isNull())
        C.drawImage(W - strips.Right.width(), topHeight, strips.Right);
    if (!strips.Bottom.isNull())
        C.drawImage(0, H - strips.Bottom.height(), strips.Bottom);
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

// --- cross-fades ---------------------------------------------------------------------------------

void TbsSkinForm::StartMorph()
{
    if (!FMorphTimer->Active())
        FMorphTimer->Start(25);
}

void TbsSkinForm::MorphTimerTimer()
{
    bool more = false;
    for (auto& object : ObjectList) {
        if (!object->EnableMorphing() || !object->CanMorphing())
            continue;
        object->FMorphKf = std::clamp(object->FMorphKf + (object->Active ? 0.2 : -0.2), 0.0, 1.0);
        DrawSkinObject(object.get());
        more = more || object->CanMorphing();
    }
    if (!more)
        FMorphTimer->Stop();
}

// --- window states and commands ------------------------------------------------------------------

// Under a reparenting window manager the platform's own mapping of a frameless window can miss
// the window's place; the window's geometry has it.
QPoint TbsSkinForm::ScreenOrigin() const
{
    return FForm->geometry().topLeft();
}

QRect TbsSkinForm::WorkArea(bool AWhole) const
{
    QScreen* screen = FForm->screen() ? FForm->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return QRect(0, 0, 1024, 768);
    return AWhole ? screen->geometry() : screen->availableGeometry();
}

int TbsSkinForm::GetMinWidth() const
{
    return MinFrameWidth(FSkinSupport ? FSD.data() : nullptr, FPicture.size(), MinWidth,
                         FWindowState == wsMinimized);
}

int TbsSkinForm::GetMinHeight() const
{
    return MinFrameHeight(FSkinSupport ? FSD.data() : nullptr, FPicture.size(), MinHeight,
                          FRollUpState || FWindowState == wsMinimized);
}

int TbsSkinForm::GetMaxWidth() const
{
    return MaxWidth != 0 ? MaxWidth : WorkArea(MaximizeOnFullScreen).width();
}

int TbsSkinForm::GetMaxHeight() const
{
    return MaxHeight != 0 ? MaxHeight : WorkArea(MaximizeOnFullScreen).height();
}

// The window manager keeps the window within these while the user sizes it. The maximum is set
// only when asked for: a window laid out larger than a small screen keeps its size.
void TbsSkinForm::ApplySizeLimits()
{
    if (!FSkinnableForm) {
        FForm->setMinimumSize(0, 0);
        FForm->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        return;
    }
    FForm->setMinimumSize(GetMinWidth(), GetMinHeight());
    FForm->setMaximumSize(MaxWidth > 0 ? std::max(MaxWidth, GetMinWidth()) : QWIDGETSIZE_MAX,
                          MaxHeight > 0 ? std::max(MaxHeight, GetMinHeight()) : QWIDGETSIZE_MAX);
    FitClientToWindow();
}

// A hidden window hears of its new size only when shown; its client area follows at once.
void TbsSkinForm::FitClientToWindow()
{
    const QSize client = FForm->size().shrunkBy(FForm->FrameMargins());
    if (client != FForm->ClientWidget()->size())
        FForm->SetClientSize(client.width(), client.height());
}

void TbsSkinForm::SetGeometryAndFrame(const QRect& R)
{
    ApplySizeLimits();
    FForm->setGeometry(R);
    FitClientToWindow();
    SizeChanged();
    LayoutGrabZones();
    UpDateFormNC();
}

void TbsSkinForm::SetWindowState(TbsWindowState AValue)
{
    if (!FSkinnableForm) {
        if (AValue == wsMaximized)
            FForm->showMaximized();
        else if (AValue == wsMinimized)
            FForm->showMinimized();
        else
            FForm->showNormal();
        return;
    }
    if (AValue == FWindowState)
        return;
    const bool mainForm = Application && Application->MainForm() == FForm;
    if (AValue == wsMinimized && (mainForm || MinimizeDefault)) {
        FForm->showMinimized();
        FireEvent(OnMinimize);
        return;
    }
    FWindowState = AValue;
    switch (AValue) {
    case wsNormal:
        DoRestore();
        break;
    case wsMinimized:
        DoMinimize();
        break;
    case wsMaximized:
        DoMaximize();
        break;
    }
}

void TbsSkinForm::DoMaximize()
{
    // A rolled-up window maximizes to its full size and rolls up again when restored.
    FRollUpBeforeMaximize = FRollUpState;
    FRollUpState = false;
    MaxRollUpState = false;
    if (OldBoundsRect.isEmpty())
        OldBoundsRect = FForm->geometry();
    QRect target = WorkArea(MaximizeOnFullScreen);
    const QScreen* primary = QGuiApplication::primaryScreen();
    // No visible task bar: a hair of the screen stays free, so that one that hides can come back.
    if (target.size() == WorkArea(true).size() && primary && WorkArea(true) == primary->geometry())
        target.adjust(1, 1, -1, -1);
    FLayerBorder->Hide();
    SetGeometryAndFrame(target);
    FMouseTimer->Stop();
    FireEvent(OnMaximize);
}

void TbsSkinForm::DoMinimize()
{
    if (OldBoundsRect.isEmpty())
        OldBoundsRect = FForm->geometry();
    FLayerBorder->Hide();
    ApplySizeLimits();
    SetGeometryAndFrame(QRect(GetMinimizePosition(), QSize(GetMinWidth(), GetMinHeight())));
    FireEvent(OnMinimize);
}

void TbsSkinForm::DoRestore()
{
    if (MaxRollUpState && !FRollUpBeforeMaximize)
        FRollUpState = false;
    else if (FRollUpBeforeMaximize)
        FRollUpState = true;
    FRollUpBeforeMaximize = false;
    MaxRollUpState = false;
    if (!OldBoundsRect.isEmpty())
        SetGeometryAndFrame(OldBoundsRect);
    else
        SetGeometryAndFrame(FForm->geometry());
    OldBoundsRect = QRect();
    FollowWithLayeredBorder();
    FireEvent(OnRestore);
}

QPoint TbsSkinForm::GetMinimizePosition() const
{
    const TForm* mainForm = Application ? Application->MainForm() : nullptr;
    std::vector<QPoint> taken;
    for (const TbsSkinForm* f : SkinForms())
        if (f != this && f->FForm != mainForm && f->FForm->isVisible() && f->FWindowState == wsMinimized)
            taken.push_back(f->FForm->pos());
    return FreeBarPosition(WorkArea(), QSize(GetMinWidth(), GetMinHeight()), taken);
}

void TbsSkinForm::SetRollUpState(bool AValue)
{
    if (!FBorderIcons.testFlag(biRollUp) || FWindowState == wsMinimized || AValue == FRollUpState)
        return;
    if (FWindowState == wsMaximized && FRollUpState && !MaxRollUpState)
        return;
    if (FWindowState == wsMaximized)
        MaxRollUpState = AValue;
    FRollUpState = AValue;
    if (AValue) {
        OldHeight = FForm->height();
        SetGeometryAndFrame(QRect(FForm->pos(), QSize(FForm->width(), GetMinHeight())));
    } else if (ClientHeight != 0) {
        ApplySizeLimits();
        FForm->SetClientSize(FForm->ClientWidth(), ClientHeight);
        SizeChanged();
        LayoutGrabZones();
        UpDateFormNC();
    } else {
        SetGeometryAndFrame(QRect(FForm->pos(), QSize(FForm->width(), OldHeight)));
    }
    FireEvent(OnChangeRollUpState);
}

void TbsSkinForm::RunCommand(TbsStdCommand ACommand)
{
    if (ActiveObject >= 0 && ActiveObject < int(ObjectList.size()))
        ObjectList[size_t(ActiveObject)]->MouseLeave();
    ActiveObject = MouseCaptureObject = -1;
    switch (ACommand) {
    case cmClose:
        FForm->Close();
        break;
    case cmMaximize:
        SetWindowState(FWindowState == wsMaximized ? wsNormal : wsMaximized);
        break;
    case cmMinimize:
        SetWindowState(FWindowState == wsMinimized ? wsNormal : wsMinimized);
        break;
    case cmRollUp:
        SetRollUpState(!FRollUpState);
        break;
    default:
        break;
    }
}

void TbsSkinForm::CaptionDblClick()
{
    if (CanResize() && FWindowState == wsMinimized)
        SetWindowState(wsNormal);
    else if (CanResize() && FWindowState == wsNormal && !FRollUpState && FBorderIcons.testFlag(biMaximize))
        SetWindowState(wsMaximized);
    else if (CanResize() && FWindowState == wsMaximized && !MaxRollUpState)
        SetWindowState(wsNormal);
    else
        SetRollUpState(!FRollUpState);
}

// --- transparency --------------------------------------------------------------------------------

void TbsSkinForm::SetCurrentAlpha(int AValue)
{
    FCurrentAlpha = std::clamp(AValue, 0, 255);
    FForm->setWindowOpacity(FCurrentAlpha / 255.0);
}

void TbsSkinForm::SetAlphaBlend(bool AValue)
{
    FAlphaBlend = AValue;
    FFadeTimer->Stop();
    SetCurrentAlpha(AValue ? FAlphaBlendValue : 255);
}

void TbsSkinForm::SetAlphaBlendValue(int AValue)
{
    FAlphaBlendValue = std::clamp(AValue, 0, 255);
    if (FAlphaBlend) {
        FFadeTimer->Stop();
        SetCurrentAlpha(FAlphaBlendValue);
    }
}

void TbsSkinForm::StartFadeIn()
{
    if (!FAlphaBlend && !AlphaBlendAnimation)
        return;
    SetCurrentAlpha(0);
    FFadeStarted = false;
    FFadeTimer->Start(1);
}

// The first tick picks the target; then the opacity rises by a fifteenth of it every step.
void TbsSkinForm::FadeTimerTimer()
{
    if (!FFadeStarted) {
        FFadeStarted = true;
        FFadeTarget = AlphaBlendAnimation && !FAlphaBlend ? 255 : FAlphaBlendValue;
        if (!AlphaBlendAnimation) {
            FFadeTimer->Stop();
            SetCurrentAlpha(FFadeTarget);
            return;
        }
        FFadeTimer->Start(6);
        return;
    }
    const int step = std::max(1, FFadeTarget / 15);
    SetCurrentAlpha(std::min(FFadeTarget, FCurrentAlpha + step));
    if (FCurrentAlpha >= FFadeTarget)
        FFadeTimer->Stop();
}

// --- magnetic edges ------------------------------------------------------------------------------

QPoint TbsSkinForm::DoMagnetic(const QPoint& ALeftTop, const QPoint& APointer)
{
    const TbsMagnetSnap snap =
        MagneticPosition(ALeftTop, APointer, FForm->size(), WorkArea(), MagneticSize, FMagnet);
    FMagnet = snap.State;
    return snap.LeftTop;
}

// --- system menu ---------------------------------------------------------------------------------

void TbsSkinForm::CreateDefaultSysMenu(TMenuItem* ARoot)
{
    const TbsResourceStrData* strings = FSD ? FSD->ResourceStrData() : nullptr;
    auto caption = [strings](const char* AKey, const char* ADefault) {
        const QString text = strings ? strings->GetResStr(QString::fromLatin1(AKey)) : QString();
        return text.isEmpty() ? QString::fromLatin1(ADefault) : text;
    };
    if (FWindowState != wsMinimized && FBorderIcons.testFlag(biMinimize))
        ARoot->Add("BSF_MINITEM", caption("MI_MINCAPTION", "Mi&nimize"),
                   [this] { SetWindowState(wsMinimized); });
    if (FWindowState != wsMaximized && FBorderIcons.testFlag(biMaximize))
        ARoot->Add("BSF_MAXITEM", caption("MI_MAXCAPTION", "Ma&ximize"),
                   [this] { SetWindowState(wsMaximized); });
    if (FWindowState != wsNormal || FRollUpState)
        ARoot->Add("BSF_RESTORE", caption("MI_RESTORECAPTION", "&Restore"), [this] {
            const bool rolled = FWindowState == wsMaximized ? MaxRollUpState : FRollUpState;
            if (rolled && FWindowState != wsMinimized)
                SetRollUpState(false);
            else
                SetWindowState(wsNormal);
        });
    if (!FRollUpState && FWindowState != wsMinimized && FBorderIcons.testFlag(biRollUp))
        ARoot->Add("BSF_ROLLUP", caption("MI_ROLLUPCAPTION", "Ro&llUp"), [this] { SetRollUpState(true); });
    if (FBorderIcons.testFlag(biMinimizeToTray))
        ARoot->Add("BSF_MINTOTRAY", caption("MI_MINTOTRAYCAPTION", "Minimize to &Tray"), {});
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
    delete FDefaultSysMenu;
    FDefaultSysMenu = new TPopupMenu(this);
    CreateDefaultSysMenu(FDefaultSysMenu->Items());
    return FDefaultSysMenu->Items();
}

void TbsSkinForm::PopupSysMenu(const QRect& AScreenRect)
{
    if (FDisableSystemMenu)
        return;
    TMenuItem* items = GetSysMenuItems();
    FSkinMenu->DefaultMenuItemHeight = DefMenuItemHeight;
    FSkinMenu->DefaultMenuItemFont = MenusFont;
    FSkinMenu->UseSkinFont = UseSkinFontInMenu;
    SkinMenuOpen();
    FSkinMenu->OnMenuClose = [this] { SkinMenuClose(); };
    FSkinMenu->Popup(FForm, MenusSkinData ? MenusSkinData.data() : FSD.data(), false, items, AScreenRect);
    if (!FSkinMenu->Visible())
        SkinMenuClose();
}

bool TbsSkinForm::PopupSysMenuFromButton()
{
    for (auto& object : ObjectList) {
        auto* button = dynamic_cast<TbsSkinStdButtonObject*>(object.get());
        if (button && button->Command == cmSysMenu && button->Enabled && button->Visible) {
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
        if (button && button->FDown) {
            button->FDown = false;
            DrawSkinObject(button);
        }
    }
    MouseCaptureObject = -1;
}

void TbsSkinForm::CloseSkinMenus()
{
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
    return UseSkinFontInCaption ? ASkinFont : DefCaptionFont;
}

bool TbsSkinForm::PaintCaptionText(QPainter& C, const QRect& R, bool AActive)
{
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
    if (DefMenuItemHeight > 0)
        AMenu.DefaultMenuItemHeight = DefMenuItemHeight;
}

// --- hit testing ---------------------------------------------------------------------------------

TbsHitState TbsSkinForm::HitState() const
{
    TbsHitState state;
    state.Window = FForm->size();
    state.State = FWindowState;
    state.RolledUp = FRollUpState;
    state.CanResize = CanResize();
    state.ObjectUnderPointer = ActiveObject != -1;
    state.SizeMove = FSizeMove;
    const TbsSkinCaptionObject* caption = CaptionObject();
    if (caption && caption->Visible)
        state.Caption = caption->ObjectRect;
    state.Shape = FForm->mask();
    return state;
}

int TbsSkinForm::HitTest(const QPoint& P) const
{
    return FSkinSupport ? SkinHitTest(P) : DefaultHitTest(P);
}

int TbsSkinForm::SkinHitTest(const QPoint& P) const
{
    return SkinHitCode(P, FrameRects, FSD->BorderW, HitState());
}

int TbsSkinForm::DefaultHitTest(const QPoint& P) const
{
    return DefaultHitCode(P, NewDefCaptionRect, HitState());
}

// --- pointer -------------------------------------------------------------------------------------

namespace {

Qt::CursorShape CursorOf(int AHitCode)
{
    switch (AHitCode) {
    case HTLEFT:
    case HTRIGHT:
        return Qt::SizeHorCursor;
    case HTTOP:
    case HTBOTTOM:
        return Qt::SizeVerCursor;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return Qt::SizeFDiagCursor;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

void TbsSkinForm::UpdateCursor(int AHitCode)
{
    const Qt::CursorShape shape = CursorOf(AHitCode);
    if (shape == Qt::ArrowCursor)
        FForm->unsetCursor();
    else if (FForm->cursor().shape() != shape || !FForm->testAttribute(Qt::WA_SetCursor))
        FForm->setCursor(shape);
}

void TbsSkinForm::MouseMove(const QPoint& P)
{
    if (GetFormActive())
        TrackPointer(P);
    else
        MouseLeaveFrame();
}

void TbsSkinForm::TrackPointer(const QPoint& P)
{
    int index = ObjectAt(P);
    if (MouseCaptureObject >= 0 && index != MouseCaptureObject)
        index = -1; // a held button only reacts to the pointer over itself
    if (index == ActiveObject)
        return;
    if (ActiveObject >= 0 && ActiveObject < int(ObjectList.size()))
        ObjectList[size_t(ActiveObject)]->MouseLeave();
    ActiveObject = index;
    if (index >= 0 && (MouseCaptureObject < 0 || MouseCaptureObject == index)) {
        ObjectList[size_t(index)]->MouseEnter();
        if (!FMouseTimer->Active())
            FMouseTimer->Start(50);
    }
}

void TbsSkinForm::MouseLeaveFrame()
{
    if (ActiveObject >= 0 && ActiveObject < int(ObjectList.size()))
        ObjectList[size_t(ActiveObject)]->MouseLeave();
    ActiveObject = -1;
}

void TbsSkinForm::BeginDrag(int AHitCode, const QPoint& AGlobal, const QPoint& ALocal)
{
    FDragMode = dmPending;
    FDragCode = AHitCode;
    FDragStart = AGlobal;
    // The press itself tells where the window is on the screen.
    FDragStartGeometry = QRect(AGlobal - ALocal, FForm->size());
    FMagnet = TbsMagnetState();
}

void TbsSkinForm::DragTo(const QPoint& AGlobal)
{
    if (FDragMode == dmPending) {
        // Entering the move or size loop: the objects lose the pointer.
        MouseLeaveFrame();
        MouseCaptureObject = -1;
        FMouseTimer->Stop();
        QWindow* window = FForm->windowHandle();
        // Snapping needs every position, so a magnetic window moves itself. The window manager
        // starts from where the platform believes the window is; a reparenting one can leave that
        // belief behind the truth, and then the form moves and sizes the window itself.
        const bool moving = FDragCode == HTCAPTION;
        const bool trusted = window && window->position() == FDragStartGeometry.topLeft();
        const bool bySystem =
            trusted && !(moving && Magnetic) &&
            (moving ? window->startSystemMove() : window->startSystemResize(HitEdges(FDragCode)));
        FDragMode = bySystem ? dmNone : dmOwn;
        FSizeMove = !bySystem;
        if (bySystem)
            return;
    }
    const QPoint delta = AGlobal - FDragStart;
    const QRect g = FDragStartGeometry;
    if (FDragCode == HTCAPTION) {
        QPoint at = g.topLeft() + delta;
        if (Magnetic)
            at = DoMagnetic(at, AGlobal);
        FForm->move(at);
        return;
    }
    FForm->setGeometry(SizedGeometry(g, FDragCode, delta, QSize(GetMinWidth(), GetMinHeight()),
                                     QSize(GetMaxWidth(), GetMaxHeight())));
}

bool TbsSkinForm::MousePress(QMouseEvent* event)
{
    const QPoint P = event->position().toPoint();
    const bool dblClick = event->type() == QEvent::MouseButtonDblClick;
    // A press reaches the window before it hears that the press activated it.
    TrackPointer(P);
    const int code = HitTest(P);
    if (event->button() == Qt::RightButton) {
        if (code == HTCAPTION) {
            MouseCaptureObject = -1;
            PopupSysMenu(QRect(event->globalPosition().toPoint(), QSize(0, 0)));
        }
        return true;
    }
    if (event->button() != Qt::LeftButton)
        return true;
    if (ActiveObject >= 0) {
        MouseCaptureObject = ActiveObject;
        TbsActiveSkinObject* object = ObjectList[size_t(ActiveObject)].get();
        object->MouseDown(P.x(), P.y(), event->button());
        if (dblClick && ActiveObject >= 0)
            object->DblClick();
        return true;
    }
    if (code == HTCAPTION && dblClick) {
        MouseCaptureObject = -1;
        CaptionDblClick();
        return true;
    }
    // A maximized window stays where it is.
    if ((code == HTCAPTION && FWindowState != wsMaximized) || HitEdges(code))
        BeginDrag(code, event->globalPosition().toPoint(), P);
    return true;
}

bool TbsSkinForm::MouseRelease(QMouseEvent* event)
{
    if (FDragMode != dmNone || FSizeMove) {
        FDragMode = dmNone;
        FSizeMove = false;
        ActiveObject = MouseCaptureObject = -1;
        SizeChanged();
        UpDateFormNC();
    }
    const QPoint P = event->position().toPoint();
    const int captured = MouseCaptureObject;
    MouseCaptureObject = -1;
    if (captured >= 0 && captured < int(ObjectList.size())) {
        ObjectList[size_t(captured)]->MouseUp(P.x(), P.y(), event->button());
        if (captured < int(ObjectList.size()))
            MouseMove(P);
        return true;
    }
    return false;
}

// --- skin change ---------------------------------------------------------------------------------

void TbsSkinForm::ApplyFrameHint()
{
    const bool frameless = FSkinnableForm;
    if (FForm->windowFlags().testFlag(Qt::FramelessWindowHint) == frameless)
        return;
    const bool visible = FForm->isVisible();
    FForm->setWindowFlag(Qt::FramelessWindowHint, frameless);
    if (visible)
        FForm->show();
}

void TbsSkinForm::ApplyMargins()
{
    FForm->SetFrameMargins(ClientInset());
}

void TbsSkinForm::BeforeChangeSkinData()
{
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
    FPicture = FInActivePicture = QImage();
    // A skin without a main picture cannot frame a window: it gets the default look.
    if (FSD && !FSD->Empty() && !FSD->FPicture.Empty())
        FPicture = ThirtyTwoBit(FSD->FPicture.Image());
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
    if (FSkinnableForm && (FRollUpState || FWindowState == wsMinimized))
        FForm->resize(FWindowState == wsMinimized ? GetMinWidth() : FForm->width(), GetMinHeight());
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

void TbsSkinForm::SetFormRegion()
{
    if (!FSkinnableForm || !FSkinSupport || FSD->FMask.Empty()) {
        FForm->clearMask();
        return;
    }
    const TbsSkinData& sd = *FSD;
    const QImage& mask = sd.FMask.Image();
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
    if (!FSkinSupport || !FSkinnableForm)
        return;
    CalcRects();
    CalcObjectRects();
    SetFormRegion();
}

bool TbsSkinForm::CanShowLayeredBorder() const
{
    return FSkinSupport && FSkinnableForm && FSD && FSD->ShowLayeredBorders() && FLayerBorder->HasFrame() &&
           FWindowState == wsNormal && TbsFormLayerBorder::CompositingAvailable();
}

void TbsSkinForm::FollowWithLayeredBorder()
{
    if (!CanShowLayeredBorder() || !FForm->isVisible() || FForm->isMinimized()) {
        FLayerBorder->Hide();
        return;
    }
    FLayerBorder->SetActive(GetFormActive(), FForm->frameGeometry());
    if (FLayerBorder->Visible())
        FLayerBorder->SetBoundsWithForm(FForm->frameGeometry());
    else
        FLayerBorder->ShowWithForm(FForm->frameGeometry());
}

void TbsSkinForm::FormActiveChanged()
{
    const bool active = FForm->isActiveWindow();
    if (active == FFormActive)
        return;
    FFormActive = active;
    // The window's own menu popping up takes no activation away from it.
    if (!active && !QApplication::activePopupWidget())
        CloseSkinMenus();
    for (auto& object : ObjectList) {
        object->Active = object->FMouseIn = false;
        object->FMorphKf = 0;
    }
    ActiveObject = -1;
    ActivateCaption(active);
    if (CanShowLayeredBorder() && FLayerBorder->Visible()) {
        FLayerBorder->SetActive(active, FForm->frameGeometry());
        // The window manager raised the window: where it overlaps another, its rim comes along.
        if (active)
            FLayerBorder->Raise();
    }
    UpDateFormNC();
    FireEvent(active ? OnActivate : OnDeActivate);
}

void TbsSkinForm::ActivateCaption(bool AActive)
{
    TbsSkinCaptionObject* caption = CaptionObject();
    if (!caption)
        return;
    caption->Active = AActive;
    if (caption->Animated()) {
        caption->CurrentFrame = AActive ? 1 : caption->InActiveAnimation ? caption->FrameCount : 0;
        caption->FIncTime = 0;
        StartAnimation();
    }
}

void TbsSkinForm::LayoutGrabZones()
{
    const bool sizing = FSkinnableForm && CanResize() && FWindowState == wsNormal && !FRollUpState;
    // Where the frame itself is as wide as a zone, the window takes the presses anyway.
    const std::array<QRect, 4> places = GrabZoneRects(FForm->size(), ClientInset(), sizing);
    for (size_t i = 0; i < FGrabZones.size(); ++i) {
        TbsFormGrabZone* zone = FGrabZones[i];
        if (places[i].isEmpty()) {
            zone->hide();
            continue;
        }
        zone->setGeometry(places[i]);
        zone->raise();
        zone->show();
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
        caption->FIncTime += 25;
        const bool due = caption->FIncTime >= caption->AnimateInterval;
        if (due)
            caption->FIncTime = 0;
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
    if (!moved)
        FAnimateTimer->Stop();
}

bool TbsSkinForm::HandleSkinMessage(QEvent* event)
{
    TbsSkinMessageEvent* message = TbsSkinMessageEvent::From(event);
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
        FSkinnableForm = FSD->SkinnableForm();
        ApplyFrameHint();
        ChangeSkinData();
        // The controls look their objects up again, whichever repository they use.
        RelaySkinChange(FForm, smSkinChange, nullptr);
        break;
    case smLayeredBordersChanged:
    case smAeroBlurChanged:
        FLayerBorder->Hide();
        FollowWithLayeredBorder();
        break;
    default:
        break;
    }
    return false; // the window handles the message as well
}

namespace {

// The messages on which an open skinned menu of the window closes.
bool ClosesMenus(QEvent::Type AType)
{
    switch (AType) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TbsSkinForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FForm)
        return false;
    if (ClosesMenus(event->type()))
        CloseSkinMenus();
    switch (event->type()) {
    case QEvent::Paint:
        if (!FSkinnableForm)
            return false;
        PaintWindow(static_cast<QPaintEvent*>(event));
        return true;
    case QEvent::Resize:
        FMagnet = TbsMagnetState();
        SizeChanged();
        LayoutGrabZones();
        FollowWithLayeredBorder();
        return false;
    case QEvent::Move:
        if (FLayerBorder->Visible())
            FLayerBorder->SetBoundsWithForm(FForm->frameGeometry());
        return false;
    case QEvent::Show:
        if (!event->spontaneous() && FSkinnableForm) {
            ApplySizeLimits();
            StartFadeIn();
        }
        FollowWithLayeredBorder();
        if (FLayerBorder->Visible())
            FLayerBorder->Raise();
        return false;
    case QEvent::WindowStateChange:
        FollowWithLayeredBorder();
        return false;
    case QEvent::Hide:
        FLayerBorder->Hide();
        return false;
    case QEvent::ActivationChange:
        FormActiveChanged();
        return false;
    case QEvent::WindowTitleChange:
        UpDateFormNC();
        return false;
    case QEvent::MouseMove: {
        if (!FSkinnableForm)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (FDragMode != dmNone && mouse->buttons().testFlag(Qt::LeftButton)) {
            DragTo(mouse->globalPosition().toPoint());
            return true;
        }
        const QPoint P = mouse->position().toPoint();
        MouseMove(P);
        UpdateCursor(HitTest(P));
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return FSkinnableForm && MousePress(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return FSkinnableForm && MouseRelease(static_cast<QMouseEvent*>(event));
    case QEvent::Leave:
        MouseLeaveFrame();
        if (FDragMode == dmNone)
            FForm->unsetCursor();
        return false;
    default:
        break;
    }
    if (int(event->type()) >= QEvent::User)
        return HandleSkinMessage(event);
    return false;
}
