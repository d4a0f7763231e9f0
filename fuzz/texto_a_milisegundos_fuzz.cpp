// TextoAMilisegundos reads the four two-character fields of any text, or refuses
// with the first failing field's message; a hundredths text below 100 hours
// always comes back exactly.

#include "check.h"
#include "core/datetime.h"
#include "core/errors.h"
#include "core/utf8.h"
#include "reference_int.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace {

using vorquel::fuzz::NotAnIntegerMessage;
using vorquel::fuzz::ReferenceStrToInt;

void CheckAnyText(const std::string& text) {
    // Fields are counted in characters: a cut-short multibyte sequence is one character.
    const std::u32string chars = vorquel::DecodeUtf8(text);
    std::int64_t expected = 0;
    std::optional<std::string> failing;
    constexpr std::int64_t kScale[] = {3'600'000, 60'000, 1'000, 10};
    for (std::size_t n = 0; n < 4 && !failing; ++n) {
        const std::size_t start = 3 * n;
        const std::u32string field = start < chars.size() ? chars.substr(start, 2) : std::u32string();
        const std::string fieldText = vorquel::EncodeUtf8(field);
        const auto value = ReferenceStrToInt(fieldText);
        if (value) {
            expected += *value * kScale[n];
        } else {
            failing = fieldText;
        }
    }
    try {
        const std::int32_t ms = vorquel::TextoAMilisegundos(text);
        FUZZ_CHECK(!failing);
        FUZZ_CHECK(ms == expected);
    } catch (const vorquel::EConvertError& error) {
        FUZZ_CHECK(failing.has_value());
        FUZZ_CHECK(error.what() == vorquel::fuzz::AsCString(NotAnIntegerMessage(*failing)));
    }
}

void CheckHundredthsRoundTrip(const std::uint8_t* data, std::size_t size) {
    std::uint32_t raw = 0;
    std::memcpy(&raw, data, size < sizeof raw ? size : sizeof raw);
    const auto hundredths = static_cast<std::int32_t>(raw % 36'000'000);  // below 100 hours
    FUZZ_CHECK(vorquel::TextoAMilisegundos(vorquel::CentesimasATexto(hundredths)) == 10 * hundredths);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckAnyText(std::string(reinterpret_cast<const char*>(data), size));
    CheckHundredthsRoundTrip(data, size);
    return 0;
}
