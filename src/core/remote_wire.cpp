#include "remote_wire.h"

#include "int_reading.h"

#include <array>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <variant>
#include <vector>

namespace vorquel::remote::wire {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

struct RefusalNaming {
    Refusal::Kind kind;
    const char* name;
};
constexpr std::array kRefusalNames{RefusalNaming{Refusal::Busy, "busy"}, RefusalNaming{Refusal::Invalid, "invalid"},
                                   RefusalNaming{Refusal::NotAvailable, "not-available"},
                                   RefusalNaming{Refusal::Failed, "failed"}};

// Within a status each value is one word, so blanks are escaped there too.
enum class Blanks { Kept, Escaped };

std::string Escaped(std::string_view text, Blanks blanks) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '%' || byte < 0x20 || byte == 0x7f || (c == ' ' && blanks == Blanks::Escaped)) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// A piece of the peer's line inside an error message: printable, and short.
std::string Shown(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string out;
    for (const char c : text.substr(0, kShown)) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte >= 0x20 && byte < 0x7f ? c : '?';
    }
    return "'" + out + (text.size() > kShown ? "...'" : "'");
}

// What every line must be before its words are read: short, and one line.
std::optional<std::string> LineFault(std::string_view line) {
    if (line.size() > kMaxLine)
        return "a line of " + std::to_string(line.size()) + " bytes, longer than " + std::to_string(kMaxLine);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte < 0x20 || byte == 0x7f) return "a control character at byte " + std::to_string(i);
    }
    return std::nullopt;
}

// The words of a line, split at single blanks; nothing when two blanks meet or
// one starts or ends the line.
std::optional<std::vector<std::string_view>> Words(std::string_view line) {
    std::vector<std::string_view> words;
    while (true) {
        const auto blank = line.find(' ');
        if (line.substr(0, blank).empty()) return std::nullopt;
        words.push_back(line.substr(0, blank));
        if (blank == std::string_view::npos) return words;
        line.remove_prefix(blank + 1);
    }
}

template <class T>
Decoded<T> Fault(std::string error) {
    return {std::nullopt, std::move(error)};
}

constexpr IntRules kCountdownField{0, std::numeric_limits<std::int32_t>::max()};
constexpr IntRules kCount{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), false,
                          IntRules::Sign::kMinus};

Decoded<Request> DecodeRun(const std::vector<std::string_view>& words) {
    if (words.size() < 2) return Fault<Request>("'command' names no command");
    const Command* command = CommandOfMethod(words[1]);
    if (command == nullptr) return Fault<Request>("no command " + Shown(words[1]));
    Request request{Request::Run, command, {}};
    const std::size_t given = words.size() - 2;
    const std::string name = command->method;
    switch (command->takes) {
        case Takes::Nothing:
        case Takes::ModeName:
        case Takes::Ending:
            if (given != 0) return Fault<Request>(name + " takes no value");
            return {request, {}};
        case Takes::OnOff:
            if (given != 1 || (words[2] != "on" && words[2] != "off")) return Fault<Request>(name + " takes on or off");
            request.value.on = words[2] == "on";
            return {request, {}};
        case Takes::Length: {
            if (given != 4) return Fault<Request>(name + " takes hours, minutes, seconds and hundredths");
            std::string* const fields[] = {&request.value.length.hours, &request.value.length.minutes,
                                           &request.value.length.seconds, &request.value.length.hundredths};
            for (std::size_t i = 0; i < 4; ++i) {
                const std::optional<std::string> text = Unescaped(words[2 + i]);
                const auto number = text ? ReadInt(*text, kCountdownField) : std::nullopt;
                if (!number) return Fault<Request>(Shown(words[2 + i]) + " is no whole number from 0 to 2147483647");
                *fields[i] = std::to_string(*number);
            }
            return {request, {}};
        }
    }
    return Fault<Request>(name + " cannot be sent");
}

// One `key=value` of a status line into `status`; the field it set, 0 for a
// key this Vorquel does not know (a newer one may tell more), nothing when
// the value does not read.
std::optional<unsigned> DecodeField(std::string_view key, std::string_view value, Status& status) {
    for (const StatusField& field : kStatusFields) {
        if (key != field.json) continue;
        const std::optional<std::string> text = Unescaped(value);
        if (!text) return std::nullopt;
        const bool read = std::visit(
            [&](auto member) {
                auto& kept = status.*member;
                using Kept = std::remove_cvref_t<decltype(kept)>;
                if constexpr (std::is_same_v<Kept, TModo>) {
                    const std::optional<TModo> mode = ModeFromName(*text);
                    if (mode) kept = *mode;
                    return mode.has_value();
                } else if constexpr (std::is_same_v<Kept, bool>) {
                    kept = *text == "true";
                    return *text == "true" || *text == "false";
                } else if constexpr (std::is_same_v<Kept, std::int64_t>) {
                    const std::optional<std::int64_t> count = ReadInt(*text, kCount);
                    if (count) kept = *count;
                    return count.has_value();
                } else {
                    static_assert(std::is_same_v<Kept, std::string>, "a field of a type the wire does not carry");
                    kept = *text;
                    return true;
                }
            },
            field.member);
        if (!read) return std::nullopt;
        return field.bit;
    }
    return 0u;
}

