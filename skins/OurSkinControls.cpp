// Picture 4, the controls picture: its packer, the faces and parts that several controls share, the
// order in which the parts are drawn, and the buttons, labels, scroll bars, up-downs, panels, check
// boxes, tabs and column headers (fields and lists are in OurSkinFieldControls.cpp, the rest in
// OurSkinFurtherControls.cpp).
#include "OurSkinBuilderDetail.h"

#include <QPainter>
#include <algorithm>
#include <string_view>
#include <utility>

namespace OurSkinBuilderDetail {

namespace {

// The looks of a check mark in the order they are placed, with what each shows.
struct TCheckLook {
    TRect TCheckLooks::*Rect;
    bool Checked, Hot, Disabled, Grayed;
};
constexpr TCheckLook CheckLooks[] = {
    {&TCheckLooks::Check, true, false, false, false},
    {&TCheckLooks::UnCheck, false, false, false, false},
    {&TCheckLooks::ActiveCheck, true, true, false, false},
    {&TCheckLooks::ActiveUnCheck, false, true, false, false},
    {&TCheckLooks::UnEnabledCheck, true, false, true, false},
    {&TCheckLooks::UnEnabledUnCheck, false, false, true, false},
    {&TCheckLooks::Grayed, false, false, false, true},
    {&TCheckLooks::ActiveGrayed, false, true, false, true},
};

void SetUpDown(TbsDataSkinUpDownControl& r, const TRect& whole, const TPressLooks& up,
               const TPressLooks& down)
{
    r.PictureIndex = 4;
    r.SkinRect = whole;
    SetLooks(r.UpButtonRect, r.ActiveUpButtonRect, r.DownUpButtonRect, up);
    SetLooks(r.DownButtonRect, r.ActiveDownButtonRect, r.DownDownButtonRect, down);
}

} // namespace

// Parts are packed in 1x units and only then scaled, so that the controls picture at every scale
// has the 1x layout with its edges multiplied (DevicePartRect): the program finds a part's device
// pixels from its 1x record.
TRect TBuilder::Pin(int x, int y, int w, int h)
{
    FUsed.push_back(QRect(x, y, w, h));
    return R(x, y, w, h);
}

TRect TBuilder::Place(int w, int h)
{
    const int width = FControlsWidth;
    for (;;) {
        if (FShelfX + w > width) {
            FShelfY += FShelfH + 1;
            FShelfX = 0;
            FShelfH = 0;
            continue;
        }
        const QRect candidate(FShelfX, FShelfY, w, h);
        const QRect padded = candidate.adjusted(-1, -1, 1, 1);
        auto hit =
            std::find_if(FUsed.begin(), FUsed.end(), [&](const QRect& u) { return u.intersects(padded); });
        if (hit != FUsed.end()) {
            FShelfX = hit->right() + 2;
            continue;
        }
        FUsed.push_back(candidate);
        FShelfX += w + 1;
        FShelfH = std::max(FShelfH, h);
        if (candidate.bottom() >= FControlsHeight)
            qFatal("the controls picture is too small for its parts");
        return R(candidate.left(), candidate.top(), w, h);
    }
}

void TBuilder::DrawFacePart(const TRect& r, TFaceState state, double radius)
{
    QPainter& p = *FPainter;
    const QRect q = Q(r);
    p.fillRect(q, C.WindowBg);
    const int l = Line();
    switch (state) {
    case TFaceState::Normal:
        DrawFace(p, q, radius, l, C.Border, C.FaceTop, C.FaceBottom);
        break;
    case TFaceState::Hot:
        DrawFace(p, q, radius, l, C.BorderHot, C.FaceHotTop, C.FaceHotBottom);
        break;
    case TFaceState::Down:
        DrawFace(p, q, radius, l, C.Accent, C.FaceDown, C.FaceDown);
        break;
    case TFaceState::Focused:
        DrawFace(p, q, radius, l, C.Accent, C.FaceHotTop, C.FaceHotBottom);
        DrawFace(p, q.adjusted(l, l, -l, -l), std::max(0.0, radius - l), l, C.AccentTint, C.FaceHotTop,
                 C.FaceHotBottom);
        break;
    case TFaceState::Disabled:
        DrawFace(p, q, radius, l, C.BorderDisabled, C.FaceDisabled, C.FaceDisabled);
        break;
    }
}

void TBuilder::DrawFlatPart(const TRect& r, TFaceState state, double radius)
{
    QPainter& p = *FPainter;
    const QRect q = Q(r);
    p.fillRect(q, C.WindowBg);
    if (state == TFaceState::Hot)
        FillRounded(p, q, radius, C.AccentTintHot);
    else if (state == TFaceState::Down)
        FillRounded(p, q, radius, C.AccentTint);
    else if (state == TFaceState::Focused)
        DrawFace(p, q, radius, Line(), C.Accent, C.AccentTintHot, C.AccentTintHot);
}

TFaces TBuilder::FaceSet(int w, int h, double radius, bool flat)
{
    TFaces f{Place(w, h), Place(w, h), Place(w, h), Place(w, h), Place(w, h)};
    const std::pair<TRect, TFaceState> looks[] = {{f.Normal, TFaceState::Normal},
                                                  {f.Hot, TFaceState::Hot},
                                                  {f.Down, TFaceState::Down},
                                                  {f.Focused, TFaceState::Focused},
                                                  {f.Disabled, TFaceState::Disabled}};
    for (const auto& [rect, state] : looks)
        flat ? DrawFlatPart(rect, state, S(radius)) : DrawFacePart(rect, state, S(radius));
    return f;
}

void TBuilder::SetButton(TbsDataSkinButtonControl& r, const TFaces& f, TPoint lt, TPoint rt, TPoint lb,
                         TPoint rb, TRect cl, bool stretch) const
{
    r.PictureIndex = 4;
    r.SkinRect = f.Normal;
    r.ActiveSkinRect = f.Hot;
    r.DownSkinRect = f.Down;
    r.FocusedSkinRect = f.Focused;
    r.DisabledSkinRect = f.Disabled;
    r.LTPoint = lt;
    r.RTPoint = rt;
    r.LBPoint = lb;
    r.RBPoint = rb;
    r.ClRect = cl;
    r.LeftStretch = r.TopStretch = r.RightStretch = r.BottomStretch = stretch;
    r.StretchEffect = stretch;
    r.FontColor = Col(C.Text);
    r.ActiveFontColor = Col(C.Text);
    r.DownFontColor = Col(C.Text);
    r.DisabledFontColor = Col(C.TextDisabled);
    r.FrameCount = 4;
    r.AnimateInterval = 30;
}

// A nine-piece record over skinRect: corners `corner` pixels, client inset `inset`, all stretched.
void TBuilder::SetNine(TbsDataSkinCustomControl& r, const TRect& skinRect, int corner, int inset) const
{
    const int w = skinRect.Right - skinRect.Left, h = skinRect.Bottom - skinRect.Top;
    const int c = S(corner), i = S(inset);
    r.PictureIndex = 4;
    r.SkinRect = skinRect;
    r.LTPoint = {c, c};
    r.RTPoint = {w - c, c};
    r.LBPoint = {c, h - c};
    r.RBPoint = {w - c, h - c};
    r.ClRect = {i, i, w - i, h - i};
    r.LeftStretch = r.TopStretch = r.RightStretch = r.BottomStretch = true;
    r.StretchEffect = true;
}

// Picture 4: every control part. The parts whose places other records and examples rely on are
// pinned (button faces, edit frames, slider parts); the rest are packed around them in the order
// of the calls below, which is also the order of the records: a new part goes last, so that the
// others keep their places.
void TBuilder::BuildControls()
{
    FControls = NewPicture(S(FControlsWidth), S(FControlsHeight), C.WindowBg);
    FPainter = std::make_unique<QPainter>(&FControls);
    DrawPinnedParts();
    DrawToolFaces();
    BuildButtons();
    BuildLabels();
    BuildEdits();
    BuildMemo();
    BuildSpinEdits();
    BuildComboBoxes();
    BuildListBoxes();
    BuildScrollBars();
    BuildUpDowns();
    BuildGrid();
    BuildTreeView();
    BuildPanels();
    BuildCheckBoxes();
    BuildTabs();
    // The records no window of the program shows, then the column header, whose record comes last.
    BuildGauges();
    BuildTrackBars();
    BuildSplitters();
    BuildScrollBoxAndExPanel();
    BuildMainMenuBar();
    BuildControlBarAndAppMenu();
    BuildPlainRecords();
    BuildColumnHeader();
    FPainter.reset();
    int bottom = 0;
    for (const QRect& r : FUsed)
        bottom = std::max(bottom, r.bottom() + 1);
    // Cut below the last part: every row of the picture is inflated and decoded at each start.
    AddPicture(QStringLiteral("controls.bmp"), FControls.copy(0, 0, FControls.width(), S(bottom)));
}

// The pinned parts: the push button's faces, the edit frames, the slider's rulers and thumbs.
void TBuilder::DrawPinnedParts()
{
    QPainter& p = *FPainter;
    const int l = Line();
    FButtonFaces = TFaces{Pin(0, 0, 20, 23), Pin(21, 0, 20, 23), Pin(42, 0, 20, 23), Pin(21, 0, 20, 23),
                          Pin(63, 0, 20, 23)};
    DrawFacePart(FButtonFaces.Normal, TFaceState::Normal, FaceRadius());
    DrawFacePart(FButtonFaces.Hot, TFaceState::Hot, FaceRadius());
    DrawFacePart(FButtonFaces.Down, TFaceState::Down, FaceRadius());
    DrawFacePart(FButtonFaces.Disabled, TFaceState::Disabled, FaceRadius());
    FEdit = Pin(225, 98, 57, 19);
    FEditActive = Pin(415, 73, 57, 19);
    DrawField(FEdit, false);
    DrawField(FEditActive, true);
    FHRuler = Pin(327, 278, 13, 5);
    FHThumb = Pin(304, 280, 12, 15);
    FVRuler = Pin(327, 285, 5, 13);
    FVThumb = Pin(302, 268, 31, 6);
    FillRounded(p, Q(FHRuler), S(2), C.Divider);
    FillRounded(p, Q(FVRuler), S(2), C.Divider);
    DrawFace(p, Q(FHThumb), S(3), l, C.Accent, C.FaceTop, C.FaceBottom);
    DrawFace(p, Q(FVThumb), S(2), l, C.Accent, C.FaceTop, C.FaceBottom);
}

// An edit-like frame on the window's background, with an inner accent ring when it is active.
void TBuilder::DrawField(const TRect& r, bool active)
{
    QPainter& p = *FPainter;
    const int l = Line();
    const double radius = FaceRadius();
    p.fillRect(Q(r), C.WindowBg);
    DrawFace(p, Q(r), radius, l, active ? C.Accent : C.Border, C.FieldBg, C.FieldBg);
    if (active)
        DrawFace(p, Q(r).adjusted(l, l, -l, -l), std::max(0.0, radius - l), l, C.AccentTint, C.FieldBg,
                 C.FieldBg);
}

// Tool buttons: nine-piece faces in five states; a flat set for menu and office buttons; the small
// faces of resize and combo buttons, the column header's, the drop-down markers and track button.
void TBuilder::DrawToolFaces()
{
    QPainter& p = *FPainter;
    const int l = Line();
    FToolFaces = FaceSet(40, 39, 4, false);
    FFlatFaces = FaceSet(40, 39, 4, true);
    FResizeButtonFaces = FaceSet(21, 21, 3, false);
    FHeaderFaces = FaceSet(40, 20, 0, true);
    const std::pair<TRect, QColor> headerLooks[] = {{FHeaderFaces.Normal, C.HeaderBg},
                                                    {FHeaderFaces.Hot, C.AccentTintHot},
                                                    {FHeaderFaces.Down, C.AccentTint},
                                                    {FHeaderFaces.Focused, C.HeaderBg},
                                                    {FHeaderFaces.Disabled, C.HeaderBg}};
    for (const auto& [r, fill] : headerLooks) {
        const QRect q = Q(r);
        p.fillRect(q, fill);
        p.fillRect(QRect(q.left(), q.bottom() - l + 1, q.width(), l), C.Border);
        p.fillRect(QRect(q.right() - l + 1, q.top() + S(4), l, q.height() - S(8)), C.Divider);
    }
    FMarker = Place(9, 9);
    FMarkerHot = Place(9, 9);
    FMarkerDown = Place(9, 9);
    for (const TRect& r : {FMarker, FMarkerHot, FMarkerDown}) {
        p.fillRect(Q(r), C.WindowBg);
        DrawGlyph(p, Q(r), TGlyph::ChevronDown, S(6), l, C.Glyph);
    }
    FTrackButton = Place(14, 39);
    DrawFacePart(FTrackButton, TFaceState::Normal, FaceRadius());
    DrawGlyph(p, Q(FTrackButton), TGlyph::ChevronDown, S(6), l, C.Glyph);
}

// The push button on its pinned faces, then the tool, resize, combo and menu buttons.
void TBuilder::BuildButtons()
{
    SetButton(*Ctrl<TbsDataSkinButtonControl>("button"), FButtonFaces, P(4, 11), P(15, 10), {}, {},
              TRect{S(2), S(3), S(18), S(21)}, false);
    AddToolButton("toolbutton", FToolFaces);
    auto* resize = Ctrl<TbsDataSkinButtonControl>("resizebutton");
    SetSmallButton(*resize);
    resize->FontColor = Col(C.Glyph);
    resize->ActiveFontColor = Col(C.Glyph);
    resize->DownFontColor = Col(C.Accent);
    AddToolButton("bigtoolbutton", FToolFaces);
    AddToolButton("resizetoolbutton", FToolFaces);
    auto* combo = Ctrl<TbsDataSkinButtonControl>("combobutton");
    SetSmallButton(*combo);
    SetMenuMarker(*combo);
    AddToolButton("htracktoolbutton", FToolFaces);
    AddToolButton("vtracktoolbutton", FToolFaces);
    for (const char* name : {"menuitembutton", "officemenubutton", "officegroupbutton", "officequickbutton"})
        AddToolButton(name, FFlatFaces);
    AddMenuButton("toolmenubutton", false);
    AddMenuButton("toolmenutrackbutton", true);
    AddMenuButton("bigtoolmenubutton", false);
    AddMenuButton("bigtoolmenutrackbutton", true);
}

// A tool button's nine-piece geometry over 40 x 39 faces.
void TBuilder::SetToolButton(TbsDataSkinButtonControl& r, const TFaces& f) const
{
    SetButton(r, f, P(3, 3), P(36, 3), P(4, 36), P(36, 36), TRect{S(3), S(3), S(37), S(36)}, true);
}

// The 21-pixel square button of resize and combo buttons.
void TBuilder::SetSmallButton(TbsDataSkinButtonControl& r) const
{
    const int w = S(21), c = S(3);
    SetButton(r, FResizeButtonFaces, P(3, 3), {w - c, c}, {c, w - c}, {w - c, w - c},
              TRect{c, c, w - c, w - c}, true);
}

// The drop-down marker of buttons that open a menu, in three looks.
void TBuilder::SetMenuMarker(TbsDataSkinButtonControl& r) const
{
    r.MenuMarkerRect = FMarker;
    r.MenuMarkerActiveRect = FMarkerHot;
    r.MenuMarkerDownRect = FMarkerDown;
    r.MenuMarkerTransparentColor = Col(C.WindowBg);
}

void TBuilder::AddToolButton(const char* name, const TFaces& f)
{
    auto* r = Ctrl<TbsDataSkinButtonControl>(name);
    SetToolButton(*r, f);
    r->Morphing = true;
}

// A tool button with a drop-down marker; a track button splits the marker off as a button of its
// own.
void TBuilder::AddMenuButton(const char* name, bool track)
{
    auto* r = Ctrl<TbsDataSkinMenuButtonControl>(name);
    SetToolButton(*r, FToolFaces);
    SetMenuMarker(*r);
    r->MenuMarkerFlatRect = FMarker;
    if (track)
        r->TrackButtonRect = FTrackButton;
}

// Plain labels, and the label, panel and status bar parts that framed labels and panels share.
void TBuilder::BuildLabels()
{
    QPainter& p = *FPainter;
    const int l = Line();
    for (const char* name : {"stdlabel", "appmenustdlabel"}) {
        auto* r = Ctrl<TbsDataSkinStdLabelControl>(name);
        r->FontColor = Col(C.LabelText);
        r->ActiveFontColor = Col(C.LabelActiveText);
    }
    FLabel = Place(30, 20);
    p.fillRect(Q(FLabel), C.WindowBg);
    FPanel = Place(30, 30);
    DrawFace(p, Q(FPanel), S(4), l, C.Divider, C.WindowBg, C.WindowBg);
    FStatusBar = Place(30, 22);
    p.fillRect(Q(FStatusBar), C.HeaderBg);
    p.fillRect(QRect(FStatusBar.Left, FStatusBar.Top, S(30), l), C.Divider);
    for (const char* name : {"label", "statuspanel", "appmenuheader"}) {
        auto* r = Ctrl<TbsDataSkinLabelControl>(name);
        SetNine(*r, std::string_view(name) == "statuspanel" ? FStatusBar : FLabel, 4, 2);
        r->FontColor = Col(C.Text);
    }
}

// Small arrow buttons shared by spin edits, up-downs and list box caption buttons, each look placed
// and drawn in turn.
TPressLooks TBuilder::DrawArrowButtons(int w, int h, TGlyph glyph)
{
    QPainter& p = *FPainter;
    TRect looks[3];
    for (int i = 0; i < 3; ++i) {
        looks[i] = Place(w, h);
        p.fillRect(Q(looks[i]), i == 0 ? C.FieldBg : i == 1 ? C.AccentTintHot : C.AccentTint);
        DrawGlyph(p, Q(looks[i]), glyph, S(std::min(w, h) >= 12 ? 7 : 5), Line(),
                  i == 2 ? C.Accent : C.Glyph);
    }
    return {looks[0], looks[1], looks[2]};
}

TCheckLooks TBuilder::PlaceCheckLooks()
{
    TCheckLooks looks;
    for (const TCheckLook& look : CheckLooks)
        looks.*look.Rect = Place(13, 13);
    return looks;
}

// The eight looks of a check mark: a rounded square (a circle for radio buttons), filled with the
// accent when checked or grayed, holding a check, dot or dash.
void TBuilder::DrawCheckLooks(const TCheckLooks& looks, bool round)
{
    QPainter& p = *FPainter;
    const int l = Line();
    for (const TCheckLook& look : CheckLooks) {
        const QRect q = Q(looks.*look.Rect);
        const bool marked = look.Checked || look.Grayed;
        p.fillRect(q, C.WindowBg);
        const QColor border = look.Disabled ? C.BorderDisabled
                              : marked      ? (look.Hot ? C.AccentHot : C.Accent)
                              : look.Hot    ? C.BorderHot
                                            : C.Border;
        const QColor fill = look.Disabled ? C.FaceDisabled
                            : marked      ? (look.Hot ? C.AccentHot : C.Accent)
                            : look.Hot    ? C.AccentTintHot
                                          : C.FieldBg;
        DrawFace(p, q, round ? q.width() / 2.0 : S(3), l, border, fill, fill);
        const QColor ink = look.Disabled ? C.TextDisabled : C.AccentText;
        if (look.Checked && round)
            DrawGlyph(p, q, TGlyph::Dot, S(5), l, ink);
        else if (look.Checked)
            DrawGlyph(p, q, TGlyph::Check, S(8), std::max(1, S(1.5)), ink);
        else if (look.Grayed)
            DrawGlyph(p, q, TGlyph::Dash, S(7), std::max(1, S(1.5)), ink);
    }
}

// Scroll bars: down button at the start, up button at the end, a pill thumb in the track.
void TBuilder::BuildScrollBars()
{
    TScrollBarParts h, v;
    h.Bar = DrawScrollBar(false);
    v.Bar = DrawScrollBar(true);
    h.Up = DrawScrollButtons(TGlyph::ChevronRight);
    h.Down = DrawScrollButtons(TGlyph::ChevronLeft);
    v.Up = DrawScrollButtons(TGlyph::ChevronDown);
    v.Down = DrawScrollButtons(TGlyph::ChevronUp);
    h.Thumb = DrawScrollThumbs(false);
    v.Thumb = DrawScrollThumbs(true);
    SetScrollBar(*Ctrl<TbsDataSkinScrollBarControl>("hscrollbar"), h, false);
    SetScrollBar(*Ctrl<TbsDataSkinScrollBarControl>("vscrollbar"), v, true);
    SetScrollBar(*Ctrl<TbsDataSkinScrollBarControl>("bothhscrollbar"), h, false);
}

// A scroll bar's track with the arrows of both end buttons drawn in.
TRect TBuilder::DrawScrollBar(bool vertical)
{
    QPainter& p = *FPainter;
    const int len = 66, thick = 15, l = Line();
    const TRect bar = vertical ? Place(thick, len) : Place(len, thick);
    const QRect q = Q(bar);
    p.fillRect(q, C.HeaderBg);
    const QRect startButton =
        vertical ? QRect(q.left(), q.top(), q.width(), S(15)) : QRect(q.left(), q.top(), S(15), q.height());
    const QRect endButton = vertical ? QRect(q.left(), q.bottom() + 1 - S(15), q.width(), S(15))
                                     : QRect(q.right() + 1 - S(15), q.top(), S(15), q.height());
    DrawGlyph(p, startButton, vertical ? TGlyph::ChevronUp : TGlyph::ChevronLeft, S(6), l, C.Glyph);
    DrawGlyph(p, endButton, vertical ? TGlyph::ChevronDown : TGlyph::ChevronRight, S(6), l, C.Glyph);
    return bar;
}

TActiveLooks TBuilder::DrawScrollButtons(TGlyph glyph)
{
    QPainter& p = *FPainter;
    TRect looks[2];
    for (int i = 0; i < 2; ++i) {
        looks[i] = Place(15, 15);
        p.fillRect(Q(looks[i]), C.HeaderBg);
        FillRounded(p, Q(looks[i]).adjusted(S(1), S(1), -S(1), -S(1)), S(2),
                    i == 0 ? C.CaptionButtonHot : C.CaptionButtonDown);
        DrawGlyph(p, Q(looks[i]), glyph, S(6), Line(), i == 1 ? C.Accent : C.Glyph);
    }
    return {looks[0], looks[1]};
}

TPressLooks TBuilder::DrawScrollThumbs(bool vertical)
{
    QPainter& p = *FPainter;
    const QColor colours[3] = {C.Thumb, C.ThumbHot, C.ThumbDown};
    TRect looks[3];
    for (int i = 0; i < 3; ++i) {
        looks[i] = vertical ? Place(15, 30) : Place(30, 15);
        const QRect q = Q(looks[i]);
        p.fillRect(q, C.HeaderBg);
        const QRect pill =
            vertical ? q.adjusted(S(4), S(1), -S(4), -S(1)) : q.adjusted(S(1), S(4), -S(1), -S(4));
        FillRounded(p, pill, std::min(pill.width(), pill.height()) / 2.0, colours[i]);
    }
    return {looks[0], looks[1], looks[2]};
}

void TBuilder::SetScrollBar(TbsDataSkinScrollBarControl& r, const TScrollBarParts& parts, bool vertical) const
{
    r.PictureIndex = 4;
    r.SkinRect = parts.Bar;
    if (vertical) {
        r.LTPoint = P(0, 18);
        r.LBPoint = P(0, 48);
        r.TrackArea = TRect{0, S(15), S(15), S(51)};
        r.DownButtonRect = TRect{0, 0, S(15), S(15)};
        r.UpButtonRect = TRect{0, S(51), S(15), S(66)};
    } else {
        r.LTPoint = P(18, 0);
        r.RTPoint = P(48, 0);
        r.TrackArea = TRect{S(15), 0, S(51), S(15)};
        r.DownButtonRect = TRect{0, 0, S(15), S(15)};
        r.UpButtonRect = TRect{S(51), 0, S(66), S(15)};
    }
    r.ClRect = r.TrackArea;
    r.StretchEffect = true;
    r.ActiveUpButtonRect = parts.Up.Active;
    r.DownUpButtonRect = parts.Up.Down;
    r.ActiveDownButtonRect = parts.Down.Active;
    r.DownDownButtonRect = parts.Down.Down;
    SetLooks(r.ThumbRect, r.ActiveThumbRect, r.DownThumbRect, parts.Thumb);
    r.ThumbOffset1 = S(6);
    r.ThumbOffset2 = S(6);
    r.ThumbStretchEffect = true;
    r.ThumbMinSize = S(12);
    r.ThumbMinPageSize = S(17);
}

// Up-downs: fixed pictures holding both buttons.
void TBuilder::BuildUpDowns()
{
    const TRect vertical = DrawUpDown(false);
    const TRect horizontal = DrawUpDown(true);
    const TPressLooks left = DrawArrowButtons(15, 15, TGlyph::ChevronLeft);
    const TPressLooks right = DrawArrowButtons(15, 15, TGlyph::ChevronRight);
    const TPressLooks up = DrawArrowButtons(15, 15, TGlyph::ChevronUp);
    const TPressLooks down = DrawArrowButtons(15, 15, TGlyph::ChevronDown);
    SetUpDown(*Ctrl<TbsDataSkinUpDownControl>("vupdown"), vertical, up, down);
    SetUpDown(*Ctrl<TbsDataSkinUpDownControl>("hupdown"), horizontal, right, left);
}

TRect TBuilder::DrawUpDown(bool horizontal)
{
    QPainter& p = *FPainter;
    const int l = Line();
    const TRect whole = horizontal ? Place(30, 15) : Place(15, 30);
    DrawField(whole, false);
    const int half = S(15);
    const QRect q = Q(whole);
    const QRect first =
        horizontal ? QRect(q.left(), q.top(), half, q.height()) : QRect(q.left(), q.top(), q.width(), half);
    const QRect second = horizontal ? QRect(q.left() + half, q.top(), q.width() - half, q.height())
                                    : QRect(q.left(), q.top() + half, q.width(), q.height() - half);
    p.fillRect(horizontal ? QRect(q.left() + half, q.top() + S(3), l, q.height() - S(6))
                          : QRect(q.left() + S(3), q.top() + half, q.width() - S(6), l),
               C.Divider);
    DrawGlyph(p, first, horizontal ? TGlyph::ChevronLeft : TGlyph::ChevronUp, S(6), l, C.Glyph);
    DrawGlyph(p, second, horizontal ? TGlyph::ChevronRight : TGlyph::ChevronDown, S(6), l, C.Glyph);
    return whole;
}

// Panels and the group box, whose caption sits above a rounded frame.
void TBuilder::BuildPanels()
{
    QPainter& p = *FPainter;
    const TRect group = Place(59, 50);
    const QRect q = Q(group);
    p.fillRect(q, C.WindowBg);
    DrawFace(p, QRect(q.left(), q.top() + S(16), q.width(), q.height() - S(16)), S(4), Line(), C.Divider,
             C.WindowBg, C.WindowBg);
    AddPanel("toolpanel", FPanel);
    AddPanel("panel", FPanel);
    auto* box = AddPanel("groupbox", group);
    box->LTPoint = P(6, 22);
    box->RTPoint = P(53, 22);
    box->LBPoint = P(6, 44);
    box->RBPoint = P(53, 44);
    box->ClRect = TRect{S(3), S(19), S(56), S(47)};
    box->CaptionRect = TRect{S(4), S(2), S(55), S(15)};
    box->FontStyle = fsBold;
    AddPanel("statusbar", FStatusBar);
    for (const char* name :
         {"bigtoolpanel", "resizetoolpanel", "officegroup", "officetoolbar", "menupagepanel"})
        AddPanel(name, FPanel);
}

TbsDataSkinPanelControl* TBuilder::AddPanel(const char* name, const TRect& part)
{
    auto* r = Ctrl<TbsDataSkinPanelControl>(name);
    SetNine(*r, part, 5, 1);
    r->FontColor = Col(C.Text);
    r->Alignment = taLeftJustify;
    r->CheckImageRect = FCheckImages.Check;
    r->UnCheckImageRect = FCheckImages.UnCheck;
    return r;
}

// Check boxes and radio buttons: the text's frame and the mark's looks; check boxes show the marks
// of check list boxes.
void TBuilder::BuildCheckBoxes()
{
    const TRect frame = Place(80, 17);
    FPainter->fillRect(Q(frame), C.WindowBg);
    const TCheckLooks radio = PlaceCheckLooks();
    DrawCheckLooks(radio, true);
    AddCheckRadio("checkbox", frame, FCheckImages);
    AddCheckRadio("radiobox", frame, radio);
}

void TBuilder::AddCheckRadio(const char* name, const TRect& frame, const TCheckLooks& images)
{
    auto* r = Ctrl<TbsDataSkinCheckRadioControl>(name);
    r->PictureIndex = 4;
    r->SkinRect = frame;
    r->ActiveSkinRect = frame;
    r->LTPoint = P(20, 8);
    r->RTPoint = P(60, 8);
    r->ClRect = TRect{0, 0, S(80), S(17)};
    r->StretchEffect = true;
    r->CheckImageArea = TRect{0, S(2), S(13), S(15)};
    r->TextArea = TRect{S(18), 0, S(78), S(17)};
    r->CheckImageRect = images.Check;
    r->UnCheckImageRect = images.UnCheck;
    r->ActiveCheckImageRect = images.ActiveCheck;
    r->ActiveUnCheckImageRect = images.ActiveUnCheck;
    r->UnEnabledCheckImageRect = images.UnEnabledCheck;
    r->UnEnabledUnCheckImageRect = images.UnEnabledUnCheck;
    r->GrayedCheckImageRect = images.Grayed;
    r->ActiveGrayedCheckImageRect = images.ActiveGrayed;
    r->FontColor = Col(C.Text);
    r->FrameFontColor = Col(C.Text);
    r->ActiveFontColor = Col(C.Text);
    r->UnEnabledFontColor = Col(C.TextDisabled);
    r->Morphing = true;
}

// Tabs: page frame, tab faces (the active one a pixel taller, with the accent bar on top).
void TBuilder::BuildTabs()
{
    const TTabParts parts = DrawTabParts();
    for (const char* name : {"tab", "officetab"}) {
        auto* r = Ctrl<TbsDataSkinTabControl>(name);
        r->PictureIndex = 4;
        r->SkinRect = parts.Page;
        r->ClRect = TRect{S(1), S(1), S(39), S(39)};
        r->LTPoint = P(4, 4);
        r->RTPoint = P(36, 4);
        r->LBPoint = P(4, 36);
        r->RBPoint = P(36, 36);
        r->LeftStretch = r->TopStretch = r->RightStretch = r->BottomStretch = true;
        r->StretchEffect = true;
        r->TabRect = parts.Tab;
        r->MouseInTabRect = parts.Hot;
        r->ActiveTabRect = parts.Active;
        r->FocusTabRect = parts.Focus;
        r->TabLeftOffset = S(5);
        r->TabRightOffset = S(5);
        r->TabStretchEffect = true;
        r->FontColor = Col(C.TextSecondary);
        r->ActiveFontColor = Col(C.Text);
        r->FocusFontColor = Col(C.Text);
        r->MouseInFontColor = Col(C.Text);
        r->UpDown = QStringLiteral("hupdown");
    }
}

// The focused tab shows the same accent bar as the active one.
TTabParts TBuilder::DrawTabParts()
{
    QPainter& p = *FPainter;
    const int l = Line();
    TTabParts parts;
    parts.Page = Place(40, 40);
    DrawField(parts.Page, false);
    p.fillRect(Q(parts.Page).adjusted(l, l, -l, -l), C.WindowBg);
    parts.Tab = Place(59, 20);
    parts.Hot = Place(59, 20);
    parts.Active = Place(59, 21);
    parts.Focus = Place(59, 21);
    p.fillRect(Q(parts.Tab), C.WindowBg);
    p.fillRect(Q(parts.Hot), C.WindowBg);
    FillRounded(p, Q(parts.Hot).adjusted(S(1), S(2), -S(1), S(3)), S(3), C.AccentTintHot);
    for (const TRect& r : {parts.Active, parts.Focus}) {
        const QRect q = Q(r);
        p.fillRect(q, C.WindowBg);
        DrawFace(p, q.adjusted(0, 0, 0, S(4)), S(3), l, C.Border, C.WindowBg, C.WindowBg);
        p.fillRect(QRect(q.left() + l, q.top() + l, q.width() - 2 * l, std::max(2, S(2))), C.Accent);
    }
    return parts;
}

// The column header, a button on the header faces.
void TBuilder::BuildColumnHeader()
{
    SetButton(*Ctrl<TbsDataSkinButtonControl>("header"), FHeaderFaces, P(3, 3), P(36, 3), P(3, 17), P(36, 17),
              TRect{S(3), S(3), S(37), S(17)}, true);
}

} // namespace OurSkinBuilderDetail
