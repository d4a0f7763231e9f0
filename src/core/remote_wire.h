#pragma once

#include "remote.h"
#include "remote_commands.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The lines the command line and a running Vorquel exchange where no session
// bus carries them (Windows' named pipe): one line a request, one line an
// answer, one line a status. Text, so that a person can read a capture of it;
// every line from the peer is read as untrusted, bounded and checked.
//
//   command StartStop                 done
//   command SetSempreVisible on       refused busy A dialog or message box …
//   command SetCountdown 0 5 0 0      refused invalid 'x' is not …
//   status                            status mode=reloxo running=false readout=12:00:01%20%20%20 …
//   follow                            (a status line now, then one at each change)
//
// Texts (the read-out, a refusal's message) are escaped: '%', control bytes
// and, within a status, blanks become %XX.
namespace vorquel::remote::wire {

// The longest line either side sends or takes, without its newline: the
// longest real one is a status line of about a hundred bytes.
inline constexpr std::size_t kMaxLine = 1024;

// A line that did not read, or its value: never both.
template <class T>
struct Decoded {
    std::optional<T> value;
    std::string error;
};

struct Request {
    enum Kind { Run, Read, Follow } kind = Read;
    const Command* command = nullptr;  // Run: a row of kCommands
    CommandValue value;                // Run: as the command's Takes says
};

// What the running program says back: a command's outcome, or the status
// (only the fields `fields` names were on the line; the rest is default).
struct Reply {
    enum Kind { Done, Refused, Told } kind = Done;
    Refusal refusal{Refusal::Failed, {}};
    Status status;
    unsigned fields = 0;
};

// Lines without their newline. A command's value goes as its arguments
// (ArgumentsOf, which throws EConvertError on a length that cannot go).
std::string EncodeRequest(const Request& request);
Decoded<Request> DecodeRequest(std::string_view line);

std::string EncodeDone();
std::string EncodeRefusal(const Refusal& refusal);
// The `fields` of `status` (kStatusFields' bits), in the table's order.
std::string EncodeStatus(const Status& status, unsigned fields);
Decoded<Reply> DecodeReply(std::string_view line);

// Cuts a byte stream into lines. A line longer than kMaxLine makes the stream
// useless: nothing more is taken from it.
class LineReader {
public:
    // False once the stream holds a line that is too long.
    bool Feed(std::string_view bytes);
    // The next whole line, without its newline.
    std::optional<std::string> Next();
    bool Overlong() const { return overlong_; }

private:
    std::string pending_;
    bool overlong_ = false;
};

}  // namespace vorquel::remote::wire
