#pragma once

#include <QPixmap>
#include <QString>

// The program's picture at `resource` (":/pictures/logo.jpg") for a screen of
// `devicePixelRatio`: the "@2x" version beside it for a screen of more than
// single density, so the picture stays sharp at the same size in points.
QPixmap ProgramPicture(const QString& resource, qreal devicePixelRatio);
