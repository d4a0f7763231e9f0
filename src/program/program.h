#pragma once

#include "core/clock.h"
#include "core/regional_settings.h"
#include "widgets/about.h"
#include "widgets/first_show_centring.h"
#include "widgets/main_window.h"
#include "widgets/set_conta_atras.h"

#include <QLocale>
#include <QPoint>

#include <memory>
#include <optional>

class Platform;

// The program's three windows: the main window, made at start-up, and the
// countdown dialog and the About box, each made when it is first wanted and kept
// for the rest of the run, so that the dialog's fields keep their values.
class Program {
public:
    Program(const vorquel::Clock& clock, Platform& platform, const QLocale& locale = QLocale());
    Program(const vorquel::Clock& clock, Platform& platform, vorquel::RegionalSettings settings);

    // Shows the main window centred on the whole desktop, or with its outer
    // top-left corner at `place`.
    void Show(std::optional<QPoint> place = std::nullopt);

    TFSetContaAtras& FSetContaAtras();
    TFAbout& FAbout();

    vorquel::RegionalSettings regional;
    TFMain FMain;

private:
    // Declared after the main window, their parent, so that they go before it.
    std::unique_ptr<TFSetContaAtras> setContaAtras_;
    std::unique_ptr<TFAbout> about_;
    FirstShowCentring* centring_;  // owned by the main window
};
