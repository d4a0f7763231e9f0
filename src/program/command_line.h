#pragma once

#include <optional>

// Reads the command line before any window system is touched. --help and
// --version print and end the run with status 0; an option or argument the
// program does not know prints the usage and ends it with status 2. A command
// to a running Vorquel (--start-stop, --status …) is sent, and ends the run
// with its own status, without a window. Qt's own
// options (-platform, -style, -session …) pass on to QApplication. Returns the
// exit status when the run ends here, nothing when the program goes on to start.
std::optional<int> HandleCommandLine(int argc, char* argv[]);
