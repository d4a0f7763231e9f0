#pragma once

#include <string>
#include <vector>

// The application object's command line: the user's own, with "-platform NAME"
// added where the program picks the window system itself (see
// vorquel::ChosenPlatform). The choice travels on the command line rather than
// in the environment, so that programs started from here (the browser the About
// box opens) still choose their own; Qt takes the option out of the arguments it
// keeps.
class PlatformArguments {
public:
    PlatformArguments(int argc, char** argv);

    // Both live as long as this object, as QApplication needs them to.
    int& Count() { return count_; }
    char** Values() { return values_.data(); }

    PlatformArguments(const PlatformArguments&) = delete;
    PlatformArguments& operator=(const PlatformArguments&) = delete;

private:
    std::string option_ = "-platform";
    std::string platform_;
    std::vector<char*> values_;
    int count_ = 0;
};
