#include "command_line.h"
#include "console_windows.h"
#include "window_start_windows.h"

#include <optional>

// vorquel.com, the console companion of the windowed vorquel.exe beside it:
// cmd and PowerShell take it for a bare `vorquel` and wait for it, as for any
// console program, so a command's answer comes before the prompt and its exit
// status is Vorquel's. It holds the command line and the channel to a running
// Vorquel (Qt Core), none of the window's libraries. A window start is handed
// to vorquel.exe.
int main(int argc, char* argv[]) {
    const ConsoleInUtf8 console;
    if (const std::optional<int> status = HandleCommandLine(argc, argv)) return *status;
    return StartWindowProgram();
}
