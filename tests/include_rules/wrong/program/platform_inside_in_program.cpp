// Includes the program may not use: the test's proof that the rules catch them.
#include <windows.h>
#include <xcb/xcb.h>

#include "platform/platform.h"
#include "platform/start_up.h"
#include "platform/wayland/decoration.h"
