#pragma once

#include <string>
#include <string_view>

namespace vorquel {

// The application title from the executable's path: the file name without its
// folder, cut at its first full stop, every character after the first in lower case.
// It captions the message boxes; the windows keep their own captions.
std::string ApplicationTitle(std::string_view executablePath);

}  // namespace vorquel
