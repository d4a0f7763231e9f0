/*
 * Builds one accept list from the files and their parent folders, then rejects everything else
 * with a single glob. This works because fontconfig lets an accept outrank a reject.
 */
#include "face_selection.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace font_faces {

QByteArray SelectionOf(const QList<QByteArray>& files) {
    // Globs of file names: fontconfig rejects a folder by the same glob as a
    // file, and a rejected folder is not looked into.
    QStringList globs;
    for (const QByteArray& file : files) {
        const QString name = QString::fromUtf8(file);
        // Bytes that are not UTF-8 decode to replacement characters and so fail the round trip.
        // One such name gives up the whole selection.
        if (name.isEmpty() || name.toUtf8() != file || name.contains(u'*') || name.contains(u'?')) return {};
        if (std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x20; })) return {};
        // Starting at 1 skips the root slash: /usr/share/a.ttf adds /usr, /usr/share, then the
        // file itself.
        for (qsizetype slash = name.indexOf(u'/', 1); slash > 0; slash = name.indexOf(u'/', slash + 1)) {
            if (!globs.contains(name.left(slash))) globs.append(name.left(slash));
        }
        if (!globs.contains(name)) globs.append(name);
    }
    if (globs.isEmpty()) return {};
    QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n  <selectfont>\n    <acceptfont>\n");
    for (const QString& glob : std::as_const(globs)) {
        xml += QStringLiteral("      <glob>") + glob.toHtmlEscaped() + QStringLiteral("</glob>\n");
    }
    xml += QStringLiteral(
        "    </acceptfont>\n    <rejectfont>\n      <glob>*</glob>\n    </rejectfont>\n  </selectfont>\n"
        "</fontconfig>\n");
    return xml.toUtf8();
}

}  // namespace font_faces
