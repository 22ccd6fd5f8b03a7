/*
 * Uploads RGBA pixels to a GL texture and, when asked, builds its mipmap chain on the CPU. Upload
 * creates the texture on first use, sets wrapping and filters on every call, then makes each
 * smaller level from the one above through HalfSize. The size and mipmap flag it remembers decide
 * whether the next upload can reuse level 0.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// The next smaller level of a mipmap chain: each texel the mean of the (up to) four below it.
std::vector<uint8_t> HalfSize(const uint8_t* rgba, int width, int height, int& outWidth, int& outHeight) {
    // Halves round down but never below 1, the level sizes the GL expects: 5 by 1 becomes 2 by 1.
    outWidth = std::max(1, width / 2);
    outHeight = std::max(1, height / 2);
    std::vector<uint8_t> out(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight) * 4);
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0, count = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        // The clamp matters only for a side of 1, where the same texel is read
                        // twice and `count` still reaches 4.
                        int sx = std::min(width - 1, x * 2 + dx), sy = std::min(height - 1, y * 2 + dy);
                        sum += rgba[(static_cast<size_t>(sy) * static_cast<size_t>(width) +
                                     static_cast<size_t>(sx)) *
                                        4 +
                                    static_cast<size_t>(c)];
                        ++count;
                    }
                // Adding half the count rounds to nearest: a sum of 10 over 4 gives 3, not 2.
                out[(static_cast<size_t>(y) * static_cast<size_t>(outWidth) + static_cast<size_t>(x)) * 4 +
                    static_cast<size_t>(c)] = static_cast<uint8_t>((sum + count / 2) / count);
            }
    return out;
}

}  // namespace

Texture::~Texture() {
    if (id_) glDeleteTextures(1, &id_);
}

void Texture::Upload(int width, int height, const uint8_t* rgba, bool repeat, bool mipmaps) {
    bool fresh = !id_;
    if (fresh) glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!fresh && width == width_ && height == height_ && mipmaps == mipmaps_) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
    width_ = width;
    height_ = height;
    mipmaps_ = mipmaps;
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The GL's default minifying filter reads mipmaps, and a texture with level 0 alone would then
    // be incomplete, so the plain filter must be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (!mipmaps) return;
    // Made here rather than by glGenerateMipmap: a software GL compiles a program the first
    // time it generates mipmaps, which costs more start-up time than these small textures do.
    std::vector<uint8_t> level;
    const uint8_t* above = rgba;
    // Runs down to 1 by 1, since the GL needs the full chain: 8 by 2 adds 4 by 1, 2 by 1 and 1 by
    // 1.
    for (int w = width, h = height, i = 1; w > 1 || h > 1; ++i) {
        int nw = 0, nh = 0;
        std::vector<uint8_t> next = HalfSize(above, w, h, nw, nh);
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        // `above` pointed into the old `level` until now, so it is set again after the move.
        level = std::move(next);
        above = level.data();
        w = nw;
        h = nh;
    }
}

}  // namespace engine
