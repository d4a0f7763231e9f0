// Whatever a peer sends down the pipe, the decoders answer with a value or an
// error and never both; what they take is encoded back into a line they take
// again with the same meaning; and a stream cut into lines yields none longer
// than the bound.

#include "check.h"
#include "core/remote_wire.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace vorquel::remote;

void Requests(std::string_view line) {
    const wire::Decoded<wire::Request> got = wire::DecodeRequest(line);
    FUZZ_CHECK(got.value.has_value() != !got.error.empty());
    if (!got.value) return;
    FUZZ_CHECK(line.size() <= wire::kMaxLine);
    FUZZ_CHECK((got.value->command != nullptr) == (got.value->kind == wire::Request::Run));
    const std::string again = wire::EncodeRequest(*got.value);
    const wire::Decoded<wire::Request> back = wire::DecodeRequest(again);
    FUZZ_CHECK(back.value && back.value->kind == got.value->kind && back.value->command == got.value->command);
    FUZZ_CHECK(back.value->value.on == got.value->value.on);
    FUZZ_CHECK(back.value->value.length.hours == got.value->value.length.hours);
    FUZZ_CHECK(back.value->value.length.hundredths == got.value->value.length.hundredths);
    FUZZ_CHECK(wire::EncodeRequest(*back.value) == again);
}

void Replies(std::string_view line) {
    const wire::Decoded<wire::Reply> got = wire::DecodeReply(line);
    FUZZ_CHECK(got.value.has_value() != !got.error.empty());
    if (!got.value) return;
    FUZZ_CHECK(line.size() <= wire::kMaxLine);
    FUZZ_CHECK((got.value->fields & ~kAllFields) == 0);
    std::string again;
    switch (got.value->kind) {
        case wire::Reply::Done: again = wire::EncodeDone(); break;
        case wire::Reply::Refused: again = wire::EncodeRefusal(got.value->refusal); break;
        case wire::Reply::Told: again = wire::EncodeStatus(got.value->status, got.value->fields); break;
    }
    FUZZ_CHECK(again.find('\n') == std::string::npos);
    const wire::Decoded<wire::Reply> back = wire::DecodeReply(again);
    FUZZ_CHECK(back.value && back.value->kind == got.value->kind && back.value->fields == got.value->fields);
    FUZZ_CHECK(back.value->status == got.value->status);
    FUZZ_CHECK(back.value->refusal.message == got.value->refusal.message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    wire::LineReader reader;
    // Fed in uneven pieces, as reads from a pipe come.
    for (std::size_t at = 0, piece = 1; at < input.size(); at += piece, piece = piece * 2 + 1) {
        reader.Feed(input.substr(at, piece));
        while (const std::optional<std::string> line = reader.Next()) {
            Requests(*line);
            Replies(*line);
        }
    }
    Requests(input);
    Replies(input);
    return 0;
}
