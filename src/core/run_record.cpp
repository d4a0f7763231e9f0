/*
 * Writes a RunRecord as text, reads such text back, and works out from a record how the timer
 * stands now. Writing and reading share kNames, so both spell a field alike. ReadRecord checks the
 * frame first (size, last newline, heading, version, end line), then each value's range in
 * ReadField, then the values against each other in Consistent. PlanComeback clamps today's clocks
 * but not the record's numbers, so its sums rely on a record within the limits ReadRecord checks.
 */
#include "run_record.h"

#include "int_reading.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace vorquel {

namespace {

constexpr std::string_view kHeading = "vorquel-record ";
constexpr std::string_view kEnd = "end";
constexpr std::size_t kReadoutChars = 11;
constexpr std::size_t kMaxBootIdLength = 64;
constexpr std::int64_t kMaxWallMs = 253'402'300'799'999;  // the last millisecond of 9999

// The names in the order they are written; each is read exactly once.
enum Field {
    kMode,
    kRunning,
    kAccumulated,
    kRunStart,
    kCountdownEnd,
    kReadout,
    kBoot,
    kWrittenElapsed,
    kWrittenWall,
    kComplete,
    kOnTop,
    kPlace,
    kEndedByUser,
    kFieldCount
};
// Indexed by Field, so the order must match the enum: ReadRecord turns a name's position here
// straight into a Field. A new field also needs a case in ReadField and a line in FormatRecord, or
// records just written are refused.
constexpr std::array<std::string_view, kFieldCount> kNames = {
    "mode",    "running", "accumulated-ms",     "run-start-ms",    "countdown-end-ms",
    "readout", "boot",    "written-elapsed-ms", "written-wall-ms", "complete",
    "on-top",  "place",   "ended-by-user"};

bool IsBootIdChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// What a read-out cell can hand back: no control characters and nothing that
// is not a character at all.
bool IsReadoutChar(char32_t c) { return c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && c != 0xFFFD; }

// The read-out reads back eleven characters; whatever else a caller hands in is
// made into eleven such characters, so that what is written can be read back.
std::string CleanReadout(std::string_view text) {
    // Bytes that are not UTF-8 decode to U+FFFD, which the loop then turns into a blank.
    std::u32string chars = DecodeUtf8(text);
    for (char32_t& c : chars)
        if (!IsReadoutChar(c)) c = U' ';
    // Pads or cuts: "12:00:01" has eight characters and gains three blanks.
    chars.resize(kReadoutChars, U' ');
    return EncodeUtf8(chars);
}

// Length is counted in characters, not bytes, so a cell that takes two bytes still counts once.
bool IsReadout(std::string_view text) {
    const std::u32string chars = DecodeUtf8(text);
    return chars.size() == kReadoutChars && std::all_of(chars.begin(), chars.end(), IsReadoutChar) &&
           EncodeUtf8(chars) == text;
}

// Decimal, a minus sign at most, as std::to_string writes them.
std::optional<std::int64_t> ParseInt(std::string_view text, std::int64_t min, std::int64_t max) {
    return ReadInt(text, {min, max, false, IntRules::Sign::kMinus, false});
}

std::optional<bool> ParseFlag(std::string_view text) {
    if (text == "0") return false;
    if (text == "1") return true;
    return std::nullopt;
}

// The result is the same false each time, so a check can give its reason and fail in one return
// statement.
bool Refuse(std::string* problem, std::string reason) {
    if (problem != nullptr) *problem = std::move(reason);
    return false;
}

// The same for functions that return an optional: nullopt_t converts to an empty one of either
// type used below.
std::nullopt_t Refused(std::string* problem, std::string reason) {
    Refuse(problem, std::move(reason));
    return std::nullopt;
}

// One "name value" line into the record; false with a reason when it does not fit.
bool ReadField(Field field, std::string_view value, RunRecord& r, std::string* problem) {
    const auto bad = [&] { return Refuse(problem, "a bad value of " + std::string(kNames[field])); };
    // The target is written only when the number reads within its range.
    const auto integer = [&](std::int64_t min, std::int64_t max, std::int64_t& into) {
        const auto parsed = ParseInt(value, min, max);
        if (parsed) into = *parsed;
        return parsed.has_value();
    };
    const auto flag = [&](bool& into) {
        const auto parsed = ParseFlag(value);
        if (parsed) into = *parsed;
        return parsed.has_value();
    };
    // Starts false, so a case that breaks off early, such as a place without a blank, is refused.
    bool ok = false;
    switch (field) {
        case kMode: {
            std::int64_t mode = 0;
            // The bounds take mdCronometro and mdReloxo as the lowest and highest modes; a mode
            // numbered outside them would be refused.
            ok = integer(mdCronometro, mdReloxo, mode);
            r.mode = static_cast<TModo>(mode);
            break;
        }
        case kRunning: ok = flag(r.running); break;
        case kAccumulated: ok = integer(0, kRecordMaxMs, r.accumulatedMs); break;
        case kRunStart: ok = integer(0, kRecordMaxMs, r.runStartMs); break;
        // An end may lie before the boot's zero. PlanComeback yields one for a countdown that ran
        // out while the machine was off: elapsed 30,000 with 60,000 left and 3,600,000 gone gives
        // -3,510,000.
        case kCountdownEnd: ok = integer(-kRecordMaxCountdownMs, kRecordMaxMs, r.countdownEndMs); break;
        case kReadout:
            ok = IsReadout(value);
            // Assigned even when the check failed; ReadRecord then drops the whole record.
            r.readout = value;
            break;
        case kBoot:
            // "none" is itself made of boot id characters, so it is tested by name and reads back
            // as the empty id.
            ok = value == "none" || IsBootId(value);
            r.written.bootId = value == "none" ? std::string() : std::string(value);
            break;
        case kWrittenElapsed: ok = integer(0, kRecordMaxMs, r.written.elapsedMs); break;
        case kWrittenWall: ok = integer(0, kMaxWallMs, r.written.wallMs); break;
        case kComplete: ok = flag(r.complete); break;
        case kOnTop: ok = flag(r.onTop); break;
        case kPlace: {
            if (value == "none") {
                r.place.reset();
                ok = true;
                break;
            }
            const std::size_t space = value.find(' ');
            if (space == std::string_view::npos) break;
            const auto x = ParseInt(value.substr(0, space), -kRecordMaxPlace, kRecordMaxPlace);
            const auto y = ParseInt(value.substr(space + 1), -kRecordMaxPlace, kRecordMaxPlace);
            ok = x && y;
            if (ok) r.place = WindowPlace{static_cast<int>(*x), static_cast<int>(*y)};
            break;
        }
        case kEndedByUser: ok = flag(r.endedByUser); break;
        case kFieldCount: break;
    }
    return ok || bad();
}

// What no program writes: a count in clock mode, a run started after the
// moment it was written, a countdown longer than any read-out holds.
bool Consistent(const RunRecord& r, std::string* problem) {
    if (r.running && r.mode == mdReloxo) return Refuse(problem, "a count running in clock mode");
    // Starting at the very moment of writing is allowed. PlanComeback relies on this order: the
    // run's length up to the writing cannot be negative.
    if (r.running && r.mode == mdCronometro && r.runStartMs > r.written.elapsedMs)
        return Refuse(problem, "a stopwatch started after the record was written");
    // Only the time left is limited. A countdown whose end lies before the moment of writing
    // passes, as one that has already run out.
    if (r.running && r.mode == mdContaAtras && r.countdownEndMs - r.written.elapsedMs > kRecordMaxCountdownMs)
        return Refuse(problem, "a countdown longer than any the program sets");
    return true;
}

}  // namespace

