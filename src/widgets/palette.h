#pragma once

#include <QRgb>

// The program's colours: the read-out's lit segments, which the compact strip's
// caption and the artwork share, on the windows' white ground.
inline constexpr QRgb kLedBlue = qRgb(0, 51, 102);
inline constexpr QRgb kGround = qRgb(255, 255, 255);
