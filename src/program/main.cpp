#include "command_line.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

// The command line first: a command to a running Vorquel (vorquel --start-stop)
// is sent from here with Qt Core and D-Bus alone. Only a window start loads the
// window module, whose libraries (Qt Gui and Widgets, the window system's, the
// text stack) cost a command several times what it costs to send.
int main(int argc, char* argv[]) {
    if (const std::optional<int> status = HandleCommandLine(argc, argv)) return *status;

    // The module lies at a fixed place relative to the program, wherever the
    // program is installed, and nowhere else is looked at.
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        std::perror("vorquel: cannot find its own file");
        return 1;
    }
    std::string path(self, static_cast<std::size_t>(length));
    path = path.substr(0, path.rfind('/') + 1) + VORQUEL_WINDOW_MODULE;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "vorquel: cannot load the window: %s\n", dlerror());
        return 1;
    }
    using WindowMain = int (*)(int, char**);
    const auto windowMain = reinterpret_cast<WindowMain>(dlsym(module, "VorquelWindowMain"));
    if (windowMain == nullptr) {
        std::fprintf(stderr, "vorquel: %s is not Vorquel's window\n", path.c_str());
        return 1;
    }
    return windowMain(argc, argv);
}
