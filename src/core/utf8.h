#pragma once

#include <string>
#include <string_view>

namespace vorquel {

// Texts are UTF-8 throughout; the read-out and the field splitting count characters,
// not bytes. Malformed bytes (cut-short, overlong, surrogate or beyond U+10FFFF forms)
// decode as U+FFFD so that nothing a user pastes can trip them; encoding writes U+FFFD
// for what is no Unicode scalar value, so that its output is always well-formed.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
std::string EncodeUtf8(char32_t c);

}  // namespace vorquel
