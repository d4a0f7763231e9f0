#pragma once

#include <stdexcept>
#include <string>

namespace vorquel {

// Errors leave a handler at the failing step; the window's dispatch point shows
// their message in the error box and the program carries on.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A timer could not be started.
class EOutOfResources : public Exception {
public:
    EOutOfResources() : Exception("Not enough timers available") {}
};

class EIntOverflow : public Exception {
public:
    EIntOverflow() : Exception("Integer overflow") {}
};

}  // namespace vorquel
