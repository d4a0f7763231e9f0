// Whatever is typed or pasted into a countdown field, normalising it, stepping it
// or leaving it gives a plain decimal integer in the 32-bit range that is its own
// normal form, and the value read agrees with the reference reading.

#include "check.h"
#include "core/spin_text.h"
#include "data_provider.h"
#include "separators.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using vorquel::SpinSeparators;

// "0", "-0" or an optional minus and digits without a leading zero; gives the value.
std::optional<std::int64_t> PlainDecimal(std::string_view text) {
    std::string_view digits = text;
    // The minus is taken off only for looking at the digits; from_chars below gets the whole text,
    // and it reads a minus itself.
    if (digits.starts_with('-')) digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    // The size test spares "0" and "-0", while "007" and "-01" are refused.
    if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Takes 64 bits so that a value is judged before it is narrowed.
bool InInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// Blanks, one sign, decimal digits; thousands separators dropped where they differ from the decimal one.
std::optional<std::int32_t> ReferenceValue(std::string_view raw, const SpinSeparators& separators) {
    std::string text;
    const std::string& sep = separators.thousands;
    // An empty separator would match everywhere and advance by nothing, so the loop below would
    // never end. One equal to the decimal separator stays in the text and fails the digit test.
    const bool dropSeparators = !sep.empty() && sep != separators.decimal;
    for (std::size_t i = 0; i < raw.size();) {
        // Matched as a whole string, as a separator may be several bytes long. With ",", "1,234"
        // becomes "1234".
        if (dropSeparators && raw.substr(i).starts_with(sep)) {
            i += sep.size();
        } else {
            text.push_back(raw[i++]);
        }
    }
    std::string_view body(text);
    // For text of blanks alone the search gives npos; min turns that into the full size, leaving
    // an empty body that is refused below.
    body.remove_prefix(std::min(body.find_first_not_of(' '), body.size()));
    const bool negative = body.starts_with('-');
    if (body.starts_with('-') || body.starts_with('+')) body.remove_prefix(1);
    if (body.empty() || body.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    // Keeps the last digit, so "000" becomes "0" and "007" becomes "7". Zeros must go before the
    // length is judged.
    const std::size_t firstDigit = std::min(body.find_first_not_of('0'), body.size() - 1);
    body.remove_prefix(firstDigit);
    // Ten digits hold every 32-bit magnitude and cannot overflow 64 bits, so the from_chars result
    // needs no check.
    if (body.size() > 10) return std::nullopt;
    std::int64_t magnitude = 0;
    std::from_chars(body.data(), body.data() + body.size(), magnitude);
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (!InInt32(value)) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

void CheckNormalForm(const std::string& text, const SpinSeparators& separators) {
    const auto value = PlainDecimal(text);
    FUZZ_CHECK(value.has_value() && InInt32(*value));
    // Normalising a second time must change nothing.
    FUZZ_CHECK(vorquel::NormaliseSpinText(text, 0, separators).text == text);
    FUZZ_CHECK(vorquel::ReadSpinValue(text, separators) == std::optional<std::int32_t>(*value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vorquel::fuzz::DataProvider input(data, size);
    SpinSeparators separators;
    separators.decimal = vorquel::fuzz::PickSeparator(input);
    separators.thousands = vorquel::fuzz::PickSeparator(input);
    // Integers are taken from the input's end: one byte for each separator, four for the caret,
    // two for the steps, and the text is what remains. Another order would change what saved
    // inputs mean.
    const int caret = input.ConsumeIntegral<int>();
    const int steps = input.ConsumeIntegralInRange<int>(-1000, 1000);
    const std::string text = input.ConsumeRemainingBytesAsString();

    const auto value = vorquel::ReadSpinValue(text, separators);
    FUZZ_CHECK(value == ReferenceValue(text, separators));

    const vorquel::SpinText normal = vorquel::NormaliseSpinText(text, caret, separators);
    CheckNormalForm(normal.text, separators);
    // The caret passed in can be any int, negative or far past the end; the one returned must lie
    // within the text or just behind it.
    FUZZ_CHECK(normal.caret >= 0 && normal.caret <= static_cast<int>(normal.text.size()));
    if (value && *value != 0) FUZZ_CHECK(PlainDecimal(normal.text) == std::optional<std::int64_t>(*value));

    CheckNormalForm(vorquel::StepSpinText(text, steps, separators), separators);

    const std::string left = vorquel::SpinTextOnLeave(text, separators);
    CheckNormalForm(left, separators);
    // Needs its own check, because CheckNormalForm accepts "-0".
    FUZZ_CHECK(left != "-0");
    return 0;
}
