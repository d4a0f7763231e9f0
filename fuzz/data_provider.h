#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace vorquel::fuzz {

// Splits a fuzz input into typed values, byte for byte as libFuzzer's
// FuzzedDataProvider does (integers from the input's end, strings from its
// start), so that a corpus means the same to the fuzzers and to the replay in
// the everyday build, which has no clang and no libFuzzer headers.
class DataProvider {
public:
    DataProvider(const std::uint8_t* data, std::size_t size) : data_(data), remaining_(size) {}

    std::size_t remaining_bytes() const { return remaining_; }

    template <typename T>
    T ConsumeIntegralInRange(T min, T max) {
        if (min > max) std::abort();
        const std::uint64_t range = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
        std::uint64_t result = 0;
        std::size_t offset = 0;
        while (offset < sizeof(T) * CHAR_BIT && (range >> offset) > 0 && remaining_ != 0) {
            --remaining_;
            result = (result << CHAR_BIT) | data_[remaining_];
            offset += CHAR_BIT;
        }
        if (range != std::numeric_limits<std::uint64_t>::max()) result = result % (range + 1);
        return static_cast<T>(static_cast<std::uint64_t>(min) + result);
    }

    template <typename T>
    T ConsumeIntegral() {
        return ConsumeIntegralInRange(std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    }

    // Up to `maxLength` characters; a backslash escapes the next one, and a
    // backslash followed by anything but another ends the string.
    std::string ConsumeRandomLengthString(std::size_t maxLength) {
        std::string result;
        for (std::size_t i = 0; i < maxLength && remaining_ != 0; ++i) {
            char next = Take();
            if (next == '\\' && remaining_ != 0) {
                next = Take();
                if (next != '\\') break;
            }
            result += next;
        }
        return result;
    }

    std::string ConsumeRemainingBytesAsString() {
        std::string result(reinterpret_cast<const char*>(data_), remaining_);
        data_ += remaining_;
        remaining_ = 0;
        return result;
    }

private:
    char Take() {
        const char c = static_cast<char>(data_[0]);
        ++data_;
        --remaining_;
        return c;
    }

    const std::uint8_t* data_;
    std::size_t remaining_;
};

}  // namespace vorquel::fuzz
