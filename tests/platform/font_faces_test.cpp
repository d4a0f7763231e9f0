#include <QtTest>

#include "platform/start_up/face_selection.h"
#include "platform/start_up/fallback_faces.h"
#include "platform/start_up/font_faces.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;

// Which faces the program's texts are drawn with, and the fontconfig
// configuration that offers Qt those alone, against a configuration of the
// test's own: six of the machine's DejaVu faces (fonts-dejavu-core and -extra)
// in a folder of its own, generic families and a substitution as a user's
// configuration would have them, and a setting of its own for every face.
class FontFacesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        QVERIFY(QDir().mkpath(folder_.filePath(u"fonts/dejavu"_s)));
        const Config machine(FcInitLoadConfigAndFonts());
        const QList<QByteArray> files = FilesHeld(machine.get());
        for (const auto& [file, name] : kFaces) {
            const auto found = std::find_if(files.cbegin(), files.cend(), [file](const QByteArray& held) {
                return held.endsWith('/' + QByteArray(file));
            });
            QVERIFY2(found != files.cend(),
                     qPrintable(u"no %1 on this machine (fonts-dejavu-core, fonts-dejavu-extra)"_s.arg(
                         QLatin1StringView(file))));
            QVERIFY(QFile::link(QFile::decodeName(*found), Linked(name)));
        }
    }

    void cleanup() {
        // Each case that makes a configuration current leaves fontconfig to make
        // its own afresh.
        FcConfigSetCurrent(nullptr);
        qunsetenv("FONTCONFIG_FILE");
    }

    // Qt takes the first family of a font that is installed; where none is, the
    // first face of fontconfig's order for the first family, in which the
    // style's generic family and the user's substitutions count.
    void familiesDrawn_data() {
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<int>("hint");
        QTest::addColumn<QString>("characters");
        QTest::addColumn<QStringList>("expected");
        const QString latin = u"Cronómetro Conta Atrás Saír 0123456789:."_s;
        QTest::newRow("the first installed")
            << QStringList{u"MS Sans Serif"_s, u"DejaVu Sans Condensed"_s, u"DejaVu Serif"_s, u"sans-serif"_s}
            << int(QFont::SansSerif) << latin << QStringList{u"DejaVu Sans Condensed"_s};
        QTest::newRow("none installed, sans-serif")
            << QStringList{u"MS Sans Serif"_s} << int(QFont::SansSerif) << latin << QStringList{u"DejaVu Sans"_s};
        QTest::newRow("none installed, serif")
            << QStringList{u"MS Serif"_s} << int(QFont::Serif) << latin << QStringList{u"DejaVu Serif"_s};
        QTest::newRow("none installed, monospace")
            << QStringList{u"Courier"_s} << int(QFont::Monospace) << latin << QStringList{u"DejaVu Sans Mono"_s};
        QTest::newRow("the user's substitution")
            << QStringList{u"Vorquel Test Alias"_s} << int(QFont::AnyStyle) << latin << QStringList{u"DejaVu Serif"_s};
        // The serif face has no Arabic: the font's next family has it, though
        // fontconfig would put DejaVu Sans first for a sans-serif.
        QTest::newRow("lacking, the next family")
            << QStringList{u"DejaVu Serif"_s, u"DejaVu Sans Mono"_s} << int(QFont::SansSerif) << u"a\u0627"_s
            << QStringList{u"DejaVu Serif"_s, u"DejaVu Sans Mono"_s};
        // Nor Hebrew, which among these faces only the sans ones have.
        QTest::newRow("lacking, fontconfig's order")
            << QStringList{u"DejaVu Serif"_s} << int(QFont::Serif) << u"a\u05d0"_s
            << QStringList{u"DejaVu Serif"_s, u"DejaVu Sans"_s};
        // DejaVu Sans ExtraLight has no Hebrew: where Qt takes that face the
        // character comes from the condensed family after it.
        QTest::newRow("lacking in one face of the next family")
            << QStringList{u"DejaVu Serif"_s, u"DejaVu Sans"_s, u"DejaVu Sans Condensed"_s} << int(QFont::Serif)
            << u"a\u05d0"_s << QStringList{u"DejaVu Serif"_s, u"DejaVu Sans"_s, u"DejaVu Sans Condensed"_s};
        QTest::newRow("lacking everywhere")
            << QStringList{u"DejaVu Serif"_s} << int(QFont::Serif) << u"a\u4e00"_s << QStringList{u"DejaVu Serif"_s};
    }

    void familiesDrawn() {
        QFETCH(QStringList, families);
        QFETCH(int, hint);
        QFETCH(QString, characters);
        QFETCH(QStringList, expected);
        QFont font;
        font.setFamilies(families);
        font.setStyleHint(QFont::StyleHint(hint));
        const Config config = TestConfig();
        QCOMPARE(font_faces::FamiliesDrawn(config.get(), {font}, characters), expected);
    }

    void familiesOfEveryFontOnce() {
        QFont condensed;
        condensed.setFamilies({u"DejaVu Sans Condensed"_s});
        QFont italic = condensed;
        italic.setItalic(true);
        QFont fixed;
        fixed.setFamilies({u"Courier"_s});
        fixed.setStyleHint(QFont::TypeWriter);
        const Config config = TestConfig();
        QCOMPARE(font_faces::FamiliesDrawn(config.get(), {condensed, italic, fixed, condensed}, u"0"_s),
                 (QStringList{u"DejaVu Sans Condensed"_s, u"DejaVu Sans Mono"_s}));
    }

    void noFamilyWithoutFaces() {
        QFont font;
        font.setFamilies({u"DejaVu Sans"_s});
        font.setStyleHint(QFont::SansSerif);
        const Config config = TestConfig(u"empty"_s);
        QCOMPARE(font_faces::FamiliesDrawn(config.get(), {font}, u"a"_s), QStringList());
        QCOMPARE(font_faces::FilesOf(config.get(), {u"DejaVu Sans"_s}), QList<QByteArray>());
    }

    // A family's faces are those that carry its name among any of theirs: the
    // condensed face is DejaVu Sans too.
    void filesOfFamilies() {
        const Config config = TestConfig();
        QCOMPARE(Sorted(font_faces::FilesOf(config.get(), {u"DejaVu Sans Condensed"_s})),
                 Files({"sans-condensed.ttf"}));
        QCOMPARE(Sorted(font_faces::FilesOf(config.get(), {u"DejaVu Sans"_s, u"DejaVu Serif"_s})),
                 Files({"sans-bold.ttf", "sans-condensed.ttf", "sans-extralight.ttf", "sans.ttf", "serif.ttf"}));
    }

    void selectionAcceptsTheFilesAndTheirFolders_data() {
        QTest::addColumn<QList<QByteArray>>("files");
        QTest::addColumn<QStringList>("globs");
        QTest::newRow("one") << QList<QByteArray>{"/fonts/a.ttf"} << QStringList{u"/fonts"_s, u"/fonts/a.ttf"_s};
        QTest::newRow("two folders") << QList<QByteArray>{"/f/x/a.ttf", "/f/y/b.otf", "/f/x/c.ttc"}
                                     << QStringList{u"/f"_s,   u"/f/x"_s,       u"/f/x/a.ttf"_s,
                                                    u"/f/y"_s, u"/f/y/b.otf"_s, u"/f/x/c.ttc"_s};
        QTest::newRow("XML's own characters")
            << QList<QByteArray>{"/R&D/<a>.ttf"} << QStringList{u"/R&amp;D"_s, u"/R&amp;D/&lt;a&gt;.ttf"_s};
        QTest::newRow("UTF-8") << QList<QByteArray>{"/fontes/tipografía.ttf"}
                               << QStringList{u"/fontes"_s, u"/fontes/tipografía.ttf"_s};
    }

    void selectionAcceptsTheFilesAndTheirFolders() {
        QFETCH(QList<QByteArray>, files);
        QFETCH(QStringList, globs);
        const QByteArray selection = font_faces::SelectionOf(files);
        const QString text = QString::fromUtf8(selection);
        const qsizetype accept = text.indexOf(u"<acceptfont>"_s);
        const qsizetype reject = text.indexOf(u"<rejectfont>"_s);
        QVERIFY(accept >= 0 && reject > accept);
        QStringList accepted;
        static const QRegularExpression glob(u"<glob>([^<]*)</glob>"_s);
        for (const auto& match : glob.globalMatch(text.mid(accept, reject - accept))) accepted << match.captured(1);
        QCOMPARE(accepted, globs);
        QCOMPARE(text.mid(reject).count(u"<glob>"_s), 1);
        QVERIFY(text.mid(reject).contains(u"<glob>*</glob>"_s));
        // fontconfig reads it.
        const Config config = Config(FcConfigCreate());
        QVERIFY(FcConfigParseAndLoadFromMemory(config.get(), Text(selection), FcFalse));
    }

    // A name the selection cannot hold makes none: a wildcard would accept other
    // files, and fontconfig reads its configuration as UTF-8 XML.
    void noSelectionOfNamesItCannotHold_data() {
        QTest::addColumn<QList<QByteArray>>("files");
        QTest::newRow("none") << QList<QByteArray>{};
        QTest::newRow("star") << QList<QByteArray>{"/fonts/a.ttf", "/fonts/*.ttf"};
        QTest::newRow("question mark") << QList<QByteArray>{"/fonts/a?.ttf"};
        QTest::newRow("not UTF-8") << QList<QByteArray>{
            "/fonts/tipograf\xed"
            "a.ttf"};
        QTest::newRow("control character") << QList<QByteArray>{"/fonts/a\nb.ttf"};
        QTest::newRow("empty name") << QList<QByteArray>{QByteArray()};
    }

    void noSelectionOfNamesItCannotHold() {
        QFETCH(QList<QByteArray>, files);
        QCOMPARE(font_faces::SelectionOf(files), QByteArray());
    }

    // Loaded on top of the user's configuration, whose fonts are built again or
    // for the first time: the selected faces alone, with the user's
    // substitutions and settings in force and the fonts the user set aside
    // still aside.
    void selectionKeepsTheUsersConfiguration_data() {
        QTest::addColumn<bool>("builtBefore");
        QTest::newRow("built again") << true;
        QTest::newRow("built once") << false;
    }

    void selectionKeepsTheUsersConfiguration() {
        QFETCH(bool, builtBefore);
        const QString rejected = u"<selectfont><rejectfont><glob>*/sans-bold.ttf</glob></rejectfont></selectfont>"_s;
        const QList<QByteArray> files = font_faces::FilesOf(TestConfig(u"fonts"_s, rejected).get(), {u"DejaVu Sans"_s});
        QCOMPARE(Sorted(files), Files({"sans-condensed.ttf", "sans-extralight.ttf", "sans.ttf"}));
        const QByteArray selection = font_faces::SelectionOf(files);

        const Config config = builtBefore ? TestConfig(u"fonts"_s, rejected) : Config(FcConfigCreate());
        if (!builtBefore)
            QVERIFY(
                FcConfigParseAndLoadFromMemory(config.get(), Text(ConfigText(u"fonts"_s, rejected).toUtf8()), FcTrue));
        QVERIFY(FcConfigParseAndLoadFromMemory(config.get(), Text(selection), FcTrue));
        QVERIFY(FcConfigBuildFonts(config.get()));

        QCOMPARE(Sorted(FilesHeld(config.get())), Files({"sans-condensed.ttf", "sans-extralight.ttf", "sans.ttf"}));
        QCOMPARE(Substituted(config.get(), "Vorquel Test Alias"), u"DejaVu Serif"_s);
        QCOMPARE(Substituted(config.get(), "sans-serif"), u"DejaVu Sans"_s);
        QCOMPARE(HintStyleOf(config.get(), "DejaVu Sans"), FC_HINT_MEDIUM);
    }

    // The whole step, with the configuration FONTCONFIG_FILE names: current
    // afterwards, the faces drawn alone in it, the environment untouched.
    void offersOnlyTheFacesDrawn() {
        const QString file = WriteConfig(u"fonts"_s);
        qputenv("FONTCONFIG_FILE", QFile::encodeName(file));
        const QStringList environment = QProcessEnvironment::systemEnvironment().toStringList();
        QFont condensed;
        condensed.setFamilies({u"MS Sans Serif"_s, u"DejaVu Sans Condensed"_s});
        condensed.setStyleHint(QFont::SansSerif);

        QVERIFY(font_faces::OfferOnlyFacesDrawn({condensed}, u"Cronómetro"_s));
        // Choosing read the test's cache whole; nothing has read it since.
        QCOMPARE(ResidentKiB(folder_.filePath(u"cache/"_s)), 0);

        QCOMPARE(QProcessEnvironment::systemEnvironment().toStringList(), environment);
        FcConfig* current = FcConfigGetCurrent();
        QCOMPARE(Substituted(current, "Vorquel Test Alias"), u"DejaVu Serif"_s);
        QCOMPARE(HintStyleOf(current, "DejaVu Sans Condensed"), FC_HINT_MEDIUM);
        const QList<QByteArray> held = FilesHeld(current);
        QVERIFY2(held.contains(Linked("sans-condensed.ttf").toLocal8Bit()), held.join(' ').constData());
        // The application's font here is the offscreen theme's sans serif: no
        // serif face and no fixed-pitch face is drawn with.
        QVERIFY2(!held.contains(Linked("serif.ttf").toLocal8Bit()), held.join(' ').constData());
        QVERIFY2(!held.contains(Linked("mono.ttf").toLocal8Bit()), held.join(' ').constData());
    }

    // Where the user's configuration has no face of the families asked for,
    // nor any other, it is made current as it is: fontconfig offers what it has.
    void offersEveryFaceWhereNoneIsDrawn() {
        qputenv("FONTCONFIG_FILE", QFile::encodeName(WriteConfig(u"empty"_s)));
        QFont font;
        font.setFamilies({u"DejaVu Sans"_s});
        QVERIFY(!font_faces::OfferOnlyFacesDrawn({font}, u"a"_s));
        FcConfig* current = FcConfigGetCurrent();
        QCOMPARE(Substituted(current, "Vorquel Test Alias"), u"DejaVu Serif"_s);
        QCOMPARE(FilesHeld(current), QList<QByteArray>());
    }

    // Where fontconfig would make up for what the user's configuration lacks
    // with settings of its own, it is left to make its configuration itself at
    // the first text, as without the program's choice: every face is offered.
    void leavesFontconfigAloneWhereItWouldMakeUpForTheConfiguration_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("no cache folder") << WriteConfig(u"fonts"_s, false);
        QTest::newRow("no such file") << folder_.filePath(u"missing.conf"_s);
    }

    void leavesFontconfigAloneWhereItWouldMakeUpForTheConfiguration() {
        QFETCH(QString, file);
        qputenv("FONTCONFIG_FILE", QFile::encodeName(file));
        QFont condensed;
        condensed.setFamilies({u"DejaVu Sans Condensed"_s});
        // (fontconfig's own configuration is not asked for here: it would write
        // caches of the test's fonts into the system's cache folder.)
        QVERIFY(!font_faces::OfferOnlyFacesDrawn({condensed}, u"a"_s));
    }

