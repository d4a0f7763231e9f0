// Decoding any bytes gives Unicode scalar values or U+FFFD, never more characters
// than bytes, and exactly the reference decoding where the bytes are well-formed
// UTF-8; encoding any characters and decoding them back gives them again.

#include "check.h"
#include "core/utf8.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Strict decoding after the table of well-formed byte sequences; nothing for ill-formed bytes.
std::optional<std::u32string> ReferenceDecode(std::string_view bytes) {
    std::u32string out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (b0 <= 0x7F) {
            length = 1;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            if (b0 == 0xE0) low = 0xA0;
            if (b0 == 0xED) high = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            if (b0 == 0xF0) low = 0x90;
            if (b0 == 0xF4) high = 0x8F;
        } else {
            return std::nullopt;
        }
        if (i + length > bytes.size()) return std::nullopt;
        char32_t c = length == 1 ? b0 : b0 & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            const unsigned char lo = k == 1 ? low : 0x80;
            const unsigned char hi = k == 1 ? high : 0xBF;
            if (b < lo || b > hi) return std::nullopt;
            c = (c << 6) | (b & 0x3F);
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u32string decoded = vorquel::DecodeUtf8(bytes);
    FUZZ_CHECK(decoded.size() <= bytes.size());
    for (char32_t c : decoded) FUZZ_CHECK(IsScalarValue(c));
    if (const auto reference = ReferenceDecode(bytes)) {
        FUZZ_CHECK(decoded == *reference);
        FUZZ_CHECK(vorquel::EncodeUtf8(decoded) == bytes);
    } else {
        FUZZ_CHECK(decoded.find(kReplacement) != std::u32string::npos);
    }
    FUZZ_CHECK(ReferenceDecode(vorquel::EncodeUtf8(decoded)) == decoded);

    // The same bytes read as characters: encoding writes U+FFFD for what is no scalar value.
    std::u32string chars;
    for (std::size_t i = 0; i + 4 <= size; i += 4)
        chars.push_back(
            static_cast<char32_t>(data[i] | data[i + 1] << 8 | data[i + 2] << 16 | std::uint32_t{data[i + 3]} << 24));
    std::u32string expected = chars;
    for (char32_t& c : expected)
        if (!IsScalarValue(c)) c = kReplacement;
    const std::string encoded = vorquel::EncodeUtf8(chars);
    FUZZ_CHECK(ReferenceDecode(encoded) == expected);
    FUZZ_CHECK(vorquel::DecodeUtf8(encoded) == expected);
    return 0;
}
