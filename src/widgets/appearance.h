#pragma once

#include "core/regional_settings.h"

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStyle>

class QAbstractButton;

// How the program's windows look beyond their layouts: their texts and the face
// they are set in, their pictures and the buttons' glyphs and icons.

// One of the program's own texts (core/texts.h) as the widgets show it.
inline QString UiText(const char* text) { return QString::fromUtf8(text); }

// The program's sans-serif face at a height in pixels, standing in for the
// classic small Windows dialog font wherever that is not installed.
QFont ProgramFont(int pixelSize);

// The program's face as the windows set their own texts in it: upright, and
// italic for the mode labels.
QList<QFont> ProgramFonts();

// Every character the windows' texts can hold: Latin-1, in which Qt's captions
// and key names, the digits and signs of the number fields and the error box's
// messages are written; the characters of the program's own texts
// (vorquel::texts::kAll); and the `regional` separators, since a message may
// quote the read-out, which holds them.
QString ProgramCharacters(const vorquel::RegionalSettings& regional);

// The program's picture at `resource` (":/pictures/logo.jpg") for a screen of
// `devicePixelRatio`: the "@2x" version beside it for a screen of more than
// single density, so the picture stays sharp at the same size in points.
QPixmap ProgramPicture(const QString& resource, qreal devicePixelRatio);

// The three 16 x 16 button glyphs, with transparency: 0 start (a black triangle
// in a framed square), 1 stop (a black square in the same frame), 2 reset (a red
// circular arrow). Drawn as vectors, so they stay crisp at any device pixel ratio.
// Any other index gives a fully transparent glyph.
QPixmap ButtonGlyph(int index, qreal devicePixelRatio = 1.0);

// Gives `button` the style's standard `icon` just before the button is first
// shown. The standard icons come from the desktop's icon theme, whose first
// look-up is a good part of the start-up; the dialogs' buttons need theirs only
// when a dialog opens.
void SetStandardIconOnShow(QAbstractButton* button, QStyle::StandardPixmap icon);
