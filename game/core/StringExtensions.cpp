/*
 * Turns text into plainer or display forms; both functions work on the bytes of the string and
 * return a new one.
 */
#include "game/core/StringExtensions.h"

#include "engine/core/Log.h"
#include "engine/platform/Unicode.h"

namespace game {

std::string StringExtensions::RemoveDiacritics(const std::string& text) {
    std::string error;
    std::optional<std::string> plain = engine::Unicode::DecomposedWithoutMarks(text, &error);
    if (!plain) {
        engine::Log::Error("RemoveDiacritics: " + error);
        return text;
    }
    // The dotless i has no decomposition of its own.
    std::string out;
    out.reserve(plain->size());
    for (size_t i = 0; i < plain->size(); ++i) {
        // The dotless i is two bytes in UTF-8, so the extra ++i skips the second. At the last byte
        // compare sees only one byte and cannot match.
        if (plain->compare(i, 2, "\xC4\xB1") == 0) {
            out += 'i';
            ++i;
        } else {
            out += (*plain)[i];
        }
    }
    return out;
}

std::string StringExtensions::GetOrdinalSuffix(int num) {
    const std::string text = std::to_string(num);
    auto endsWith = [&text](const char* tail) { return text.ends_with(tail); };
    // Tested before the single digits: 112 ends in 2 as well, but must give "112th", while 122
    // falls through to "122nd".
    if (endsWith("11") || endsWith("12") || endsWith("13")) return text + "th";
    if (endsWith("1")) return text + "st";
    if (endsWith("2")) return text + "nd";
    if (endsWith("3")) return text + "rd";
    return text + "th";
}

}  // namespace game
