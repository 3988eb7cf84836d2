// The program's own skin: where every part lies in its pictures, how each part is drawn, and the
// records that describe them. Sizes are written at scale 1 and multiplied by the options' scale.
// The controls picture is drawn in OurSkinControls.cpp.
#include "OurSkinBuilder.h"

#include "OurSkinBuilderDetail.h"
#include "OurSkinPainter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace OurSkinBuilderDetail {

// w and h are device pixels, already scaled by the caller. The image is RGB32 for painting and is
// converted to RGB888 only when it is stored.
QImage TBuilder::NewPicture(int w, int h, const QColor& fill) const
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// A picture's index is its position in FActivePictures, so the indices that records name depend on
// the order of these calls. The names list is kept parallel to the pictures.
void TBuilder::AddPicture(const QString& name, const QImage& image)
{
    FSkin.FActivePictures.push_back(TbsSkinPicture::FromImage(image.convertToFormat(QImage::Format_RGB888)));
    FSkin.FActivePicturesNames << name;
}

void TBuilder::Build()
{
    FSkin.SkinName = QStringLiteral("Personnel ") + C.Name;
    FSkin.SkinAuthor = QStringLiteral("Personnel records system");
    FSkin.SkinComments = QStringLiteral("Drawn from source by skingen at scale %1").arg(FScale);
    FSkin.FPictureName = QStringLiteral("frame.bmp");
    FSkin.FInActivePictureName = QStringLiteral("inactiveframe.bmp");
    // Order matters. BuildFormInfo sets CaptionRect, which the caption record copies.
    // BuildCaptionButtons fills FCloseRects and the other button rectangles, which the menu bar
    // buttons reuse. BuildHintAndPopup reserves slot 2, which BuildMenuPictures fills. Then
    // controls, MDI background and layer frame take indices 4, 5 and 6 to 8.
    BuildFormInfo();
    BuildFramePictures();
    BuildCaptionButtons();
    BuildHintAndPopup();
    BuildMenuPictures();
    BuildControls();
    BuildMdiBackground();
    BuildLayerFrame();
    BuildColors();
}

void TBuilder::BuildFormInfo()
{
    // The form's keys are written straight into FSkin through this TbsFormInfo reference.
    TbsFormInfo& f = FSkin;
    // The client area lies inside the 236 x 178 frame picture: a 1 pixel border and a 24 pixel
    // title band. At scale 1.5 it becomes {2, 36, 352, 266}, because 352.5 and 265.5 round to
    // even.
    f.ClRect = TRect{S(1), S(24), S(235), S(177)};
    f.LTPoint = P(10, 30);
    f.RTPoint = P(226, 30);
    f.LBPoint = P(10, 168);
    f.RBPoint = P(226, 168);
    // The picture's edges between the four corner points are stretched, without a stretch effect.
    f.LeftStretch = f.RightStretch = f.TopStretch = f.BottomStretch = true;
    f.StretchEffect = false;
    f.HitTestLTPoint = P(6, 7);
    f.HitTestRTPoint = P(230, 7);
    f.HitTestLBPoint = P(6, 171);
    f.HitTestRBPoint = P(230, 171);
    f.CaptionRect = TRect{S(1), S(1), S(235), S(23)};
    f.ButtonsOffset = 0;
    f.BorderW = S(1);
    f.InActiveEffect = ieBrightness;
    f.FormMinWidth = S(200);
    // This must match the index that BuildMdiBackground's picture receives, which is 5.
    f.MDIBGPictureIndex = 5;
    f.MDIBGStretchEffect = true;
}

void TBuilder::BuildFramePictures()
{
    // The title band is 24 rows high, and its last row is the separator, inset one pixel on each
    // side. At scale 1.5, S(24) - S(23) = 36 - 34 = 2 rows.
    auto frame = [&](const QColor& outline, const QColor& title) {
        QImage image = NewPicture(S(236), S(178), C.WindowBg);
        QPainter p(&image);
        p.fillRect(QRect(0, 0, image.width(), S(24)), title);
        p.fillRect(QRect(S(1), S(23), image.width() - 2 * S(1), S(24) - S(23)), C.TitleSeparator);
        // The outline is drawn last so that it covers the ends of the title band and the
        // separator.
        DrawOutline(p, image.rect(), Line(), outline);
        return image;
    };
    // The two frame pictures go into their own fields rather than FActivePictures, so they take no
    // picture index.
    FSkin.FPicture =
        TbsSkinPicture::FromImage(frame(C.FrameActive, C.TitleActive).convertToFormat(QImage::Format_RGB888));
    FSkin.FInActivePicture = TbsSkinPicture::FromImage(
        frame(C.FrameInactive, C.TitleInactive).convertToFormat(QImage::Format_RGB888));
}

