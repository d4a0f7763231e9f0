#pragma once

#include "start_up/opening_messages.h"
#include "start_up/platform_arguments.h"
#include "start_up/plugins_set_aside.h"
#include "start_up/shared_memory_switch.h"

#include <QFont>
#include <QList>
#include <QString>

// What start-up tunes in Qt, each job in a class of its own (start_up/).

// Everything that has to be in place while QApplication opens the display, from
// before the application object is made until Opened(): the command line it is
// made from (PlatformArguments), repaints kept off X's shared memory
// (SharedMemorySwitch), and no abort where there is no display (OpeningMessages).
class DisplayOpening {
public:
    DisplayOpening(int argc, char** argv) : arguments_(argc, argv) {}
    ~DisplayOpening() { Opened(); }

    // The application object's command line; both live as long as this object,
    // as QApplication needs them to.
    int& ArgumentCount() { return arguments_.Count(); }
    char** Arguments() { return arguments_.Values(); }

    // The display is open: the environment is the user's again and Qt's
    // messages go their usual way.
    void Opened() {
        sharedMemory_.Restore();
        messages_.Release();
    }

    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;

private:
    PlatformArguments arguments_;
    SharedMemorySwitch sharedMemory_;
    OpeningMessages messages_;
};

// Qt's font database, made at the first text, lists every face fontconfig
// offers and keeps the list: on a desktop with its full set of fonts that is
// thousands of faces, read at every start and held in memory, for a program
// that draws with two or three. From here on fontconfig offers Qt only the
// faces that Qt would draw `characters` with in `fonts` and in the
// application's own fonts (the menus' and the message boxes'), with the user's
// configuration otherwise as it is; where they cannot be found, every face, as
// before. Call once the display is open and before anything measures or draws
// a text. Sets no environment variable, so programs started later see the
// user's.
void DrawOnlyWith(const QList<QFont>& fonts, const QString& characters);
