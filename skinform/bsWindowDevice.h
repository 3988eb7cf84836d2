// What the window system says of a top-level window's device pixels, where it can be asked: at a
// fractional scale they need not be Qt's logical geometry scaled.
#pragma once

#include <QPoint>
#include <QSize>
#include <optional>

class QWidget;

// The size of the window AWindow in device pixels as the window system has it (X11), nullopt where
// it cannot be asked. Qt asks the window manager for the logical size scaled and rounded, and
// gives it a resize increment of the scaled 1 rounded, 2 device pixels at 1.5: a window manager
// that keeps to it (openbox does) makes a window of an odd device width one pixel narrower than
// the backing store Qt paints it in, and the last column of the backing store is not shown.
std::optional<QSize> WindowDeviceSize(const QWidget* AWindow);

// The place of the window AWindow in device pixels from its screen's top-left corner as the window
// system has it (X11), nullopt where it cannot be asked. The window manager can move a window to
// any device pixel, where Qt places one only at its logical place scaled and rounded.
std::optional<QPoint> WindowDevicePlace(const QWidget* AWindow);
