#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QWidget;

// Where a window of the given outer size stands centred on the desktop of all
// screens together, measured from the primary screen's corner and never left of
// or above it.
QPoint DesktopCentre(const QSize& outerSize);

// Centres a top-level window on the desktop at its first showing. The frame is
// known only once the window manager has framed the window, a little after it is
// shown, so the window is placed by its client size first and once more by its
// outer size as soon as that is known. After the first showing it stays where the
// user leaves it.
class FirstShowCentring : public QObject {
    Q_OBJECT
public:
    explicit FirstShowCentring(QWidget* window);

    // Places the window before it is first shown; does nothing afterwards.
    void PlaceBeforeShow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    bool pending_ = true;
};
