/*
 * Chooses the save's folder from the environment and the account's home folder, and returns the
 * choice with its messages instead of printing them or creating the folder. Each result has either
 * a folder or an error, never both, and a notice comes only with a folder.
 */
#include "app/SaveFolder.h"

#include <pwd.h>
#include <unistd.h>

namespace app {

namespace {

// A variable set to nothing counts as not set.
const char* Set(EnvLookup env, const char* name) {
    const char* value = env(name);
    return value && *value ? value : nullptr;
}

bool Absolute(const char* path) {
    return path && path[0] == '/';
}

}  // namespace

SaveFolder SaveFolder::Find(EnvLookup env, const std::string& accountHome) {
    SaveFolder out;
    // Taken as given, even when relative, unlike the two variables below.
    if (const char* d = Set(env, "STOREYS_DATA_DIR")) {
        out.folder = d;
        return out;
    }
    std::string ignored;
    const char* xdg = Set(env, "XDG_DATA_HOME");
    if (Absolute(xdg)) {
        out.folder = std::string(xdg) + "/storeys";
        return out;
    }
    // Kept for later: it becomes part of the notice if HOME works, or of the reason if it does
    // not.
    if (xdg) ignored = "XDG_DATA_HOME ('" + std::string(xdg) + "') is not an absolute path";
    const char* home = Set(env, "HOME");
    if (Absolute(home)) {
        out.folder = std::string(home) + "/.local/share/storeys";
        if (!ignored.empty()) out.notice = ignored + ", so the save is in " + out.folder;
        return out;
    }
    const std::string why =
        (ignored.empty() ? "" : ignored + " and ") +
        (home ? "HOME ('" + std::string(home) + "') is not an absolute path" : "HOME is not set");
    if (!accountHome.empty() && accountHome[0] == '/') {
        out.folder = accountHome + "/.local/share/storeys";
        out.notice =
            why + ", so the save is in " + out.folder + ", below your home folder as the system lists it";
        return out;
    }
    out.error = why +
                " and the system lists no home folder for you, so there is no folder for the save; name one "
                "with --data-dir DIR or STOREYS_DATA_DIR";
    return out;
}

std::string SaveFolder::AccountHome() {
    // The entry lies in storage that a later lookup may overwrite, so the path is returned as a
    // string of its own.
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

}  // namespace app
