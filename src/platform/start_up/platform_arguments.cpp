/*
 * Gathers the session's environment and whether the user already names a platform, has
 * ChosenPlatform decide from these, and builds the argument list Qt is given.
 */
#include "platform_arguments.h"

#include "core/session_platform.h"

#include <cstdlib>
#include <string_view>

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool NamesPlatform(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-platform" || arg == "--platform") return true;
    }
    return false;
}

}  // namespace

PlatformArguments::PlatformArguments(int argc, char** argv) {
    const vorquel::SessionFacts facts{Environment("QT_QPA_PLATFORM"), Environment("XDG_SESSION_TYPE"),
                                      Environment("WAYLAND_DISPLAY"), Environment("DISPLAY"),
                                      NamesPlatform(argc, argv)};
    platform_ = vorquel::ChosenPlatform(facts);
    values_.assign(argv, argv + argc);
    if (!platform_.empty() && !values_.empty()) {
        // Placed right after the program's name: "prog -x" becomes "prog -platform NAME -x". The
        // pointers lead into this object's own strings, which must not change afterwards.
        values_.insert(values_.begin() + 1, {option_.data(), platform_.data()});
    }
    // Counted before the closing null is added, which argc leaves out.
    count_ = static_cast<int>(values_.size());
    values_.push_back(nullptr);  // argv[argc] is a null pointer, as main's is
}
