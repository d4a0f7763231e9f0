#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

// A kernel handle closed with its owner; null and INVALID_HANDLE_VALUE alike
// mean none.
class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    ~OwnedHandle() { Close(); }

    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void Close() {
        if (handle_ != nullptr) CloseHandle(handle_);
        handle_ = nullptr;
    }

private:
    HANDLE handle_ = nullptr;
};

// Where an overlapped operation on `file` stands once its event is set (the
// event may be set before the end): still under way, done with `bytes` moved,
// or failed. An operation that is over has its event reset for the next one.
enum class Overlapped { UnderWay, Done, Failed };
Overlapped Finished(HANDLE file, OVERLAPPED& operation, DWORD& bytes);

// Cancels an operation and waits for its end, after which its OVERLAPPED may go.
void Abandon(HANDLE file, OVERLAPPED& operation);

// Windows' UTF-16 as the UTF-8 the wire and the command line speak.
std::string Utf8(std::wstring_view text);

// The system's text for an error code, on one line, in UTF-8.
std::string SystemMessage(DWORD error);
