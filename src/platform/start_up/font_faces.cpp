#include "font_faces.h"
#include "cache_pages.h"
#include "face_selection.h"
#include "fallback_faces.h"
#include "fontconfig_owned.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>
#include <QGuiApplication>

namespace font_faces {

namespace {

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
