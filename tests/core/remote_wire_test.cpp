/*
 * Checks the one-line text form in which requests and replies travel, in both directions. Requests
 * are encoded and decoded again, replies are compared with their exact line and decoded from it,
 * and malformed lines must give no value and a short printable reason. A last group feeds chunks
 * of text to a LineReader and looks at the whole lines that come out. The command and status
 * tables drive some of the tests, so a new entry there is tried here without a new case.
 */
#include "core/remote_wire.h"
#include "core/errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace vorquel {
namespace {

using remote::Command;
using remote::Refusal;
using remote::Status;
using remote::Takes;
using remote::wire::Decoded;
using remote::wire::kMaxLine;
using remote::wire::LineReader;
using remote::wire::Reply;
using remote::wire::Request;

// An error the other side may print: one short line of plain characters.
void ExpectReadable(const std::string& error) {
    // The two bounds hold whether char is signed or not: a byte such as 0xff is either negative or
    // above 0x7e, and fails one of them. UTF-8 is refused by this too, so an error may not quote
    // such bytes as they came.
    EXPECT_FALSE(error.empty());
    EXPECT_LT(error.size(), 160u) << error;
    for (const char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << error;
}

// ---- Requests ----

// Every command of the table, with a value of the kind it takes, as a request.
std::vector<Request> EveryRequest() {
    // Read and Follow have no command, so their pointer is null; code that handles these requests
    // must look at the kind before it follows the pointer.
    std::vector<Request> requests{{Request::Read, nullptr, {}}, {Request::Follow, nullptr, {}}};
    for (const Command& command : remote::kCommands) {
        // The pointer goes to the entry in kCommands itself, not to a copy. It stays valid after
        // the loop, and the round trip can compare addresses.
        Request request{Request::Run, &command, {}};
        // An on/off command goes in twice: the "on" request is pushed here, and the "off" one by
        // the push shared with the other kinds below.
        if (command.takes == Takes::OnOff) {
            request.value.on = true;
            requests.push_back(request);
            request.value.on = false;
        }
        // The fields are written without leading zeros because decoding drops them; "01" would
        // come back as "1" and fail the comparison of strings. 2147483647 is the greatest value a
        // field may have, as the refusal of 2147483648 further down shows.
        if (command.takes == Takes::Length) request.value.length = {"1", "0", "2147483647", "99"};
        requests.push_back(request);
    }
    return requests;
}

// Gives each generated test its name. GoogleTest wants these names unique within a suite, so the
// two requests of an on/off command must differ, which the suffix sees to.
std::string NameOf(const Request& request) {
    switch (request.kind) {
        case Request::Read: return "Status";
        case Request::Follow: return "Follow";
        case Request::Run: break;
    }
    // Only Run gets here, so the command pointer is set.
    return std::string(request.command->method) + (request.command->takes != Takes::OnOff ? ""
                                                   : request.value.on                     ? "On"
                                                                                          : "Off");
}

class RequestRoundTrip : public testing::TestWithParam<Request> {};

// Sends each request through the encoder and the decoder and compares every part, including those
// its kind does not use: a command without a value must come back with the value's defaults.
TEST_P(RequestRoundTrip, ComesBackAsSent) {
    const Request& sent = GetParam();
    const std::string line = remote::wire::EncodeRequest(sent);
    const Decoded<Request> got = remote::wire::DecodeRequest(line);
    // Stops the test when nothing was decoded, since the lines below look into the value.
    ASSERT_TRUE(got.value) << line << ": " << got.error;
    EXPECT_EQ(got.value->kind, sent.kind);
    // Compares addresses: the decoder has to find the entry of the same table, not build a Command
    // of its own.
    EXPECT_EQ(got.value->command, sent.command);
    EXPECT_EQ(got.value->value.on, sent.value.on);
    EXPECT_EQ(got.value->value.length.hours, sent.value.length.hours);
    EXPECT_EQ(got.value->value.length.minutes, sent.value.length.minutes);
    EXPECT_EQ(got.value->value.length.seconds, sent.value.length.seconds);
    EXPECT_EQ(got.value->value.length.hundredths, sent.value.length.hundredths);
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, RequestRoundTrip, testing::ValuesIn(EveryRequest()),
                         [](const auto& info) { return NameOf(info.param); });

// Fixes the words of the line itself. The round trip alone would still pass if both sides changed
// the format together.
TEST(RequestLines, NameTheMethodAndItsValue) {
    const Command* onTop = remote::CommandOfMethod("SetSempreVisible");
    const Command* length = remote::CommandOfMethod("SetCountdown");
    ASSERT_NE(onTop, nullptr);
    ASSERT_NE(length, nullptr);
    Request request{Request::Run, onTop, {}};
    // The braces leave the value empty, so its switch is false and goes out as "off".
    EXPECT_EQ(remote::wire::EncodeRequest(request), "command SetSempreVisible off");
    request = {Request::Run, length, {false, {"0", "5", "0", "0"}}};
    EXPECT_EQ(remote::wire::EncodeRequest(request), "command SetCountdown 0 5 0 0");
    // The fields go as the numbers they are; a field that is none makes no
    // line at all, as it makes no call on the bus.
    request.value.length = {"00", "05", "0", "7"};
    EXPECT_EQ(remote::wire::EncodeRequest(request), "command SetCountdown 0 5 0 7");
    // Blank, newline and percent sign would each upset a line of words. The encoder does not
    // escape them in a countdown field; it throws, and no part of a line is returned.
    request.value.length.minutes = "5 \n%";
    EXPECT_THROW(remote::wire::EncodeRequest(request), EConvertError);
}

// Decoding keeps the number, not its spelling: "007" gives "7" and "00" gives "0".
TEST(RequestLines, CountdownFieldsAreReadAsNumbers) {
    const Decoded<Request> got = remote::wire::DecodeRequest("command SetCountdown 007 0 00 5");
    ASSERT_TRUE(got.value) << got.error;
    EXPECT_EQ(got.value->value.length.hours, "7");
    EXPECT_EQ(got.value->value.length.seconds, "0");
    EXPECT_EQ(got.value->value.length.hundredths, "5");
}

struct MalformedCase {
    const char* name;
    // A std::string and not a char pointer, because one case has a NUL in the middle and its
    // length must be given.
    std::string line;
    const char* error;  // part of the error
};
// GoogleTest finds this by its name and argument types and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedRequest : public testing::TestWithParam<MalformedCase> {};

// The expected text is only a part of the error, so the wording around it may change. The whole
// error must still be printable, even where the line that caused it was not.
TEST_P(MalformedRequest, IsRefusedWithAReason) {
    const Decoded<Request> got = remote::wire::DecodeRequest(GetParam().line);
    EXPECT_FALSE(got.value);
    EXPECT_NE(got.error.find(GetParam().error), std::string::npos) << got.error;
    ExpectReadable(got.error);
}

// Byte positions in the errors count from zero: in "status\r" the six letters are bytes 0 to 5 and
// the control character is byte 6. The line with the NUL is 18 bytes long, 8 for "command ", 5 for
// "Start", the NUL at byte 13 and 4 for "Stop". TooLong has 8 + 1024 bytes, and its error fixes
// kMaxLine at 1024. The backslash in '?\?' keeps the two question marks and the quote from being
// read as a trigraph.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedRequest,
    testing::Values(
        MalformedCase{"Empty", "", "empty word"}, MalformedCase{"UnknownVerb", "STATUS", "no request 'STATUS'"},
        MalformedCase{"NoMethod", "command", "names no command"},
        MalformedCase{"UnknownMethod", "command Explode", "no command 'Explode'"},
        MalformedCase{"MethodsAreCaseSensitive", "command startstop", "no command"},
        MalformedCase{"ValueForNone", "command StartStop now", "StartStop takes no value"},
        MalformedCase{"OnOffMissing", "command SetSempreVisible", "takes on or off"},
        MalformedCase{"OnOffWrong", "command SetSempreVisible yes", "takes on or off"},
        MalformedCase{"LengthShort", "command SetCountdown 1 2 3", "hours, minutes, seconds and hundredths"},
        MalformedCase{"LengthLong", "command SetCountdown 1 2 3 4 5", "hours, minutes, seconds and hundredths"},
        MalformedCase{"LengthLetters", "command SetCountdown 1 2 x 4", "'x' is no whole number"},
        MalformedCase{"LengthNegative", "command SetCountdown 1 -2 3 4", "'-2' is no whole number"},
        MalformedCase{"LengthPast32Bits", "command SetCountdown 2147483648 0 0 0", "no whole number"},
        MalformedCase{"LengthBrokenEscape", "command SetCountdown 1 2 3 %4", "no whole number"},
        MalformedCase{"StatusWithMore", "status now", "status takes nothing more"},
        MalformedCase{"FollowWithMore", "follow 2", "follow takes nothing more"},
        MalformedCase{"DoubleBlank", "command  StartStop", "empty word"},
        MalformedCase{"TrailingBlank", "status ", "empty word"},
        MalformedCase{"CarriageReturn", "status\r", "control character at byte 6"},
        MalformedCase{"Nul", std::string("command Start\0Stop", 18), "control character at byte 13"},
        MalformedCase{"TooLong", "command " + std::string(kMaxLine, 'A'), "longer than 1024"},
        MalformedCase{"UnprintableShownAsQuestionMarks", "\xff\xfe", "no request '?\?'"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Answers and statuses ----

struct ReplyCase {
    const char* name;
    // The exact line, which the encoder must produce and the decoder must accept.
    std::string line;
    Reply reply;
};
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

// Picks the encoder that fits the reply's kind; a refusal and a status each hand over only their
// own part of the reply.
std::string Encoded(const Reply& reply) {
    switch (reply.kind) {
        case Reply::Done: return remote::wire::EncodeDone();
        case Reply::Refused: return remote::wire::EncodeRefusal(reply.refusal);
        case Reply::Told: return remote::wire::EncodeStatus(reply.status, reply.fields);
    }
    return {};
}

Reply Refused(Refusal::Kind kind, std::string message) { return {Reply::Refused, {kind, std::move(message)}, {}, 0}; }
// The refusal is filled in as Failed with no message because the test compares it for statuses as
// well: a decoded status has to carry these same values in the part it does not use.
Reply Told(Status status, unsigned fields) { return {Reply::Told, {Refusal::Failed, {}}, std::move(status), fields}; }

class ReplyLine : public testing::TestWithParam<ReplyCase> {};

// Decodes the line written in the case, not the encoder's output, so that a mistake made alike on
// both sides cannot hide.
TEST_P(ReplyLine, IsTheLineAndReadsBack) {
    const Reply& sent = GetParam().reply;
    EXPECT_EQ(Encoded(sent), GetParam().line);
    const Decoded<Reply> got = remote::wire::DecodeReply(GetParam().line);
    ASSERT_TRUE(got.value) << got.error;
    EXPECT_EQ(got.value->kind, sent.kind);
    EXPECT_EQ(got.value->refusal.kind, sent.refusal.kind);
    EXPECT_EQ(got.value->refusal.message, sent.refusal.message);
    EXPECT_EQ(got.value->fields, sent.fields);
    EXPECT_EQ(got.value->status, sent.status);
}

// The two ends of the 64-bit count, which must travel without loss; one more than kMax is among
// the malformed replies.
constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
constexpr auto kMax = std::numeric_limits<std::int64_t>::max();

// Escaping differs by place. A refusal's message runs to the end of the line, so its blanks stay
// and "100% \nover" becomes "100%25 %0Aover", with UTF-8 left as it is. A readout is one word
// among others, so its blanks become %20. An equals sign may stay in a readout, as only the first
// one parts key from value. An empty message still leaves the blank after the kind, and a status
// without fields is the bare word.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplyLine,
    testing::Values(
        ReplyCase{"Done", "done", Reply{}},
        ReplyCase{"Busy", "refused busy A box is open", Refused(Refusal::Busy, "A box is open")},
        ReplyCase{"Invalid", "refused invalid 100%25 %0Aover", Refused(Refusal::Invalid, "100% \nover")},
        ReplyCase{"NotAvailable", "refused not-available ", Refused(Refusal::NotAvailable, "")},
        ReplyCase{"FailedInUtf8", "refused failed Conta atr\xc3\xa1s", Refused(Refusal::Failed, "Conta atr\xc3\xa1s")},
        ReplyCase{"WholeStatus",
                  "status mode=reloxo running=false readout=12:00:01%20%20%20 milliseconds=0 compact=false on_top=true",
                  Told({mdReloxo, false, "12:00:01   ", 0, false, true}, remote::kAllFields)},
        ReplyCase{"Running", "status mode=conta-atras running=true readout=00:04:59:37 milliseconds=299374",
                  Told({mdContaAtras, true, "00:04:59:37", 299374, false, false},
                       remote::kMode | remote::kRunning | remote::kReadout | remote::kMilliseconds)},
        ReplyCase{"ReadoutOfAnything", "status readout=%25==%00%7F%20",
                  Told({mdReloxo, false, std::string("%==\0\x7f ", 6), 0, false, false}, remote::kReadout)},
        ReplyCase{"Nothing", "status", Told({}, 0)},
        ReplyCase{"CountAtItsLeast", "status milliseconds=-9223372036854775808",
                  Told({mdReloxo, false, "", kMin, false, false}, remote::kMilliseconds)},
        ReplyCase{"CountAtItsMost", "status milliseconds=9223372036854775807",
                  Told({mdReloxo, false, "", kMax, false, false}, remote::kMilliseconds)}),
    [](const auto& info) { return std::string(info.param.name); });

// Each field of the status table travels alone: one added to the table
// travels without a word changed in the wire.
TEST(StatusLines, CarryEachFieldOfTheTableAlone) {
    // No value here is zero, false or empty, so a field lost on the way shows. The readout has
    // blanks and a percent sign, which need escaping, and the count is negative.
    const Status told{mdContaAtras, true, " 1:2 %", -7, true, true};
    for (const remote::StatusField& field : remote::kStatusFields) {
        SCOPED_TRACE(field.json);
        const Decoded<Reply> got = remote::wire::DecodeReply(remote::wire::EncodeStatus(told, field.bit));
        ASSERT_TRUE(got.value) << got.error;
        EXPECT_EQ(got.value->fields, field.bit);
        // Starts from the defaults and takes over the one field, so the comparison also fails if
        // the decoder fills in a field that was not in the line.
        Status expected;
        remote::CopyFields(told, field.bit, expected);
        EXPECT_EQ(got.value->status, expected);
    }
}

// The value of an unknown key is not even unescaped: %ZZ is a broken escape, yet the line is
// accepted. The key leaves no bit in the fields.
TEST(StatusLines, KeysOfANewerVorquelArePassedOver) {
    const Decoded<Reply> got = remote::wire::DecodeReply("status colour=%ZZ mode=cronometro");
    ASSERT_TRUE(got.value) << got.error;
    EXPECT_EQ(got.value->fields, remote::kMode);
    EXPECT_EQ(got.value->status.mode, mdCronometro);
}

class MalformedReply : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedReply, IsRefusedWithAReason) {
    const Decoded<Reply> got = remote::wire::DecodeReply(GetParam().line);
    EXPECT_FALSE(got.value);
    EXPECT_NE(got.error.find(GetParam().error), std::string::npos) << got.error;
    ExpectReadable(got.error);
}

// A known key is read strictly: a bad value, or the same key a second time, refuses the whole
// line, and no partly filled status is returned. Counts are refused with a plus sign, with a
// fraction, and at 9223372036854775808, one past the greatest 64-bit value.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedReply,
    testing::Values(MalformedCase{"Empty", "", "no answer ''"}, MalformedCase{"DoneAndMore", "done ", "no answer"},
                    MalformedCase{"RefusedBare", "refused", "no answer"},
                    MalformedCase{"UnknownRefusal", "refused maybe later", "no refusal 'maybe'"},
                    MalformedCase{"BrokenEscape", "refused busy 50%", "broken escape"},
                    MalformedCase{"BrokenEscapeDigit", "refused busy %G1", "broken escape"},
                    MalformedCase{"UnknownMode", "status mode=sundial", "'mode' does not read"},
                    MalformedCase{"NotABool", "status running=yes", "'running' does not read"},
                    MalformedCase{"NotACount", "status milliseconds=1.5", "'milliseconds' does not read"},
                    MalformedCase{"CountPast64Bits", "status milliseconds=9223372036854775808", "does not read"},
                    MalformedCase{"CountWithPlus", "status milliseconds=+1", "does not read"},
                    MalformedCase{"ReadoutEscape", "status readout=%2", "'readout' does not read"},
                    MalformedCase{"NoEquals", "status mode", "'mode' is no key=value"},
                    MalformedCase{"NoKey", "status =reloxo", "is no key=value"},
                    MalformedCase{"Twice", "status running=true running=false", "names 'running' twice"},
                    MalformedCase{"DoubleBlank", "status  mode=reloxo", "no answer"},
                    MalformedCase{"ControlCharacter", "done\n", "control character at byte 4"},
                    MalformedCase{"TooLong", "status readout=" + std::string(kMaxLine, 'x'), "longer than"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Lines out of a stream ----

struct StreamCase {
    const char* name;
    // Fed one after another, as a stream might cut them; a chunk's end means nothing to the lines.
    std::vector<std::string> chunks;
    std::vector<std::string> lines;
    bool overlong;
};
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class LineStream : public testing::TestWithParam<StreamCase> {};

// Takes out all finished lines after each chunk, as one chunk may complete several lines or none.
// Next gives nothing while a line still lacks its newline.
TEST_P(LineStream, GivesWholeLinesAndStopsAtAnOverlongOne) {
    LineReader reader;
    std::vector<std::string> lines;
    for (const std::string& chunk : GetParam().chunks) {
        reader.Feed(chunk);
        while (std::optional<std::string> line = reader.Next()) lines.push_back(*line);
    }
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_EQ(reader.Overlong(), GetParam().overlong);
    // Once a line was overlong the reader stays stopped: Feed answers false even for a short,
    // whole line. Otherwise it goes on accepting text.
    EXPECT_EQ(reader.Feed("more\n"), !GetParam().overlong);
}

// Exactly kMaxLine bytes without the newline, which does not count towards the limit. One byte
// more makes the line overlong at once, with no newline needed: 600 + 600 = 1200 bytes pass 1024
// in the second piece. Lines finished before it are still given.
const std::string kLongest(kMaxLine, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, LineStream,
    testing::Values(
        StreamCase{"Nothing", {}, {}, false},
        StreamCase{"SeveralInOneChunk", {"done\nstatus\n"}, {"done", "status"}, false},
        StreamCase{"SplitAcrossChunks", {"com", "mand Re", "set\nfol", "low\n"}, {"command Reset", "follow"}, false},
        StreamCase{"EmptyLines", {"\n\n"}, {"", ""}, false},
        StreamCase{"UnfinishedLineWaits", {"done\nsta"}, {"done"}, false},
        StreamCase{"LongestLine", {kLongest, "\n"}, {kLongest}, false},
        StreamCase{"OverlongLine", {"done\n" + kLongest, "x"}, {"done"}, true},
        StreamCase{"OverlongInPieces", {kLongest.substr(0, 600), kLongest.substr(0, 600)}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorquel
