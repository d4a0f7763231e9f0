// A file of the program's for Windows alone may make its own calls to Windows,
// and reach the platform's system calls, but nothing else of the platform.
#include <windows.h>

#include "platform/pipe/overlapped.h"
#include "platform/system/owned_handle.h"
