#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"

#ifndef STOREYS_SOURCE_DATA_DIR
#define STOREYS_SOURCE_DATA_DIR "data"
#endif

namespace {
const char* Environment(const char* name) {
    return std::getenv(name);
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args, Environment, STOREYS_SOURCE_DATA_DIR);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "storeys: %s (see storeys --help)\n", parsed.error.c_str());
        return 2;
    }
    switch (parsed.options.command) {
        case app::AppOptions::Command::Help:
            std::fputs(app::HelpText().c_str(), stdout);
            return 0;
        case app::AppOptions::Command::ValidateData:
            return app::ValidateData(parsed.options);
        case app::AppOptions::Command::Simulate:
            return app::Simulate(parsed.options.simulation);
        case app::AppOptions::Command::Play:
            return app::RunGame(parsed.options);
    }
    return 0;
}
