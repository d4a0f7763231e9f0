// Includes the windows may not use: the test's proof that the rules catch them.
#include <X11/Xlib.h>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#include <windows.h>
#include <xcb/xcb.h>
#include <QDBusConnection>

#include "platform/platform.h"
#include "platform/x11/x_window_manager.h"
#include "program/program.h"
