// Checks of what the browser build does differently from the desktop, run under node with the
// browser build's toolchain (libc++ 13, 32-bit size_t, no threads): `make test-web` runs it
// before the browser test. Prints one line per check and "N passed, N failed".
#include <cfloat>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/BackgroundWork.h"
#include "engine/core/CharConv.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Threads.h"
#include "engine/platform/Unicode.h"

namespace {

int passed = 0;
int failed = 0;

void Check(const std::string& name, bool ok, const std::string& detail = "") {
    (ok ? passed : failed)++;
    std::printf("%s - %s%s\n", ok ? "ok" : "not ok", name.c_str(),
                detail.empty() ? "" : (" (" + detail + ")").c_str());
}

template <class T>
std::string Scientific(T value) {
    char buffer[64];
    auto [end, ec] = engine::ToCharsScientific(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "error";
}

}  // namespace

int main() {
    // The shortest round-trip digits, as the desktop's standard library writes them.
    const std::pair<float, const char*> floats[] = {
        {0.1f, "1e-01"},        {1.0f / 3.0f, "3.3333334e-01"}, {1e-45f, "1e-45"}, {FLT_MAX, "3.4028235e+38"},
        {-2.5e-5f, "-2.5e-05"}, {16777216.0f, "1.6777216e+07"}, {0.0f, "0e+00"}};
    for (const auto& [value, text] : floats)
        Check(std::string("float ") + text, Scientific(value) == text, Scientific(value));
    Check("double 0.1", Scientific(0.1) == "1e-01", Scientific(0.1));
    Check("double 1/3", Scientific(1.0 / 3.0) == "3.333333333333333e-01", Scientific(1.0 / 3.0));

    auto read = [](const std::string& text, auto& value) {
        return engine::FromChars(text.data(), text.data() + text.size(), value);
    };
    double d = 7;
    auto hex = read("0x10", d);
    Check("reading stops at a hexadecimal x", hex.ec == std::errc() && d == 0.0);
    Check("a leading blank is no number", read(" 1", d).ec == std::errc::invalid_argument);
    float f = 0;
    auto half = read("2.5e-1", f);
    Check("a float reads whole", half.ec == std::errc() && f == 0.25f);

    // size_t has 32 bits here: the index must still count.
    const std::hash<engine::ObjectId> hash;
    Check("object ids that differ in their index hash apart",
          sizeof(size_t) == 4 && hash({1, 1}) != hash({2, 1}) && hash({1, 2}) != hash({2, 1}));

    Check("the page has no threads", !engine::ThreadsAvailable());
    int ran = 0;
    {
        engine::BackgroundWork work([&ran] { ran = 1; });
        Check("work beside the caller runs in place", ran == 1);
    }

    std::string error;
    const auto plain = engine::Unicode::DecomposedWithoutMarks(
        "\xC3\xA7\xC4\x9F\xC4\xB1\xC3\xB6 \xC3\x84 e\xCC\x81", &error);
    Check("marks are dropped through the browser's normalize", plain && *plain == "cg\xC4\xB1o A e",
          plain ? *plain : error);

    std::printf("%d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}
