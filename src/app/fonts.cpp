#include "fonts.h"

#include <QStringList>

QFont ProgramFont(int pixelSize) {
    QFont font;
    // The layouts were drawn for the narrow classic face: the condensed DejaVu
    // keeps every label clear of the field beside it.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}