// Picture 0: the caption buttons, one row per button, in the looks normal, hot, pressed, inactive.
void TBuilder::BuildCaptionButtons()
{
    // The TitleActive fill shows in the gaps between cells.
    QImage image = NewPicture(S(197), S(120), C.TitleActive);
    QPainter p(&image);
    // These sizes are in 1x units and are scaled through R. The rows below start at y 2, 26, 50
    // and 74, so each 22 pixel cell leaves a 2 pixel gap.
    const int w = 29, h = 22;
    const int columns[4] = {1, 32, 63, 95};
    // Look i is 0 normal, 1 hot, 2 pressed, 3 inactive. The close row uses its own hot and pressed
    // colours and draws white glyphs on them.
    auto row = [&](TRect(&rects)[4], int y, TGlyph glyph, bool close) {
        for (int i = 0; i < 4; ++i) {
            rects[i] = R(columns[i], y, w, h);
            const QRect q = Q(rects[i]);
            QColor bg = i == 3 ? C.TitleInactive : C.TitleActive;
            QColor ink = i == 3 ? C.TextSecondary : C.Glyph;
            if (i == 1)
                bg = close ? C.CloseHot : C.CaptionButtonHot;
            if (i == 2)
                bg = close ? C.CloseDown : C.CaptionButtonDown;
            if (close && (i == 1 || i == 2))
                ink = Qt::white;
            p.fillRect(q, bg);
            DrawGlyph(p, q, glyph, S(9), Line(), ink);
        }
    };
    row(FCloseRects, 2, TGlyph::Close, true);
    row(FMaxRects, 26, TGlyph::Maximize, false);
    row(FRestoreRects, 50, TGlyph::Restore, false);
    row(FMinRects, 74, TGlyph::Minimize, false);
    // System menu cells are 18 x 18 at y 98. The hot and pressed looks add a rounded fill under
    // the mark.
    for (int i = 0; i < 4; ++i) {
        FSysRects[i] = R(columns[i], 98, 18, 18);
        const QRect q = Q(FSysRects[i]);
        p.fillRect(q, i == 3 ? C.TitleInactive : C.TitleActive);
        if (i == 1 || i == 2)
            FillRounded(p, q, S(3), i == 1 ? C.CaptionButtonHot : C.CaptionButtonDown);
        DrawGlyph(p, q, TGlyph::AppMark, S(12), Line(), i == 3 ? C.FrameInactive : C.Accent);
    }
    // Painting ends before the image is converted and stored.
    p.end();
    AddPicture(QStringLiteral("active.bmp"), image);

    // The caption copies CaptionRect, which BuildFormInfo has already set.
    auto* caption = Obj<TbsDataSkinCaption>("caption");
    caption->SkinRect = FSkin.CaptionRect;
    caption->TextRct = TRect{S(4), 0, S(230), S(22)};
    caption->FontStyle = fsBold;
    caption->FontColor = Col(C.TextSecondary);
    caption->ActiveFontColor = Col(C.Text);
    caption->Alignment = taCenter;

    // rects must hold the looks in row order: normal, hot, pressed, inactive.
    auto stdButton = [&](const char* name, const char* hint, TbsStdCommand command, const TRect(&rects)[4]) {
        auto* b = Obj<TbsDataSkinStdButton>(name);
        b->Hint = QString::fromLatin1(hint);
        b->ActivePictureIndex = 0;
        b->SkinRectInAPicture = true;
        b->SkinRect = rects[0];
        b->ActiveSkinRect = rects[1];
        b->DownRect = rects[2];
        b->InActiveSkinRect = rects[3];
        b->Command = command;
        b->Morphing = true;
        b->MorphKind = mkDefault;
        return b;
    };
    auto* close = stdButton("closebutton", "Close", cmClose, FCloseRects);
    close->GlowLayerOffsetX = S(12);
    close->GlowLayerOffsetY = S(11);
    // Minimize and maximize both point to the restore row, which is used when the window is
    // already in that state.
    auto* minimize = stdButton("minimizebutton", "Minimize", cmMinimize, FMinRects);
    minimize->RestoreHint = QStringLiteral("Restore");
    minimize->RestoreRect = FRestoreRects[0];
    minimize->RestoreActiveRect = FRestoreRects[1];
    minimize->RestoreDownRect = FRestoreRects[2];
    minimize->RestoreInActiveRect = FRestoreRects[3];
    auto* maximize = stdButton("maximizebutton", "Maximize", cmMaximize, FMaxRects);
    maximize->RestoreHint = QStringLiteral("Restore");
    maximize->RestoreRect = FRestoreRects[0];
    maximize->RestoreActiveRect = FRestoreRects[1];
    maximize->RestoreDownRect = FRestoreRects[2];
    maximize->RestoreInActiveRect = FRestoreRects[3];
    auto* sysmenu = stdButton("sysmenubutton", "System menu", cmSysMenu, FSysRects);
    // The system menu button does not morph, overriding the value stdButton set.
    sysmenu->Morphing = false;
}

