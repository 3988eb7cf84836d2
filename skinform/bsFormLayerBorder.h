// The layered border of a skinned window: four translucent click-through windows around it that
// show the skin's soft outer rim (a shadow in the program's skin).
#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class TbsSkinData;
class TbsDataSkinLayerFrame;

enum TbsFormLayerBorderType { bsflLeft, bsflTop, bsflRight, bsflBottom };

// How far, in device pixels, a piece of the layered border at APiece must move what it shows
// left of and above the window's middle (Lead) and right of and below it (Trail) for that to meet
// the window's device edges, the piece and the window AWindow in logical pixels from their
// screen's top-left corner. Qt places a window at its logical place scaled and rounded and gives
// it its logical size scaled and rounded on its own, so that at 1.5 a piece placed at the
// window's right edge covers the window's last column of device pixels when the window's place
// and width are both odd; a piece's own size rounds the same way; and the window manager can move
// the window to any device pixel and give it another device size (ADevicePlace and ADeviceSize,
// the window's device place from the same corner and its device size as the window system has
// them; nullopt for the place and the size Qt rounds its logical ones to).
struct TbsWindowEdgeExcess {
    QPointF Lead, Trail;
};
TbsWindowEdgeExcess WindowEdgeExcess(const QRect& APiece, const QRect& AWindow, qreal ARatio,
                                     std::optional<QPoint> ADevicePlace = std::nullopt,
                                     std::optional<QSize> ADeviceSize = std::nullopt);

// One piece of the border: a frameless tool window that takes no focus and lets clicks through.
// The repository skips windows of this class when it broadcasts its messages.
class TbsFormLayerWindow : public QWidget {
    Q_OBJECT
public:
    explicit TbsFormLayerWindow(TbsFormLayerBorderType AType);
    TbsFormLayerBorderType BorderType;
    // The piece's pixels, premultiplied alpha.
    QImage Picture;
    double Opacity = 1.0;
    // The window the border is around, and its rectangle in screen coordinates.
    QPointer<QWidget> Form;
    QRect FormRect;

    // The piece's picture at the device pixels of ARatio as the piece shows it: what lies left of
    // and above the window's middle AMiddle (piece coordinates) moved AExcess.Lead device pixels,
    // what lies right of and below it moved AExcess.Trail, the seams filled from their left and
    // upper sides; with a device pixel ratio of ARatio.
    static QImage DevicePicture(const QImage& APicture, qreal ARatio, const QPoint& AMiddle,
                                const TbsWindowEdgeExcess& AExcess);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The four pieces, their pictures for an outer size, and how they follow the window.
class TbsFormLayerBorder {
public:
    TbsFormLayerBorder();
    ~TbsFormLayerBorder();

    // Takes the repository's layer frame record, none without a skin or border picture.
    void InitFrame(TbsSkinData* ASD);
    bool HasFrame() const { return !FSource.isNull(); }

    // The outer rectangle around a window at AWindow (screen coordinates).
    QRect OuterRect(const QRect& AWindow) const;
    // The four piece rectangles (left, top, right, bottom) around a window at AWindow; an empty
    // rectangle for a piece that does not exist at this size.
    std::array<QRect, 4> PieceRects(const QRect& AWindow) const;
    // The four pictures for an outer size (premultiplied), built from the active or inactive look.
    std::array<QImage, 4> BuildPictures(const QSize& AOuter, bool AActive) const;

    // The window the border is around: the pieces follow the device pixels of its edges.
    void SetForm(QWidget* AForm) { FForm = AForm; }
    void ShowWithForm(const QRect& AWindow);
    void Hide();
    // Rebuilds for a new size, or only moves for a new position.
    void SetBoundsWithForm(const QRect& AWindow);
    void SetActive(bool AActive, const QRect& AWindow);
    // Brings the shown pieces to the top of the window order, over any window their window was
    // raised above.
    void Raise();
    bool Visible() const { return FVisible; }
    bool Active() const { return FActive; }
    const TbsFormLayerWindow* Piece(TbsFormLayerBorderType AType) const;

    // Whether a compositing manager runs on the display: translucent windows need one. Tests can
    // set the answer.
    static bool CompositingAvailable();
    static void SetCompositingOverride(std::optional<bool> AValue);

private:
    void Place(const QRect& AWindow);
    std::array<QRect, 4> PieceRectsOf(const QRect& AOuter) const;

    // The picture with its mask as premultiplied alpha; the inactive one may be null.
    QImage FSource, FInActiveSource;
    QPoint LTPoint, RTPoint, LBPoint, RBPoint;
    QRect ClRect;
    int LeftOffset = 0, TopOffset = 0, WidthOffset = 0, HeightOffset = 0;
    bool FullStretch = false;
    double FAlpha = 1.0, FInActiveAlpha = 1.0;
    bool FVisible = false;
    bool FActive = true;
    QSize FBuiltSize;
    bool FBuiltActive = true;
    std::array<std::unique_ptr<TbsFormLayerWindow>, 4> FPieces;
    QPointer<QWidget> FForm;
};
