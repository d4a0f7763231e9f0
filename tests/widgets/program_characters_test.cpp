#include <QtTest>

#include "core/errors.h"
#include "core/texts.h"
#include "widgets/appearance.h"

using namespace Qt::Literals::StringLiterals;

// What the program tells the platform its windows draw: every text they can
// show is made of ProgramCharacters, and ProgramFonts is the program's face.
class ProgramCharactersTest : public QObject {
    Q_OBJECT

private slots:
    void everyTextIsMadeOfThem_data() {
        namespace t = vorquel::texts;
        QTest::addColumn<QString>("text");
        for (const char* text : {t::kCronometro,
                                 t::kContaAtras,
                                 t::kReloxo,
                                 t::kCronoMini,
                                 t::kAtrasMini,
                                 t::kIniciar,
                                 t::kParar,
                                 t::kReiniciar,
                                 t::kEstablecer,
                                 t::kContaAtrasFinalizada,
                                 t::kVorquel,
                                 t::kMenu,
                                 t::kModoCompacto,
                                 t::kModoCompleto,
                                 t::kSempreVisible,
                                 t::kAcercaDe,
                                 t::kSair,
                                 t::kEstablecerContaAtras,
                                 t::kHoras,
                                 t::kMinutos,
                                 t::kSegundos,
                                 t::kCentesimas,
                                 t::kOk,
                                 t::kCancelar,
                                 t::kAcercaDeVorquel,
                                 t::kTempoDoReloxo})
            QTest::newRow(text) << QString::fromUtf8(text);
        QTest::newRow("timers") << QString::fromUtf8(vorquel::EOutOfResources().what());
        QTest::newRow("overflow") << QString::fromUtf8(vorquel::EIntOverflow().what());
        QTest::newRow("Qt's buttons and keys") << u"OK Cancel F1 F2 F3 F5 F6 F10"_s;
        QTest::newRow("number fields") << u"-0123456789+"_s;
    }

    void everyTextIsMadeOfThem() {
        QFETCH(QString, text);
        const QString characters = ProgramCharacters(vorquel::RegionalSettings{});
        for (const QChar c : text) QVERIFY2(characters.contains(c), qPrintable(u"'%1' in \"%2\""_s.arg(c).arg(text)));
    }

    // An error message quotes the read-out, and the read-out holds the
    // separators of the regional settings, whatever script they are in.
    void theRegionalSeparatorsToo() {
        const vorquel::RegionalSettings arabic{"\u060c", "\u066b", "\u066c"};
        const QString characters = ProgramCharacters(arabic);
        for (const char16_t c : {u'\u060c', u'\u066b', u'\u066c', u':', u'\u00e1'})
            QVERIFY(characters.contains(QChar(c)));
        QVERIFY(!ProgramCharacters(vorquel::RegionalSettings{}).contains(QChar(u'\u066b')));
    }

    void theFontsAreTheProgramsFaceUprightAndItalic() {
        const QList<QFont> fonts = ProgramFonts();
        QCOMPARE(fonts.size(), 2);
        for (const QFont& font : fonts) {
            QCOMPARE(font.families(), ProgramFont(11).families());
            QCOMPARE(font.styleHint(), ProgramFont(11).styleHint());
        }
        QCOMPARE(fonts.at(0).italic(), false);
        QCOMPARE(fonts.at(1).italic(), true);
    }
};

QTEST_MAIN(ProgramCharactersTest)
#include "program_characters_test.moc"
