// Asks a running program to end as the Restart Manager asks it before an
// installer or an update replaces its files: WM_QUERYENDSESSION with
// ENDSESSION_CLOSEAPP to each of its top-level windows and then, where none
// refused, WM_ENDSESSION (TRUE, ENDSESSION_CLOSEAPP) to each. Prints one line a
// window and a message ("query 1", "end 0"); exits 0 where every window said
// yes, 1 where one refused or did not answer, 2 where the program has no
// window.
//   restart_manager_probe PROGRAM.exe
#include <windows.h>

#include <tlhelp32.h>

#include <cstdio>
#include <set>
#include <vector>

namespace {

// How long a window may take over its answer; the Restart Manager waits as long.
constexpr UINT kAnswerMs = 10'000;

std::set<DWORD> ProcessesNamed(const wchar_t* name) {
    std::set<DWORD> found;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (lstrcmpiW(entry.szExeFile, name) == 0) found.insert(entry.th32ProcessID);
    CloseHandle(snapshot);
    return found;
}

struct Search {
    std::set<DWORD> processes;
    std::vector<HWND> windows;
};

BOOL CALLBACK Collect(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (search.processes.count(process) != 0) search.windows.push_back(window);
    return TRUE;
}

// The window's answer, or -1 where it gave none in time.
long long Ask(HWND window, UINT message, WPARAM wParam) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, message, wParam, ENDSESSION_CLOSEAPP, SMTO_ABORTIFHUNG, kAnswerMs, &answer))
        return -1;
    return static_cast<long long>(answer);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: restart_manager_probe PROGRAM.exe\n");
        return 2;
    }
    Search search{ProcessesNamed(argv[1]), {}};
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
    if (search.windows.empty()) {
        std::fprintf(stderr, "no window of %ls\n", argv[1]);
        return 2;
    }
    bool agreed = true;
    for (const HWND window : search.windows) {
        const long long answer = Ask(window, WM_QUERYENDSESSION, 0);
        std::printf("query %lld\n", answer);
        agreed = agreed && answer == TRUE;
    }
    if (!agreed) return 1;
    // A window the first end has already closed answers nothing: only the
    // query's answers count.
    for (const HWND window : search.windows)
        if (IsWindow(window)) std::printf("end %lld\n", Ask(window, WM_ENDSESSION, TRUE));
    std::fflush(stdout);
    return 0;
}
