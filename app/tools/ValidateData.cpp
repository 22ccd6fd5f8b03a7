/*
 * Checks the designer data folder and turns the outcome into an exit status: 0 when valid, 1 on
 * any error. Key filling, when asked for, runs before validation, so the check reads the folder
 * after it.
 */
#include "app/tools/ValidateData.h"

#include <cstdio>

#include "app/tools/KeyFiller.h"
#include "engine/data/DataLibrary.h"
#include "game/GameTypes.h"

namespace app {

void PrintDataErrors(const engine::DataErrors& errors) {
    for (const engine::DataError& e : errors) std::fprintf(stderr, "storeys: %s\n", e.ToString().c_str());
}

int ValidateData(const AppOptions& options) {
    game::RegisterAllTypes();
    if (options.fillKeys) {
        KeyFiller::Result filled = KeyFiller(NewGuid).FillFolder(options.contentDir);
        // Filled files are listed even when others failed; any failure then ends the run before
        // validation.
        for (const KeyFiller::Filled& f : filled.filled)
            std::printf("validate-data: %d new key(s) in %s\n", f.keys, f.file.c_str());
        if (!filled.errors.empty()) {
            PrintDataErrors(filled.errors);
            return 1;
        }
    }
    engine::DataLibrary library(options.contentDir);
    engine::DataErrors errors = library.ValidateAll();
    // Errors and their count go to stderr, the success line to stdout.
    if (!errors.empty()) {
        PrintDataErrors(errors);
        std::fprintf(stderr, "storeys: %zu error(s) in %s\n", errors.size(), options.contentDir.c_str());
        return 1;
    }
    std::printf("validate-data: every file in %s is valid\n", options.contentDir.c_str());
    return 0;
}

}  // namespace app
