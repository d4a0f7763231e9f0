#pragma once

#include <QPixmap>
#include <QString>

// The program's picture at `resource` (":/pictures/logo.jpg") for a screen of
// `devicePixelRatio`: Qt picks the "@2x" version beside it for a screen of
// double density, so the picture stays sharp at the same size in points.
QPixmap ProgramPicture(const QString& resource, qreal devicePixelRatio);
