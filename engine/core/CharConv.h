#pragma once

#include <charconv>
#include <type_traits>

namespace engine {

// std::to_chars and std::from_chars for every arithmetic type, also where the standard
// library has them for integers only (libc++ before 14, as the browser build's toolchain
// ships): there floating-point values go through the C library with the same results.

// The shortest digits that read back as `value`, in scientific form ("d.ddde+XX").
std::to_chars_result ToCharsScientific(char* first, char* last, float value);
std::to_chars_result ToCharsScientific(char* first, char* last, double value);

std::from_chars_result FromCharsFloating(const char* first, const char* last, float& value);
std::from_chars_result FromCharsFloating(const char* first, const char* last, double& value);

// The same through the C library, which every toolchain has; the functions above use these
// where the standard library lacks its own.
namespace portable {
std::to_chars_result ToCharsScientific(char* first, char* last, float value);
std::to_chars_result ToCharsScientific(char* first, char* last, double value);
std::from_chars_result FromCharsFloating(const char* first, const char* last, float& value);
std::from_chars_result FromCharsFloating(const char* first, const char* last, double& value);
}  // namespace portable

// std::from_chars with its default format: no leading blank or '+', no hexadecimal.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>)
        return FromCharsFloating(first, last, value);
    else
        return std::from_chars(first, last, value);
}

}  // namespace engine
