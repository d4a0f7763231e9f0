// The system's headers the core may not use: the test's proof that the rules catch them.
#include <time.h>
#include <windows.h>

#include <sys/stat.h>
