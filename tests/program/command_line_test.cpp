/*
 * Checks what HandleCommandLine returns for a given argument list: an empty optional lets the
 * start go on, while a number is the status the run ends with. Two data tables supply the rows,
 * one for lists that must give no status and one for lists that must give 0 or 2. Both tests pass
 * their row through Handle, which lays the arguments out as main would receive them. Rows share no
 * state, so a new case needs only a new row.
 */
#include "program/command_line.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

#include <optional>
#include <string>
#include <vector>

// The command lines the program starts with: Qt's own options, with the values
// those take, pass on to Qt; the program's own and unknown ones end the run
// before any window system is touched.
class CommandLineTest : public QObject {
    Q_OBJECT

private:
    static std::optional<int> Handle(const QStringList& arguments) {
        // The program's name takes argv[0], so an empty list still gives an argc of 1.
        std::vector<std::string> texts{"vorquel"};
        for (const QString& argument : arguments) texts.push_back(argument.toStdString());
        std::vector<char*> argv;
        // Pointers are taken only once texts is complete: a later push_back could move the strings
        // and leave earlier pointers dangling.
        for (std::string& text : texts) argv.push_back(text.data());
        // The closing null that C promises at argv[argc]; argc comes from texts, so it is not
        // counted.
        argv.push_back(nullptr);
        return HandleCommandLine(static_cast<int>(texts.size()), argv.data());
    }

private slots:
    // Every option QGuiApplication and QApplication document, as a user types it,
    // and the restart command Qt leaves a session manager.
    void qtOptionsStartTheProgram_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("-platform") << QStringList{u"-platform"_s, u"xcb"_s};
        QTest::newRow("-platformpluginpath") << QStringList{u"-platformpluginpath"_s, u"/opt/qt/plugins"_s};
        QTest::newRow("-platformtheme") << QStringList{u"-platformtheme"_s, u"gtk3"_s};
        QTest::newRow("-plugin") << QStringList{u"-plugin"_s, u"evdevkeyboard"_s};
        QTest::newRow("-qwindowgeometry") << QStringList{u"-qwindowgeometry"_s, u"100x100+10+10"_s};
        QTest::newRow("-qwindowicon") << QStringList{u"-qwindowicon"_s, u"icon.png"_s};
        QTest::newRow("-qwindowtitle") << QStringList{u"-qwindowtitle"_s, u"Timer"_s};
        QTest::newRow("-reverse") << QStringList{u"-reverse"_s};
        QTest::newRow("-session") << QStringList{u"-session"_s, u"1a2b3c"_s};
        QTest::newRow("-display") << QStringList{u"-display"_s, u":1"_s};
        QTest::newRow("-name") << QStringList{u"-name"_s, u"temporizador"_s};
        // Two options with values in a row: the value of -session must be consumed for -name to be
        // read as an option.
        QTest::newRow("a session's restart")
            << QStringList{u"-session"_s, u"10a2b_1797438790_542369"_s, u"-name"_s, u"temporizador"_s};
        QTest::newRow("-geometry") << QStringList{u"-geometry"_s, u"200x100"_s};
        QTest::newRow("-style") << QStringList{u"-style"_s, u"Fusion"_s};
        // Option and value in a single argument, where the row above passes two.
        QTest::newRow("-style=") << QStringList{u"-style=Fusion"_s};
        QTest::newRow("-stylesheet") << QStringList{u"-stylesheet"_s, u"look.qss"_s};
        QTest::newRow("-widgetcount") << QStringList{u"-widgetcount"_s};
        QTest::newRow("-qmljsdebugger") << QStringList{u"-qmljsdebugger"_s, u"port:3768"_s};
        QTest::newRow("-testability") << QStringList{u"-testability"_s};
        QTest::newRow("-nograb") << QStringList{u"-nograb"_s};
        QTest::newRow("-dograb") << QStringList{u"-dograb"_s};
        QTest::newRow("several") << QStringList{u"-display"_s, u":1"_s, u"-style"_s, u"Fusion"_s, u"-reverse"_s};
    }

    void qtOptionsStartTheProgram() {
        QFETCH(QStringList, arguments);
        QCOMPARE(Handle(arguments), std::nullopt);
    }

    void othersEndTheRun_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::newRow("--help") << QStringList{u"--help"_s} << 0;
        QTest::newRow("--version") << QStringList{u"--version"_s} << 0;
        QTest::newRow("unknown option") << QStringList{u"--bogus"_s} << 2;
        QTest::newRow("an argument") << QStringList{u"somefile"_s} << 2;
        // -reverse takes no value, so somefile stays a stray argument and gives 2.
        QTest::newRow("one past a flag") << QStringList{u"-reverse"_s, u"somefile"_s} << 2;
        QTest::newRow("a value missing") << QStringList{u"-display"_s} << 2;
    }

    void othersEndTheRun() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        // An optional holding 0 differs from an empty one, so --help cannot pass by merely letting
        // the start go on.
        QCOMPARE(Handle(arguments), std::optional<int>(status));
    }
};

// No application object: the command line is read before one exists.
QTEST_APPLESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