// Picture 1 (popup window frame) and picture 3 (hint window frame).
void TBuilder::BuildHintAndPopup()
{
    QImage popup = NewPicture(S(71), S(70), C.FieldBg);
    {
        QPainter p(&popup);
        DrawOutline(p, popup.rect(), Line(), C.Border);
    }
    AddPicture(QStringLiteral("pw.bmp"), popup);
    TbsDataSkinPopupWindow& w = FSkin.PopupWindow;
    w.WindowPictureIndex = 1;
    w.LTPoint = P(4, 4);
    w.RTPoint = P(67, 4);
    w.LBPoint = P(4, 66);
    w.RBPoint = P(67, 66);
    w.ItemsRect = TRect{S(2), S(2), S(69), S(68)};
    w.ScrollMarkerColor = Col(C.ScrollMarker);
    w.ScrollMarkerActiveColor = Col(C.ScrollMarkerActive);
    w.LeftStretch = w.RightStretch = w.TopStretch = w.BottomStretch = true;
    w.StretchEffect = true;

    // Picture 2 is the menu items; it is drawn by BuildMenuPictures, after this one.
    QImage hint = NewPicture(S(40), S(20), C.HintBg);
    {
        QPainter p(&hint);
        // The WindowBg fill shows outside the rounded face's corners, instead of the HintBg that
        // NewPicture filled in.
        p.fillRect(hint.rect(), C.WindowBg);
        DrawFace(p, hint.rect(), S(3), Line(), C.Border, C.HintBg, C.HintBg);
    }
    // An empty placeholder takes index 2, so the hint window lands at 3. BuildMenuPictures later
    // overwrites this slot by index.
    FSkin.FActivePictures.push_back({});
    FSkin.FActivePicturesNames << QString();
    AddPicture(QStringLiteral("hw.bmp"), hint);
    TbsDataSkinHintWindow& h = FSkin.HintWindow;
    h.WindowPictureIndex = 3;
    h.LTPoint = P(4, 4);
    h.RTPoint = P(36, 4);
    h.LBPoint = P(4, 16);
    h.RBPoint = P(36, 16);
    h.ClRect = TRect{S(2), S(2), S(38), S(18)};
    h.FontColor = Col(C.HintText);
    h.LeftStretch = h.RightStretch = h.TopStretch = h.BottomStretch = true;
    h.StretchEffect = true;
}

