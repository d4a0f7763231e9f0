// ReadRecord takes exactly the texts a plain reading of the format takes, with
// the same values; whatever it takes is written back by FormatRecord as a text
// that reads back the same; and a record coming back at any moment keeps its
// counts within their limits (the sanitizers watch the arithmetic).

#include "check.h"
#include "core/run_record.h"
#include "core/utf8.h"
#include "data_provider.h"

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using vorquel::RunRecord;

// Upper bound of written-wall-ms. The other limits come from the vorquel namespace, but this one
// is a literal of its own, so a change to the parser's bound must be repeated here or the two
// readings disagree.
constexpr std::int64_t kMaxWall = 253'402'300'799'999;

// The reference: every line split first, every value then read by strtoll.
std::optional<std::int64_t> RefInt(const std::string& text, std::int64_t min, std::int64_t max) {
    // Empty text has to go here: strtoll would read it as 0 without setting errno.
    if (text.empty()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A minus counts only in front and with something after it, so "-5" passes while "-",
        // "5-", "+5" and " 5" do not. strtoll alone would skip the blank and take the plus.
        if (!(c >= '0' && c <= '9') && !(i == 0 && c == '-' && text.size() > 1)) return std::nullopt;
    }
    // strtoll sets errno on overflow but never clears it, so an ERANGE left from an earlier call
    // would refuse a good value.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < min || value > max) return std::nullopt;
    return value;
}

// An empty result means unreadable, which is not the same as false: the caller's !running asks
// whether the flag could be read, not whether it is 0.
std::optional<bool> RefFlag(const std::string& text) {
    if (text == "0" || text == "1") return text == "1";
    return std::nullopt;
}

std::optional<RunRecord> Reference(const std::string& text) {
    // The final newline also guarantees that the split below leaves no unfinished line behind in
    // `line`.
    if (text.empty() || text.size() > vorquel::kRecordMaxBytes || text.back() != '\n') return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (lines.size() < 2 || lines.front() != "vorquel-record 1" || lines.back() != "end") return std::nullopt;
    std::map<std::string, std::string> values;
    // Runs over the lines between the header and the last one. A further "end" among them has no
    // space and is refused.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        // Only the first space separates, so "place 10 20" gives the value "10 20" and a read-out
        // keeps its blanks.
        const std::size_t space = lines[i].find(' ');
        if (space == std::string::npos) return std::nullopt;
        // emplace does not overwrite, so a name given twice refuses the record instead of letting
        // one of the lines win.
        if (!values.emplace(lines[i].substr(0, space), lines[i].substr(space + 1)).second) return std::nullopt;
    }
    const std::vector<std::string> names = {
        "mode",    "running", "accumulated-ms",     "run-start-ms",    "countdown-end-ms",
        "readout", "boot",    "written-elapsed-ms", "written-wall-ms", "complete",
        "on-top",  "place",   "ended-by-user"};
    // Equal counts and every name present leave no room for an unknown one. The lines may come in
    // any order, and the lookups below never insert a missing key.
    if (values.size() != names.size()) return std::nullopt;
    for (const auto& name : names)
        if (values.count(name) == 0) return std::nullopt;

    RunRecord r;
    const auto mode = RefInt(values["mode"], 0, 2);
    const auto running = RefFlag(values["running"]);
    const auto accumulated = RefInt(values["accumulated-ms"], 0, vorquel::kRecordMaxMs);
    const auto start = RefInt(values["run-start-ms"], 0, vorquel::kRecordMaxMs);
    const auto end = RefInt(values["countdown-end-ms"], -vorquel::kRecordMaxCountdownMs, vorquel::kRecordMaxMs);
    const auto elapsed = RefInt(values["written-elapsed-ms"], 0, vorquel::kRecordMaxMs);
    const auto wall = RefInt(values["written-wall-ms"], 0, kMaxWall);
    const auto complete = RefFlag(values["complete"]);
    const auto onTop = RefFlag(values["on-top"]);
    const auto byUser = RefFlag(values["ended-by-user"]);
    if (!mode || !running || !accumulated || !start || !end || !elapsed || !wall || !complete || !onTop || !byUser)
        return std::nullopt;

    const std::string& readout = values["readout"];
    const std::u32string chars = vorquel::DecodeUtf8(readout);
    // Bytes that decoding does not carry over unchanged show up when the characters are encoded
    // again and compared.
    if (chars.size() != 11 || vorquel::EncodeUtf8(chars) != readout) return std::nullopt;
    // Refuses control characters, and U+FFFD even where it is properly encoded, since that would
    // survive the comparison above.
    for (const char32_t c : chars)
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFD) return std::nullopt;

    const std::string& boot = values["boot"];
    // "none" is how a missing boot id is written, and it becomes an empty string in the record; an
    // empty value in the text is itself refused.
    if (boot != "none") {
        if (boot.empty() || boot.size() > 64) return std::nullopt;
        // The cast matters: isalnum is undefined for a negative char, which bytes from 0x80 up can
        // be.
        for (const char c : boot)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return std::nullopt;
    }

    const std::string& place = values["place"];
    if (place != "none") {
        const std::size_t space = place.find(' ');
        if (space == std::string::npos) return std::nullopt;
        const auto x = RefInt(place.substr(0, space), -vorquel::kRecordMaxPlace, vorquel::kRecordMaxPlace);
        // Everything after the first space is read as y, so "10 20 30" fails here on "20 30".
        const auto y = RefInt(place.substr(space + 1), -vorquel::kRecordMaxPlace, vorquel::kRecordMaxPlace);
        if (!x || !y) return std::nullopt;
        r.place = vorquel::WindowPlace{static_cast<int>(*x), static_cast<int>(*y)};
    }

    // The range 0 to 2 was checked when mode was read, so the cast gets no other number.
    r.mode = static_cast<vorquel::TModo>(*mode);
    r.running = *running;
    r.accumulatedMs = *accumulated;
    r.runStartMs = *start;
    r.countdownEndMs = *end;
    r.readout = readout;
    r.written = {boot == "none" ? std::string() : boot, *elapsed, *wall};
    r.complete = *complete;
    r.onTop = *onTop;
    r.endedByUser = *byUser;
    // From here on the fields are sound one by one and only their combinations are judged. A
    // record that is not running skips all three tests.
    if (r.running && r.mode == vorquel::mdReloxo) return std::nullopt;
    // A run cannot start after the record was written: start 500 with elapsed 400 is refused, 400
    // with 400 is taken.
    if (r.running && r.mode == vorquel::mdCronometro && r.runStartMs > r.written.elapsedMs) return std::nullopt;
    // Bounds the time left when the record was written, not the end itself: an end at the limit
    // plus 5 passes with elapsed 5 and fails with elapsed 4.
    if (r.running && r.mode == vorquel::mdContaAtras &&
        r.countdownEndMs - r.written.elapsedMs > vorquel::kRecordMaxCountdownMs)
        return std::nullopt;
    return r;
}

