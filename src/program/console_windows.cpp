#include "console_windows.h"

#include <windows.h>

#include <io.h>
#include <atomic>
#include <cstdio>

namespace {

// The console's own code page while it takes UTF-8, else 0. Ctrl+C (which
// ends `--follow`) comes on a thread of its own.
std::atomic<UINT> codePageBefore{0};

void GiveCodePageBack() {
    if (const UINT before = codePageBefore.exchange(0)) SetConsoleOutputCP(before);
}

// Then the system's own handling ends the process, as before.
BOOL WINAPI GiveCodePageBackAtInterrupt(DWORD) {
    GiveCodePageBack();
    return FALSE;
}

bool IsConsole(DWORD which) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

bool LeadsSomewhere(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    SetLastError(NO_ERROR);
    return GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

// Points a standard stream at a device: the console, or nowhere (NUL).
void PointAt(std::FILE* stream, DWORD which, const char* device) {
    if (std::freopen(device, "w", stream) == nullptr) return;
    std::setvbuf(stream, nullptr, _IONBF, 0);
    // Win32 writes to the standard handle go there too.
    const intptr_t handle = _get_osfhandle(_fileno(stream));
    if (handle != -1) SetStdHandle(which, reinterpret_cast<HANDLE>(handle));
}

}  // namespace

ParentConsole::ParentConsole() {
    const bool output = LeadsSomewhere(STD_OUTPUT_HANDLE);
    const bool error = LeadsSomewhere(STD_ERROR_HANDLE);
    if (output && error) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    attached_ = true;
    if (!output) PointAt(stdout, STD_OUTPUT_HANDLE, "CONOUT$");
    if (!error) PointAt(stderr, STD_ERROR_HANDLE, "CONOUT$");
}

void ParentConsole::Leave() {
    if (!attached_) return;
    attached_ = false;
    // Redirected streams are their own; only those on the console go.
    if (IsConsole(STD_OUTPUT_HANDLE)) PointAt(stdout, STD_OUTPUT_HANDLE, "NUL");
    if (IsConsole(STD_ERROR_HANDLE)) PointAt(stderr, STD_ERROR_HANDLE, "NUL");
    FreeConsole();
}

ConsoleInUtf8::ConsoleInUtf8() {
    if (!IsConsole(STD_OUTPUT_HANDLE) && !IsConsole(STD_ERROR_HANDLE)) return;
    const UINT before = GetConsoleOutputCP();
    if (before == 0 || before == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) return;
    codePageBefore = before;
    SetConsoleCtrlHandler(GiveCodePageBackAtInterrupt, TRUE);
}

ConsoleInUtf8::~ConsoleInUtf8() {
    SetConsoleCtrlHandler(GiveCodePageBackAtInterrupt, FALSE);
    GiveCodePageBack();
}
