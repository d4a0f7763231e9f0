// The installer's and the uninstaller's helper: ends every Vorquel that runs
// from the given folders before their files are replaced or removed.
//   end-running.exe FOLDER...
// A window program (vorquel.exe) is asked as Windows' Restart Manager asks
// programs before an update: WM_QUERYENDSESSION, then WM_ENDSESSION, both with
// ENDSESSION_CLOSEAPP, to each of its top-level windows. Vorquel takes that as
// the session's end: it writes its record, keeping a running count as not
// ended by the user, and ends, so that a Vorquel started again afterwards
// brings the run back. A Vorquel with no window is a command to a running one
// (vorquel.com, or vorquel.exe with a command option: a --follow left in some
// console), which keeps no state: it is ended outright.
// Prints how many window programs it ended, for the installer to start as many
// again; exits 0, or 1 (saying which) where one still runs after the wait.
#include <windows.h>

#include <tlhelp32.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "owned_handle.h"

namespace {

constexpr UINT kAnswerMs = 5000;  // a window that answers no sooner is hung
constexpr DWORD kEndMs = 15000;   // writing the record and closing take far less

std::wstring LongPath(const std::wstring& path) {
    wchar_t full[32768];
    const DWORD length = GetFullPathNameW(path.c_str(), 32768, full, nullptr);
    std::wstring result = length > 0 && length < 32768 ? std::wstring(full, length) : path;
    const DWORD longLength = GetLongPathNameW(result.c_str(), full, 32768);
    if (longLength > 0 && longLength < 32768) result.assign(full, longLength);
    while (result.size() > 3 && (result.back() == L'\\' || result.back() == L'/')) result.pop_back();
    return result;
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

struct Running {
    DWORD id;
    OwnedHandle process;
};

// The Vorquel processes of the user's whose program file lies in one of the folders.
std::vector<Running> FindRunning(const std::vector<std::wstring>& folders) {
    std::vector<Running> found;
    const OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        if (!SamePath(entry.szExeFile, L"vorquel.exe") && !SamePath(entry.szExeFile, L"vorquel.com")) continue;
        OwnedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE | PROCESS_TERMINATE, FALSE,
                                        entry.th32ProcessID));
        if (!process) continue;  // another user's
        wchar_t image[32768];
        DWORD length = 32768;
        bool ours = false;
        if (QueryFullProcessImageNameW(process.get(), 0, image, &length)) {
            const std::wstring path = LongPath(std::wstring(image, length));
            const std::wstring folder = path.substr(0, path.find_last_of(L"\\/"));
            for (const std::wstring& wanted : folders) ours = ours || SamePath(folder, wanted);
        }
        if (ours) found.push_back({entry.th32ProcessID, std::move(process)});
    }
    return found;
}

std::vector<HWND> TopLevelWindows(DWORD process) {
    struct Search {
        DWORD process;
        std::vector<HWND> windows;
    } search{process, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == search->process) search->windows.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.windows;
}

// The Restart Manager's request: every window may object first; then the end.
bool AskToEnd(const std::vector<HWND>& windows) {
    for (HWND window : windows) {
        DWORD_PTR agreed = FALSE;
        if (!SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP, SMTO_ABORTIFHUNG, kAnswerMs,
                                 &agreed) ||
            !agreed)
            return false;
    }
    for (HWND window : windows)
        SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP, SMTO_ABORTIFHUNG, kAnswerMs, nullptr);
    return true;
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc < 2) {
        std::fprintf(stderr, "usage: end-running.exe FOLDER...\n");
        return 2;
    }
    std::vector<std::wstring> folders;
    for (int i = 1; i < argc; ++i) folders.push_back(LongPath(argv[i]));

    const std::vector<Running> running = FindRunning(folders);
    int windows = 0;
    for (const Running& program : running) {
        const std::vector<HWND> shown = TopLevelWindows(program.id);
        if (shown.empty())
            TerminateProcess(program.process.get(), 0);
        else if (AskToEnd(shown))
            ++windows;
    }
    const DWORD deadline = GetTickCount() + kEndMs;
    int left = 0;
    for (const Running& program : running) {
        const DWORD now = GetTickCount();
        const DWORD wait = static_cast<LONG>(deadline - now) > 0 ? deadline - now : 0;
        if (WaitForSingleObject(program.process.get(), wait) != WAIT_OBJECT_0) {
            std::fprintf(stderr, "end-running: Vorquel (process %lu) still runs\n", program.id);
            ++left;
        }
    }
    std::printf("%d\n", windows);
    return left == 0 ? 0 : 1;
}
