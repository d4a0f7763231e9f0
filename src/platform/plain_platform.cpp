#include "plain_platform.h"

#include "bus/session_bus_named.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

namespace {

void Notify(const QString& program, const QString& text) {
    if (!SessionBusNamed()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Critical: the service keeps it on screen until the user dismisses it. The
    // desktop entry names the program to the service (its icon, its settings).
    QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue<uchar>(2)}};
    if (const QString entry = QGuiApplication::desktopFileName(); !entry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), entry);
    call << program << 0u << QString() << text << QString() << QStringList() << hints << -1;
    bus.send(call);  // queued, never awaited: a missing service costs nothing but its error reply
}

}  // namespace

// Without a session bus there is no global menu to hand the menu bar to, and
// asking the bus for one would start a bus of its own.
PlainPlatform::PlainPlatform() {
    if (!SessionBusNamed()) QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
}

void PlainPlatform::RequestAttention(QWidget* window, const QString& text) {
    QApplication::alert(window);
    // Under the name the main window shows; the application name captions the boxes.
    Notify(window->window()->windowTitle(), text);
}

int PlainPlatform::EndRun(int status) {
    launcher_.End();
    return status;
}
