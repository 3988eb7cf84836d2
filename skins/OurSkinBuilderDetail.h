// The builder of the program's own skin, shared by the sources that draw its windows' parts and
// its controls picture; only those sources include it.
#pragma once

#include "OurSkinLook.h"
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
    TRect R(int x, int y, int w, int h) const { return TRect{S(x), S(y), S(x) + S(w), S(y) + S(h)}; }
    TPoint P(int x, int y) const { return TPoint{S(x), S(y)}; }
    static QRect Q(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

    // The controls picture is laid out by a shelf packer around the parts whose places are fixed.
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

    void SetButton(TbsDataSkinButtonControl& r, const TFaces& f, TPoint lt, TPoint rt, TPoint lb, TPoint rb,
                   TRect cl, bool stretch) const;
    void SetNine(TbsDataSkinCustomControl& r, const TRect& skinRect, int corner, int inset) const;

    TbsSkinData& FSkin;
    const TOurSkinPalette& C;
    double FScale;
    QImage FControls;
    std::unique_ptr<QPainter> FPainter;
    std::vector<QRect> FUsed;
    int FShelfX = 0, FShelfY = 0, FShelfH = 0;

    // Parts shared by several records.
    TRect FCloseRects[4], FMaxRects[4], FRestoreRects[4], FMinRects[4], FSysRects[4];
    TFaces FToolFaces, FFlatFaces, FResizeButtonFaces, FHeaderFaces;
    TRect FMarker, FMarkerHot, FMarkerDown, FTrackButton;
    TRect FPanel, FLabel, FStatusBar;
};

} // namespace OurSkinBuilderDetail
