#pragma once

#include <QFont>
#include <QList>
#include <QString>

// Qt's font database lists every face fontconfig offers at the first text and
// keeps the list; this makes fontconfig offer Qt only the few faces the
// program's texts are drawn with (fallback_faces.h), written as a selection
// (face_selection.h).
namespace font_faces {

// Makes fontconfig's current configuration the user's own (FONTCONFIG_FILE and
// FONTCONFIG_PATH as fontconfig reads them, hinting, substitutions, fonts set
// aside) with only the faces that FamiliesDrawn finds for `fonts` and for the
// application's own fonts, which the menus and message boxes use. Where no
// family is found or the selection cannot be made, the current configuration
// is the user's with every face, as fontconfig would make it itself; where no
// configuration can be made at all, fontconfig is left alone. Choosing reads
// every face's description from fontconfig's caches; the pages that the faces
// kept share a cache with go back to their files. Returns whether the faces
// were kept to those drawn. Sets no environment variable.
bool OfferOnlyFacesDrawn(const QList<QFont>& fonts, const QString& characters);

}  // namespace font_faces
