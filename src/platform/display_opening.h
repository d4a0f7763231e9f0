#pragma once

#include <QFont>
#include <QList>
#include <QString>

#include <string>
#include <vector>

// Everything that has to be in place while QApplication opens the display, from
// before the application object is made until Opened():
//
// - The command line it is made from: the user's own, with "-platform NAME"
//   added where the program picks the window system itself (see
//   vorquel::ChosenPlatform). The choice travels on the command line rather than
//   in the environment, so that programs started from here (the browser the
//   About box opens) still choose their own; Qt takes the option out of the
//   arguments it keeps.
// - Qt's X11 window system kept from sending repaints through X's shared memory.
//   Each tick repaints a few small cells in the same place, and before painting
//   over a place it sent through shared memory Qt waits for the X server to have
//   read it: a round trip and a second wake-up on every tick. Qt decides when it
//   opens the display, so the switch (an environment variable) is taken back at
//   Opened(), and programs started later choose for themselves. A user's own
//   setting of it is left alone.
// - Where no display can be opened Qt gives up with a fatal message and an abort
//   (and a core dump); here that ends the run instead with one line on the
//   standard error and status 1. Qt's warnings on the way (a platform plugin
//   that could not connect, another tried instead) are held back and passed on
//   once the display is open, so a successful start says what it always said.
//
// And, once the display is open and before the first text, what Qt's font
// database will be made of (DrawOnlyWith).
class DisplayOpening {
public:
    DisplayOpening(int argc, char** argv);
    ~DisplayOpening();

    // The application object's command line; both live as long as this object,
    // as QApplication needs them to.
    int& ArgumentCount() { return count_; }
    char** Arguments() { return values_.data(); }

    // The display is open: the environment is the user's again and Qt's
    // messages go their usual way.
    void Opened();

    // Qt's font database, made at the first text, lists every face fontconfig
    // offers and keeps the list: on a desktop with its full set of fonts that is
    // thousands of faces, read at every start and held in memory, for a program
    // that draws with two or three. From here on fontconfig offers Qt only the
    // faces that Qt would draw `characters` with in `fonts` and in the
    // application's own fonts (the menus' and the message boxes'), with the
    // user's configuration otherwise as it is; where they cannot be found, every
    // face, as before. Call after Opened() and before anything measures or draws
    // a text. Sets no environment variable, so programs started later see the
    // user's.
    void DrawOnlyWith(const QList<QFont>& fonts, const QString& characters);

    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;

    static constexpr char kSharedMemoryVariable[] = "QT_XCB_NO_MITSHM";

private:
    std::string option_ = "-platform";
    std::string platform_;
    std::vector<char*> values_;
    int count_ = 0;
    bool sharedMemorySet_ = false;
    bool watching_ = true;
};
