/*
 * Centres a window in two steps that share `pending_`. PlaceBeforeShow moves it by the size known
 * so far; the event filter then waits for a frame to appear, moves it once more and clears
 * `pending_`, after which neither does anything.
 */
#include "first_show_centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint DesktopCentre(const QSize& outerSize) {
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens()) desktop |= screen->geometry();
    // Two 1920 x 1080 screens side by side and an 842 x 189 window give (3840 - 842) / 2 = 1499
    // and (1080 - 189) / 2 = 445. A window larger than the desktop gets 0.
    const QPoint offset(std::max(0, (desktop.width() - outerSize.width()) / 2),
                        std::max(0, (desktop.height() - outerSize.height()) / 2));
    const QScreen* primary = QGuiApplication::primaryScreen();
    return (primary != nullptr ? primary->geometry().topLeft() : QPoint()) + offset;
}

FirstShowCentring::FirstShowCentring(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

void FirstShowCentring::PlaceBeforeShow() {
    if (pending_) window_->move(DesktopCentre(window_->frameGeometry().size()));
}

bool FirstShowCentring::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && pending_) {
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
                // Equal sizes mean that no frame is known yet, so the wait goes on.
                if (window_->frameGeometry().size() != window_->size()) {
                    // Cleared before the move, whose own Move event comes back through this
                    // filter.
                    pending_ = false;
                    window_->move(DesktopCentre(window_->frameGeometry().size()));
                }
                break;
            // Hidden before a frame appeared: the first showing is over, and a later one leaves
            // the window's place alone.
            case QEvent::Hide: pending_ = false; break;
            default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}
