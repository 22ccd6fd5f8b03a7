/*
 * Turns floating-point values into text and back, through the standard library where it can and
 * through the C library otherwise. Writing tries one precision after another until the text reads
 * back as the value. Reading first rules out what strtod alone would accept, then converts a copy
 * and maps the end back into the caller's range. The portable functions are built in either case.
 */
#include "engine/core/CharConv.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

namespace {

// Reads in the value's own type: "1e-01" gives back 0.1f through strtof, but as a double it would
// differ from 0.1f and cost more digits.
template <class T>
T ReadBack(const char* text) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// The fewest significant digits whose correctly rounded text reads back as the value.
template <class T>
std::to_chars_result Shortest(char* first, char* last, T value) {
    char text[64];
    int length = 0;
    // Precision counts the digits after the point, so 16 means 17 significant ones, enough for any
    // double. For 0.25, "2e-01" fails and "2.5e-01" ends the loop. NaN equals nothing and runs
    // through every pass.
    for (int precision = 0; precision < 17; ++precision) {
        length = std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
        if (ReadBack<T>(text) == value) break;
    }
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    // The terminating zero is not copied, as with std::to_chars.
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, std::errc()};
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    // strtod reads more forms than from_chars does: leading blanks, '+' and hexadecimal (of
    // which from_chars reads the leading zero alone).
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    // Also refuses an empty range and a lone "-".
    if (digits == last || *digits == ' ' || *digits == '+' || (*digits >= '\t' && *digits <= '\r'))
        return {first, std::errc::invalid_argument};
    // "0x1F" is cut to "0": it reads as 0 and stops at the 'x'.
    if (digits + 1 < last && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) last = digits + 1;
    // The range need not end in a zero, which strtod requires.
    const std::string text(first, last);
    char* end = nullptr;
    // strtod sets errno but never clears it, so an old ERANGE would look like a failure here.
    errno = 0;
    T read{};
    if constexpr (std::is_same_v<T, float>)
        read = std::strtof(text.c_str(), &end);
    else
        read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // "1e999" stops after its last character and leaves `value` as it was.
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

}  // namespace

namespace portable {

std::to_chars_result ToCharsScientific(char* first, char* last, float value) {
    return Shortest(first, last, value);
}

std::to_chars_result ToCharsScientific(char* first, char* last, double value) {
    return Shortest(first, last, value);
}

std::from_chars_result FromCharsFloating(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}

std::from_chars_result FromCharsFloating(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)

// The macro promises floating-point conversions too; a library with only the integer ones takes
// the other branch.
std::to_chars_result ToCharsScientific(char* first, char* last, float value) {
    return std::to_chars(first, last, value, std::chars_format::scientific);
}

std::to_chars_result ToCharsScientific(char* first, char* last, double value) {
    return std::to_chars(first, last, value, std::chars_format::scientific);
}

std::from_chars_result FromCharsFloating(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result FromCharsFloating(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

#else

// Without the qualifier this would call itself.
std::to_chars_result ToCharsScientific(char* first, char* last, float value) {
    return portable::ToCharsScientific(first, last, value);
}

std::to_chars_result ToCharsScientific(char* first, char* last, double value) {
    return portable::ToCharsScientific(first, last, value);
}

std::from_chars_result FromCharsFloating(const char* first, const char* last, float& value) {
    return portable::FromCharsFloating(first, last, value);
}

std::from_chars_result FromCharsFloating(const char* first, const char* last, double& value) {
    return portable::FromCharsFloating(first, last, value);
}

#endif

}  // namespace engine
