/*
 * Follows the screens' coming, going and resizing, and moves the window back when no single screen
 * holds its frame. Each signal leads to Later, which folds a burst into one call of Keep from the
 * event loop. Screens added later are watched like those present at the start.
 */
#include "screen_keeping.h"

#include "core/screen_geometry.h"
#include "screen_rects.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

ScreenKeeping::ScreenKeeping(QWidget* window) : QObject(window), window_(window) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr) return;
    for (QScreen* screen : QGuiApplication::screens()) Watch(screen);
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        Watch(screen);
        Later();
    });
    connect(app, &QGuiApplication::screenRemoved, this, &ScreenKeeping::Later);
}

void ScreenKeeping::Watch(QScreen* screen) { connect(screen, &QScreen::geometryChanged, this, &ScreenKeeping::Later); }

// A change of screens comes as several signals, and the window manager may
// still be moving the window: one look once they have been handled.
void ScreenKeeping::Later() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before Keep, so that a change arriving during the move queues another look.
        pending_ = false;
        Keep();
    });
}

void ScreenKeeping::Keep() {
    if (!window_->isVisible() || window_->isMinimized() || window_->isMaximized()) return;
    const QRect frame = window_->frameGeometry();
    const std::vector<vorquel::ScreenRect> screens = ScreenRects(ScreenArea::Whole);
    const auto holdsFrame = [&frame](const vorquel::ScreenRect& s) {
        // A frame straddling two screens is not held: 500 wide at x 1800, it passes the edge of a
        // 1920-wide screen.
        return QRect(s.x, s.y, s.width, s.height).contains(frame);
    };
    if (std::any_of(screens.begin(), screens.end(), holdsFrame)) return;
    const vorquel::WindowPlace place =
        vorquel::PlaceOnScreens({frame.x(), frame.y()}, frame.width(), frame.height(), screens);
    // For a top-level window move() places the frame, hence the comparison with the frame's
    // corner.
    if (QPoint(place.x, place.y) != frame.topLeft()) window_->move(place.x, place.y);
}
