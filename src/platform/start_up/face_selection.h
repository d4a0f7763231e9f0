#pragma once

#include <QByteArray>
#include <QList>

// The faces kept, written as fontconfig's configuration.
namespace font_faces {

// A fontconfig configuration that accepts the fonts in `files` and rejects every
// other; the folders on the way to them stay open, so that fontconfig still
// looks into them. Fonts that a configuration already rejects stay rejected.
// Empty where a file's name cannot be written into it (not UTF-8, or holding a
// wildcard of fontconfig's globs) or where there is no file.
QByteArray SelectionOf(const QList<QByteArray>& files);

}  // namespace font_faces
