#include "fallback_faces.h"
#include "fontconfig_owned.h"

#include <algorithm>
#include <vector>

namespace font_faces {

namespace {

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

}  // namespace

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

}  // namespace font_faces
