/*
 * Waits in an event filter for a window's first paint or its minimising, then queues the callback
 * and disposes of itself.
 */
#include "first_frame.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget* window, std::function<void()> then) : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool minimised =
            event->type() == QEvent::WindowStateChange && static_cast<QWidget*>(watched)->isMinimized();
        if (event->type() == QEvent::Paint || minimised) {
            // Removed at once, since deletion is deferred and another paint before it would queue
            // the moved-from callback.
            watched->removeEventFilter(this);
            // With qApp as context, the callback outlives this watch.
            QTimer::singleShot(0, qApp, std::move(then_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

void AfterFirstFrame(QWidget* window, std::function<void()> then) { new FirstFrameWatch(window, std::move(then)); }
