#include "font_faces.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>
#include <QFile>
#include <QGuiApplication>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

template <auto Destroy>
struct Deleter {
    template <typename T>
    void operator()(T* object) const {
        if (object != nullptr) Destroy(object);
    }
};
using Pattern = std::unique_ptr<FcPattern, Deleter<FcPatternDestroy>>;
using FontSet = std::unique_ptr<FcFontSet, Deleter<FcFontSetDestroy>>;
using ObjectSet = std::unique_ptr<FcObjectSet, Deleter<FcObjectSetDestroy>>;
using Config = std::unique_ptr<FcConfig, Deleter<FcConfigDestroy>>;

const FcChar8* Text(const QByteArray& bytes) { return reinterpret_cast<const FcChar8*>(bytes.constData()); }

// What Qt asks fontconfig for when it looks for a font: the font's families, the
// generic family its style hint names, and its slant.
struct Request {
    QStringList families;
    const char* generic = nullptr;
    int slant = FC_SLANT_ROMAN;
    bool operator==(const Request&) const = default;
};

const char* GenericOf(const QFont& font) {
    QFont::StyleHint hint = font.styleHint();
    if (hint == QFont::AnyStyle && font.fixedPitch()) hint = QFont::TypeWriter;
    switch (hint) {
        case QFont::SansSerif: return "sans-serif";
        case QFont::Serif: return "serif";
        case QFont::TypeWriter:
        case QFont::Monospace: return "monospace";
        case QFont::Cursive: return "cursive";
        case QFont::Fantasy: return "fantasy";
        default: return nullptr;
    }
}

Request RequestOf(const QFont& font) {
    Request request;
    request.families = font.families();
    if (request.families.isEmpty() && !font.family().isEmpty()) request.families = QStringList{font.family()};
    request.generic = GenericOf(font);
    if (font.style() == QFont::StyleItalic) request.slant = FC_SLANT_ITALIC;
    if (font.style() == QFont::StyleOblique) request.slant = FC_SLANT_OBLIQUE;
    return request;
}

// The faces listed under `family`, as fontconfig compares family names, among
// any of a face's names: Qt's database lists a face under each of them.
FontSet Faces(FcConfig* config, const QString& family, const char* object) {
    const Pattern pattern(FcPatternCreate());
    const ObjectSet objects(FcObjectSetBuild(object, static_cast<char*>(nullptr)));
    if (!pattern || !objects) return nullptr;
    FcPatternAddString(pattern.get(), FC_FAMILY, Text(family.toUtf8()));
    return FontSet(FcFontList(config, pattern.get(), objects.get()));
}

bool Installed(FcConfig* config, const QString& family) {
    const FontSet faces = Faces(config, family, FC_FAMILY);
    return faces && faces->nfont > 0;
}

bool Has(FcPattern* face, FcChar32 c) {
    FcCharSet* charset = nullptr;
    return FcPatternGetCharSet(face, FC_CHARSET, 0, &charset) == FcResultMatch && FcCharSetHasChar(charset, c);
}

// The characters of `wanted` that some face of `faces` lacks.
std::vector<FcChar32> NotInEvery(const FcFontSet* faces, const std::vector<FcChar32>& wanted) {
    std::vector<FcChar32> lacking;
    for (const FcChar32 c : wanted) {
        bool everywhere = faces != nullptr && faces->nfont > 0;
        for (int i = 0; everywhere && i < faces->nfont; ++i) everywhere = Has(faces->fonts[i], c);
        if (!everywhere) lacking.push_back(c);
    }
    return lacking;
}

// The characters of `wanted` that at least one face of `faces` has.
std::vector<FcChar32> InSome(const FcFontSet* faces, const std::vector<FcChar32>& wanted) {
    std::vector<FcChar32> found;
    for (const FcChar32 c : wanted) {
        for (int i = 0; faces != nullptr && i < faces->nfont; ++i) {
            if (Has(faces->fonts[i], c)) {
                found.push_back(c);
                break;
            }
        }
    }
    return found;
}

