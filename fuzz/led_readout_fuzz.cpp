// Whatever texts the read-out is given, one after another, it reads back eleven
// characters, each the one its cell took or a blank, and setting its own read-back
// changes nothing.

#include "check.h"
#include "core/led_readout.h"
#include "core/utf8.h"
#include "data_provider.h"
#include "separators.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using vorquel::LedReadout;

std::array<vorquel::Segments, LedReadout::kCells> LitCells(const LedReadout& readout) {
    std::array<vorquel::Segments, LedReadout::kCells> lit{};
    for (int n = 0; n < LedReadout::kCells; ++n) lit[static_cast<std::size_t>(n)] = readout.Lit(n);
    return lit;
}

void CheckSetText(LedReadout& readout, const std::string& text) {
    const auto litBefore = LitCells(readout);
    const LedReadout::CellMask changed = readout.SetText(text);
    const auto lit = LitCells(readout);
    for (std::size_t n = 0; n < lit.size(); ++n) FUZZ_CHECK(((changed >> n) & 1u) == (lit[n] != litBefore[n]));

    const std::string readBack = readout.Text();
    const std::u32string cells = vorquel::DecodeUtf8(readBack);
    FUZZ_CHECK(cells.size() == std::size_t{LedReadout::kCells});
    FUZZ_CHECK(vorquel::EncodeUtf8(cells) == readBack);

    const std::u32string given = vorquel::DecodeUtf8(text);
    for (std::size_t n = 0; n < cells.size(); ++n) {
        const char32_t took = n < given.size() ? given[n] : U' ';
        const bool shown = took == U' ' || readout.PatternOf(took) != 0;
        FUZZ_CHECK(cells[n] == (shown ? took : U' '));
    }

    FUZZ_CHECK(readout.SetText(readBack) == 0);
    FUZZ_CHECK(readout.Text() == readBack);
    FUZZ_CHECK(LitCells(readout) == lit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vorquel::fuzz::DataProvider input(data, size);
    vorquel::RegionalSettings regional;
    regional.decimalSeparator = vorquel::fuzz::PickSeparator(input);
    regional.thousandsSeparator = vorquel::fuzz::PickSeparator(input);
    LedReadout readout(regional);
    // A few texts in a row reach every change from one read-out state to another.
    for (int n = 0; n < 4 && input.remaining_bytes() > 0; ++n)
        CheckSetText(readout, input.ConsumeRandomLengthString(32));
    return 0;
}
