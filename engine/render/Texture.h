#pragma once

#include <cstdint>

#include <GLES3/gl3.h>

namespace engine {

// An RGBA GL texture; rows are given bottom-up, so texture coordinate (0, 0) is the
// bottom-left pixel.
class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // `repeat` tiles the texture (mesh patterns); otherwise edges clamp (sprites, text).
    // `mipmaps` is for textures seen at a distance; screen text and sprites are drawn near their
    // own size and need none. Uploading again at the same size reuses the texture's storage.
    void Upload(int width, int height, const uint8_t* rgba, bool repeat, bool mipmaps);
    GLuint Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    GLuint id_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool mipmaps_ = false;
};

}  // namespace engine
