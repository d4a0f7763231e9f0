#pragma once

#include <QPixmap>

// The three 16 x 16 button glyphs, with transparency: 0 start (a black triangle
// in a framed square), 1 stop (a black square in the same frame), 2 reset (a red
// circular arrow). Drawn as vectors, so they stay crisp at any device pixel ratio.
// Any other index gives a fully transparent glyph.
QPixmap ButtonGlyph(int index, qreal devicePixelRatio = 1.0);
