#include "command_line.h"
#include "console_windows.h"

#include <optional>

extern "C" int VorquelWindowMain(int argc, char* argv[]);

// vorquel.exe, the windowed program. It takes a command to a running Vorquel
// too, for scripts and shortcuts that name it, answering in the console it was
// started from; typed in a console, `vorquel` is vorquel.com, which waits.
int main(int argc, char* argv[]) {
    ParentConsole parent;
    {
        // Only while the command line speaks: the window may run for hours
        // beside other programs in that console.
        const ConsoleInUtf8 console;
        if (const std::optional<int> status = HandleCommandLine(argc, argv)) return *status;
    }
    parent.Leave();
    return VorquelWindowMain(argc, argv);
}