// fontconfig's order of every face for `family`, as Qt asks it for the fonts to
// fall back on: the family, the slant, the language of the user's locale (the
// program's texts are Latin and common characters, which Qt looks up as one
// script in that language) and the style hint's generic family.
FontSet FallbackOrder(FcConfig* config, const QString& family, const Request& request, const QByteArray& language) {
    const Pattern pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    const QByteArray name = family.toUtf8();
    FcValue value;
    value.type = FcTypeString;
    value.u.s = Text(name);
    FcPatternAdd(pattern.get(), FC_FAMILY, value, FcTrue);
    FcPatternAddInteger(pattern.get(), FC_SLANT, request.slant);
    if (!language.isEmpty()) FcPatternAddString(pattern.get(), FC_LANG, Text(language));
    if (request.generic != nullptr) {
        value.u.s = reinterpret_cast<const FcChar8*>(request.generic);
        FcPatternAddWeak(pattern.get(), FC_FAMILY, value, FcTrue);
    }
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultMatch;
    return FontSet(FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
}

QString FirstFamily(FcPattern* face) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(face, FC_FAMILY, 0, &family) != FcResultMatch) return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(family));
}

QByteArray DefaultLanguage() {
    const Pattern pattern(FcPatternCreate());
    if (!pattern) return {};
    FcDefaultSubstitute(pattern.get());
    FcChar8* language = nullptr;
    if (FcPatternGetString(pattern.get(), FC_LANG, 0, &language) != FcResultMatch) return {};
    return QByteArray(reinterpret_cast<const char*>(language));
}

void Add(QStringList& families, const QString& family) {
    if (!families.contains(family, Qt::CaseInsensitive)) families.append(family);
}

// Follows Qt's choice of faces for one font, adding each family it would draw with.
void Follow(FcConfig* config, const Request& request, const std::vector<FcChar32>& characters,
            const QByteArray& language, QStringList& drawn) {
    QString primary;
    QStringList later;
    for (qsizetype i = 0; i < request.families.size(); ++i) {
        if (Installed(config, request.families.at(i))) {
            primary = request.families.at(i);
            later = request.families.mid(i + 1);
            break;
        }
    }
    if (primary.isEmpty()) {
        if (request.families.isEmpty()) return;
        const FontSet order = FallbackOrder(config, request.families.constFirst(), request, language);
        if (!order || order->nfont == 0) return;
        primary = FirstFamily(order->fonts[0]);
        if (primary.isEmpty()) return;
    }
    Add(drawn, primary);

    std::vector<FcChar32> missing = NotInEvery(Faces(config, primary, FC_CHARSET).get(), characters);
    if (missing.empty()) return;
    // A character the face lacks is looked for in the font's later families, then
    // in fontconfig's order for the face's family; one that no face has is drawn
    // with none of them, however far Qt looks.
    const FontSet order = FallbackOrder(config, primary, request, language);
    missing = InSome(order.get(), missing);
    QStringList candidates = later;
    for (int i = 0; order && i < order->nfont; ++i) Add(candidates, FirstFamily(order->fonts[i]));
    for (const QString& family : std::as_const(candidates)) {
        if (missing.empty()) break;
        if (family.isEmpty()) continue;
        const FontSet faces = Faces(config, family, FC_CHARSET);
        if (InSome(faces.get(), missing).empty()) continue;
        Add(drawn, family);
        missing = NotInEvery(faces.get(), missing);
    }
}

// fontconfig maps each folder's cache from its file and keeps it mapped while it
// offers a face from it. Choosing among every face read whole caches, and one
// folder's cache can hold thousands of faces besides the few kept: the pages
// read stay counted in the program's memory. Those of the mappings that hold
// the faces kept go back to the file, and the ones read again come back alone.
// Only read-only mappings of cache files are let go, which read the same bytes
// again; a cache that fontconfig read into memory of its own is left alone.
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
        if (fields.size() < 6 || !fields.at(1).startsWith("r-") || fields.at(4) == "0" ||
            !fields.at(5).startsWith('/') || !fields.at(5).contains(".cache-"))
            continue;
        const QList<QByteArray> range = fields.at(0).split('-');
        bool startRead = false;
        bool endRead = false;
        const quintptr start = range.value(0).toULongLong(&startRead, 16);
        const quintptr end = range.value(1).toULongLong(&endRead, 16);
        if (!startRead || !endRead || end <= start || start % page != 0) continue;
        if (std::none_of(faces.cbegin(), faces.cend(), [=](quintptr face) { return face >= start && face < end; }))
            continue;
        madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
    }
}

