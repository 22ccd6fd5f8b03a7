// The browser's program: the page (packaging/web/page.js) starts it with the same options as the
// desktop command line (the save folder, the designer data folder and the viewport's size), and
// the game then runs from the page's animation frames.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/SaveFolder.h"
#include "app/web/BrowserProbe.h"

namespace {

std::unique_ptr<app::BrowserProbe> gProbe;

const char* Environment(const char* name) {
    return std::getenv(name);
}

}  // namespace

// window.storeys.probe() of the page.
extern "C" EMSCRIPTEN_KEEPALIVE const char* storeys_probe() {
    static std::string text;
    text = gProbe ? gProbe->Json() : "{\"state\":\"Starting\"}";
    return text.c_str();
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args, "/data");
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "storeys: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.dataDir.empty()) {
        const app::SaveFolder save = app::SaveFolder::Find(Environment, app::SaveFolder::AccountHome());
        if (!save.error.empty()) {
            std::fprintf(stderr, "storeys: %s\n", save.error.c_str());
            return 1;
        }
        parsed.options.dataDir = save.folder;
    }
    return app::RunGame(parsed.options,
                        [](engine::World& world) { gProbe = std::make_unique<app::BrowserProbe>(world); });
}
