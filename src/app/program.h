#pragma once

#include "about.h"
#include "clock.h"
#include "desktop.h"
#include "main_window.h"
#include "regional_settings.h"
#include "set_conta_atras.h"

#include <QLocale>

// The program's three windows, created in start-up order and alive for the whole
// run: the main window, then the countdown dialog, then the About box.
class Program {
public:
    explicit Program(const vorquel::Clock& clock, const QLocale& locale = QLocale());

    // Shows the main window centred on the whole desktop.
    void Show();

    vorquel::RegionalSettings regional;
    TFMain FMain;
    TFSetContaAtras FSetContaAtras;
    TFAbout FAbout;

private:
    FirstShowCentring* centring_;  // owned by the main window
};
