// A strip along one edge of a skinned window, over its client area, that hands the pointer to the
// frame: the skin may draw a frame of one pixel, but the edge must be easy to take hold of.
#pragma once

#include <QWidget>

// Draws nothing, so the controls under it show; every mouse event on it goes to the window at the
// same place, where the frame's hit test sizes the window. The window's cursor shows over it.
class TbsFormGrabZone : public QWidget {
    Q_OBJECT
public:
    explicit TbsFormGrabZone(QWidget* AForm);

protected:
    bool event(QEvent* event) override;
};
