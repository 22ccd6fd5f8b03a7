#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/camera/Rect.h"
#include "engine/core/ObjectId.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {

class World;
class GameObject;
class Camera;
class Light;

// Draws one frame of a world into the current GL framebuffer: lit meshes, particles, world
// labels and sprites facing the camera, then the screen UI on top. Needs a current GL
// context for its whole life.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Builds the shaders and finds the fonts; false with one clear error.
    bool Initialize(std::string* error);
    void Render(World& world, int width, int height);

    // Draw calls of the last frame (instanced batches count once).
    int DrawCalls() const { return drawCalls_; }

private:
    // Screen-space drawing for the UI pass: pixels, origin bottom-left.
    void DrawScreenQuad(const Rect& rect, const Color& color, Texture& texture);
    // Nine-slice drawing for rounded panels and buttons.
    void DrawSlicedQuad(const Rect& rect, const Color& color, Texture& texture);
    Texture& NamedTexture(const std::string& name);
    // A texture holding `text` (white; tint it with the quad's colour), kept while drawn.
    Texture* TextTexture(const std::string& text, int pixelSize, bool bold,
                         FontLibrary::LineAlign align = FontLibrary::LineAlign::Center);

    struct Batch {
        GpuMesh* mesh = nullptr;
        Texture* texture = nullptr;
        std::vector<MeshInstance> instances;
    };
    struct CachedText {
        std::unique_ptr<Texture> texture;
        bool used = false;
    };

    void Collect(GameObject& object);
    void DrawBatches(std::vector<Batch>& batches, const Matrix4& viewProjection, bool lit);
    void DrawWorld(const Camera& camera);
    void DrawLabels(const Camera& camera, const Matrix4& viewProjection);
    void DrawScreenUi(World& world);
    // A darkening with its cut-out's shape left clear, through the stencil buffer.
    void DrawSpotlight(const class SpotlightMask& mask, const Rect& rect, const Color& color);
    // A sprite's pixels as a texture, cached by what the picture depends on.
    Texture& SpriteTexture(const struct SpriteDefinition* sprite);
    void BeginPass(const Matrix4& viewProjection, bool lit);
    GpuMesh& PrimitiveGpuMesh(int shape);

    ShaderProgram program_;
    FontLibrary fonts_;
    std::map<int, std::unique_ptr<GpuMesh>> primitives_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;
    std::unordered_map<std::string, CachedText> texts_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> sprites_;
    std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> skinned_;

    // Filled by Collect for the frame being drawn.
    std::map<std::pair<int, std::string>, Batch> meshBatches_;
    std::vector<Batch> skinnedBatches_;
    std::vector<uint64_t> liveSkinned_;
    std::vector<class ParticleEffect*> particles_;
    std::vector<const class WorldText*> worldTexts_;
    std::vector<const class WorldSprite*> worldSprites_;
    const Light* light_ = nullptr;

    Matrix4 screenProjection_;
    int drawCalls_ = 0;
};

}  // namespace engine
