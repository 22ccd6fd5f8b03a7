// libFuzzer target: any bytes as a command line (arguments separated by NUL bytes).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/AppOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    app::ParseResult r = app::ParseOptions(args, "data");
    // A command line is either refused with a reason or gives options that make sense.
    if (r.error.empty() && r.options.command == app::AppOptions::Command::Play) {
        const app::AppOptions& o = r.options;
        bool sane = o.width >= 64 && o.width <= 8192 && o.height >= 64 && o.height <= 8192 &&
                    (!o.seconds || (*o.seconds >= 0 && *o.seconds <= 1e6)) &&
                    !(o.headless && !o.screenshot.empty()) && (o.screenshot.empty() == (o.frames == 0));
        if (!sane) __builtin_trap();
    }
    return 0;
}
