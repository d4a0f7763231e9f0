#include "glyphs.h"

QPixmap ButtonGlyph(int) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}
