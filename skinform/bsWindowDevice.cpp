// A top-level window's device size and place as the X server has them.
#include "bsWindowDevice.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#ifdef PR_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

#ifdef PR_HAVE_XCB
// Gives the X connection only for a widget with a native window on the xcb platform, else nullptr,
// so the callers return nullopt.
xcb_connection_t* Connection(const QWidget* AWindow)
{
    if (!AWindow || !AWindow->windowHandle() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
#endif

} // namespace

std::optional<QSize> WindowDeviceSize(const QWidget* AWindow)
{
#ifdef PR_HAVE_XCB
    xcb_connection_t* connection = Connection(AWindow);
    if (!connection)
        return std::nullopt;
    // A blocking round trip to the X server. A null reply means failure, and a reply must be
    // released with free().
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(
        connection, xcb_get_geometry(connection, xcb_window_t(AWindow->windowHandle()->winId())), nullptr);
    if (!geometry)
        return std::nullopt;
    // The server's width and height, which need not equal Qt's logical size times the scale.
    const QSize size(geometry->width, geometry->height);
    free(geometry);
    return size;
#else
    Q_UNUSED(AWindow);
    return std::nullopt;
#endif
}

std::optional<QPoint> WindowDevicePlace(const QWidget* AWindow)
{
#ifdef PR_HAVE_XCB
    xcb_connection_t* connection = Connection(AWindow);
    QScreen* screen = AWindow ? AWindow->screen() : nullptr;
    if (!connection || !screen)
        return std::nullopt;
    const auto window = xcb_window_t(AWindow->windowHandle()->winId());
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry)
        return std::nullopt;
    // The geometry reply is asked only for the root window, which is the target of the translation
    // below.
    const xcb_window_t root = geometry->root;
    free(geometry);
    // Translating the window's (0, 0) into root coordinates gives its place on the whole X screen
    // in device pixels.
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr);
    if (!place)
        return std::nullopt;
    // Qt keeps a screen's top-left corner at the same numbers in device and logical pixels.
    const QPoint result = QPoint(place->dst_x, place->dst_y) - screen->geometry().topLeft();
    free(place);
    return result;
#else
    Q_UNUSED(AWindow);
    return std::nullopt;
#endif
}
