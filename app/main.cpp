/*
 * Reads the command line, settles the content folder and, for a game, the save folder, then hands
 * over to the function for the chosen command. Help and version are answered before any folder is
 * looked for. The exit status is 2 for a command line that cannot be used, 1 when a needed folder
 * is not found, and otherwise what the command returns.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "StoreysVersion.h"
#include "app/AppOptions.h"
#include "app/ContentFolder.h"
#include "app/GameApp.h"
#include "app/SaveFolder.h"
#include "app/tools/LabelAudit.h"
#include "app/tools/ValidateData.h"

#ifndef STOREYS_SOURCE_DATA_DIR
// A relative path, so this fallback depends on the folder the program is started in.
#define STOREYS_SOURCE_DATA_DIR "data"
#endif

namespace {

const char* Environment(const char* name) {
    return std::getenv(name);
}

std::string VersionText() {
    std::string text = std::string("storeys ") + STOREYS_VERSION;
    // Tests the first character, so the commit is left out when the build gives an empty one.
    if (*STOREYS_COMMIT) text += std::string(" (commit ") + STOREYS_COMMIT + ")";
    return text + "\n";
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // The designer data parses on several threads at once, each growing a heap of its own: grown
    // 8 MiB at a time instead of 128 KiB, a heap takes a few remappings instead of hundreds, and
    // each of those holds up every other thread's page faults while it lasts.
    mallopt(M_TOP_PAD, 8 << 20);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args, "");
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "storeys: %s (see storeys --help)\n", parsed.error.c_str());
        return 2;
    }
    app::AppOptions& options = parsed.options;
    // There is no default, so a compiler that warns about unhandled enum values points here when a
    // command is added.
    switch (options.command) {
        case app::AppOptions::Command::Help:
            std::fputs(app::HelpText().c_str(), stdout);
            return 0;
        case app::AppOptions::Command::Version:
            std::fputs(VersionText().c_str(), stdout);
            return 0;
        case app::AppOptions::Command::ValidateData:
        case app::AppOptions::Command::AuditLabels:
        case app::AppOptions::Command::Simulate:
        case app::AppOptions::Command::Play:
            break;
    }

    app::ContentFolder search;
    const bool simulate = options.command == app::AppOptions::Command::Simulate;
    // A simulation keeps its options in a struct of its own, so its content folder has to be read
    // from there.
    search.fromCommandLine = simulate ? options.simulation.contentDir : options.contentDir;
    if (const char* env = Environment("STOREYS_CONTENT_DIR")) search.fromEnvironment = env;
    search.installed = app::ContentFolder::Installed(app::ContentFolder::RunningExecutable(),
                                                     STOREYS_INSTALLED_CONTENT_FROM_BIN);
    search.sourceTree = STOREYS_SOURCE_DATA_DIR;
    app::ContentFolder::Result content = search.Find();
    if (!content.error.empty()) {
        std::fprintf(stderr, "storeys: %s\n", content.error.c_str());
        return 1;
    }
    // Both structs get the folder found, as either may be the one passed on below.
    options.contentDir = content.folder;
    options.simulation.contentDir = content.folder;
    if (simulate) return app::Simulate(options.simulation);
    // A folder named on the command line wins, and the environment is then not looked at. Checking
    // data and auditing labels go past this, so they run even where no save folder can be found.
    if (options.command == app::AppOptions::Command::Play && options.dataDir.empty()) {
        const app::SaveFolder save = app::SaveFolder::Find(Environment, app::SaveFolder::AccountHome());
        if (!save.error.empty()) {
            std::fprintf(stderr, "storeys: %s\n", save.error.c_str());
            return 1;
        }
        // A notice does not stop the game, unlike the error above.
        if (!save.notice.empty()) std::fprintf(stderr, "storeys: %s\n", save.notice.c_str());
        options.dataDir = save.folder;
    }
    if (options.command == app::AppOptions::Command::AuditLabels)
        return app::AuditLabels({options.contentDir, options.auditSizes, options.auditPictures});
    return options.command == app::AppOptions::Command::ValidateData ? app::ValidateData(options)
                                                                     : app::RunGame(options);
}
