#pragma once

#include <QFont>

// The program's sans-serif face at a height in pixels, standing in for the
// classic small Windows dialog font wherever that is not installed.
QFont ProgramFont(int pixelSize);
