/*
 * Chooses the window system's Platform from the name of Qt's running platform plugin.
 */
#include "platform.h"

#include "plain_platform.h"
#include "wayland/wayland_platform.h"
#include "x11/x11_platform.h"

#include <QGuiApplication>

std::unique_ptr<Platform> MakePlatform() {
    const QString name = QGuiApplication::platformName();
    if (name == u"xcb") return std::make_unique<X11Platform>();
    // A prefix match, as Qt also names plugins such as wayland-egl.
    if (name.startsWith(u"wayland")) return std::make_unique<WaylandPlatform>();
    return std::make_unique<PlainPlatform>();
}

std::optional<vorquel::RegionalSettings> SystemRegionalSettings() { return std::nullopt; }
