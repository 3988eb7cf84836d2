// The skinned progress bar: a track and the progress piece stretched over the part done, drawn
// from a gauge object or in the default look.
#pragma once

#include "bsSkinControl.h"

// In the skin look the track is the object's picture moved to the control's size; the progress
// piece fills the done share of the object's ProgressArea, which keeps its distance to the
// track's edges. In the default look a sunken white field with the done share in the highlight
// colour.
class TbsSkinGauge : public TbsSkinCustomControl {
    Q_OBJECT
public:
    explicit TbsSkinGauge(QWidget* parent = nullptr);

    qint64 Value() const { return FValue; }
    qint64 MaxValue() const { return FMaxValue; }
    // Both clamp the value into 0 ... MaxValue and repaint when the filled width changes.
    void SetValue(qint64 value);
    void SetMaxValue(qint64 value);

    // The part of the control the progress piece covers now.
    QRect ProgressRect() const;

protected:
    void DrawDefaultImage(QImage& B) override;
    void DrawSkinImage(QImage& B) override;

private:
    // The area the whole progress would cover, at the control's size.
    QRect FullArea() const;
    void Changed(int filledBefore);

    qint64 FValue = 0;
    qint64 FMaxValue = 100;
};
