/*
 * Writes and reads the text lines of the pipe: the requests "status", "follow" and "command METHOD
 * arguments", and the replies "done", "refused KIND message" and "status key=value ...".
 * LineReader cuts incoming bytes into lines, which DecodeRequest or DecodeReply then checks with
 * LineFault before reading any word. Bad input comes back as an error text in Decoded, with no
 * value beside it. Escaping keeps control characters, and blanks where they would split a word,
 * out of the texts sent. The encoders add no newline; the sender must end each line with one, as
 * LineReader splits there.
 */
#include "remote_wire.h"

#include "int_reading.h"
#include "overloaded.h"

#include <cstdint>
#include <limits>
#include <variant>
#include <vector>

namespace vorquel::remote::wire {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Within a status each value is one word, so blanks are escaped there too.
enum class Blanks { Kept, Escaped };

std::string Escaped(std::string_view text, Blanks blanks) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative: they would pass for control
        // characters and give a negative index into kHex. As unsigned they go through unchanged,
        // so UTF-8 text stays as it is.
        const auto byte = static_cast<unsigned char>(c);
        // The percent sign is escaped too, or Unescaped could not tell a literal one from an
        // escape. "5% a" becomes "5%25%20a" with blanks escaped and "5%25 a" with blanks kept.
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

// Lower-case digits are read as well, though Escaped writes upper-case ones.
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
        // A percent sign too near the end counts as a broken escape instead of being read past the
        // text: in "ab%4" the second digit is missing, so the whole text is refused.
        const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        // For "%25" this is 2 * 16 + 5 = 37, the percent sign itself. The result is not scanned
        // again, so "%2525" gives "%25".
        out += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own step skips the percent sign.
        i += 2;
    }
    return out;
}

// A piece of the peer's line inside an error message: printable, and short.
std::string Shown(std::string_view text) {
    // Counted in bytes, and each byte outside printable ASCII becomes one question mark, so a
    // two-byte UTF-8 letter shows as two.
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
    // A line of exactly kMaxLine bytes still passes, the same limit LineReader sets for an
    // unfinished line.
    if (line.size() > kMaxLine)
        return "a line of " + std::to_string(line.size()) + " bytes, longer than " + std::to_string(kMaxLine);
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Escaped texts hold no such bytes, so a raw one means the line was not written by these
        // encoders. A carriage return before the newline is refused here too.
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
        // An empty line fails here as well, so a result always holds at least one word and callers
        // may use front() untested. The words are views into the caller's line and must not
        // outlive it.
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

// The numbers a command takes are a countdown's fields: none negative.
constexpr IntRules kCountdownField{0, std::numeric_limits<std::int32_t>::max()};
constexpr IntRules kCount{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), false,
                          IntRules::Sign::kMinus};

// A command's arguments are its words after its name, "on" or "off" for a
// boolean and decimal for a number.
Decoded<Request> DecodeRun(const std::vector<std::string_view>& words) {
    // This test guards words[1], and keeps the subtraction of 2 below from wrapping around.
    if (words.size() < 2) return Fault<Request>("'command' names no command");
    const Command* command = CommandOfMethod(words[1]);
    if (command == nullptr) return Fault<Request>("no command " + Shown(words[1]));
    // One letter per argument: "iiii" asks for six words in all, "b" for three, and an empty
    // signature for just the two before the arguments.
    const std::string_view signature = BusSignature(*command);
    const std::string wrong = std::string(command->method) + " " + WhatItTakes(*command);
    if (words.size() - 2 != signature.size()) return Fault<Request>(wrong);
    std::vector<Argument> arguments;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        const std::string_view word = words[2 + i];
        if (signature[i] == 'b') {
            if (word != "on" && word != "off") return Fault<Request>(wrong);
            arguments.emplace_back(word == "on");
            continue;
        }
        const std::optional<std::string> text = Unescaped(word);
        const auto number = text ? ReadInt(*text, kCountdownField) : std::nullopt;
        if (!number) return Fault<Request>(Shown(word) + " is no whole number from 0 to 2147483647");
        // The cast loses nothing, as kCountdownField has already limited the number to the 32-bit
        // range.
        arguments.emplace_back(static_cast<std::int32_t>(*number));
    }
    return {Request{Request::Run, command, ValueOf(*command, arguments)}, {}};
}

