#pragma once

// Qt's messages while the display opens, from construction until Release().
// Where no display can be opened Qt gives up with a fatal message and an abort
// (and a core dump); here that ends the run instead with one line on the
// standard error and status 1. Qt's warnings on the way (a platform plugin that
// could not connect, another tried instead) are held back and passed on at
// Release(), so a successful start says what it always said.
class OpeningMessages {
public:
    OpeningMessages();
    ~OpeningMessages();

    void Release();

    OpeningMessages(const OpeningMessages&) = delete;
    OpeningMessages& operator=(const OpeningMessages&) = delete;

private:
    bool watching_ = true;
};
