/*
 * Looks at or cancels overlapped operations, and turns error codes into text that fits inside a
 * longer message.
 */
#include "owned_handle.h"

Overlapped Finished(HANDLE file, OVERLAPPED& operation, DWORD& bytes) {
    if (GetOverlappedResult(file, &operation, &bytes, FALSE)) {
        ResetEvent(operation.hEvent);
        return Overlapped::Done;
    }
    if (GetLastError() == ERROR_IO_INCOMPLETE) return Overlapped::UnderWay;
    ResetEvent(operation.hEvent);
    return Overlapped::Failed;
}

void Abandon(HANDLE file, OVERLAPPED& operation) {
    CancelIoEx(file, &operation);
    DWORD bytes = 0;
    // The kernel may still write to `operation` until this wait returns.
    GetOverlappedResult(file, &operation, &bytes, TRUE);
}

std::string SystemMessage(DWORD error) {
    char* text = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 && text != nullptr ? std::string(text, length) : std::string();
    if (text != nullptr) LocalFree(text);
    // "Access is denied." with its line end becomes "Access is denied", so callers can put more
    // words after it.
    while (!message.empty() &&
           (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' || message.back() == '.'))
        message.pop_back();
    // A code without a text still shows its number.
    return message.empty() ? "system error " + std::to_string(error) : message;
}
