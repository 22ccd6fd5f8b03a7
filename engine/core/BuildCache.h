#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Results worked out from the designer data at start-up (the data check, the navigation
// meshes), kept on disk so that an unchanged game does not work them out again at every start.
// One file per kind holds the latest result with its key; a result is found only under the key
// it was stored with, by the same program file, and only when it reads back whole: anything else
// is as if nothing had been kept, and the caller works the result out again.
// Off (nothing read or written) until a folder is set; tests leave it off.
class BuildCache {
public:
    static void SetFolder(std::string folder);
    static std::string Folder();

    // A kind names its file: lowercase letters, digits and '-' only, at most 64 characters.
    static std::optional<std::string> Find(std::string_view kind, uint64_t key);
    // False when nothing could be kept (no folder, a folder that cannot be written).
    static bool Store(std::string_view kind, uint64_t key, std::string_view bytes);

    // Size, time and inode of the running program's file: a rebuilt program trusts nothing an
    // earlier build stored. 0 when the file cannot be found, and then nothing is kept.
    static uint64_t ProgramKey();
};

}  // namespace engine
