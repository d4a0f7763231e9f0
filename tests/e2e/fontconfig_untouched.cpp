// Preloaded into the program, fontconfig's two ways to make a configuration make
// none: the program then cannot choose its faces and leaves fontconfig to make
// its own at the first text, as Qt has it without the program's choice.
// fontconfig's calls to its own functions are bound inside the library and
// never come here.
#include <fontconfig/fontconfig.h>

extern "C" FcConfig* FcConfigCreate() { return nullptr; }
extern "C" FcConfig* FcInitLoadConfig() { return nullptr; }
