#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Windows' UTF-16 as the UTF-8 the wire and the command line speak.
std::string Utf8(std::wstring_view text);

// The system's text for an error code, on one line, in UTF-8.
std::string SystemMessage(DWORD error);
