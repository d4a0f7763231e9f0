#include "window_start_windows.h"

#include <windows.h>

#include <QString>
#include <QTextStream>

#include <string>

namespace {

std::wstring OwnPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}

// The command line after the program's own name, untouched: where Windows'
// own rule ends the name (at the closing quote of a quoted one, else at the
// first blank), blanks after it skipped.
const wchar_t* Arguments(const wchar_t* line) {
    if (*line == L'"') {
        ++line;
        while (*line != L'\0' && *line != L'"') ++line;
        if (*line == L'"') ++line;
    } else {
        while (*line != L'\0' && *line != L' ' && *line != L'\t') ++line;
    }
    while (*line == L' ' || *line == L'\t') ++line;
    return line;
}

}  // namespace

int StartWindowProgram() {
    std::wstring program = OwnPath();
    const DWORD ownPathError = GetLastError();
    const std::size_t dot = program.find_last_of(L'.');
    const std::size_t slash = program.find_last_of(L"\\/");
    if (program.empty() || dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) {
        // A path without an extension is no system error.
        const QString why = program.empty()
                                ? qt_error_string(static_cast<int>(ownPathError))
                                : QStringLiteral("no extension in %1").arg(QString::fromStdWString(program));
        QTextStream(stderr) << QStringLiteral("vorquel: cannot find its own file: %1\n").arg(why);
        return 1;
    }
    program.replace(dot, std::wstring::npos, L".exe");
    std::wstring line = L"\"" + program + L"\"";
    const wchar_t* arguments = Arguments(GetCommandLineW());
    if (*arguments != L'\0') line += L' ' + std::wstring(arguments);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // A console of its own would be none for a windowed program; detached and
    // in a group of its own it gets neither this console nor its Ctrl+C.
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE,
                        DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup, &started)) {
        const QString error = qt_error_string();
        QTextStream(stderr)
            << QStringLiteral("vorquel: cannot start %1: %2\n").arg(QString::fromStdWString(program), error);
        return 1;
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return 0;
}
