#include "window_system.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

bool CanKeepWindowsAbove() { return !OnWayland(); }

int EndRun(int status) {
    if (!OnWayland()) return status;
    std::fflush(nullptr);
    std::_Exit(status);
}
