#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/math/Matrix4.h"
#include "engine/render/BatchDrawer.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/RenderTextures.h"
#include "engine/render/ScreenUiPass.h"
#include "engine/render/ViewVolume.h"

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
    int DrawCalls() const { return drawer_.DrawCalls(); }
    // Triangles handed to the GL in the last frame, before back faces are culled.
    size_t Triangles() const { return drawer_.Triangles(); }
    // Round shapes that cover few pixels are drawn from a coarser level of detail, as long as
    // its triangles stray at most this many pixels from the full shape; 0 draws every shape full.
    void SetMaxSilhouetteError(float pixels) { view_.SetMaxSilhouetteError(pixels); }
    // Crowds of small meshes are placed on the CPU and drawn in one plain call (see
    // GpuMesh::DrawMerged); the window turns this on for a software rasterizer.
    void SetMergeSmallMeshes(bool merge) { drawer_.SetMergeSmallMeshes(merge); }
    // Large draws are flushed at once, so that a software rasterizer's drawing threads work
    // on them while the rest of the frame is prepared; the window turns this on for one.
    void SetFlushLargeDraws(bool flush) { drawer_.SetFlushLargeDraws(flush); }

private:
    struct BatchKey {
        int mesh;
        int detail;
        std::string texture;
        bool mirrored;
    };
    // The key of the batch a renderer joins, looked up without copying its texture's name.
    struct BatchKeyView {
        int mesh;
        int detail;
        std::string_view texture;
        bool mirrored;
    };
    struct BatchOrder {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            if (a.detail != b.detail) return a.detail < b.detail;
            if (const int c = std::string_view(a.texture).compare(b.texture)) return c < 0;
            return a.mirrored < b.mirrored;
        }
    };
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
    void DrawWorld(const Camera& camera);
    void DrawLabels(const Camera& camera, const Matrix4& viewProjection);

    BatchDrawer drawer_;
    RenderTextures textures_;
    ViewVolume view_;
    ScreenUiPass screenUi_;
    std::unordered_map<ObjectId, std::unique_ptr<GpuMesh>> skinned_;  // by renderer
    std::unordered_map<const std::type_info*, Drawn> kinds_;

    // Filled by Collect for the frame being drawn.
    std::map<BatchKey, RenderBatch, BatchOrder> meshBatches_;
    std::vector<RenderBatch> skinnedBatches_;
    std::vector<ObjectId> liveSkinned_;
    std::vector<class ParticleEffect*> particles_;
    std::vector<const class WorldText*> worldTexts_;
    std::vector<const class WorldSprite*> worldSprites_;
    // Enabled canvases on active objects, in scene order.
    std::vector<class Canvas*> canvases_;
    const Light* light_ = nullptr;
};

}  // namespace engine
