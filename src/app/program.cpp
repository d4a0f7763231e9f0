#include "program.h"

#include "led_accessible.h"
#include "regional_settings_qt.h"

#include <QGuiApplication>
#include <QScreen>

Program::Program(const vorquel::Clock& clock, const QLocale& locale)
    : regional(RegionalSettingsOf(locale)),
      FMain(clock, regional),
      FSetContaAtras(SpinSeparatorsOf(regional), &FMain),
      FAbout(&FMain) {
    InstallLedAccessibility();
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
