#include "command_line.h"

#include "remote_command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

namespace {

// The options QGuiApplication, QApplication and the X11 platform take for
// themselves, and whether each takes a value. They are accepted here and left in
// argv for Qt. A session manager restarts the program with -session, and with
// -name where it was started under another name (through a link).
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"reverse", false},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    {"qmljsdebugger", true},
    {"testability", false},
    {"nograb", false},
    {"dograb", false},
    {"name", true},
};

void AddQtOptions(QCommandLineParser& parser) {
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue) option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, char* argv[]) {
    QCommandLineParser parser;
    // Qt's own options come with one dash and whole words ("-platform xcb").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Vorquel: a stopwatch, a countdown and a wall clock on a seven-segment read-out.\n"
                       "Qt's own options (-platform, -style, -reverse …) are accepted too."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version."));
    parser.addOption(help);
    parser.addOption(version);
    AddQtOptions(parser);
    AddRemoteOptions(parser);

    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const bool understood = parser.parse(arguments) && parser.positionalArguments().isEmpty();
    const bool remote = understood && RemoteOptionGiven(parser);
    if (understood && !parser.isSet(help) && !parser.isSet(version) && !remote) return std::nullopt;

    // The run ends here, so an application object may name the program in the
    // usage line without standing in the way of the QApplication.
    QCoreApplication app(argc, argv);
    if (!understood) {
        const QString error =
            parser.errorText().isEmpty()
                ? QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first())
                : parser.errorText();
        QTextStream(stderr) << QStringLiteral("vorquel: ") << error << QLatin1Char('\n') << parser.helpText();
        return 2;
    }
    if (parser.isSet(help)) {
        QTextStream(stdout) << parser.helpText();
    } else if (parser.isSet(version)) {
        QTextStream(stdout) << QStringLiteral("vorquel ") << QStringLiteral(VORQUEL_VERSION) << QLatin1Char('\n');
    } else {
        return RunRemoteCommand(parser);
    }
    return 0;
}
