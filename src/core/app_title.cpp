#include "app_title.h"

#include "utf8.h"

namespace vorquel {

namespace {

// ASCII and Latin-1 capitals, as the Windows-1252 names the title came from knew them.
char32_t ToLower(char32_t c) {
    const bool asciiCapital = c >= U'A' && c <= U'Z';
    const bool latinCapital = c >= 0xC0 && c <= 0xDE && c != 0xD7;
    return asciiCapital || latinCapital ? c + 0x20 : c;
}

}  // namespace

std::string ApplicationTitle(std::string_view executablePath) {
    std::string_view name = executablePath;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (const auto dot = name.find('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    std::u32string chars = DecodeUtf8(name);
    for (std::size_t i = 1; i < chars.size(); ++i) chars[i] = ToLower(chars[i]);
    return EncodeUtf8(chars);
}

}  // namespace vorquel
