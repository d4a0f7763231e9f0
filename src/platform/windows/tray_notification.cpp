#include "tray_notification.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QString>
#include <QSystemTrayIcon>
#include <QWidget>

#include <windows.h>

namespace {

// Windows' own default where the setting cannot be read (as under Wine).
constexpr int kDefaultOnScreenSeconds = 5;
// The message slides in and out: the icon stays a little past its time.
constexpr int kSlideMs = 1000;

}  // namespace

TrayNotification::TrayNotification(QObject* parent) : QObject(parent) {
    shown_.setSingleShot(true);
    connect(&shown_, &QTimer::timeout, this, &TrayNotification::Hide);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) Hide();
    });
}

int TrayNotification::OnScreenMs() {
    ULONG seconds = 0;
    if (!SystemParametersInfoW(SPI_GETMESSAGEDURATION, 0, &seconds, 0) || seconds == 0)
        seconds = kDefaultOnScreenSeconds;
    return static_cast<int>(seconds) * 1000;
}

void TrayNotification::Show(QWidget* window, const QString& text) {
    if (icon_ == nullptr) {
        icon_ = new QSystemTrayIcon(this);
        connect(icon_, &QSystemTrayIcon::messageClicked, this, [this] {
            Hide();
            // The user's click: the window (or the box over it) comes forward.
            QWidget* target = QApplication::activeModalWidget();
            if (target == nullptr) target = window_;
            if (target == nullptr) return;
            if (target->isMinimized()) target->showNormal();
            target->raise();
            target->activateWindow();
        });
    }
    window_ = window;
    icon_->setIcon(window->windowIcon());
    icon_->setToolTip(window->windowTitle());
    icon_->show();
    const int onScreen = OnScreenMs();
    icon_->showMessage(window->windowTitle(), text, window->windowIcon(), onScreen);
    shown_.start(onScreen + kSlideMs);
}

void TrayNotification::Hide() {
    shown_.stop();
    if (icon_ != nullptr) icon_->hide();
}
