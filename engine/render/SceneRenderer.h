#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/camera/Rect.h"
#include "engine/core/ObjectId.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector2.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/MergedMesh.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "engine/ui/SpritePainter.h"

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
    // Triangles handed to the GL in the last frame, before back faces are culled.
    size_t Triangles() const { return triangles_; }
    // Round shapes that cover few pixels are drawn from a coarser level of detail, as long as
    // its triangles stray at most this many pixels from the full shape; 0 draws every shape full.
    void SetMaxSilhouetteError(float pixels) { maxSilhouetteError_ = pixels; }
    // Crowds of small meshes are placed on the CPU and drawn in one plain call (see
    // GpuMesh::DrawMerged); the window turns this on for a software rasterizer.
    void SetMergeSmallMeshes(bool merge) { mergeSmallMeshes_ = merge; }
    // Large draws are flushed at once, so that a software rasterizer's drawing threads work
    // on them while the rest of the frame is prepared; the window turns this on for one.
    void SetFlushLargeDraws(bool flush) { flushLargeDraws_ = flush; }

private:
    // Screen-space drawing for the UI pass: pixels, origin bottom-left.
    void DrawScreenQuad(const Rect& rect, const Color& color, Texture& texture);
    // Nine-slice drawing for rounded panels and buttons.
    void DrawSlicedQuad(const Rect& rect, const Color& color, Texture& texture);
    Texture& NamedTexture(const std::string& name);
    struct Batch;
    // The screen batch that takes the next quad with `texture`, drawing the one before first
    // when its texture differs.
    Batch& ScreenBatch(Texture& texture);
    void FlushScreenBatch();
    // A texture holding `text` (white; tint it with the quad's colour) for the label `owner`.
    // Each label keeps one texture while it is drawn and draws its text into it again only
    // when the text or its style changed.
    Texture* TextTexture(ObjectId owner, const std::string& text, int pixelSize, bool bold,
                         FontLibrary::LineAlign align = FontLibrary::LineAlign::Center);

    struct Batch {
        GpuMesh* mesh = nullptr;
        Texture* texture = nullptr;
        std::vector<MeshInstance> instances;
        // A closed shape draws only its front faces; a mirrored one (negative scale) winds
        // the other way.
        bool cull = false;
        bool mirrored = false;
        // The placed copies of a batch kept from frame to frame, when it is drawn merged.
        std::unique_ptr<MergedMesh> merged = nullptr;
    };
    struct CachedText {
        std::unique_ptr<Texture> texture;
        std::string content;  // the style and text drawn into the texture
        bool used = false;
    };
    struct BatchKey {
        int mesh;
        int detail;
        std::string texture;
        bool mirrored;
        // Spelled out: older standard libraries have no three-way comparison of strings.
        bool operator<(const BatchKey& o) const {
            return std::tie(mesh, detail, texture, mirrored) <
                   std::tie(o.mesh, o.detail, o.texture, o.mirrored);
        }
    };

    static constexpr size_t MergeFrom = 16;             // instances of one batch worth merging
    static constexpr size_t FlushAfterIndices = 12000;  // of one draw, over all its instances

    // What a component is to the renderer.
    enum class Drawn : uint8_t {
        Nothing,
        Light,
        WorldText,
        WorldSprite,
        Particles,
        Mesh,
        SkinnedMesh,
        Canvas
    };
    Drawn KindOf(const class Component& component);
    // Gathers what `object` and its children draw.
    void Collect(GameObject& object);
    // The largest length a unit along one of the model's axes takes in the world.
    static float AxisScale(const Matrix4& model);
    // False when a primitive placed by `model` (of axis scale `scale`) lies wholly outside the
    // camera's view.
    bool InView(PrimitiveMesh mesh, const Matrix4& model, float scale) const;
    // The coarsest level of detail of `mesh` that looks like the full shape where it is drawn.
    int Detail(PrimitiveMesh mesh, const Matrix4& model, float scale) const;
    void DrawBatch(Batch& batch);
    void DrawBatches(std::vector<Batch>& batches, const Matrix4& viewProjection, bool lit);
    void DrawWorld(const Camera& camera);
    void DrawLabels(const Camera& camera, const Matrix4& viewProjection);
    void DrawScreenUi();
    // A darkening with its cut-out's shape left clear, through the stencil buffer.
    void DrawSpotlight(const class SpotlightMask& mask, const Rect& rect, const Color& color);
    // A sprite's pixels as a texture, cached by what the picture depends on (its key).
    Texture& SpriteTexture(const struct SpriteDefinition* sprite);
    static std::string SpriteKey(const struct SpriteDefinition& sprite);
    // True when the cut-out's picture marks every pixel of `area` (screen pixels), so that a
    // darkening drawn there would show nowhere.
    bool CutOutEverywhere(const class Image& cutout, const Rect& area);
    void BeginPass(const Matrix4& viewProjection, bool lit);
    GpuMesh& PrimitiveGpuMesh(int shape, int detail = 0);

    struct Program {
        ShaderProgram shader;
        GLint viewProjection = -1, lit = -1, texture = -1, lightDirection = -1, lightColor = -1, ambient = -1;
    };
    Program instanced_;               // copies placed by per-instance inputs
    Program placed_;                  // merged copies, placed on the CPU
    std::vector<Batch> screenBatch_;  // quads waiting to be drawn, in order
    FontLibrary fonts_;
    std::map<std::pair<int, int>, std::unique_ptr<GpuMesh>> primitives_;  // by shape and detail
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;
    std::unordered_map<ObjectId, CachedText> texts_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> sprites_;
    std::unordered_map<std::string, SpritePixels> cutoutPixels_;
    std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> skinned_;
    std::vector<std::pair<const std::type_info*, Drawn>> kinds_;

    // Filled by Collect for the frame being drawn.
    std::map<BatchKey, Batch> meshBatches_;
    std::vector<Batch> skinnedBatches_;
    std::vector<uint64_t> liveSkinned_;
    std::vector<class ParticleEffect*> particles_;
    std::vector<const class WorldText*> worldTexts_;
    std::vector<const class WorldSprite*> worldSprites_;
    // Enabled canvases on active objects, in scene order.
    std::vector<class Canvas*> canvases_;
    const Light* light_ = nullptr;
    // The main camera's view volume for this frame: planes (a, b, c, d) with a, b, c of unit
    // length, inside where a x + b y + c z + d >= 0.
    std::array<std::array<float, 4>, 6> frustum_{};
    bool cullToView_ = false;
    // The view-projection's last row (a point's w, its depth) and the pixels a unit spans at
    // depth 1, for choosing levels of detail.
    std::array<float, 4> depth_{};
    float pixelsPerUnit_ = 0.0f;
    float maxSilhouetteError_ = 0.5f;

    Matrix4 screenProjection_;
    Vector2 viewport_;  // pixels
    int drawCalls_ = 0;
    size_t triangles_ = 0;
    bool mergeSmallMeshes_ = false;
    bool flushLargeDraws_ = false;
};

}  // namespace engine
