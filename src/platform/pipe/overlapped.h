#pragma once

#include <windows.h>

// Where an overlapped operation on `file` stands once its event is set (the
// event may be set before the end): still under way, done with `bytes` moved,
// or failed. An operation that is over has its event reset for the next one.
enum class Overlapped { UnderWay, Done, Failed };
Overlapped Finished(HANDLE file, OVERLAPPED& operation, DWORD& bytes);

// Cancels an operation and waits for its end, after which its OVERLAPPED may go.
void Abandon(HANDLE file, OVERLAPPED& operation);
