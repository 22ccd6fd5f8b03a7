/*
 * Shortens integers to money text by keeping the leading digits and adding a letter for the
 * dropped ones; both public forms share Shorten.
 */
#include "game/core/IntegerExtensions.h"

#include <cstdint>
#include <cstdlib>

namespace game {

std::string IntegerExtensions::LargeIntToString(int Value) {
    return Shorten(Value, true);
}

std::string IntegerExtensions::LargeIntToStringRounded(int value) {
    return Shorten(value, false);
}

std::string IntegerExtensions::Shorten(int value, bool withDecimal) {
    // 64 bits so that the smallest int has a magnitude too.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    const std::string sign = value < 0 ? "-" : "";
    const size_t n = digits.size();
    if (n <= 3) return sign + digits;

    struct Band {
        size_t minDigits;
        const char* letter;
        size_t dropped;
    };
    // Ordered from longest to shortest because the first band that fits wins. minDigits is dropped
    // + 1, so at least one digit stays in front: 2147483647 has 10 digits, drops 9 and gives
    // "2.1B".
    static constexpr Band bands[] = {{16, "Q", 15}, {13, "T", 12}, {10, "B", 9}, {7, "M", 6}, {4, "K", 3}};
    for (const Band& band : bands) {
        if (n < band.minDigits) continue;
        std::string text = sign + digits.substr(0, n - band.dropped);
        if (withDecimal) text += "." + digits.substr(n - band.dropped, 1);
        return text + band.letter;
    }
    return sign + digits;
}

}  // namespace game
