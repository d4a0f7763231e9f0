#pragma once

#include <string>

namespace vorquel {

// The separators the host's regional settings give. The core only receives them;
// the window layer reads them from the system. Each is UTF-8, usually one character.
struct RegionalSettings {
    std::string timeSeparator = ":";  // may be empty: then nothing stands between the fields
    std::string decimalSeparator = ".";
    std::string thousandsSeparator = ",";
};

}  // namespace vorquel
