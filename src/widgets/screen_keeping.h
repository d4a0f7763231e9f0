#pragma once

#include <QObject>

class QScreen;
class QWidget;

// Brings a top-level window back wholly onto a screen when the screens change
// under it: a monitor unplugged, or the desktop made smaller. Some window
// managers leave such a window off every screen, others keep only a sliver of
// it in sight; the compact strip, which has no title bar, can then hardly be
// reached. Where the user leaves the window between such changes is the
// user's business.
class ScreenKeeping : public QObject {
    Q_OBJECT
public:
    explicit ScreenKeeping(QWidget* window);

    // Moves the window onto the screen it overlaps most, or the nearest, where
    // it does not stand wholly on one now.
    void Keep();

private:
    void Watch(QScreen* screen);
    void Later();

    QWidget* window_;
    bool pending_ = false;
};
