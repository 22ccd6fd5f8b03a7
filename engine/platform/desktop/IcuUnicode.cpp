/*
 * Splits UTF-8 text into base characters and marks (NFD) with ICU and drops the non-spacing marks,
 * so "é" becomes "e". Other kinds of mark stay.
 */
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "engine/platform/Unicode.h"

namespace engine {

std::optional<std::string> Unicode::DecomposedWithoutMarks(const std::string& text, std::string* error) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance; it must not be deleted.
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) {
        if (error) *error = std::string("no Unicode normalizer (") + u_errorName(status) + ")";
        return std::nullopt;
    }
    icu::UnicodeString decomposed = nfd->normalize(icu::UnicodeString::fromUTF8(text), status);
    if (U_FAILURE(status)) {
        if (error) *error = std::string("could not decompose the text (") + u_errorName(status) + ")";
        return std::nullopt;
    }
    icu::UnicodeString kept;
    for (int32_t i = 0; i < decomposed.length();) {
        UChar32 c = decomposed.char32At(i);
        // Steps by whole code points: a character outside the basic plane takes two UTF-16 units,
        // so i moves by 2.
        i += U16_LENGTH(c);
        if (u_charType(c) != U_NON_SPACING_MARK) kept.append(c);
    }
    std::string out;
    kept.toUTF8String(out);
    return out;
}

}  // namespace engine
