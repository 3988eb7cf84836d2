// The records of the controls picture that no window of the program shows, drawn plainly so that
// the skin's lists are complete: gauges, track bars, splitters, the scroll box, the folding panel,
// the menu bar, the control bar, the application menu, bevels, the slider, the list view and the
// rich edit.
#include "OurSkinBuilderDetail.h"

#include <QPainter>
#include <utility>

namespace OurSkinBuilderDetail {

// Progress bars: a field for the track, an accent bar for the progress.
void TBuilder::BuildGauges()
{
    QPainter& p = *FPainter;
    const TRect track = Place(60, 14), bar = Place(20, 10), vTrack = Place(14, 60), vBar = Place(10, 20);
    DrawField(track, false);
    DrawField(vTrack, false);
    FillRounded(p, Q(bar), S(3), C.Accent);
    FillRounded(p, Q(vBar), S(3), C.Accent);
    SetGauge(*Ctrl<TbsDataSkinGaugeControl>("gauge"), track, bar, false);
    SetGauge(*Ctrl<TbsDataSkinGaugeControl>("vgauge"), vTrack, vBar, true);
    SetGauge(*Ctrl<TbsDataSkinGaugeControl>("statusgauge"), track, bar, false);
}

void TBuilder::SetGauge(TbsDataSkinGaugeControl& r, const TRect& track, const TRect& bar, bool vertical) const
{
    r.PictureIndex = 4;
    r.SkinRect = track;
    if (vertical) {
        r.LTPoint = P(0, 4);
        r.LBPoint = P(0, 56);
        r.ProgressArea = TRect{S(2), S(2), S(12), S(58)};
    } else {
        r.LTPoint = P(4, 0);
        r.RTPoint = P(56, 0);
        r.ProgressArea = TRect{S(2), S(2), S(58), S(12)};
    }
    r.ClRect = r.ProgressArea;
    r.StretchEffect = true;
    r.ProgressRect = bar;
    r.BeginOffset = S(3);
    r.EndOffset = S(3);
    r.Vertical = vertical;
    r.FontColor = Col(C.Text);
    r.ProgressStretch = true;
}

// Track bars: a thin groove and a knob in two looks, each way.
void TBuilder::BuildTrackBars()
{
    QPainter& p = *FPainter;
    const TRect track = Place(60, 20), vTrack = Place(20, 60), knob = Place(12, 18), knobHot = Place(12, 18),
                vKnob = Place(18, 12), vKnobHot = Place(18, 12);
    p.fillRect(Q(track), C.WindowBg);
    p.fillRect(Q(vTrack), C.WindowBg);
    FillRounded(p, Q(track).adjusted(S(2), S(8), -S(2), -S(8)), S(2), C.Divider);
    FillRounded(p, Q(vTrack).adjusted(S(8), S(2), -S(8), -S(2)), S(2), C.Divider);
    for (const auto& [r, hot] : {std::pair{knob, false}, std::pair{knobHot, true}, std::pair{vKnob, false},
                                 std::pair{vKnobHot, true}}) {
        p.fillRect(Q(r), C.WindowBg);
        DrawFace(p, Q(r), S(3), Line(), hot ? C.AccentHot : C.Accent, C.FaceTop, C.FaceBottom);
    }
    for (const auto& [name, vertical] : {std::pair{"trackbar", false}, std::pair{"htrackbar", true}}) {
        auto* r = Ctrl<TbsDataSkinTrackBarControl>(name);
        r->PictureIndex = 4;
        r->SkinRect = vertical ? vTrack : track;
        r->ActiveSkinRect = r->SkinRect;
        if (vertical) {
            r->LTPoint = P(0, 4);
            r->LBPoint = P(0, 56);
            r->TrackArea = TRect{0, S(4), S(20), S(56)};
        } else {
            r->LTPoint = P(4, 0);
            r->RTPoint = P(56, 0);
            r->TrackArea = TRect{S(4), 0, S(56), S(20)};
        }
        r->StretchEffect = true;
        r->ButtonRect = vertical ? vKnob : knob;
        r->ActiveButtonRect = vertical ? vKnobHot : knobHot;
        r->Vertical = vertical;
    }
}

// Splitters: a plain bar with a three-dot grip, which control bars show too.
void TBuilder::BuildSplitters()
{
    QPainter& p = *FPainter;
    const TRect vSplit = Place(6, 30), hSplit = Place(30, 6);
    FVGrip = Place(6, 14);
    FHGrip = Place(14, 6);
    for (const TRect& r : {vSplit, hSplit, FVGrip, FHGrip})
        p.fillRect(Q(r), C.WindowBg);
    for (int i = -1; i <= 1; ++i) {
        FillRounded(p, QRect(FVGrip.Left + S(2), FVGrip.Top + S(6) + i * S(4), S(2), S(2)), S(1), C.Thumb);
        FillRounded(p, QRect(FHGrip.Left + S(6) + i * S(4), FHGrip.Top + S(2), S(2), S(2)), S(1), C.Thumb);
    }
    for (const auto& [name, vertical] : {std::pair{"vsplitter", true}, std::pair{"hsplitter", false}}) {
        auto* r = Ctrl<TbsDataSkinSplitterControl>(name);
        r->PictureIndex = 4;
        r->SkinRect = vertical ? vSplit : hSplit;
        if (vertical) {
            r->LTPoint = P(0, 2);
            r->LBPoint = P(0, 28);
        } else {
            r->LTPoint = P(2, 0);
            r->RTPoint = P(28, 0);
        }
        r->StretchEffect = true;
        r->GripperRect = vertical ? FVGrip : FHGrip;
        r->GripperTransparent = true;
        r->GripperTransparentColor = Col(C.WindowBg);
    }
}

// The scroll box on the panel's frame, and the folding panel on the list box's caption frame with
// its buttons.
void TBuilder::BuildScrollBoxAndExPanel()
{
    SetNine(*Ctrl<TbsDataSkinScrollBoxControl>("scrollbox"), FPanel, 5, 1);
    auto* r = Ctrl<TbsDataSkinExPanelControl>("expanel");
    SetNine(*r, FListCaption, 3, 2);
    r->LTPoint = P(3, 24);
    r->RTPoint = P(56, 24);
    r->ClRect = TRect{S(2), S(22), S(57), S(70)};
    r->CaptionRect = TRect{S(2), S(1), S(57), S(20)};
    r->FontColor = Col(C.Text);
    r->FontStyle = fsBold;
    SetLooks(r->CloseButtonRect, r->CloseButtonActiveRect, r->CloseButtonDownRect, FListDown);
    SetLooks(r->HRollButtonRect, r->HRollButtonActiveRect, r->HRollButtonDownRect, FListUp);
    SetLooks(r->HRestoreButtonRect, r->HRestoreButtonActiveRect, r->HRestoreButtonDownRect, FListDown);
}

// The menu bar a form draws in its client, naming the objects of its items and buttons.
void TBuilder::BuildMainMenuBar()
{
    const TRect menuBar = Place(30, 22);
    FPainter->fillRect(Q(menuBar), C.WindowBg);
    FPainter->fillRect(QRect(menuBar.Left, menuBar.Bottom - Line(), S(30), Line()), C.Divider);
    auto* r = Ctrl<TbsDataSkinMainMenuBar>("mainmenubar");
    r->PictureIndex = 4;
    r->SkinRect = menuBar;
    r->ItemsRect = TRect{S(2), S(1), S(28), S(21)};
    r->MenuBarItem = QStringLiteral("mainmenubaritem");
    r->CloseButton = QStringLiteral("menubarclosebutton");
    r->MinButton = QStringLiteral("menubarminbutton");
    r->MaxButton = QStringLiteral("menubarmaxbutton");
    r->SysMenuButton = QStringLiteral("menubarsysmenubutton");
    r->TrackMarkColor = Col(C.Thumb);
    r->TrackMarkActiveColor = Col(C.Accent);
    r->StretchEffect = true;
}

// The control bar and the application menu, on the panel's frame.
void TBuilder::BuildControlBarAndAppMenu()
{
    auto* bar = Ctrl<TbsDataSkinControlBar>("controlbar");
    SetNine(*bar, FPanel, 5, 1);
    bar->ItemRect = FToolFaces.Normal;
    bar->HGripRect = FHGrip;
    bar->VGripRect = FVGrip;
    bar->GripOffset1 = S(2);
    bar->GripOffset2 = S(2);
    auto* menu = Ctrl<TbsDataSkinAppMenu>("appmenu");
    SetNine(*menu, FPanel, 5, 1);
    menu->ItemRect = FListItems.Hot;
    menu->PageItemRect = FListItems.Normal;
    menu->PageItemActiveRect = FListItems.Focus;
    menu->FontColor = Col(C.Text);
    menu->ActiveFontColor = Col(C.Text);
    menu->DisabledFontColor = Col(C.TextDisabled);
    menu->FontPageColor = Col(C.Text);
    menu->ActiveFontPageColor = Col(C.Text);
}

// Records of parts drawn before them, or of colours alone: bevels, the slider on its pinned parts,
// the list view and the rich edit.
void TBuilder::BuildPlainRecords()
{
    for (const char* name : {"bevel", "menupagedivider", "officegroupdivider"}) {
        auto* r = Ctrl<TbsDataSkinBevel>(name);
        r->LightColor = Col(C.FieldBg);
        r->DarkColor = Col(C.Divider);
    }
    auto* slider = Ctrl<TbsDataSkinSlider>("slider");
    slider->PictureIndex = 4;
    slider->BGColor = Col(C.WindowBg);
    slider->HRulerRect = FHRuler;
    slider->HThumbRect = FHThumb;
    slider->VRulerRect = FVRuler;
    slider->VThumbRect = FVThumb;
    slider->EdgeSize = S(2);
    slider->PointsColor = Col(C.Thumb);
    auto* list = Ctrl<TbsDataSkinListView>("listview");
    list->FontColor = Col(C.Text);
    list->BGColor = Col(C.FieldBg);
    auto* edit = Ctrl<TbsDataSkinRichEdit>("richedit");
    edit->FontColor = Col(C.Text);
    edit->BGColor = Col(C.FieldBg);
}

} // namespace OurSkinBuilderDetail