bool IsBootId(std::string_view id) {
    // The empty id needs its own test, since all_of is true for an empty range.
    return !id.empty() && id.size() <= kMaxBootIdLength && std::all_of(id.begin(), id.end(), IsBootIdChar);
}

// Only the read-out and the boot id are brought into readable form here. Numbers go out as they
// stand, so the caller must keep them within the limits ReadRecord checks.
std::string FormatRecord(const RunRecord& r) {
    std::string text(kHeading);
    text += std::to_string(RunRecord::kVersion) + '\n';
    const auto line = [&text](Field field, const std::string& value) {
        text += kNames[field];
        text += ' ';
        text += value;
        text += '\n';
    };
    const auto flag = [](bool value) { return std::string(value ? "1" : "0"); };
    line(kMode, std::to_string(static_cast<int>(r.mode)));
    line(kRunning, flag(r.running));
    line(kAccumulated, std::to_string(r.accumulatedMs));
    line(kRunStart, std::to_string(r.runStartMs));
    line(kCountdownEnd, std::to_string(r.countdownEndMs));
    line(kReadout, CleanReadout(r.readout));
    line(kBoot, IsBootId(r.written.bootId) ? r.written.bootId : "none");
    line(kWrittenElapsed, std::to_string(r.written.elapsedMs));
    line(kWrittenWall, std::to_string(r.written.wallMs));
    line(kComplete, flag(r.complete));
    line(kOnTop, flag(r.onTop));
    line(kPlace, r.place ? std::to_string(r.place->x) + ' ' + std::to_string(r.place->y) : "none");
    line(kEndedByUser, flag(r.endedByUser));
    text += kEnd;
    text += '\n';
    return text;
}

