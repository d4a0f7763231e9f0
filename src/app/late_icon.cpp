/*
 * Puts off setting a button's icon until its first show event, using an event filter that serves
 * once and then removes itself. The button is the filter's parent, so a button never shown still
 * frees it.
 */
#include "late_icon.h"

#include <QAbstractButton>
#include <QEvent>

namespace {

class IconOnShow : public QObject {
public:
    IconOnShow(QAbstractButton* button, QStyle::StandardPixmap icon) : QObject(button), icon_(icon) {
        button->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* button = static_cast<QAbstractButton*>(watched);
            button->removeEventFilter(this);
            button->setIcon(button->style()->standardIcon(icon_));
            // Deletion is deferred because this object's own eventFilter is still running.
            deleteLater();
        }
        return false;
    }

private:
    QStyle::StandardPixmap icon_;
};

}  // namespace

void SetStandardIconOnShow(QAbstractButton* button, QStyle::StandardPixmap icon) { new IconOnShow(button, icon); }
