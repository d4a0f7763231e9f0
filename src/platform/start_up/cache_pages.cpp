/*
 * Gathers the addresses of the font patterns the configuration still offers, then walks the
 * process's own memory map and drops the pages of each cache mapping that one of them lies in.
 */
#include "cache_pages.h"

#include <QFile>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace font_faces {

void ReleaseCachePages(FcConfig* config) {
    std::vector<quintptr> faces;
    for (const FcSetName set : {FcSetSystem, FcSetApplication}) {
        const FcFontSet* fonts = FcConfigGetFonts(config, set);
        for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i)
            faces.push_back(reinterpret_cast<quintptr>(fonts->fonts[i]));
    }
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (faces.empty() || !maps.open(QIODevice::ReadOnly)) return;
    const auto page = static_cast<quintptr>(sysconf(_SC_PAGESIZE));
    // Each line: start-end permissions offset device inode path.
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Dropping pages of a private writable mapping would lose what was written there, so only
        // unwritable ones pass; inode 0 means no file to read them back from.
        if (fields.size() < 6 || !fields.at(1).startsWith("r-") || fields.at(4) == "0" ||
            !fields.at(5).startsWith('/') || !fields.at(5).contains(".cache-"))
            continue;
        const QList<QByteArray> range = fields.at(0).split('-');
        bool startRead = false;
        bool endRead = false;
        const quintptr start = range.value(0).toULongLong(&startRead, 16);
        const quintptr end = range.value(1).toULongLong(&endRead, 16);
        if (!startRead || !endRead || end <= start || start % page != 0) continue;
        // The end is exclusive: in 1000-3000 a face at 2fff counts, one at 3000 does not.
        if (std::none_of(faces.cbegin(), faces.cend(), [=](quintptr face) { return face >= start && face < end; }))
            continue;
        madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
    }
}

}  // namespace font_faces
