/*
 * Does the same jobs through the Windows API: the state folder, bounded reading of plain files,
 * locks and the boot's identity. Both openings take a reparse point as itself instead of following
 * it. A lock is nothing but an open handle that shares the file with nobody, so closing the handle
 * releases it. The boot's identity comes from the registry, or under Wine from the host by way of
 * ReadPlain.
 */
#include "system_files.h"

#include "core/run_record.h"
#include "platform/system/owned_handle.h"

#include <QDir>
#include <QStandardPaths>

#include <windows.h>

namespace system_files {

namespace {

// System messages end in a line break, which is trimmed so that they can stand inside a sentence.
QString SystemError(DWORD error) { return qt_error_string(static_cast<int>(error)).trimmed(); }

std::wstring Native(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

}  // namespace

QString StateFolder() {
    QString base = qEnvironmentVariable("LOCALAPPDATA");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::fromNativeSeparators(base) + QStringLiteral("/Vorquel");
}

std::optional<std::string> ReadPlain(const QString& path, std::size_t maxBytes, QString* problem) {
    const auto refuse = [problem](const QString& reason) {
        if (problem != nullptr) *problem = reason;
        return std::nullopt;
    };
    // A link or junction in its place is opened as itself, and then is no plain file.
    const OwnedHandle owned(CreateFileW(Native(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!owned) {
        const DWORD error = GetLastError();
        // A missing file or folder is the ordinary first run: nothing is returned and the reason
        // stays untouched.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
        return refuse(SystemError(error));
    }
    const HANDLE file = owned.get();
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return refuse(SystemError(GetLastError()));
    // Pipes and consoles can be opened by name as well and are no disk files; a folder or a link
    // shows in the attributes.
    if (GetFileType(file) != FILE_TYPE_DISK ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
        return refuse(QStringLiteral("not a plain file"));
    // The size comes in two 32-bit halves: high 1 and low 0 make 4294967296. Joined as 64 bits, a
    // huge file cannot pass for a small one.
    const unsigned long long size = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > maxBytes) return refuse(QStringLiteral("too large"));
    // One byte over the limit bounds the loop even where the file grows after the check.
    std::string text(maxBytes + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        DWORD read = 0;
        if (!ReadFile(file, text.data() + got, static_cast<DWORD>(text.size() - got), &read, nullptr))
            return refuse(SystemError(GetLastError()));
        // A successful read of no bytes is the end of the file.
        if (read == 0) break;
        got += read;
    }
    text.resize(got);
    return text;
}

// Opened with no sharing at all: a second opener is turned away until this
// handle closes, which the system does when the process ends.
FileLock FileLock::Take(const QString& path, Outcome& outcome, QString& problem) {
    // OPEN_ALWAYS opens the file or makes it. The null security attributes make a handle that
    // child processes do not inherit, so a program started from here cannot keep the lock alive.
    const HANDLE file = CreateFileW(Native(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        switch (error) {
            case ERROR_SHARING_VIOLATION:
            case ERROR_LOCK_VIOLATION: outcome = Outcome::Busy; break;
            case ERROR_ACCESS_DENIED:
            case ERROR_WRITE_PROTECT: outcome = Outcome::Unwritable; break;
            default: outcome = Outcome::Failed;
        }
        problem = SystemError(error);
        return {};
    }
    outcome = Outcome::Held;
    // INVALID_HANDLE_VALUE is -1, the same as kNone, so a handle stored here counts as held only
    // because that case has returned above.
    return FileLock(reinterpret_cast<std::intptr_t>(file));
}

void FileLock::Release() {
    if (handle_ != kNone) CloseHandle(reinterpret_cast<HANDLE>(handle_));
    // Cleared so that a second release, as from the destructor after a move, closes nothing.
    handle_ = kNone;
}

// Windows keeps a count of its boots in the registry. Wine keeps none, and its
// performance counter (the elapsed clock) counts from the host's boot: there
// the host's own boot id marks it.
std::string BootId() {
    DWORD count = 0;
    // Goes in as the buffer's size and must match it. The flag in the call turns away a value that
    // is no DWORD; a count of 57 gives "windows-boot-57".
    DWORD size = sizeof count;
    if (RegGetValueW(HKEY_LOCAL_MACHINE,
                     L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters",
                     L"BootId", RRF_RT_REG_DWORD, nullptr, &count, &size) == ERROR_SUCCESS)
        return "windows-boot-" + std::to_string(count);
    // GetModuleHandleW adds no reference, so there is nothing to free. Wine's ntdll exports
    // wine_get_version, which tells it from Windows.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll == nullptr || GetProcAddress(ntdll, "wine_get_version") == nullptr) return {};
    const std::optional<std::string> host =
        ReadPlain(QStringLiteral("\\\\?\\unix\\proc\\sys\\kernel\\random\\boot_id"), 64, nullptr);
    if (!host) return {};
    // Without a newline find gives npos, and substr then takes the whole text.
    const std::string id = host->substr(0, host->find('\n'));
    return vorquel::IsBootId(id) ? id : std::string();
}

}  // namespace system_files
