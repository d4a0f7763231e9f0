/*
 * Copies each screen's rectangle, in Qt's desktop coordinates and screen order, into the core's
 * type; without screens the list is empty.
 */
#include "screen_rects.h"

#include <QGuiApplication>
#include <QScreen>

std::vector<vorquel::ScreenRect> ScreenRects(ScreenArea area) {
    std::vector<vorquel::ScreenRect> rects;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = area == ScreenArea::Whole ? screen->geometry() : screen->availableGeometry();
        rects.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    return rects;
}