// A status's value: its words are as FieldText writes them, texts escaped.
std::string StatusWord(std::string_view text) { return Escaped(text, Blanks::Escaped); }

// `text` as a value of the kind of `field`'s; nothing where it does not read.
std::optional<FieldValue> ValueRead(const StatusField& field, const std::string& text) {
    // The visited value comes from a default Status and is ignored; only its type matters, as it
    // picks the reader. A mode is carried as its name, so any text passes here for it and SetField
    // is what refuses an unknown one.
    return std::visit(Overloaded{[&](bool) -> std::optional<FieldValue> {
                                     if (text != "true" && text != "false") return std::nullopt;
                                     return text == "true";
                                 },
                                 [&](std::int64_t) -> std::optional<FieldValue> {
                                     if (const std::optional<std::int64_t> count = ReadInt(text, kCount)) return *count;
                                     return std::nullopt;
                                 },
                                 [&](const std::string&) -> std::optional<FieldValue> { return text; }},
                      FieldValueOf(Status{}, field));
}

// One `key=value` of a status line into `status`; the field it set, 0 for a
// key this Vorquel does not know (a newer one may tell more), nothing when
// the value does not read.
std::optional<unsigned> DecodeField(std::string_view key, std::string_view value, Status& status) {
    for (const StatusField& field : kStatusFields) {
        if (key != field.json) continue;
        const std::optional<std::string> text = Unescaped(value);
        const std::optional<FieldValue> read = text ? ValueRead(field, *text) : std::nullopt;
        if (!read || !SetField(status, field, *read)) return std::nullopt;
        return field.bit;
    }
    // 0 differs from nothing: DecodeStatus goes on past an unknown key but gives up on a value
    // that does not read. The unknown key's value is not even unescaped.
    return 0u;
}

Decoded<Reply> DecodeStatus(const std::vector<std::string_view>& words) {
    // The refusal is only a filler in a Told reply. `fields` starts at 0 and gathers the bits of
    // what was sent; properties without their bit hold Status's defaults, not the timer's values.
    Reply reply{Reply::Told, {Refusal::Failed, {}}, {}, 0};
    for (std::size_t i = 1; i < words.size(); ++i) {
        // The first equals sign ends the key, so later ones belong to the value; a word that
        // starts with one has no key and is refused.
        const auto equals = words[i].find('=');
        if (equals == std::string_view::npos || equals == 0) return Fault<Reply>(Shown(words[i]) + " is no key=value");
        const std::string_view key = words[i].substr(0, equals);
        const std::optional<unsigned> bit = DecodeField(key, words[i].substr(equals + 1), reply.status);
        if (!bit) return Fault<Reply>("the status's " + Shown(key) + " does not read: " + Shown(words[i]));
        // The second value is in reply.status by now, but the whole reply is dropped with the
        // fault. Unknown keys have no bit, so repeating one is not noticed.
        if (reply.fields & *bit) return Fault<Reply>("the status names " + Shown(key) + " twice");
        reply.fields |= *bit;
    }
    return {reply, {}};
}

// Needs a line that starts with "refused ", which DecodeReply has tested. With no blank after the
// kind the message is empty, so "refused busy" and "refused busy " read alike.
Decoded<Reply> DecodeRefusal(std::string_view line) {
    // The message is the rest of the line, blanks and all.
    std::string_view rest = line.substr(std::string_view("refused ").size());
    const auto blank = rest.find(' ');
    const std::string_view kind = rest.substr(0, blank);
    const std::string_view text = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    const std::optional<Refusal::Kind> refusal = RefusalOfWire(kind);
    if (!refusal) return Fault<Reply>("no refusal " + Shown(kind));
    std::optional<std::string> message = Unescaped(text);
    if (!message) return Fault<Reply>("a refusal's message with a broken escape: " + Shown(text));
    return {Reply{Reply::Refused, {*refusal, std::move(*message)}, {}, 0}, {}};
}

}  // namespace

