/*
 * Returns a picture from the build cache if a complete one is stored there, and otherwise paints
 * it and stores the result. An entry is the width and height as two 32-bit integers followed by
 * the RGBA bytes.
 */
#include "engine/render/PaintCache.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/core/BuildCache.h"
#include "engine/core/Hash64.h"

namespace engine {

PaintCache::Picture PaintCache::Get(const std::string& what, const std::string& key,
                                    const std::function<Picture()>& paint) {
    Hash64 h;
    h.AddPiece(what);
    h.AddPiece(key);
    const uint64_t id = h.Value();
    char kind[64];
    std::snprintf(kind, sizeof kind, "%s-%016llx", what.c_str(), static_cast<unsigned long long>(id));

    if (std::optional<std::string> kept = BuildCache::Find(kind, id)) {
        int32_t size[2];
        if (kept->size() >= sizeof size) {
            std::memcpy(size, kept->data(), sizeof size);
            const size_t bytes = kept->size() - sizeof size;
            // A 2 x 3 picture must have exactly 24 bytes after its 8-byte header; an entry cut
            // short or with a size of zero falls through to painting.
            if (size[0] > 0 && size[1] > 0 && bytes == static_cast<size_t>(size[0]) * size[1] * 4) {
                Picture picture{size[0], size[1], std::vector<uint8_t>(bytes)};
                std::memcpy(picture.rgba.data(), kept->data() + sizeof size, bytes);
                return picture;
            }
        }
    }
    Picture picture = paint();
    // A picture whose pixels don't match its size is still returned but not stored, so the next
    // call paints again.
    if (picture.width > 0 && picture.height > 0 &&
        picture.rgba.size() == static_cast<size_t>(picture.width) * picture.height * 4) {
        const int32_t size[2] = {picture.width, picture.height};
        std::string bytes(reinterpret_cast<const char*>(size), sizeof size);
        bytes.append(reinterpret_cast<const char*>(picture.rgba.data()), picture.rgba.size());
        BuildCache::Store(kind, id, bytes);
    }
    return picture;
}

}  // namespace engine
