/*
 * Turns the parsed command line into one request to a running program, and the answer into an exit
 * status. Registration, detection and dispatch all walk the list Options() builds, so an option
 * added to either table reaches the three of them together. AddRemoteOptions has to come before
 * parsing, and the other two functions after it. Statuses go to standard output and complaints to
 * standard error, which keeps piped output free of messages.
 */
#include "remote_command_line.h"

#include "core/errors.h"
#include "core/remote.h"
#include "core/remote_commands.h"
#include "platform/remote_channel.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using vorquel::remote::Option;
using vorquel::remote::Status;

namespace {

enum Exit { kDone = 0, kFailed = 1, kBadValue = 2, kNotRunning = 3, kRefused = 4 };

// The options that read the timer rather than command it; --json shapes the
// other two.
constexpr Option kReadingOptions[] = {
    {"status", nullptr, "Print its mode, whether it runs, and its read-out."},
    {"follow", nullptr, "Print its status, then a line at every change, until interrupted."},
    {"json", nullptr, "With --status or --follow: one JSON object a line."},
};

// Every option once, in the order of the help: the commands', then the readers'.
std::vector<Option> Options() {
    std::vector<Option> options;
    for (const vorquel::remote::Command& command : vorquel::remote::kCommands) {
        const std::string_view name = command.option.name;
        // Several commands may share one option. Names are compared by content, the first entry's
        // help and value name are kept, and the parser never gets the same name twice.
        if (std::none_of(options.begin(), options.end(), [&](const Option& known) { return name == known.name; }))
            options.push_back(command.option);
    }
    options.insert(options.end(), std::begin(kReadingOptions), std::end(kReadingOptions));
    return options;
}

QString Name(const Option& option) { return QString::fromLatin1(option.name); }

void Say(const std::string& text) { std::fprintf(stderr, "vorquel: %s\n", text.c_str()); }

int Usage(const std::string& text) {
    Say(text);
    return kBadValue;
}

// A done answer is silent; any other puts its message on standard error first. A kind without a
// case of its own ends as kFailed.
int ExitOf(const remote_client::Answer& answer) {
    using remote_client::Answer;
    if (answer.kind == Answer::Done) return kDone;
    Say(answer.message);
    switch (answer.kind) {
        case Answer::NoChannel:
        case Answer::NotRunning: return kNotRunning;
        case Answer::Refused: return kRefused;
        case Answer::Invalid: return kBadValue;
        case Answer::Done:
        case Answer::Failed: break;
    }
    return kFailed;
}

// A null status means there is none to show: AbsentJson() in JSON, an empty line in plain text.
std::string Line(const Status* status, bool json) {
    if (status == nullptr) return json ? vorquel::remote::AbsentJson() : std::string();
    return json ? vorquel::remote::StatusJson(*status) : vorquel::remote::StatusLine(*status);
}

int Follow(bool json) {
    std::string last;
    bool first = true;
    const remote_client::Answer answer = remote_client::Follow([&](const Status* status) {
        // A status bar redraws on every line: a line like the last one is left out.
        const std::string line = Line(status, json);
        // Without `first`, a follow that begins with no status would print nothing in plain text,
        // as its empty line equals the initial `last`.
        if (!first && line == last) return;
        first = false;
        last = line;
        std::printf("%s\n", line.c_str());
        // Standard output into a pipe is buffered in blocks, so a reader would otherwise get its
        // lines late.
        std::fflush(stdout);
    });
    return ExitOf(answer);
}

}  // namespace

void AddRemoteOptions(QCommandLineParser& parser) {
    for (const Option& option : Options()) {
        QCommandLineOption added(Name(option), QString::fromUtf8(option.help));
        if (option.valueName != nullptr) added.setValueName(QString::fromLatin1(option.valueName));
        parser.addOption(added);
    }
}

bool RemoteOptionGiven(const QCommandLineParser& parser) {
    for (const Option& option : Options())
        if (parser.isSet(Name(option))) return true;
    return false;
}

int RunRemoteCommand(const QCommandLineParser& parser) {
    std::vector<std::string> given;
    // --json only shapes output, so it is not counted: `--status --json` leaves one command, while
    // `--json` alone leaves none and ends with status 2.
    for (const Option& option : Options())
        if (parser.isSet(Name(option)) && std::string(option.name) != "json") given.emplace_back(option.name);
    const bool json = parser.isSet(QStringLiteral("json"));
    if (given.empty()) return Usage("--json goes with --status or --follow");
    if (given.size() > 1) return Usage("one command at a time: --" + given[0] + " and --" + given[1] + " given");
    const std::string& command = given.front();
    if (json && command != "status" && command != "follow") return Usage("--json goes with --status or --follow");
    const std::string value = parser.value(QString::fromStdString(command)).toStdString();

    if (command == "status") {
        Status status;
        const remote_client::Answer answer = remote_client::Read(status);
        if (answer.kind != remote_client::Answer::Done) return ExitOf(answer);
        std::printf("%s\n", Line(&status, json).c_str());
        return kDone;
    }
    if (command == "follow") return Follow(json);

    try {
        // FromOption runs before Send, so a value it throws on ends with status 2 and nothing
        // sent.
        const std::optional<vorquel::remote::Given> chosen = vorquel::remote::FromOption(command, value);
        if (!chosen) return Usage("--" + command + " is no command");
        return ExitOf(remote_client::Send(*chosen->command, chosen->value));
    } catch (const vorquel::EConvertError& error) {
        return Usage(error.what());
    }
}
