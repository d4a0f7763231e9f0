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
        QTest::addColumn<QString>("text");
        for (const char* text : vorquel::texts::kAll) QTest::newRow(text) << QString::fromUtf8(text);
        QTest::newRow("timers") << QString::fromUtf8(vorquel::EOutOfResources().what());
        QTest::newRow("overflow") << QString::fromUtf8(vorquel::EIntOverflow().what());
        QTest::newRow("Qt's buttons and keys") << u"OK Cancel F1 F2 F3 F5 F6 F10"_s;
        QTest::newRow("number fields") << u"-0123456789+"_s;
    }

    // A text declared in texts.h but left out of the list would escape every
    // check made over the list.
    void theListHoldsEveryDeclaredText() {
        QFile header(QStringLiteral(VORQUEL_TEXTS_HEADER));
        QVERIFY2(header.open(QIODevice::ReadOnly), qPrintable(header.fileName()));
        static const QRegularExpression declaration(u"^inline constexpr const char\\* k\\w+ ="_s,
                                                    QRegularExpression::MultilineOption);
        qsizetype declared = 0;
        for (auto it = declaration.globalMatch(QString::fromUtf8(header.readAll())); it.hasNext(); it.next())
            ++declared;
        QVERIFY(declared > 0);
        const auto listed = qsizetype(vorquel::texts::kAll.size());
        QSet<QString> distinct;
        for (const char* text : vorquel::texts::kAll) distinct.insert(QString::fromUtf8(text));
        QCOMPARE(distinct.size(), listed);  // none listed twice
        QCOMPARE(listed, declared);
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
