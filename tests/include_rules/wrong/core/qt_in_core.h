// Includes the core may not use: the test's proof that the rules catch them.
#pragma once

#include <QString>

#include "widgets/main_window.h"