std::optional<RunRecord> ReadRecord(std::string_view text, std::string* problem) {
    if (text.empty()) return Refused(problem, "empty");
    if (text.size() > kRecordMaxBytes) return Refused(problem, "too long");
    if (text.back() != '\n') return Refused(problem, "cut short");

    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        // The last byte is known to be a newline, so find hits each time. Without that check stop
        // could be npos, stop + 1 would wrap to 0 and the loop would start over without end.
        const std::size_t stop = text.find('\n', start);
        lines.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    if (lines.front().substr(0, kHeading.size()) != kHeading) return Refused(problem, "not a record");
    const std::string_view version = lines.front().substr(kHeading.size());
    // Compared as text, so "01" is another version too. This comes before the end line and the
    // fields, so a record with other fields is reported by its version and not as damaged.
    if (version != std::to_string(RunRecord::kVersion)) {
        // The number is shown only where it is one: a reason goes to the terminal.
        const bool number = !version.empty() && version.size() <= 9 &&
                            std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; });
        return Refused(problem, number ? "of another version (" + std::string(version) + ")" : "of another version");
    }
    if (lines.back() != kEnd) return Refused(problem, "cut short");

    RunRecord record;
    std::array<bool, kFieldCount> seen{};
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // The first blank ends the name and the rest is the value untouched, which keeps the
        // blanks inside a read-out and between the two numbers of a place.
        const std::size_t space = line.find(' ');
        const std::string_view name = line.substr(0, space);
        const auto known = std::find(kNames.begin(), kNames.end(), name);
        if (space == std::string_view::npos || known == kNames.end())
            return Refused(problem, "a line it does not know");
        const auto field = static_cast<Field>(known - kNames.begin());
        if (seen[field]) return Refused(problem, "a value given twice");
        seen[field] = true;
        if (!ReadField(field, line.substr(space + 1), record, problem)) return std::nullopt;
    }
    // Lines may come in a different order, but a missing one refuses the record; no field falls
    // back to its default.
    if (std::find(seen.begin(), seen.end(), false) != seen.end()) return Refused(problem, "cut short");
    if (!Consistent(record, problem)) return std::nullopt;
    return record;
}

std::optional<Comeback> PlanComeback(const RunRecord& r, const Moment& now, std::string* problem) {
    // The user's own exit is no fault, so `problem` is left as it was.
    if (r.endedByUser) return std::nullopt;
    // Today's clocks as the system gives them, held to what a record can hold so
    // that no sum below can overflow.
    const std::int64_t elapsed = std::clamp<std::int64_t>(now.elapsedMs, 0, kRecordMaxMs);
    const std::int64_t wall = std::clamp<std::int64_t>(now.wallMs, 0, kMaxWallMs);
    // Two empty ids do not count as the same boot: where the system names none, the wall clock
    // decides.
    const bool sameBoot = !r.written.bootId.empty() && r.written.bootId == now.bootId;
    std::int64_t goneMs = 0;  // across a reboot: the wall clock's word for the time gone
    if (sameBoot) {
        if (elapsed < r.written.elapsedMs) return Refused(problem, "written in the future of this boot");
    } else {
        goneMs = wall - r.written.wallMs;
        // With a slack of 120,000, a clock now 100,000 behind the record counts as no time gone,
        // while one 150,000 behind is refused. Stopped records are held to this as well.
        if (goneMs < -kWallClockSlackMs) return Refused(problem, "written in the future");
        goneMs = std::max<std::int64_t>(goneMs, 0);
    }

    Comeback c;
    c.mode = r.mode;
    c.complete = r.complete;
    c.onTop = r.onTop;
    c.place = r.place;
    c.running = r.running;
    c.accumulatedMs = r.accumulatedMs;
    c.readout = r.readout;
    if (r.running && r.mode == mdCronometro) {
        if (sameBoot) {
            c.runStartMs = r.runStartMs;
        } else {
            // The run so far and the time gone join the finished runs, and a new run starts now.
            // With 10,000 accumulated, a start at 50,000, written at 80,000 and 600,000 gone, that
            // makes 640,000.
            c.accumulatedMs += r.written.elapsedMs - r.runStartMs + goneMs;
            c.runStartMs = elapsed;
            c.acrossReboot = true;
        }
        // On the same boot the difference is the whole current run, time gone included; after a
        // reboot it is zero, as that time is already in accumulatedMs.
        if (c.accumulatedMs + (elapsed - c.runStartMs) > kRecordMaxMs)
            return Refused(problem, "a stopwatch beyond a century");
    } else if (r.running && r.mode == mdContaAtras) {
        if (sameBoot) {
            c.countdownEndMs = r.countdownEndMs;
        } else {
            // What was left at the writing, less the time gone, counted from now: an end of 90,000
            // written at 30,000 leaves 60,000; with 45,000 gone and elapsed at 20,000 the end is
            // 35,000. A result before `elapsed` means it ran out meanwhile.
            c.countdownEndMs = elapsed + (r.countdownEndMs - r.written.elapsedMs) - goneMs;
            c.acrossReboot = true;
        }
    }
    return c;
}

}  // namespace vorquel
