#include "program.h"

#include "platform/start_up.h"
#include "program_icon.h"
#include "widgets/led_accessible.h"
#include "widgets/regional_settings.h"

#include <QMenuBar>

#include <utility>

namespace {

// The menu bar's style icon is a PNG, which Qt's own reader takes while the
// plugins are set aside; the image format plugins then stay unloaded until a
// picture names one by its suffix.
QMenuBar* MenuBarWithoutPlugins(QMainWindow* window) {
    window->style();  // made first, with its plugins in sight
    const PluginsSetAside aside;
    return new QMenuBar(window);
}

}  // namespace

// Screen readers' access to the read-out is installed before the read-out exists,
// so that its first text already reaches them.
Program::Program(const vorquel::Clock& clock, Platform& platform, const QLocale& locale)
    : Program(clock, platform, RegionalSettingsOf(locale)) {}

Program::Program(const vorquel::Clock& clock, Platform& platform, vorquel::RegionalSettings settings)
    : regional((InstallLedAccessibility(), std::move(settings))),
      FMain(clock, regional, platform, MenuBarWithoutPlugins),
      centring_(new FirstShowCentring(&FMain)) {
    FMain.SetDialogs([this]() -> TFSetContaAtras& { return FSetContaAtras(); },
                     [this]() -> TFAbout& { return FAbout(); });
    InstallProgramIdentity(&FMain);
}

TFSetContaAtras& Program::FSetContaAtras() {
    if (!setContaAtras_) setContaAtras_ = std::make_unique<TFSetContaAtras>(SpinSeparatorsOf(regional), &FMain);
    return *setContaAtras_;
}

TFAbout& Program::FAbout() {
    if (!about_) about_ = std::make_unique<TFAbout>(&FMain);
    return *about_;
}

void Program::Show(std::optional<QPoint> place) {
    if (place && centring_ != nullptr) {
        delete centring_;  // the place is the user's, not the desktop's middle
        centring_ = nullptr;
    }
    if (place) {
        FMain.move(*place);
    } else if (centring_ != nullptr) {
        centring_->PlaceBeforeShow();
    }
    FMain.show();
}
