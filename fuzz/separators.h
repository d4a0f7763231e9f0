#pragma once

#include "data_provider.h"

#include <string>

namespace vorquel::fuzz {

// Separators that regional settings really give, and the empty one.
inline std::string PickSeparator(DataProvider& input) {
    static const char* const kSeen[] = {".", ",", "", " ", "'", "\u00A0", "\u202F", "\u066B", "\u066C", "\u2019"};
    return kSeen[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kSeen) - 1)];
}

}  // namespace vorquel::fuzz
