#include "program.h"

#include "led_accessible.h"
#include "regional_settings_qt.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

// Screen readers' access to the read-out is installed before the read-out exists,
// so that its first text already reaches them.
Program::Program(const vorquel::Clock& clock, const QLocale& locale)
    : regional((InstallLedAccessibility(), RegionalSettingsOf(locale))),
      FMain(clock, regional),
      FSetContaAtras(SpinSeparatorsOf(regional), &FMain),
      FAbout(&FMain) {
    FMain.SetDialogs(&FSetContaAtras, &FAbout);
}

QPoint DesktopCentre(const QSize& outerSize) {
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens()) desktop |= screen->geometry();
    return {std::max(0, (desktop.width() - outerSize.width()) / 2),
            std::max(0, (desktop.height() - outerSize.height()) / 2)};
}

void Program::Show() {
    FMain.move(DesktopCentre(FMain.size()));
    FMain.show();
}