void CheckComeback(const RunRecord& record, const vorquel::Moment& now) {
    const auto plan = vorquel::PlanComeback(record, now);
    // No plan is an accepted answer for any record; the checks bind only a plan that is given.
    if (!plan) return;
    FUZZ_CHECK(!record.endedByUser);
    FUZZ_CHECK(plan->mode == record.mode && plan->readout == record.readout && plan->place == record.place);
    FUZZ_CHECK(plan->accumulatedMs >= 0 && plan->accumulatedMs <= vorquel::kRecordMaxMs);
    // An empty boot id identifies no boot, so two empty ones do not count as the same.
    const bool sameBoot = !record.written.bootId.empty() && record.written.bootId == now.bootId;
    FUZZ_CHECK(plan->acrossReboot == (!sameBoot && record.running));
    if (sameBoot && record.running && record.mode == vorquel::mdCronometro)
        FUZZ_CHECK(plan->runStartMs == record.runStartMs);
    if (sameBoot && record.running && record.mode == vorquel::mdContaAtras)
        FUZZ_CHECK(plan->countdownEndMs == record.countdownEndMs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto read = vorquel::ReadRecord(text);
    const auto expected = Reference(text);
    // Comes before the values are compared, because *expected may be read only when both readings
    // took the text.
    FUZZ_CHECK(read.has_value() == expected.has_value());
    if (read) {
        FUZZ_CHECK(*read == *expected);
        // Compared as records, not as texts: several texts mean the same record, since lines may
        // change places and "007" reads as 7.
        const auto again = vorquel::ReadRecord(vorquel::FormatRecord(*read));
        FUZZ_CHECK(again && *again == *read);

        vorquel::fuzz::DataProvider provider(data, size);
        const bool sameBoot = provider.ConsumeIntegral<bool>();
        const vorquel::Moment now{sameBoot ? read->written.bootId : "other", provider.ConsumeIntegral<std::int64_t>(),
                                  provider.ConsumeIntegral<std::int64_t>()};
        CheckComeback(*read, now);
    }
    return 0;
}
