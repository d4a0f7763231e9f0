#pragma once

#include "about.h"
#include "clock.h"
#include "desktop.h"
#include "main_window.h"
#include "regional_settings.h"
#include "set_conta_atras.h"

#include <QLocale>

#include <memory>

// The program's three windows: the main window, made at start-up, and the
// countdown dialog and the About box, each made when it is first wanted and kept
// for the rest of the run, so that the dialog's fields keep their values.
class Program {
public:
    explicit Program(const vorquel::Clock& clock, const QLocale& locale = QLocale());

    // Shows the main window centred on the whole desktop.
    void Show();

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
