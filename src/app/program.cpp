#include "program.h"

#include "desktop.h"
#include "led_accessible.h"
#include "program_icon.h"
#include "regional_settings_qt.h"

// Screen readers' access to the read-out is installed before the read-out exists,
// so that its first text already reaches them.
Program::Program(const vorquel::Clock& clock, const QLocale& locale)
    : regional((InstallLedAccessibility(), RegionalSettingsOf(locale))),
      FMain(clock, regional),
      FSetContaAtras(SpinSeparatorsOf(regional), &FMain),
      FAbout(&FMain),
      centring_(new FirstShowCentring(&FMain)) {
    FMain.SetDialogs(&FSetContaAtras, &FAbout);
    InstallProgramIdentity();
}

void Program::Show() {
    centring_->PlaceBeforeShow();
    FMain.show();
}