Decoded<Reply> DecodeStatus(const std::vector<std::string_view>& words) {
    Reply reply{Reply::Told, {Refusal::Failed, {}}, {}, 0};
    for (std::size_t i = 1; i < words.size(); ++i) {
        const auto equals = words[i].find('=');
        if (equals == std::string_view::npos || equals == 0) return Fault<Reply>(Shown(words[i]) + " is no key=value");
        const std::string_view key = words[i].substr(0, equals);
        const std::optional<unsigned> bit = DecodeField(key, words[i].substr(equals + 1), reply.status);
        if (!bit) return Fault<Reply>("the status's " + Shown(key) + " does not read: " + Shown(words[i]));
        if (reply.fields & *bit) return Fault<Reply>("the status names " + Shown(key) + " twice");
        reply.fields |= *bit;
    }
    return {reply, {}};
}

Decoded<Reply> DecodeRefusal(std::string_view line) {
    // The message is the rest of the line, blanks and all.
    std::string_view rest = line.substr(std::string_view("refused ").size());
    const auto blank = rest.find(' ');
    const std::string_view kind = rest.substr(0, blank);
    const std::string_view text = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    for (const RefusalNaming& naming : kRefusalNames) {
        if (kind != naming.name) continue;
        std::optional<std::string> message = Unescaped(text);
        if (!message) return Fault<Reply>("a refusal's message with a broken escape: " + Shown(text));
        return {Reply{Reply::Refused, {naming.kind, std::move(*message)}, {}, 0}, {}};
    }
    return Fault<Reply>("no refusal " + Shown(kind));
}

}  // namespace

std::string EncodeRequest(const Request& request) {
    switch (request.kind) {
        case Request::Read: return "status";
        case Request::Follow: return "follow";
        case Request::Run: break;
    }
    std::string line = std::string("command ") + request.command->method;
    switch (request.command->takes) {
        case Takes::Nothing:
        case Takes::ModeName:
        case Takes::Ending: break;
        case Takes::OnOff: line += request.value.on ? " on" : " off"; break;
        case Takes::Length:
            for (const std::string* field : {&request.value.length.hours, &request.value.length.minutes,
                                             &request.value.length.seconds, &request.value.length.hundredths}) {
                line += ' ';
                line += Escaped(*field, Blanks::Escaped);
            }
            break;
    }
    return line;
}

Decoded<Request> DecodeRequest(std::string_view line) {
    if (std::optional<std::string> fault = LineFault(line)) return Fault<Request>(std::move(*fault));
    const std::optional<std::vector<std::string_view>> words = Words(line);
    if (!words) return Fault<Request>("a request with an empty word: " + Shown(line));
    const std::string_view verb = words->front();
    if (verb == "command") return DecodeRun(*words);
    if (verb != "status" && verb != "follow") return Fault<Request>("no request " + Shown(verb));
    if (words->size() != 1) return Fault<Request>(std::string(verb) + " takes nothing more");
    return {Request{verb == "status" ? Request::Read : Request::Follow, nullptr, {}}, {}};
}

std::string EncodeDone() { return "done"; }

std::string EncodeRefusal(const Refusal& refusal) {
    const char* kind = "failed";
    for (const RefusalNaming& naming : kRefusalNames)
        if (naming.kind == refusal.kind) kind = naming.name;
    return std::string("refused ") + kind + " " + Escaped(refusal.message, Blanks::Kept);
}

std::string EncodeStatus(const Status& status, unsigned fields) {
    std::string line = "status";
    for (const StatusField& field : kStatusFields) {
        if (!(fields & field.bit)) continue;
        const std::string value = std::visit(
            [&](auto member) {
                const auto& kept = status.*member;
                using Kept = std::remove_cvref_t<decltype(kept)>;
                if constexpr (std::is_same_v<Kept, TModo>) {
                    return std::string(ModeName(kept));
                } else if constexpr (std::is_same_v<Kept, bool>) {
                    return std::string(kept ? "true" : "false");
                } else if constexpr (std::is_same_v<Kept, std::int64_t>) {
                    return std::to_string(kept);
                } else {
                    static_assert(std::is_same_v<Kept, std::string>, "a field of a type the wire does not carry");
                    return Escaped(kept, Blanks::Escaped);
                }
            },
            field.member);
        line += std::string(" ") + field.json + "=" + value;
    }
    return line;
}

Decoded<Reply> DecodeReply(std::string_view line) {
    if (std::optional<std::string> fault = LineFault(line)) return Fault<Reply>(std::move(*fault));
    if (line == "done") return {Reply{}, {}};
    if (line.starts_with("refused ")) return DecodeRefusal(line);
    const std::optional<std::vector<std::string_view>> words = Words(line);
    if (words && words->front() == "status") return DecodeStatus(*words);
    return Fault<Reply>("no answer " + Shown(line));
}

bool LineReader::Feed(std::string_view bytes) {
    if (overlong_) return false;
    pending_.append(bytes);
    // Only the part after the last newline can still grow.
    const auto last = pending_.rfind('\n');
    const std::size_t open = last == std::string::npos ? pending_.size() : pending_.size() - last - 1;
    if (open > kMaxLine) overlong_ = true;
    return !overlong_;
}

std::optional<std::string> LineReader::Next() {
    const auto newline = pending_.find('\n');
    if (newline == std::string::npos) return std::nullopt;
    std::string line = pending_.substr(0, newline);
    pending_.erase(0, newline + 1);
    return line;
}

}  // namespace vorquel::remote::wire
