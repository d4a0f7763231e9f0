#include "command_line.h"
#include "console_windows.h"

#include <optional>

extern "C" int VorquelWindowMain(int argc, char* argv[]);

// One program file on Windows: a command to a running Vorquel loads the same
// DLLs a window does, which Windows keeps in its cache after the first run.
int main(int argc, char* argv[]) {
    ReachParentConsole();
    {
        // Only while the command line speaks: the window may run for hours
        // beside other programs in that console.
        const ConsoleInUtf8 console;
        if (const std::optional<int> status = HandleCommandLine(argc, argv)) return *status;
    }
    return VorquelWindowMain(argc, argv);
}
