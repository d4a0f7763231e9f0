#pragma once

#include "about.h"
#include "clock.h"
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
};

// The point that centres a window of the given outer size on the desktop of all
// screens together, never left of or above the primary screen's corner.
QPoint DesktopCentre(const QSize& outerSize);