// Picture 2: popup menu items, the divider, check, radio and sub-menu marks, menu bar items.
void TBuilder::BuildMenuPictures()
{
    QImage image = NewPicture(S(70), S(140), C.FieldBg);
    QPainter p(&image);
    // Rectangles are in 1x units. The hot item is drawn as a rounded tint inset from its cell.
    const TRect normal = R(0, 0, 63, 22), active = R(0, 23, 63, 22), divider = R(0, 46, 63, 3);
    FillRounded(p, Q(active).adjusted(S(2), S(1), -S(2), -S(1)), S(3), C.AccentTint);
    p.fillRect(QRect(divider.Left + S(4), divider.Top + S(1), S(55), Line()), C.Divider);
    const TRect check = R(0, 50, 16, 16), activeCheck = R(17, 50, 16, 16), radio = R(34, 50, 16, 16),
                activeRadio = R(51, 50, 16, 16), arrow = R(0, 67, 16, 16), activeArrow = R(17, 67, 16, 16);
    p.fillRect(Q(activeCheck), C.AccentTint);
    p.fillRect(Q(activeRadio), C.AccentTint);
    p.fillRect(Q(activeArrow), C.AccentTint);
    // At scale 1.5 or more the check's stroke is one pixel thicker. For example, at 1.5 Line() is
    // S(1) = 2, so the stroke is 3.
    DrawGlyph(p, Q(check), TGlyph::Check, S(9), Line() + (FScale >= 1.5 ? 1 : 0), C.Text);
    DrawGlyph(p, Q(activeCheck), TGlyph::Check, S(9), Line() + (FScale >= 1.5 ? 1 : 0), C.Text);
    DrawGlyph(p, Q(radio), TGlyph::Dot, S(6), Line(), C.Text);
    DrawGlyph(p, Q(activeRadio), TGlyph::Dot, S(6), Line(), C.Text);
    DrawGlyph(p, Q(arrow), TGlyph::ChevronRight, S(8), Line(), C.Text);
    DrawGlyph(p, Q(activeArrow), TGlyph::ChevronRight, S(8), Line(), C.Text);
    const TRect barNormal = R(0, 84, 40, 20), barActive = R(0, 105, 40, 20), barDown = R(41, 105, 28, 20);
    p.fillRect(Q(barNormal), C.WindowBg);
    p.fillRect(Q(barActive), C.WindowBg);
    FillRounded(p, Q(barActive).adjusted(0, S(1), 0, -S(1)), S(3), C.AccentTintHot);
    p.fillRect(Q(barDown), C.WindowBg);
    FillRounded(p, Q(barDown).adjusted(0, S(1), 0, -S(1)), S(3), C.AccentTint);
    p.end();
    // Indexing requires the placeholder slot from BuildHintAndPopup, so that function must run
    // first.
    FSkin.FActivePictures[2] = TbsSkinPicture::FromImage(image.convertToFormat(QImage::Format_RGB888));
    FSkin.FActivePicturesNames[2] = QStringLiteral("menuitems.bmp");

    // Records made with Obj go to ObjectList, and records made with Ctrl go to CtrlList.
    auto* item = Obj<TbsDataSkinMenuItem>("menuitem");
    item->ActivePictureIndex = 2;
    item->SkinRectInAPicture = true;
    item->SkinRect = normal;
    item->ActiveSkinRect = active;
    item->ItemLO = S(4);
    item->ItemRO = S(4);
    item->DividerRect = divider;
    item->DividerLO = S(4);
    item->DividerRO = S(4);
    item->TextRct = TRect{S(29), 0, S(61), S(22)};
    item->ImageRct = TRect{S(5), S(3), S(21), S(19)};
    item->FontColor = Col(C.Text);
    item->ActiveFontColor = Col(C.Text);
    item->UnEnabledFontColor = Col(C.TextDisabled);
    item->StretchEffect = true;
    item->DividerStretchEffect = true;
    item->CheckImageRect = check;
    item->ActiveCheckImageRect = activeCheck;
    item->RadioImageRect = radio;
    item->ActiveRadioImageRect = activeRadio;
    item->ArrowImageRect = arrow;
    item->ActiveArrowImageRect = activeArrow;

    auto* bar = Obj<TbsDataSkinMainMenuBarItem>("mainmenubaritem");
    bar->ActivePictureIndex = 2;
    bar->SkinRectInAPicture = true;
    bar->SkinRect = barNormal;
    bar->ActiveSkinRect = barActive;
    bar->DownRect = barDown;
    bar->ItemLO = S(4);
    bar->ItemRO = S(4);
    bar->TextRct = TRect{S(6), 0, S(34), S(20)};
    bar->FontColor = Col(C.Text);
    bar->ActiveFontColor = Col(C.Text);
    bar->DownFontColor = Col(C.Text);
    bar->UnEnabledFontColor = Col(C.TextDisabled);
    bar->StretchEffect = true;

    // Menu bar buttons reuse the caption-button cells of picture 0, in the same order of looks.
    auto barButton = [&](const char* name, TbsStdCommand command, const TRect(&rects)[4]) {
        auto* b = Obj<TbsDataSkinMainMenuBarButton>(name);
        b->ActivePictureIndex = 0;
        b->SkinRectInAPicture = true;
        b->SkinRect = rects[0];
        b->ActiveSkinRect = rects[1];
        b->DownRect = rects[2];
        b->InActiveSkinRect = rects[3];
        b->Command = command;
    };
    barButton("menubarsysmenubutton", cmSysMenu, FSysRects);
    barButton("menubarclosebutton", cmClose, FCloseRects);
    barButton("menubarmaxbutton", cmMaximize, FMaxRects);
    barButton("menubarminbutton", cmMinimize, FMinRects);

    // The dialog close button takes the close cells but sets neither glow offsets nor MorphKind.
    auto* dialogClose = Obj<TbsDataSkinStdButton>("dialogclosebutton");
    dialogClose->Hint = QStringLiteral("Close");
    dialogClose->ActivePictureIndex = 0;
    dialogClose->SkinRectInAPicture = true;
    dialogClose->SkinRect = FCloseRects[0];
    dialogClose->ActiveSkinRect = FCloseRects[1];
    dialogClose->DownRect = FCloseRects[2];
    dialogClose->InActiveSkinRect = FCloseRects[3];
    dialogClose->Command = cmClose;
    dialogClose->Morphing = true;
}

