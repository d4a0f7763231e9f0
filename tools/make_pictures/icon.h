#pragma once

#include <QDir>

// Writes the program's icon into `folder`: NAME.svg for any size and NAME-SIZE.png
// for the sizes a desktop asks for by number. Returns false, having said why on
// the standard error, when a file cannot be written.
bool WriteIcons(const QDir& folder, const QString& name);
