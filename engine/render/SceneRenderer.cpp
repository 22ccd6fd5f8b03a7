/*
 * Draws one frame of a world. Render empties last frame's lists, walks the object tree to sort
 * what is visible into batches and lists, then draws meshes, blended camera-facing quads and the
 * screen UI, in that order. The lists hold plain pointers into the scene and the texture cache, so
 * they are good for the current frame only. Mesh batches outlive the frame and are refilled, while
 * the GPU meshes of blended skins are dropped once a frame goes by without them.
 */
#include "engine/render/SceneRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextPlacement.h"
#include "engine/ui/WorldSprite.h"
#include "engine/ui/WorldText.h"

namespace engine {

SceneRenderer::SceneRenderer() : screenUi_(drawer_, textures_) {}
SceneRenderer::~SceneRenderer() = default;

// Stops at the first step that fails, leaving `error` to that step. The fonts are opened last.
bool SceneRenderer::Initialize(std::string* error) {
    if (!drawer_.Initialize(error)) return false;
    // Every frame needs these two; made now, the first frame costs no more than the others.
    textures_.Named("white");
    drawer_.Primitive(static_cast<int>(PrimitiveMesh::Quad));
    return textures_.Initialize(error);
}

SceneRenderer::Drawn SceneRenderer::KindOf(const Component& component) {
    // What a component draws depends on its class alone: found by casts once per class.
    auto [known, fresh] = kinds_.try_emplace(&typeid(component), Drawn::Nothing);
    // try_emplace has just stored Nothing for a new class, and that stays if no cast below
    // matches.
    if (!fresh) return known->second;
    Drawn& kind = known->second;
    // SkinnedMeshRenderer has to be tested before Renderer, its base, or skinned meshes would be
    // taken for plain ones and their blend shapes ignored.
    if (dynamic_cast<const Light*>(&component))
        kind = Drawn::Light;
    else if (dynamic_cast<const WorldText*>(&component))
        kind = Drawn::WorldText;
    else if (dynamic_cast<const WorldSprite*>(&component))
        kind = Drawn::WorldSprite;
    else if (dynamic_cast<const ParticleEffect*>(&component))
        kind = Drawn::Particles;
    else if (dynamic_cast<const SkinnedMeshRenderer*>(&component))
        kind = Drawn::SkinnedMesh;
    else if (dynamic_cast<const Renderer*>(&component))
        kind = Drawn::Mesh;
    else if (dynamic_cast<const Canvas*>(&component))
        kind = Drawn::Canvas;
    return kind;
}

// Sorts one object's components into the frame's lists, then does the same for its children. An
// inactive object ends the walk for its whole subtree. The view must be set beforehand, since
// meshes are culled here.
void SceneRenderer::Collect(GameObject& object) {
    if (!object.ActiveSelf()) return;
    // Objects and components lie apart in memory, and reading them is most of this walk:
    // asking for them all at once lets their reads overlap.
    for (const auto& component : object.Components()) __builtin_prefetch(component.get());
    for (size_t i = 0; i < object.ChildCount(); ++i) __builtin_prefetch(object.Child(i));
    // The world matrix is fetched at most once per object, and not at all without an enabled
    // renderer.
    bool placed = false;
    Matrix4 toWorld;
    for (const auto& component : object.Components()) {
        if (!component->IsAlive()) continue;
        const Drawn kind = KindOf(*component);
        switch (kind) {
            case Drawn::Nothing:
                continue;
            case Drawn::Light: {
                auto* light = static_cast<const Light*>(component.get());
                // The first enabled light in tree order wins, parents before children; later ones
                // are ignored.
                if (light->enabled() && !light_) light_ = light;
                continue;
            }
            case Drawn::WorldText: {
                auto* text = static_cast<const WorldText*>(component.get());
                if (text->enabled() && !text->text().empty()) worldTexts_.push_back(text);
                continue;
            }
            case Drawn::WorldSprite: {
                auto* sprite = static_cast<const WorldSprite*>(component.get());
                if (sprite->enabled()) worldSprites_.push_back(sprite);
                continue;
            }
            case Drawn::Particles: {
                auto* effect = static_cast<ParticleEffect*>(component.get());
                if (effect->enabled() && effect->IsPlaying()) particles_.push_back(effect);
                continue;
            }
            case Drawn::Canvas: {
                auto* canvas = static_cast<Canvas*>(component.get());
                if (canvas->enabled()) canvases_.push_back(canvas);
                continue;
            }
            case Drawn::Mesh:
            case Drawn::SkinnedMesh:
                break;
        }
        auto* renderer = static_cast<const Renderer*>(component.get());
        if (!renderer->enabled()) continue;
        if (!placed) {
            // The transform's own world matrix: kept while nothing above it moves.
            toWorld = object.transform().LocalToWorldMatrix();
            placed = true;
        }
        MeshInstance inst =
            MeshInstance::Of(toWorld, renderer->color, renderer->textureScale.x, renderer->textureScale.y,
                             renderer->textureOffset.x, renderer->textureOffset.y);
        // A skinned mesh at rest is its base shape and joins the instanced batches.
        bool blended = false;
        // One weight above zero is enough to need a mesh of its own.
        if (kind == Drawn::SkinnedMesh)
            for (const BlendShape& shape : static_cast<const SkinnedMeshRenderer*>(renderer)->blendShapes)
                blended = blended || shape.weight > 0;
        if (blended) {
            auto* skinned = static_cast<const SkinnedMeshRenderer*>(renderer);
            // Keyed by the id itself: a hash of it is not unique where size_t is narrower.
            const ObjectId key = skinned->Id();
            // Render uses this list to decide which GPU meshes to keep.
            liveSkinned_.push_back(key);
            auto& gpu = skinned_[key];
            if (!gpu) gpu = std::make_unique<GpuMesh>();
            // The blended geometry is uploaded again each frame, into the same GpuMesh. This path
            // skips the view test and keeps `cull` false, so both sides are drawn.
            gpu->Upload(skinned->BlendedMesh());
            skinnedBatches_.push_back({gpu.get(), &textures_.Named(renderer->texture), {inst}});
            continue;
        }
        // Worked out once for both the view test and the choice of detail.
        const float scale = ViewVolume::AxisScale(toWorld);
        if (!view_.Contains(renderer->mesh, toWorld, scale)) continue;
        const int detail = view_.Detail(renderer->mesh, toWorld, scale);
        // Scale (-1, 1, 1) has determinant -1 and is mirrored; (-1, -1, 1) has determinant 1 and
        // is not. Mirrored copies need their own batch, because the winding is set per batch.
        bool mirrored = MeshInstance::Determinant3(toWorld) < 0.0f;
        const int shape = static_cast<int>(renderer->mesh);
        // Looked up through a view, so a full BatchKey is built only when the batch is new.
        auto found = meshBatches_.find(BatchKeyView{shape, detail, renderer->texture, mirrored});
        if (found == meshBatches_.end())
            found = meshBatches_.emplace(BatchKey{shape, detail, renderer->texture, mirrored}, RenderBatch{})
                        .first;
        RenderBatch& batch = found->second;
        // Filled in once, as these values follow from the key and Render clears nothing but the
        // instances.
        if (!batch.mesh) {
            batch.mesh = &drawer_.Primitive(shape, detail);
            batch.texture = &textures_.Named(renderer->texture);
            // Compares addresses: empty and unknown names resolve to the same white texture.
            batch.plain = batch.texture == &textures_.Named("white");
            batch.cull = Mesh::IsClosed(renderer->mesh);
            batch.mirrored = mirrored;
            batch.merged = std::make_unique<MergedMesh>();
        }
        batch.instances.push_back(inst);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i));
}

