/*
 * Passes the choice of font faces straight on to font_faces.
 */
#include "start_up.h"

#include "start_up/font_faces.h"

void DrawOnlyWith(const QList<QFont>& fonts, const QString& characters) {
    font_faces::OfferOnlyFacesDrawn(fonts, characters);
}
