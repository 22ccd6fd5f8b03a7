/*
 * Runs the project's own number conversions next to std::to_chars and std::from_chars on the same
 * inputs and expects equal results. Writing is compared as text, through the two helpers, and
 * reading by error, stopping point and value, for double and for float.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/CharConv.h"

namespace {

template <class T>
std::string Portable(T value) {
    char buffer[64];
    // The text has no terminating zero, so the string is built from the returned end.
    auto [end, ec] = engine::portable::ToCharsScientific(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(ec, std::errc());
    return std::string(buffer, end);
}

template <class T>
std::string Standard(T value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    EXPECT_EQ(ec, std::errc());
    return std::string(buffer, end);
}

// The C-library stand-in gives the shortest round-trip digits, as the standard library does.
TEST(CharConv, PortableShortestDigitsMatchTheStandardLibrary) {
    const std::vector<float> floats = {0.0f,     -0.0f,       0.1f,    1.0f / 3.0f,   20.5f,
                                       1e-45f,   FLT_MIN,     FLT_MAX, 1e7f,          123456789.0f,
                                       -2.5e-5f, 16777216.0f, 0.3f,    3.4028234e38f, 1.17549e-38f};
    // Comparing text tells 0.0 from -0.0, which are equal as numbers.
    for (float f : floats) EXPECT_EQ(Portable(f), Standard(f)) << f;
    const std::vector<double> doubles = {0.0,     0.1,  1.0 / 3.0,          5e-324,   DBL_MIN,
                                         DBL_MAX, 1e23, 9007199254740993.0, -123.456, 2.2250738585072011e-308,
                                         0.3,     100.0};
    for (double d : doubles) EXPECT_EQ(Portable(d), Standard(d)) << d;
    char small[4];
    // The shortest form of 0.1f, 1e-01, takes five characters and the buffer has four.
    EXPECT_EQ(engine::portable::ToCharsScientific(small, small + sizeof small, 0.1f).ec,
              std::errc::value_too_large);
}

// What is read, where reading stops and which errors come back, as std::from_chars does.
TEST(CharConv, PortableReadingMatchesTheStandardLibrary) {
    // 1e-50 fits a double but lies below the smallest float, so the two passes differ for it;
    // 1e400 is too large for both.
    const std::vector<std::string> texts = {"1.5",    "-2e3", "0", "12abc", " 1", "+1", "0x10", "1e400",
                                            "-1e400", "abc",  "",  "-",     ".5", "5.", "inf",  "1e-50"};
    for (const std::string& t : texts) {
        const char* first = t.data();
        const char* last = t.data() + t.size();
        double mine = 7.0;
        double theirs = 7.0;
        auto a = engine::portable::FromCharsFloating(first, last, mine);
        auto b = std::from_chars(first, last, theirs);
        EXPECT_EQ(a.ec, b.ec) << t;
        EXPECT_EQ(a.ptr - first, b.ptr - first) << t;
        // Values are compared only after a successful read; otherwise the error code is what
        // counts.
        if (b.ec == std::errc()) {
            EXPECT_EQ(mine, theirs) << t;
        }
        float mineF = 7.0f;
        float theirsF = 7.0f;
        auto c = engine::portable::FromCharsFloating(first, last, mineF);
        auto d = std::from_chars(first, last, theirsF);
        EXPECT_EQ(c.ec, d.ec) << t;
        if (d.ec == std::errc()) {
            EXPECT_EQ(mineF, theirsF) << t;
        }
    }
}

}  // namespace
