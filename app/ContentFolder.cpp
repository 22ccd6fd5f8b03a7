/*
 * Picks the designer data folder from four candidates and explains a failure in words for the
 * player. Find ends at the first named source, good or bad; only the two built-in places are tried
 * in turn.
 */
#include "app/ContentFolder.h"

#include <filesystem>

namespace app {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const std::string& path) {
    // With an error_code the query does not throw; a path that cannot be examined counts as no
    // folder.
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

// Why a named path is no designer data folder: it is missing, or it is something else.
std::string NotAFolder(const std::string& path) {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (fs::is_regular_file(status)) return "is a file, not a folder";
    if (fs::exists(status)) return "is not a folder";
    return "does not exist";
}

}  // namespace

ContentFolder::Result ContentFolder::Find() const {
    if (!fromCommandLine.empty()) {
        if (IsFolder(fromCommandLine)) return {fromCommandLine, ""};
        return {"", "the designer data folder " + fromCommandLine + " (given on the command line) " +
                        NotAFolder(fromCommandLine)};
    }
    if (!fromEnvironment.empty()) {
        if (IsFolder(fromEnvironment)) return {fromEnvironment, ""};
        return {"", "the designer data folder " + fromEnvironment + " (given by STOREYS_CONTENT_DIR) " +
                        NotAFolder(fromEnvironment)};
    }
    std::string looked;
    for (const std::string* candidate : {&installed, &sourceTree}) {
        if (candidate->empty()) continue;
        if (IsFolder(*candidate)) return {*candidate, ""};
        // Remembers the places tried, for the message below; empty candidates are left out of it.
        looked += (looked.empty() ? "" : ", ") + *candidate;
    }
    return {"", "no designer data folder found; looked in " +
                    (looked.empty() ? std::string("no place") : looked) +
                    " (give one with --content-dir or STOREYS_CONTENT_DIR)"};
}

std::string ContentFolder::Installed(const std::string& executable, const std::string& fromBin) {
    if (executable.empty()) return "";
    // For /usr/bin/storeys and "../share/storeys" this gives /usr/share/storeys. It works on the
    // text alone, so the folder need not exist.
    return (fs::path(executable).parent_path() / fromBin).lexically_normal().string();
}

std::string ContentFolder::RunningExecutable() {
    std::error_code error;
    // This link is a Linux feature; where it cannot be read the result is empty.
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? "" : self.string();
}

}  // namespace app
