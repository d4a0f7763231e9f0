/*
 * Connects the painted read-out to Qt's accessibility. Once the factory is installed, Qt calls it
 * when it needs an interface for an object, and the interface reads the text from the widget at
 * each query, so it holds no copy that could go stale.
 */
#include "led_accessible.h"

#include "led_display.h"

namespace {

QAccessibleInterface* LedFactory(const QString& className, QObject* object) {
    // Null tells Qt that this factory does not serve the class, so it goes on looking elsewhere.
    if (className != QLatin1StringView(LedDisplay::staticMetaObject.className())) return nullptr;
    auto* display = qobject_cast<LedDisplay*>(object);
    return display ? new LedAccessible(display) : nullptr;
}

}  // namespace

LedAccessible::LedAccessible(LedDisplay* display) : QAccessibleWidget(display, QAccessible::StaticText) {}

const LedDisplay* LedAccessible::display() const { return static_cast<const LedDisplay*>(widget()); }

QString LedAccessible::text(QAccessible::Text t) const {
    switch (t) {
        case QAccessible::Name: {
            QString shown = display()->text();
            while (shown.endsWith(u' ')) shown.chop(1);
            return shown;
        }
        case QAccessible::Value: return display()->text();
        default: return QAccessibleWidget::text(t);
    }
}

void InstallLedAccessibility() {
    // The static's initialiser runs on the first call only, which keeps the factory from being
    // installed twice.
    static const bool installed = [] {
        QAccessible::installFactory(&LedFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
