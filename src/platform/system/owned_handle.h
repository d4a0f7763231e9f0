/*
 * Gives a handle one owner at a time: moving empties the source, so only the last holder closes
 * it.
 */
#pragma once

#include <windows.h>

#include <utility>

// A kernel handle closed with its owner; null and INVALID_HANDLE_VALUE alike
// mean none.
class OwnedHandle {
public:
    OwnedHandle() = default;
    // Some Windows calls report failure as null, CreateFile as INVALID_HANDLE_VALUE; stored as
    // null, both test false and are not closed.
    explicit OwnedHandle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        // Without this test a move onto itself would close the handle it is meant to keep.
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