// The configuration fontconfig loads itself at the first text: the user's and
// the system's files, FONTCONFIG_FILE and FONTCONFIG_PATH as fontconfig reads
// them. fontconfig itself then reads every configuration file it could enable
// but has not, only to list them, a third of its time here; that is left out,
// but where FC_DEBUG asks fontconfig to tell what it does. Null where fontconfig
// would fall back on settings of its own: no configuration file to read, or no
// cache folder in it.
FcConfig* UsersConfiguration() {
    if (qEnvironmentVariableIsSet("FC_DEBUG")) return FcInitLoadConfig();
    Config config(FcConfigCreate());
    // A missing file is told of once, when fontconfig tries it itself.
    if (!config || !FcConfigParseAndLoad(config.get(), nullptr, FcFalse)) return nullptr;
    FcStrList* cacheFolders = FcConfigGetCacheDirs(config.get());
    const bool cached = cacheFolders != nullptr && FcStrListNext(cacheFolders) != nullptr;
    if (cacheFolders != nullptr) FcStrListDone(cacheFolders);
    return cached ? config.release() : nullptr;
}

// The application's fonts, which windows without a font of their own (the menus,
// the message boxes and their buttons) are drawn in: the theme's, or where the
// theme names none, fontconfig's default family, asked of the current
// configuration. The fixed-pitch font serves text editors, which no window
// here has.
QList<QFont> ApplicationFonts() {
    QList<QFont> fonts;
    if (qGuiApp == nullptr) return fonts;
    fonts.append(QGuiApplication::font());
    if (const QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme()) {
        for (int type = 0; type < QPlatformTheme::NFonts; ++type) {
            if (type == QPlatformTheme::FixedFont) continue;
            if (const QFont* font = theme->font(static_cast<QPlatformTheme::Font>(type))) fonts.append(*font);
        }
    }
    return fonts;
}

}  // namespace

namespace font_faces {

QStringList FamiliesDrawn(FcConfig* config, const QList<QFont>& fonts, const QString& characters) {
    std::vector<FcChar32> wanted;
    for (const char32_t c : characters.toUcs4()) wanted.push_back(c);
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());

    std::vector<Request> requests;
    for (const QFont& font : fonts) {
        const Request request = RequestOf(font);
        if (std::find(requests.begin(), requests.end(), request) == requests.end()) requests.push_back(request);
    }
    const QByteArray language = DefaultLanguage();
    QStringList drawn;
    for (const Request& request : requests) Follow(config, request, wanted, language, drawn);
    return drawn;
}

QList<QByteArray> FilesOf(FcConfig* config, const QStringList& families) {
    QList<QByteArray> files;
    for (const QString& family : families) {
        const FontSet faces = Faces(config, family, FC_FILE);
        for (int i = 0; faces && i < faces->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(faces->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            const QByteArray name(reinterpret_cast<const char*>(file));
            if (!files.contains(name)) files.append(name);
        }
    }
    return files;
}

QByteArray SelectionOf(const QList<QByteArray>& files) {
    // Globs of file names: fontconfig rejects a folder by the same glob as a
    // file, and a rejected folder is not looked into.
    QStringList globs;
    for (const QByteArray& file : files) {
        const QString name = QString::fromUtf8(file);
        if (name.isEmpty() || name.toUtf8() != file || name.contains(u'*') || name.contains(u'?')) return {};
        if (std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x20; })) return {};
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

bool OfferOnlyFacesDrawn(const QList<QFont>& fonts, const QString& characters) {
    const Config config(UsersConfiguration());
    if (!config || !FcConfigBuildFonts(config.get())) return false;
    // Current before the application's font is asked for: a theme that names
    // none leaves Qt to ask the current configuration for its default family.
    if (!FcConfigSetCurrent(config.get())) return false;

    const QStringList families = FamiliesDrawn(config.get(), fonts + ApplicationFonts(), characters);
    const QByteArray selection = SelectionOf(FilesOf(config.get(), families));
    if (selection.isEmpty()) return false;
    // Built again, the fonts are those the selection lets through.
    if (!FcConfigParseAndLoadFromMemory(config.get(), Text(selection), FcTrue) || !FcConfigBuildFonts(config.get())) {
        // The selection may be half applied: fontconfig makes its own configuration
        // afresh at the first text, as it would without this.
        FcConfigSetCurrent(nullptr);
        return false;
    }
    ReleaseCachePages(config.get());
    return true;
}

}  // namespace font_faces