void SceneRenderer::DrawWorld(const Camera& camera) {
    Matrix4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    // Without a light in the scene, a fixed slanting direction, white light and a bluish ambient
    // stand in. Intensity scales the light's colour but not the ambient.
    Vector3 direction = light_ ? light_->transform().Forward() : Vector3{0.3f, -0.8f, 0.5f}.Normalized();
    Color lightColor = light_ ? light_->color : Color{1, 1, 1, 1};
    float intensity = light_ ? light_->intensity : 1.0f;
    Color ambient = light_ ? light_->ambientColor : Color{0.45f, 0.45f, 0.5f, 1};

    drawer_.SetLight(direction,
                     {lightColor.r * intensity, lightColor.g * intensity, lightColor.b * intensity, 1},
                     ambient);
    drawer_.BeginPass(viewProjection, true);
    drawer_.SetEye(camera.transform().Position());

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    for (auto& [key, batch] : meshBatches_) drawer_.Draw(batch);
    for (RenderBatch& b : skinnedBatches_) drawer_.Draw(b);

    // Camera-facing quads: particles, then labels and sprites; blended, not hiding each other.
    Quaternion facing = camera.transform().Rotation();
    // One batch takes the particles of all effects, since they share the quad and the circle
    // texture.
    std::vector<RenderBatch> billboards(1);
    billboards[0].mesh = &drawer_.Primitive(static_cast<int>(PrimitiveMesh::Quad));
    billboards[0].texture = &textures_.Named("circle");
    for (ParticleEffect* effect : particles_)
        for (const ParticleEffect::Particle& p : effect->Particles())
            billboards[0].instances.push_back(MeshInstance::Of(
                Matrix4::TRS(p.position, facing, {p.size, p.size, p.size}), p.color, 1, 1, 0, 0));
    drawer_.ClearEye();
    // The depth test stays on while writes are off: meshes still hide these quads, but the quads
    // do not hide one another.
    glDepthMask(GL_FALSE);
    drawer_.DrawAll(billboards, viewProjection, false);
    DrawLabels(camera, viewProjection);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawLabels(const Camera& camera, const Matrix4& viewProjection) {
    // Labels and sprites turn to the camera so that price tags read from any height. Those out
    // of view are left out (a text's texture is still asked for, so that it is kept), and
    // sprites in a row with one picture are drawn in one call.
    Quaternion facing = camera.transform().Rotation();
    GpuMesh& quad = drawer_.Primitive(static_cast<int>(PrimitiveMesh::Quad));
    std::vector<RenderBatch> batches;
    auto add = [&](Texture& texture, const Matrix4& model, const Color& color) {
        if (!view_.Contains(PrimitiveMesh::Quad, model, ViewVolume::AxisScale(model))) return;
        // Joins only neighbours, so the drawing order, which matters for blending, is kept:
        // pictures A, A, B, A make three batches.
        if (batches.empty() || batches.back().texture != &texture) batches.push_back({&quad, &texture, {}});
        batches.back().instances.push_back(MeshInstance::Of(model, color, 1, 1, 0, 0));
    };
    for (const WorldSprite* sprite : worldSprites_) {
        Vector3 scale = sprite->transform().LossyScale();
        add(textures_.Sprite(sprite->sprite().Definition()),
            Matrix4::TRS(sprite->transform().Position(), facing, {scale.x, scale.y, 1}), sprite->color());
    }
    for (const WorldText* text : worldTexts_) {
        // Asked for before the view test in `add`, since asking is what keeps the texture through
        // EndFrame.
        Texture* texture = textures_.Text(text->Id(), text->text(), TextPlacement::WorldTextPixels, true);
        if (!texture) continue;
        // The quad's size comes from the texture's pixel size and the object's y scale.
        const Vector2 size = TextPlacement::WorldQuad(*text, text->transform().LossyScale().y,
                                                      texture->Width(), texture->Height());
        add(*texture, Matrix4::TRS(text->transform().Position(), facing, {size.x, size.y, 1}), text->color());
    }
    drawer_.DrawAll(batches, viewProjection, false);
}

void SceneRenderer::Render(World& world, int width, int height) {
    drawer_.ResetCounts();
    // Batches keep their storage from frame to frame; only their contents go.
    for (auto& [key, batch] : meshBatches_) batch.instances.clear();
    skinnedBatches_.clear();
    liveSkinned_.clear();
    particles_.clear();
    worldTexts_.clear();
    worldSprites_.clear();
    canvases_.clear();
    // Has to be reset, because Collect only sets the light while it is null.
    light_ = nullptr;
    textures_.BeginFrame();

    // Without a camera the walk still runs, as it finds the canvases and the light that gives the
    // background colour.
    const Camera* camera = Camera::main();
    if (camera)
        view_.Set(*camera, height);
    else
        view_.Clear();
    for (GameObject* root : world.Roots()) Collect(*root);

    // Read after the walk, which is what finds the light.
    Color sky = light_ ? light_->backgroundColor : Color{0.55f, 0.75f, 0.92f, 1};
    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending over an opaque pixel leaves it opaque: 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(sky.r, sky.g, sky.b, 1);
    // glClear obeys the depth mask, so writes must be on for the depth buffer to be cleared.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) DrawWorld(*camera);

    // The screen UI covers the world whatever its depth.
    glDisable(GL_DEPTH_TEST);
    screenUi_.Draw(canvases_, width, height);

    // Comes after the UI as well as the world, because the UI shares these textures and its labels
    // must count as used.
    textures_.EndFrame();
    // Blend-shaped meshes of renderers not drawn this frame are let go.
    for (auto it = skinned_.begin(); it != skinned_.end();) {
        // A renderer that was disabled, removed or back at rest this frame is not in the list; its
        // mesh is made anew if it blends again.
        bool live = std::find(liveSkinned_.begin(), liveSkinned_.end(), it->first) != liveSkinned_.end();
        it = live ? std::next(it) : skinned_.erase(it);
    }
}

}  // namespace engine
