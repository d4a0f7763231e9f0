#pragma once

// Watches QApplication open the display. Where no display can be opened Qt
// gives up with a fatal message and an abort (and a core dump); while this
// object lives, that fatal message ends the run instead with one line on the
// standard error and status 1. Qt's warnings on the way (a platform plugin that
// could not connect, another tried instead) are held back and passed on once
// the display is open, so a successful start says what it always said.
class DisplayOpening {
public:
    DisplayOpening();
    ~DisplayOpening();

    // The display is open: Qt's messages go their usual way again.
    void Opened();

    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;

private:
    bool watching_ = true;
};