// Picture 5: the background of an MDI parent's client, a quiet plain field.
void TBuilder::BuildMdiBackground()
{
    // The MDI background is a plain HeaderBg fill with nothing drawn on it. BuildFormInfo refers
    // to it as picture 5.
    QImage image = NewPicture(S(138), S(86), C.HeaderBg);
    AddPicture(QStringLiteral("mdibg.bmp"), image);
}

// Pictures 6 to 8: the soft rim, black with its alpha in two masks, active and inactive.
void TBuilder::BuildLayerFrame()
{
    // The window's size comes from scaled edges, not a scaled size. It matches ClRect below, and
    // at scale 1 it is 121 x 78.
    const int w = S(153), h = S(110);
    const QRect window(S(13), S(14), S(134) - S(13), S(92) - S(14));
    AddPicture(QStringLiteral("layerborder.bmp"), NewPicture(w, h, C.Shadow));
    // The active and inactive masks differ only in the sixth argument and in their alpha.
    AddPicture(QStringLiteral("layerbordermask.bmp"),
               ShadowMask(w, h, window, S(3), S(2), S(15), C.ShadowAlphaActive));
    AddPicture(QStringLiteral("inactivelayerbordermask.bmp"),
               ShadowMask(w, h, window, S(3), S(2), S(12), C.ShadowAlphaInactive));
    TbsDataSkinLayerFrame& f = FSkin.LayerFrame;
    // Indices 6 to 8 follow from the three AddPicture calls above. The black picture 6 serves both
    // states, and only the masks differ.
    f.PictureIndex = 6;
    f.MaskPictureIndex = 7;
    f.InActivePictureIndex = 6;
    f.InActiveMaskPictureIndex = 8;
    f.LTPoint = P(24, 22);
    f.RTPoint = P(127, 20);
    f.LBPoint = P(20, 84);
    f.RBPoint = P(126, 85);
    f.ClRect = TRect{S(13), S(14), S(134), S(92)};
    f.AlphaBlendValue = 255;
    f.InActiveAlphaBlendValue = 255;
    f.FullBorder = false;
    f.HitTestEnable = false;
    // This call runs after the pictures are added and the indices are set.
    f.InitAlphaImages(FSkin);
}

void TBuilder::BuildColors()
{
    // Col packs red into the low byte, green into the next and blue into the third. For example,
    // red 0x11, green 0x22, blue 0x33 gives 0x332211.
    TbsSkinColors& c = FSkin.FSkinColors;
    c.FcBtnFace = Col(C.WindowBg);
    c.FcBtnText = Col(C.Text);
    c.FcWindow = Col(C.FieldBg);
    c.FcWindowText = Col(C.Text);
    c.FcHighLight = Col(C.Accent);
    c.FcHighLightText = Col(C.AccentText);
    c.FcBtnHighLight = Col(C.FaceTop);
    c.FcBtnShadow = Col(C.Border);
}

} // namespace OurSkinBuilderDetail

namespace {

void BuildFromPalette(TbsSkinData& skin, const TOurSkinOptions& options)
{
    // The temporary builder keeps references to skin and to the options' palette only for the
    // duration of Build.
    OurSkinBuilderDetail::TBuilder(skin, options).Build();
}

} // namespace

// Pictures and records are appended to ASkin. The fixed picture indices hold only when ASkin
// starts with no active pictures.
void BuildOurSkin(TbsSkinData& ASkin, const TOurSkinOptions& AOptions)
{
    BuildFromPalette(ASkin, AOptions);
}

void WriteOurSkinFolder(const QString& AIniFile, const TOurSkinOptions& AOptions)
{
    TbsSkinData skin;
    BuildOurSkin(skin, AOptions);
    // The ini file's folder and any missing parents are created first. Any old ini file is then
    // removed before StoreToDisk writes the new one.
    QDir().mkpath(QFileInfo(AIniFile).absolutePath());
    QFile::remove(AIniFile);
    skin.StoreToDisk(AIniFile);
}
