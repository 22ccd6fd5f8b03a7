/*
 * Keeps one file of built bytes per kind, so that a later run of the same executable can take them
 * instead of building again. Store writes a header and the bytes; Find returns the bytes only if
 * the magic, program, key, size and digest all agree, and otherwise reports a plain miss. With no
 * folder set, an invalid kind or an unknown program, both do nothing. A kind holds a single key at
 * a time, since storing another replaces its file.
 */
#include "engine/core/BuildCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/core/Hash64.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'S', 'T', 'Y', 'C', 'A', 'C', 'H', '1'};

// What stands before the bytes in a cache file.
struct Header {
    // The struct is written to disk as it lies in memory, so a changed layout needs a new magic.
    char magic[8];
    uint64_t program;
    uint64_t key;
    uint64_t size;
    uint64_t digest;  // of the bytes, so a torn or damaged file is not taken
};

struct State {
    std::mutex mutex;
    std::string folder;
};
State& Shared() {
    static State s;
    return s;
}

// Without slashes and dots, a kind cannot point outside the cache folder.
bool ValidKind(std::string_view kind) {
    if (kind.empty() || kind.size() > 64) return false;
    for (char c : kind)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

uint64_t Digest(std::string_view bytes) {
    Hash64 h;
    h.Add(bytes);
    return h.Value();
}

// The file of a kind, or empty when the cache is off or the kind cannot name a file.
std::string FileOf(std::string_view kind) {
    if (!ValidKind(kind)) return {};
    std::string folder = BuildCache::Folder();
    if (folder.empty()) return {};
    return (fs::path(folder) / (std::string(kind) + ".cache")).string();
}

}  // namespace

void BuildCache::SetFolder(std::string folder) {
    std::lock_guard lock(Shared().mutex);
    Shared().folder = std::move(folder);
}

// Returns a copy made under the lock, so a concurrent SetFolder cannot change it in the caller's
// hands.
std::string BuildCache::Folder() {
    std::lock_guard lock(Shared().mutex);
    return Shared().folder;
}

uint64_t BuildCache::ProgramKey() {
    // Worked out once per process from the executable's file identity, size and modification time,
    // so a rebuilt program misses the old entries.
    static const uint64_t key = [] {
        struct stat s;
        if (stat("/proc/self/exe", &s) != 0) return uint64_t{0};
        Hash64 h;
        for (uint64_t v : {static_cast<uint64_t>(s.st_dev), static_cast<uint64_t>(s.st_ino),
                           static_cast<uint64_t>(s.st_size), static_cast<uint64_t>(s.st_mtim.tv_sec),
                           static_cast<uint64_t>(s.st_mtim.tv_nsec)})
            h.Add(v);
        // Setting the lowest bit turns a hash of 0 into 1, at the cost of merging pairs such as 6
        // and 7.
        return h.Value() | 1;  // never 0, which means unknown
    }();
    return key;
}

std::optional<std::string> BuildCache::Find(std::string_view kind, uint64_t key) {
    const std::string path = FileOf(kind);
    const uint64_t program = ProgramKey();
    if (path.empty() || program == 0) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::optional<std::string> found;
    Header header;
    struct stat s;
    // The size is checked against the real file before the buffer is allocated, so a damaged size
    // field cannot ask for huge memory.
    if (std::fread(&header, sizeof header, 1, file) == 1 && std::memcmp(header.magic, kMagic, 8) == 0 &&
        header.program == program && header.key == key && fstat(fileno(file), &s) == 0 &&
        static_cast<uint64_t>(s.st_size) == sizeof header + header.size) {
        std::string bytes(header.size, '\0');
        // An empty entry is a valid hit; fread with a size of 0 would return 0 and look like a
        // failure.
        if ((header.size == 0 || std::fread(bytes.data(), header.size, 1, file) == 1) &&
            Digest(bytes) == header.digest)
            found = std::move(bytes);
    }
    std::fclose(file);
    return found;
}

bool BuildCache::Store(std::string_view kind, uint64_t key, std::string_view bytes) {
    const std::string path = FileOf(kind);
    const uint64_t program = ProgramKey();
    if (path.empty() || program == 0) return false;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) return false;
    Header header;
    std::memcpy(header.magic, kMagic, 8);
    header.program = program;
    header.key = key;
    header.size = bytes.size();
    header.digest = Digest(bytes);
    // Written beside and renamed over the old file, so a reader never meets half a file.
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(&header, sizeof header, 1, file) == 1 &&
              (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file) == 1);
    // fclose stands first so that it runs even after a failed write; it also reports errors from
    // flushing buffered data.
    ok = std::fclose(file) == 0 && ok;
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    // A failed write or rename leaves the previous cache file in place.
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

}  // namespace engine
