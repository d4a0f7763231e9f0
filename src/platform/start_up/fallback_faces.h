#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <fontconfig/fontconfig.h>

// The faces Qt's font database draws the program's texts with, foreseen from
// fontconfig's configuration as given (its fonts built, whether or not it is
// the current one): Qt looks further than a font's first family for the
// characters that family lacks.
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

}  // namespace font_faces
