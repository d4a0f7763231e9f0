// A countdown length typed on the command line either reads as the dialog's
// four fields, each a plain decimal count that StrToInt takes and that comes
// from the text as typed (the hundredths scaled when one digit was given),
// or is refused with a conversion error; and the status lines stay one line.

#include "check.h"
#include "core/errors.h"
#include "core/main_controls.h"
#include "core/remote.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool PlainCount(const std::string& field) {
    return !field.empty() && field.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const vorquel::CountdownFields fields = vorquel::remote::ParseCountdownLength(text);
        for (const std::string* field : {&fields.hours, &fields.minutes, &fields.seconds, &fields.hundredths}) {
            FUZZ_CHECK(PlainCount(*field));
            FUZZ_CHECK(vorquel::StrToInt(*field) >= 0);
        }
        // Only digits, colons and one full stop were there to read.
        FUZZ_CHECK(text.find_first_not_of("0123456789:.") == std::string_view::npos);
        FUZZ_CHECK(vorquel::StrToInt(fields.hundredths) < 100);
        if (text.find(':') == std::string_view::npos) FUZZ_CHECK(fields.hours == "0" && fields.minutes == "0");
    } catch (const vorquel::EConvertError&) {
    }

    // Whatever the read-out held, the status makes one line of JSON.
    vorquel::remote::Status status;
    status.readout = std::string(text);
    const std::string json = vorquel::remote::StatusJson(status);
    FUZZ_CHECK(json.find('\n') == std::string::npos);
    FUZZ_CHECK(json.front() == '{' && json.back() == '}');
    return 0;
}
