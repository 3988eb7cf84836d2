// The builder of the program's own skin, shared by its sources and included by them alone:
// OurSkinBuilder.cpp draws the windows' parts, OurSkin*Controls.cpp the controls picture.
#pragma once

#include "OurSkinLook.h"
#include "OurSkinPainter.h"
#include "bsSkinData.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace OurSkinBuilderDetail {

inline TColor Col(const QColor& c)
{
    return TColor(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// The five looks of a push-button-like part, in the order the records name them.
struct TFaces {
    TRect Normal, Hot, Down, Focused, Disabled;
};

enum class TFaceState { Normal, Hot, Down, Focused, Disabled };

// The looks of a small button: normal, under the mouse, pressed.
struct TPressLooks {
    TRect Normal, Active, Down;
};

// Writes one small button's three looks into a record's three keys for them.
inline void SetLooks(TRect& normal, TRect& active, TRect& down, const TPressLooks& looks)
{
    normal = looks.Normal;
    active = looks.Active;
    down = looks.Down;
}

// A field's built-in button, which also shows when the field is disabled.
struct TFieldButtonLooks {
    TRect Normal, Active, Down, Disabled;
};

// A list item's faces: plain, under the mouse, focused.
struct TItemLooks {
    TRect Normal, Hot, Focus;
};

// The eight looks of a check box's or radio button's mark, named as the records name them.
struct TCheckLooks {
    TRect Check, UnCheck, ActiveCheck, ActiveUnCheck, UnEnabledCheck, UnEnabledUnCheck, Grayed, ActiveGrayed;
};

// A scroll bar's end button under the mouse and pressed; its normal look is drawn in the bar.
struct TActiveLooks {
    TRect Active, Down;
};

// A scroll bar's parts in one direction: the bar with both arrows drawn in, its end buttons and
// the thumb.
struct TScrollBarParts {
    TRect Bar;
    TActiveLooks Up, Down;
    TPressLooks Thumb;
};

// The page frame and the tab faces of a tab control.
struct TTabParts {
    TRect Page, Tab, Hot, Active, Focus;
};

// Draws the skin into pictures and fills the repository's records.
class TBuilder {
public:
    TBuilder(TbsSkinData& skin, const TOurSkinOptions& options)
        : FSkin(skin), C(options.Palette), FScale(options.Scale)
    {
    }

    void Build();

private:
    // Scaled sizes and coordinates; half-way values round to even as everywhere in the system.
    int S(double v) const { return int(std::nearbyint(v * FScale)); }
    int Line() const { return std::max(1, S(1)); }
    // A rectangle's edges are scaled, not its size, so that a part of the picture at any scale is
    // the 1x part with its edges multiplied by the scale and rounded (DevicePartRect): the program
    // paints a window's 1x geometry with the scaled pictures.
    TRect R(int x, int y, int w, int h) const { return TRect{S(x), S(y), S(x + w), S(y + h)}; }
    TPoint P(int x, int y) const { return TPoint{S(x), S(y)}; }
    static QRect Q(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }
    // The corner radius of push buttons and fields.
    double FaceRadius() const { return S(3); }

    // The controls picture is laid out by a shelf packer around the parts whose places are fixed;
    // both take and remember 1x units and give the scaled rectangle.
    TRect Pin(int x, int y, int w, int h);
    TRect Place(int w, int h);

    void DrawFacePart(const TRect& r, TFaceState state, double radius);
    void DrawFlatPart(const TRect& r, TFaceState state, double radius);
    TFaces FaceSet(int w, int h, double radius, bool flat);
    QImage NewPicture(int w, int h, const QColor& fill) const;
    void AddPicture(const QString& name, const QImage& image);

    void BuildFormInfo();
    void BuildFramePictures();
    void BuildCaptionButtons();
    void BuildMenuPictures();
    void BuildHintAndPopup();
    void BuildLayerFrame();
    void BuildMdiBackground();
    void BuildColors();
    void BuildControls();

    // The parts of the controls picture, each drawing its parts and writing its records.
    void DrawPinnedParts();
    void DrawToolFaces();
    void BuildButtons();
    void BuildLabels();
    void BuildEdits();
    void BuildMemo();
    void BuildSpinEdits();
    void BuildComboBoxes();
    void BuildListBoxes();
    void BuildScrollBars();
    void BuildUpDowns();
    void BuildGrid();
    void BuildTreeView();
    void BuildPanels();
    void BuildCheckBoxes();
    void BuildTabs();
    void BuildGauges();
    void BuildTrackBars();
    void BuildSplitters();
    void BuildScrollBoxAndExPanel();
    void BuildMainMenuBar();
    void BuildControlBarAndAppMenu();
    void BuildPlainRecords();
    void BuildColumnHeader();

    // Parts drawn for several controls.
    void DrawField(const TRect& r, bool active);
    TFieldButtonLooks DrawFieldButtons(int w, int h, TGlyph glyph);
    TPressLooks DrawArrowButtons(int w, int h, TGlyph glyph);
    void DrawListParts();
    TCheckLooks PlaceCheckLooks();
    void DrawCheckLooks(const TCheckLooks& looks, bool round);
    TRect DrawScrollBar(bool vertical);
    TActiveLooks DrawScrollButtons(TGlyph glyph);
    TPressLooks DrawScrollThumbs(bool vertical);
    TRect DrawUpDown(bool horizontal);
    TTabParts DrawTabParts();

    template <class T> T* Ctrl(const char* name)
    {
        auto record = std::make_unique<T>(QString::fromLatin1(name));
        T* raw = record.get();
        FSkin.CtrlList.push_back(std::move(record));
        return raw;
    }
    template <class T> T* Obj(const char* name)
    {
        auto record = std::make_unique<T>(QString::fromLatin1(name));
        T* raw = record.get();
        FSkin.ObjectList.push_back(std::move(record));
        return raw;
    }

    // The keys that records of one kind share, written by one function each.
    void SetButton(TbsDataSkinButtonControl& r, const TFaces& f, TPoint lt, TPoint rt, TPoint lb, TPoint rb,
                   TRect cl, bool stretch) const;
    void SetNine(TbsDataSkinCustomControl& r, const TRect& skinRect, int corner, int inset) const;
    void SetToolButton(TbsDataSkinButtonControl& r, const TFaces& f) const;
    void SetSmallButton(TbsDataSkinButtonControl& r) const;
    void SetMenuMarker(TbsDataSkinButtonControl& r) const;
    void AddToolButton(const char* name, const TFaces& f);
    void AddMenuButton(const char* name, bool track);
    template <class T>
    void SetFieldFrame(T& r, const TRect& normal, const TRect& active, TPoint rt, const TRect& client) const;
    template <class T> void SetFieldFonts(T& r) const;
    void SetListBox(TbsDataSkinListBox& r, bool caption) const;
    void SetScrollBar(TbsDataSkinScrollBarControl& r, const TScrollBarParts& parts, bool vertical) const;
    TbsDataSkinPanelControl* AddPanel(const char* name, const TRect& part);
    void AddCheckRadio(const char* name, const TRect& frame, const TCheckLooks& images);
    void SetGauge(TbsDataSkinGaugeControl& r, const TRect& track, const TRect& bar, bool vertical) const;

    TbsSkinData& FSkin;
    const TOurSkinPalette& C;
    double FScale;
    // The controls picture's size in 1x units.
    static constexpr int FControlsWidth = 654, FControlsHeight = 520;
    QImage FControls;
    std::unique_ptr<QPainter> FPainter;
    std::vector<QRect> FUsed; // in 1x units
    int FShelfX = 0, FShelfY = 0, FShelfH = 0;

    // Parts shared by several records.
    TRect FCloseRects[4], FMaxRects[4], FRestoreRects[4], FMinRects[4], FSysRects[4];
    TFaces FButtonFaces, FToolFaces, FFlatFaces, FResizeButtonFaces, FHeaderFaces;
    TRect FEdit, FEditActive;
    TRect FHRuler, FHThumb, FVRuler, FVThumb;
    TRect FMarker, FMarkerHot, FMarkerDown, FTrackButton;
    TRect FPanel, FLabel, FStatusBar;
    TRect FListFrame, FListCaption;
    TItemLooks FListItems;
    TPressLooks FListUp, FListDown, FListCheck;
    TCheckLooks FCheckImages;
    TRect FVGrip, FHGrip;
};

} // namespace OurSkinBuilderDetail
