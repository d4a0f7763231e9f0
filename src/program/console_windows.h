#pragma once

// vorquel.exe is a GUI program: Windows opens no console for it, and its
// standard output and error lead nowhere unless they were redirected. So
// that a command's answer and errors still reach the console it was typed
// in, the object attaches to the console of the program that started it and
// points stdout and stderr there, each only where it leads nowhere: a
// redirection to a file or a pipe is kept. Nothing where no parent has a
// console. Make it before anything is printed.
//
// A window start leaves that console again before the window opens, so that
// closing the console or a Ctrl+C in it (which end every program attached to
// it) never ends the timer. (cmd.exe does not wait for a GUI program anyway;
// vorquel.com is the one it waits for.) Under Wine the standard handles are
// the terminal's own, usable as they are, so nothing is attached.
class ParentConsole {
public:
    ParentConsole();
    ParentConsole(const ParentConsole&) = delete;
    ParentConsole& operator=(const ParentConsole&) = delete;
    // The streams it pointed at the console lead nowhere again.
    void Leave();

private:
    bool attached_ = false;
};

// A console shows the bytes written to it in its own code page, an OEM one
// unless the user chose otherwise, and every text Vorquel prints is UTF-8
// (the help's "…", a folder's name or the system's words in an error). While
// one of these lives, a console that stdout or stderr leads to takes UTF-8;
// then it gets its own code page back, since the console is its parent's too
// and outlives this program: at the end of the object, or at a Ctrl+C or
// Ctrl+Break that ends the program first.
class ConsoleInUtf8 {
public:
    ConsoleInUtf8();
    ~ConsoleInUtf8();
    ConsoleInUtf8(const ConsoleInUtf8&) = delete;
    ConsoleInUtf8& operator=(const ConsoleInUtf8&) = delete;
};
