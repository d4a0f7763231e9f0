#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QIcon;
class QString;
class QSystemTrayIcon;
class QWidget;

// A notification through the notification area, which Windows 10 and 11 show as
// a notification of the program's. The area holds the program's icon only
// while the message is up: the icon goes when the message's time on screen is
// over (the user's setting for notifications, Windows' own "show notifications
// for"), when the user clicks the message (which brings the window forward),
// and when the program becomes the active one.
class TrayNotification : public QObject {
public:
    explicit TrayNotification(QObject* parent = nullptr);

    // Shows `text` under `window`'s title, with the window's icon.
    void Show(QWidget* window, const QString& text);

    // How long Windows shows a notification, in milliseconds.
    static int OnScreenMs();

private:
    void Hide();

    QSystemTrayIcon* icon_ = nullptr;  // made at the first message
    QPointer<QWidget> window_;
    QTimer shown_;
};
