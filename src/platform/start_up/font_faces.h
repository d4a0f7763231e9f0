#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <fontconfig/fontconfig.h>

// Qt's font database lists every face fontconfig offers at the first text and
// keeps the list; these find the few faces the program's texts are drawn with
// and make fontconfig offer Qt those alone. Each function that takes a
// configuration works on it as given: its fonts built, whether or not it is the
// current one.
namespace font_faces {

// The families Qt draws `characters` with in each of `fonts`, among the faces of
// `config`: the first of a font's families that is installed (or, where none
// is, fontconfig's first choice for the first, as Qt asks it), then, for the
// characters some face of it lacks, the font's later families and fontconfig's
// choices after the face drawn, each as far as Qt would look. Empty where
// `config` has no face at all.
QStringList FamiliesDrawn(FcConfig* config, const QList<QFont>& fonts, const QString& characters);

// The files of every face that `config` lists under one of `families`.
QList<QByteArray> FilesOf(FcConfig* config, const QStringList& families);

// A fontconfig configuration that accepts the fonts in `files` and rejects every
// other; the folders on the way to them stay open, so that fontconfig still
// looks into them. Fonts that a configuration already rejects stay rejected.
// Empty where a file's name cannot be written into it (not UTF-8, or holding a
// wildcard of fontconfig's globs) or where there is no file.
QByteArray SelectionOf(const QList<QByteArray>& files);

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
