#pragma once

#include <string>

namespace game {

class StringExtensions {
public:
    // "çğıöşü" -> "cgiosu": decomposes (NFD), drops the combining marks and turns the dotless
    // i into "i". The result stays decomposed. UTF-8 in and out; an invalid byte becomes U+FFFD.
    static std::string RemoveDiacritics(const std::string& text);
    // 1 -> "1st", 12 -> "12th", 23 -> "23rd", 111 -> "111th".
    static std::string GetOrdinalSuffix(int num);
};

}  // namespace game