private:
    // The machine's file of each face, and its name in the test's folder.
    static constexpr std::pair<const char*, const char*> kFaces[] = {
        {"DejaVuSans.ttf", "sans.ttf"},
        {"DejaVuSans-Bold.ttf", "sans-bold.ttf"},
        {"DejaVuSans-ExtraLight.ttf", "sans-extralight.ttf"},
        {"DejaVuSansCondensed.ttf", "sans-condensed.ttf"},
        {"DejaVuSerif.ttf", "serif.ttf"},
        {"DejaVuSansMono.ttf", "mono.ttf"},
    };

    struct Destroy {
        void operator()(FcConfig* config) const {
            if (config != nullptr) FcConfigDestroy(config);
        }
    };
    using Config = std::unique_ptr<FcConfig, Destroy>;

    static const FcChar8* Text(const QByteArray& bytes) { return reinterpret_cast<const FcChar8*>(bytes.constData()); }

    // Below the folder the configuration names: fontconfig looks into such a
    // folder only where the configuration lets it.
    QString Linked(const char* name) const { return folder_.filePath(u"fonts/dejavu/"_s + QLatin1StringView(name)); }

    QList<QByteArray> Files(std::initializer_list<const char*> names) const {
        QList<QByteArray> files;
        for (const char* name : names) files << QFile::encodeName(Linked(name));
        return files;
    }

    static QList<QByteArray> Sorted(QList<QByteArray> files) {
        std::sort(files.begin(), files.end());
        return files;
    }

    // A user's configuration: the fonts of FOLDER (below the test's folder),
    // generic families, a substitution of its own, medium hinting for every
    // face, and EXTRA; with a cache folder unless it says otherwise.
    QString ConfigText(const QString& folder, const QString& extra, bool cached = true) const {
        QDir().mkpath(folder_.filePath(folder));
        return uR"(<?xml version="1.0"?>
<fontconfig>
  <dir>%1</dir>
  %2
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>Sans Serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <match target="pattern">
    <test name="family"><string>Vorquel Test Alias</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>DejaVu Serif</string></edit>
  </match>
  <match target="font"><edit name="hintstyle" mode="assign"><const>hintmedium</const></edit></match>
  %3
</fontconfig>
)"_s.arg(folder_.filePath(folder), cached ? u"<cachedir>%1</cachedir>"_s.arg(folder_.filePath(u"cache"_s)) : QString(),
         extra);
    }

    Config TestConfig(const QString& folder = u"fonts"_s, const QString& extra = QString()) const {
        Config config = Config(FcConfigCreate());
        [&] {
            QVERIFY(FcConfigParseAndLoadFromMemory(config.get(), Text(ConfigText(folder, extra).toUtf8()), FcTrue));
            QVERIFY(FcConfigBuildFonts(config.get()));
        }();
        return config;
    }

    QString WriteConfig(const QString& folder, bool cached = true) const {
        const QString name = folder_.filePath(folder + (cached ? u".conf"_s : u"-uncached.conf"_s));
        QFile file(name);
        if (file.open(QIODevice::WriteOnly)) file.write(ConfigText(folder, QString(), cached).toUtf8());
        return name;
    }

    static QList<QByteArray> FilesHeld(FcConfig* config) {
        QList<QByteArray> files;
        FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                files << QByteArray(reinterpret_cast<const char*>(file));
        }
        return files;
    }

    // The first family of the pattern for FAMILY once the configuration's rules
    // have run.
    static QString Substituted(FcConfig* config, const char* family) {
        FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, static_cast<char*>(nullptr));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcChar8* first = nullptr;
        QString result;
        if (FcPatternGetString(pattern, FC_FAMILY, 0, &first) == FcResultMatch)
            result = QString::fromUtf8(reinterpret_cast<const char*>(first));
        FcPatternDestroy(pattern);
        return result;
    }

    static int HintStyleOf(FcConfig* config, const char* family) {
        FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, static_cast<char*>(nullptr));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        int style = -1;
        if (match) {
            FcPatternGetInteger(match, FC_HINT_STYLE, 0, &style);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        return style;
    }

    // What the program holds in memory of the files it maps from below FOLDER.
    static long ResidentKiB(const QString& folder) {
        QFile smaps(u"/proc/self/smaps"_s);
        if (!smaps.open(QIODevice::ReadOnly)) return -1;
        long kib = 0;
        bool below = false;
        for (const QByteArray& line : smaps.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() >= 5 && fields.at(0).contains('-') && !fields.at(0).endsWith(':'))
                below = fields.size() >= 6 && QFile::decodeName(fields.at(5)).startsWith(folder);
            else if (below && fields.size() >= 2 && fields.at(0) == "Rss:")
                kib += fields.at(1).toLong();
        }
        return kib;
    }

    QTemporaryDir folder_;
};

QTEST_MAIN(FontFacesTest)
#include "font_faces_test.moc"
