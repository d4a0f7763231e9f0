/*
 * Moves a lock from one FileLock to another, emptying the source so the handle is closed once, and
 * releases it on destruction.
 */
#include "system_files.h"

#include <utility>

namespace system_files {

FileLock::FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, kNone)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        handle_ = std::exchange(other.handle_, kNone);
    }
    return *this;
}

FileLock::~FileLock() { Release(); }

}  // namespace system_files
