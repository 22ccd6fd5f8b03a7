/*
 * Two independent text helpers: one strips accents by way of Unicode decomposition, the other adds
 * an English ordinal ending to a number. If the normalizer fails, the error is logged and the
 * caller gets the text back unchanged.
 */
#include "game/core/StringExtensions.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "engine/core/Log.h"

namespace game {

std::string StringExtensions::RemoveDiacritics(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) {
        engine::Log::Error(std::string("RemoveDiacritics: no Unicode normalizer (") + u_errorName(status) +
                           ")");
        return text;
    }
    icu::UnicodeString decomposed = nfd->normalize(icu::UnicodeString::fromUTF8(text), status);
    if (U_FAILURE(status)) {
        engine::Log::Error(std::string("RemoveDiacritics: could not decompose the text (") +
                           u_errorName(status) + ")");
        return text;
    }
    icu::UnicodeString kept;
    for (int32_t i = 0; i < decomposed.length();) {
        UChar32 c = decomposed.char32At(i);
        // A code point takes one or two UTF-16 units, so the index moves by its real length.
        i += U16_LENGTH(c);
        // Decomposition has split "é" into "e" and U+0301; the mark is dropped here and the letter
        // stays.
        if (u_charType(c) == U_NON_SPACING_MARK) continue;
        // U+0131 has no decomposition, so it has to be replaced by hand.
        kept.append(c == 0x0131 ? UChar32{'i'} : c);
    }
    std::string out;
    kept.toUTF8String(out);
    return out;
}

std::string StringExtensions::GetOrdinalSuffix(int num) {
    const std::string text = std::to_string(num);
    auto endsWith = [&text](const char* tail) { return text.ends_with(tail); };
    // The teens go first, or 112 would match "2" and become "112nd". Only the tail of the text
    // counts, so -1 gives "-1st".
    if (endsWith("11") || endsWith("12") || endsWith("13")) return text + "th";
    if (endsWith("1")) return text + "st";
    if (endsWith("2")) return text + "nd";
    if (endsWith("3")) return text + "rd";
    return text + "th";
}

}  // namespace game
