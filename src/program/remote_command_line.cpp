#include "remote_command_line.h"

#include "core/errors.h"
#include "core/main_window_logic.h"
#include "core/remote.h"
#include "platform/session_bus.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>
#include <string>
#include <vector>

using vorquel::remote::Command;
using vorquel::remote::Status;

namespace {

enum Exit { kDone = 0, kFailed = 1, kBadValue = 2, kNotRunning = 3, kRefused = 4 };

// The options, each a command alone but --json, which shapes --status and --follow.
struct Option {
    const char* name;
    const char* value;  // nullptr: takes none
    const char* help;
};
constexpr Option kOptions[] = {
    {"start-stop", nullptr, "Start or stop the running Vorquel's stopwatch or countdown (F5)."},
    {"reset", nullptr, "Reset it (F6; in countdown mode this opens the countdown dialog)."},
    {"mode", "cronometro|conta-atras|reloxo", "Switch its mode (F1, F2, F3)."},
    {"countdown", "[[H:]M:]S[.CC]", "Set its countdown to this length, in countdown mode."},
    {"compact", nullptr, "Show its compact strip (\"Modo Compacto\")."},
    {"complete", nullptr, "Show its complete window (\"Modo completo\")."},
    {"on-top", "on|off", "Keep it above the other windows, or not (\"Sempre Visible\")."},
    {"quit", nullptr, "End it (F10)."},
    {"status", nullptr, "Print its mode, whether it runs, and its read-out."},
    {"follow", nullptr, "Print its status, then a line at every change, until interrupted."},
    {"json", nullptr, "With --status or --follow: one JSON object a line."},
};

QString Name(const Option& option) { return QString::fromLatin1(option.name); }

void Say(const std::string& text) { std::fprintf(stderr, "vorquel: %s\n", text.c_str()); }

int Usage(const std::string& text) {
    Say(text);
    return kBadValue;
}

int ExitOf(const bus_client::Answer& answer) {
    using bus_client::Answer;
    if (answer.kind == Answer::Done) return kDone;
    Say(answer.message);
    switch (answer.kind) {
        case Answer::NoBus:
        case Answer::NotRunning: return kNotRunning;
        case Answer::Refused: return kRefused;
        case Answer::Invalid: return kBadValue;
        case Answer::Done:
        case Answer::Failed: break;
    }
    return kFailed;
}

std::string Line(const Status* status, bool json) {
    if (status == nullptr) return json ? vorquel::remote::AbsentJson() : std::string();
    return json ? vorquel::remote::StatusJson(*status) : vorquel::remote::StatusLine(*status);
}

int Follow(bool json) {
    std::string last;
    bool first = true;
    const bus_client::Answer answer = bus_client::Follow([&](const Status* status) {
        // A status bar redraws on every line: a line like the last one is left out.
        const std::string line = Line(status, json);
        if (!first && line == last) return;
        first = false;
        last = line;
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    return ExitOf(answer);
}

}  // namespace

void AddRemoteOptions(QCommandLineParser& parser) {
    for (const Option& option : kOptions) {
        QCommandLineOption added(Name(option), QString::fromUtf8(option.help));
        if (option.value != nullptr) added.setValueName(QString::fromLatin1(option.value));
        parser.addOption(added);
    }
}

bool RemoteOptionGiven(const QCommandLineParser& parser) {
    for (const Option& option : kOptions)
        if (parser.isSet(Name(option))) return true;
    return false;
}

int RunRemoteCommand(const QCommandLineParser& parser) {
    std::vector<std::string> given;
    for (const Option& option : kOptions)
        if (parser.isSet(Name(option)) && std::string(option.name) != "json") given.emplace_back(option.name);
    const bool json = parser.isSet(QStringLiteral("json"));
    if (given.empty()) return Usage("--json goes with --status or --follow");
    if (given.size() > 1) return Usage("one command at a time: --" + given[0] + " and --" + given[1] + " given");
    const std::string& command = given.front();
    if (json && command != "status" && command != "follow") return Usage("--json goes with --status or --follow");
    const std::string value = parser.value(QString::fromStdString(command)).toStdString();

    if (command == "status") {
        Status status;
        const bus_client::Answer answer = bus_client::Read(status);
        if (answer.kind != bus_client::Answer::Done) return ExitOf(answer);
        std::printf("%s\n", Line(&status, json).c_str());
        return kDone;
    }
    if (command == "follow") return Follow(json);

    Command remote = Command::StartStop;
    vorquel::CountdownFields length;
    if (command == "start-stop") {
        remote = Command::StartStop;
    } else if (command == "reset") {
        remote = Command::Reset;
    } else if (command == "compact") {
        remote = Command::CompactView;
    } else if (command == "complete") {
        remote = Command::CompleteView;
    } else if (command == "quit") {
        remote = Command::Quit;
    } else if (command == "on-top") {
        if (value != "on" && value != "off") return Usage("--on-top takes on or off, not '" + value + "'");
        remote = value == "on" ? Command::SempreVisibleOn : Command::SempreVisibleOff;
    } else if (command == "mode") {
        const std::optional<vorquel::TModo> mode = vorquel::remote::ModeFromName(value);
        if (!mode) return Usage("'" + value + "' is no mode: cronometro, conta-atras or reloxo");
        remote = *mode == vorquel::mdCronometro   ? Command::Cronometro
                 : *mode == vorquel::mdContaAtras ? Command::ContaAtras
                                                  : Command::Reloxo;
    } else if (command == "countdown") {
        // Checked here as the running program checks it, so that a bad length
        // is told at once, whether or not a Vorquel runs.
        try {
            length = vorquel::remote::ParseCountdownLength(value);
            vorquel::CountdownHundredths(length);
        } catch (const std::exception& error) {
            return Usage("--countdown " + value + ": " + error.what());
        }
        remote = Command::SetCountdown;
    }
    return ExitOf(bus_client::Send(remote, length));
}
