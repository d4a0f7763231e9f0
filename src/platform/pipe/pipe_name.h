#pragma once

#include <string>

// The pipe a running Vorquel serves, one per user and logon session:
// \\.\pipe\vorquel-<session id>-<user SID>. Empty where the process's user
// cannot be read.
std::wstring PipeName();
