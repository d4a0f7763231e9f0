// Includes the platform may not use: the test's proof that the rules catch them.
#include "widgets/main_window.h"