std::string EncodeRequest(const Request& request) {
    switch (request.kind) {
        case Request::Read: return "status";
        case Request::Follow: return "follow";
        case Request::Run: break;
    }
    // A Run request must have its command set, as it is used here without a test. ArgumentsOf
    // throws if a length's field is no number. Five minutes go out as "command SetCountdown 0 5 0
    // 0".
    std::string line = std::string("command ") + request.command->method;
    for (const Argument& argument : ArgumentsOf(*request.command, request.value)) {
        line += ' ';
        if (const bool* on = std::get_if<bool>(&argument))
            line += *on ? "on" : "off";
        else
            line += std::to_string(std::get<std::int32_t>(argument));
    }
    return line;
}

Decoded<Request> DecodeRequest(std::string_view line) {
    if (std::optional<std::string> fault = LineFault(line)) return Fault<Request>(std::move(*fault));
    const std::optional<std::vector<std::string_view>> words = Words(line);
    if (!words) return Fault<Request>("a request with an empty word: " + Shown(line));
    const std::string_view verb = words->front();
    // Must come before the tests below, which accept only the two verbs that stand alone.
    if (verb == "command") return DecodeRun(*words);
    if (verb != "status" && verb != "follow") return Fault<Request>("no request " + Shown(verb));
    if (words->size() != 1) return Fault<Request>(std::string(verb) + " takes nothing more");
    // Read and Follow carry a null command; only a Run request has one to follow.
    return {Request{verb == "status" ? Request::Read : Request::Follow, nullptr, {}}, {}};
}

std::string EncodeDone() { return "done"; }

std::string EncodeRefusal(const Refusal& refusal) {
    // Blanks may stay because the message runs to the end of the line. Control characters are
    // still escaped, so a message of several lines travels as one.
    return std::string("refused ") + NamingOf(refusal.kind).wire + " " + Escaped(refusal.message, Blanks::Kept);
}

std::string EncodeStatus(const Status& status, unsigned fields) {
    std::string line = "status";
    // The words follow the table's order, whatever the bits. With kMode | kRunning, a running
    // stopwatch gives "status mode=cronometro running=true"; with no bits the line is "status"
    // alone, which DecodeStatus accepts.
    for (const StatusField& field : kStatusFields) {
        if (!(fields & field.bit)) continue;
        const std::string value = FieldText(FieldValueOf(status, field), StatusWord);
        line += std::string(" ") + field.json + "=" + value;
    }
    return line;
}

Decoded<Reply> DecodeReply(std::string_view line) {
    if (std::optional<std::string> fault = LineFault(line)) return Fault<Reply>(std::move(*fault));
    if (line == "done") return {Reply{}, {}};
    // Tried before Words because a message may hold double blanks or be empty, leaving a blank at
    // the line's end, and Words would refuse both.
    if (line.starts_with("refused ")) return DecodeRefusal(line);
    const std::optional<std::vector<std::string_view>> words = Words(line);
    if (words && words->front() == "status") return DecodeStatus(*words);
    return Fault<Reply>("no answer " + Shown(line));
}

bool LineReader::Feed(std::string_view bytes) {
    // Once a line has grown too long the reader stays shut: later bytes are dropped and each Feed
    // returns false. Complete lines received earlier can still be taken with Next.
    if (overlong_) return false;
    pending_.append(bytes);
    // Only the part after the last newline can still grow.
    const auto last = pending_.rfind('\n');
    // For "done\nstat" the last newline is at 4 of 9 bytes, so 9 - 4 - 1 = 4 bytes are open.
    // Finished lines are not measured here; LineFault does that when they are decoded.
    const std::size_t open = last == std::string::npos ? pending_.size() : pending_.size() - last - 1;
    if (open > kMaxLine) overlong_ = true;
    return !overlong_;
}

std::optional<std::string> LineReader::Next() {
    // One Feed may bring several lines or only part of one, so call this until it returns nothing;
    // the unfinished rest waits for more bytes. An empty line comes back as an empty string, which
    // is not the same as nothing.
    const auto newline = pending_.find('\n');
    if (newline == std::string::npos) return std::nullopt;
    std::string line = pending_.substr(0, newline);
    pending_.erase(0, newline + 1);
    return line;
}

}  // namespace vorquel::remote::wire
