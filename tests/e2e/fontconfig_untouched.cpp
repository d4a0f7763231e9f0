// Preloaded into the program, this FcInitLoadConfig makes no configuration: the
// program then cannot choose its faces and leaves fontconfig to make its own at
// the first text, as Qt has it without the program's choice. fontconfig's calls
// to its own loader are bound inside the library and never come here.
#include <fontconfig/fontconfig.h>

extern "C" FcConfig* FcInitLoadConfig() { return nullptr; }
