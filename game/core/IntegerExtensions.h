#pragma once

#include <string>

namespace game {

class IntegerExtensions {
public:
    // Short money text: 999 -> "999", 1999 -> "1.9K", 12345 -> "12.3K", -1500 -> "-1.5K".
    // Digits beyond the one decimal are cut, never rounded.
    static std::string LargeIntToString(int Value);
    // As above without the decimal: 1999 -> "1K".
    static std::string LargeIntToStringRounded(int value);

private:
    static std::string Shorten(int value, bool withDecimal);
};

}  // namespace game
