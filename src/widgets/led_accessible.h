#pragma once

#include <QAccessibleWidget>

class LedDisplay;

// What screen readers read from the painted read-out: the time it shows, as its
// name (without the trailing blanks) and as its value.
class LedAccessible : public QAccessibleWidget {
public:
    explicit LedAccessible(LedDisplay* display);

    QString text(QAccessible::Text t) const override;

private:
    const LedDisplay* display() const;
};

// Lets screen readers read the time the LED read-out shows. Call once at start-up,
// before the read-out is created; calling it again does nothing.
void InstallLedAccessibility();
