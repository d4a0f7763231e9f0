// StrToInt gives what the reference reading gives, or refuses with its message.

#include "check.h"
#include "core/datetime.h"
#include "core/errors.h"
#include "reference_int.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The reference answer is worked out first, so both outcomes are held to it: a value must equal
// it, a refusal must find it empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto expected = vorquel::fuzz::ReferenceStrToInt(text);
    try {
        const std::int32_t value = vorquel::StrToInt(text);
        FUZZ_CHECK(expected.has_value());
        FUZZ_CHECK(value == *expected);
    } catch (const vorquel::EConvertError& error) {
        FUZZ_CHECK(!expected.has_value());
        // what() ends at the first NUL, so the expected message is cut there too.
        FUZZ_CHECK(error.what() == vorquel::fuzz::AsCString(vorquel::fuzz::NotAnIntegerMessage(text)));
    }
    return 0;
}
