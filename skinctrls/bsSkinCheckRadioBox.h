// The skinned check box: a box image and a caption, ticked and cleared by a click or the space key,
// drawn from a check-box object or in the default look.
#pragma once

#include "bsSkinControl.h"

#include <functional>

class QPainter;

// In the skin look the frame is the object's picture (its active picture while hot), the box image
// lies in the object's CheckImageArea and the caption in its TextArea, both moved to the control's
// size. In the default look a 13 x 13 window-coloured box with a shadow frame sits at the left,
// vertically centred, with the caption after it; the parent shows around them.
// Not built: the radio-button kind, the grayed state, and the cross-fade between the normal and
// the hot look; no window of the program uses them.
class TbsSkinCheckRadioBox : public TbsSkinCustomControl {
    Q_OBJECT
public:
    explicit TbsSkinCheckRadioBox(QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    bool Checked() const { return FChecked; }
    // Repaints and fires OnClick when the state changes.
    void SetChecked(bool value);

    // The font the caption is drawn in now: the object's with UseSkinFont in the skin look, else
    // DefaultFont.
    QFont CaptionFont() const;
    // Where the box image and the caption lie at the control's size.
    QRect BoxRect() const;
    QRect CaptionRect() const;

    std::function<void()> OnClick;

    static constexpr int DefaultBoxSize = 13;
    // The box of the default look at box: window-coloured (button face when disabled) in a shadow
    // frame, with a tick when checked.
    static void DrawDefaultBox(QPainter& painter, const QRect& box, bool checked, bool enabled);

protected:
    void DrawDefaultImage(QImage& B) override;
    void DrawSkinImage(QImage& B) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // An area of the object at the control's size: an edge beyond a stretch point moves with the
    // control's right or bottom edge.
    QRect MovedArea(const TRect& area) const;
    // The box picture of the record for the current state; empty for none.
    QRect BoxPicture() const;
    QColor CaptionColor() const;
    void DrawCaption(QPainter& painter, const QRect& R) const;

    QString FCaption;
    bool FChecked = false;
    bool FMouseIn = false;
};
