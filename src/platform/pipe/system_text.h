#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Windows' texts as the UTF-8 the wire and the command line speak, converted
// by Qt.

// Windows' UTF-16.
std::string Utf8(std::wstring_view text);

// The system's text for an error code, on one line, with no stop at its end.
std::string SystemMessage(DWORD error);
