/*
 * Tells whether an overlapped operation has ended, and ends one early so that its memory can go.
 */
#include "overlapped.h"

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
    // Cancelling only asks; TRUE waits for the end.
    GetOverlappedResult(file, &operation, &bytes, TRUE);
}
