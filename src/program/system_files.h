#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// What keeping the run asks of the system's files beyond what Qt gives to the
// letter, one implementation per system (system_files_posix.cpp,
// system_files_windows.cpp): where the state lives, a read that never follows
// a link nor blocks, a lock the system drops when the process ends however it
// ends, and the boot's identity.
namespace system_files {

// The user's folder for the state kept between runs: $XDG_STATE_HOME/vorquel,
// or ~/.local/state/vorquel where that is unset or not an absolute path; on
// Windows %LOCALAPPDATA%\Vorquel.
QString StateFolder();

// The whole plain file at `path`, opened without following a link and without
// waiting (a FIFO or a device in its place never blocks). Nothing and no reason
// where there is no file; nothing and a reason where it is no plain file, is
// larger than `maxBytes` or cannot be read.
std::optional<std::string> ReadPlain(const QString& path, std::size_t maxBytes, QString* problem);

// An exclusive lock on a file, made where it is missing, held until the object
// goes. Programs this one starts do not inherit it.
class FileLock {
public:
    enum class Outcome {
        Held,
        Busy,    // another process holds it
        Failed,  // anything else (no file can be made there, it is no file, locks do not work), with a reason
    };
    static FileLock Take(const QString& path, Outcome& outcome, QString& problem);

    FileLock() = default;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return handle_ != kNone; }

private:
    static constexpr std::intptr_t kNone = -1;
    explicit FileLock(std::intptr_t handle) : handle_(handle) {}
    void Release();

    std::intptr_t handle_ = kNone;  // a descriptor, or a Windows handle
};

// This boot's identity, or empty where the system gives none (then every start
// counts as after a reboot, and the wall clock measures the time gone).
std::string BootId();

}  // namespace system_files
