#pragma once

#include <string>
#include <vector>

// The command line the application object is made from: the user's own, with
// "-platform NAME" added where the program picks the window system itself (see
// vorquel::ChosenPlatform). The choice travels on the command line rather than in
// the environment, so that programs started from here (the browser the About box
// opens) still choose their own. Qt takes the option out of the arguments it keeps.
class PlatformArguments {
public:
    PlatformArguments(int argc, char** argv);
    PlatformArguments(const PlatformArguments&) = delete;
    PlatformArguments& operator=(const PlatformArguments&) = delete;

    // Both live as long as this object, as the application object needs them to.
    int& Count() { return count_; }
    char** Values() { return values_.data(); }

private:
    std::string option_ = "-platform";
    std::string platform_;
    std::vector<char*> values_;
    int count_ = 0;
};
