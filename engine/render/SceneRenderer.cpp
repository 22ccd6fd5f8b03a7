/*
 * Draws one frame of the world with OpenGL ES 3: the 3D scene first, then the canvases over it.
 * Render empties last frame's lists, derives the culling planes from the main camera and has
 * Collect sort the components of the object tree into lists and mesh batches, which DrawWorld and
 * DrawScreenUi then draw. Primitive meshes, named textures and sprites are made on first use and
 * kept by key, while text textures and blended meshes go after a frame that does not use them.
 * Initialize must succeed before the first Render.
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
#include "engine/render/PaintCache.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpotlightMask.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldSprite.h"
#include "engine/ui/WorldText.h"

namespace engine {

namespace {

// Locations 3 to 11 carry one copy's data, the parts MakeInstance fills: four columns of the model
// matrix, three columns of the normal matrix, the colour, then the uv scale in i_uv.xy and the uv
// offset in i_uv.zw.
const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec3 i_normal0;
layout(location = 8) in vec3 i_normal1;
layout(location = 9) in vec3 i_normal2;
layout(location = 10) in vec4 i_color;
layout(location = 11) in vec4 i_uv;
uniform mat4 u_viewProjection;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    gl_Position = u_viewProjection * model * vec4(a_position, 1.0);
    v_normal = mat3(i_normal0, i_normal1, i_normal2) * a_normal;
    v_uv = a_uv * i_uv.xy + i_uv.zw;
    v_color = i_color;
}
)";

// Copies already placed in the world on the CPU (merged crowds): no per-copy inputs to read.
const char* const kPlacedVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 10) in vec4 i_color;
uniform mat4 u_viewProjection;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
    v_normal = a_normal;
    v_uv = a_uv;
    v_color = i_color;
}
)";

// Shared by both vertex shaders, so their outputs must keep the same names and types. The discard
// does more than skip clear pixels: a discarded fragment writes no depth and no stencil, and
// DrawSpotlight relies on that to mark just the visible part of a cut-out. u_lit is 1 for world
// meshes and 0 for billboards and UI, which keep their plain colour.
const char* const kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform float u_lit;
out vec4 fragColor;
void main() {
    vec4 base = texture(u_texture, v_uv) * v_color;
    if (base.a < 0.01) discard;
    float diffuse = max(dot(normalize(v_normal), -u_lightDirection), 0.0);
    vec3 lit = base.rgb * (u_ambient + u_lightColor * diffuse);
    fragColor = vec4(mix(base.rgb, lit, u_lit), base.a);
}
)";

// Determinant of the model's 3 x 3 part: negative for a mirrored placement.
float Determinant3(const Matrix4& m) {
    return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
           m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
           m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

// su and sv tile the picture and ou and ov shift it. With a scale below 1 the quad shows a part of
// the picture, which is how DrawSlicedQuad picks its pieces. A flattened model with determinant 0
// counts as not mirrored and still gets finite normals, since nothing is divided by the
// determinant.
MeshInstance MakeInstance(const Matrix4& model, const Color& color, float su, float sv, float ou, float ov) {
    MeshInstance inst{};
    for (int i = 0; i < 16; ++i) inst.model[i] = model.m[static_cast<size_t>(i)];
    // Normals take the inverse transpose of the 3 x 3 part, so non-uniform scale keeps them
    // perpendicular: its cofactors over the determinant (the shader normalizes, so only the
    // determinant's sign matters).
    float sign = Determinant3(model) < 0.0f ? -1.0f : 1.0f;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Taking the next two rows and columns in a cycle builds the alternating sign of the
            // cofactors in, so no extra sign by position is needed. For r = 0, c = 1 this gives
            // m12 * m20 - m10 * m22.
            int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            float cofactor = model.At(r1, c1) * model.At(r2, c2) - model.At(r1, c2) * model.At(r2, c1);
            // Stored column by column, as the shader's mat3 takes it: row 1 of column 2 lands in
            // normal[7].
            inst.normal[c * 3 + r] = cofactor * sign;
        }
    inst.color[0] = color.r;
    inst.color[1] = color.g;
    inst.color[2] = color.b;
    inst.color[3] = color.a;
    inst.uv[0] = su;
    inst.uv[1] = sv;
    inst.uv[2] = ou;
    inst.uv[3] = ov;
    return inst;
}

}  // namespace

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

// Needs a current GL context. It stops at the first shader that does not build and returns false;
// the font library is opened last and its result is the final answer.
bool SceneRenderer::Initialize(std::string* error) {
    for (Program* p : {&instanced_, &placed_}) {
        if (!p->shader.Build(p == &placed_ ? kPlacedVertexShader : kVertexShader, kFragmentShader, error))
            return false;
        // Uniform locations belong to one program, so they are looked up for both and kept;
        // BeginPass and DrawWorld likewise have to set their values in both.
        p->viewProjection = p->shader.Uniform("u_viewProjection");
        p->lit = p->shader.Uniform("u_lit");
        p->texture = p->shader.Uniform("u_texture");
        p->lightDirection = p->shader.Uniform("u_lightDirection");
        p->lightColor = p->shader.Uniform("u_lightColor");
        p->ambient = p->shader.Uniform("u_ambient");
    }
    // Every frame needs these two; made now, the first frame costs no more than the others.
    NamedTexture("white");
    PrimitiveGpuMesh(static_cast<int>(PrimitiveMesh::Quad));
    return fonts_.Open(error);
}

// Uploads a shape at a detail level the first time it is asked for. The mesh sits on the heap
// behind its slot, so the pointers that batches keep from frame to frame stay good when more
// entries are added.
GpuMesh& SceneRenderer::PrimitiveGpuMesh(int shape, int detail) {
    auto& slot = primitives_[{shape, detail}];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        slot->Upload(Mesh::Primitive(static_cast<PrimitiveMesh>(shape), detail));
    }
    return *slot;
}

Texture& SceneRenderer::NamedTexture(const std::string& name) {
    // Empty and unknown names share the "white" texture, which leaves the mesh's own colour
    // unchanged when the shader multiplies them. The reference binds to a temporary string and
    // keeps it alive to the end of the function.
    const std::string& key = name.empty() || !ProceduralTexture::IsKnown(name) ? std::string("white") : name;
    auto& slot = textures_[key];
    if (!slot) {
        // The result of Generate needs no check: the key is either "white" or a name IsKnown has
        // accepted.
        PaintCache::Picture pixels = PaintCache::Get("texture", key, [&] {
            ProceduralTexture generated;
            ProceduralTexture::Generate(key, generated);
            return PaintCache::Picture{generated.width, generated.height, std::move(generated.rgba)};
        });
        slot = std::make_unique<Texture>();
        slot->Upload(pixels.width, pixels.height, pixels.rgba.data(), true, true);
    }
    return *slot;
}

// Keeps one texture per owning component and renders again when something that shapes the picture
// changes. The content string holds all of it: bold "Hi" at 24 pixels with alignment 0 is
// "24b0:Hi". Returns null for empty text or when the rendered image has no width, so callers must
// check.
Texture* SceneRenderer::TextTexture(ObjectId owner, const std::string& text, int pixelSize, bool bold,
                                    FontLibrary::LineAlign align) {
    if (text.empty()) return nullptr;
    CachedText& entry = texts_[owner];
    // Marked before the content check, so an unchanged text also survives the clean-up at the end
    // of Render.
    entry.used = true;
    std::string content =
        std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(static_cast<int>(align)) + ":" + text;
    if (entry.texture && entry.content == content) return entry.texture.get();
    FontLibrary::Image image = fonts_.Render(text, pixelSize, bold, align);
    // A real content string is not empty, so clearing it makes the next call try again instead of
    // returning the old picture.
    if (image.width == 0) {
        entry.content.clear();
        return nullptr;
    }
    if (!entry.texture) entry.texture = std::make_unique<Texture>();
    entry.texture->Upload(image.width, image.height, image.rgba.data(), false, false);
    entry.content = std::move(content);
    return entry.texture.get();
}

// Types are compared by address in a short list. Should one class have two type_info addresses, it
// would just get a second entry with the same kind.
SceneRenderer::Drawn SceneRenderer::KindOf(const Component& component) {
    // What a component draws depends on its class alone: found by casts once per class.
    const std::type_info* type = &typeid(component);
    for (const auto& [known, kind] : kinds_)
        if (known == type) return kind;
    Drawn kind = Drawn::Nothing;
    // SkinnedMeshRenderer derives from Renderer, so it has to be tested before it; the other way
    // round, blend shapes would be ignored and the mesh drawn at rest.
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
    kinds_.emplace_back(type, kind);
    return kind;
}

// Walks the tree depth first, an object before its children, and leaves out the whole subtree of
// an inactive object. Components that are not drawn as meshes are only noted here and drawn later.
// Needs the frustum and depth values that Render computes beforehand, as meshes are culled and
// given a detail level on the spot.
void SceneRenderer::Collect(GameObject& object) {
    if (!object.ActiveSelf()) return;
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
                // The first enabled light in tree order lights the scene; later ones are ignored.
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
        // The matrix is fetched once for an object with several renderers, and not at all for one
        // without an enabled renderer.
        if (!placed) {
            // The transform's own world matrix: kept while nothing above it moves.
            toWorld = object.transform().LocalToWorldMatrix();
            placed = true;
        }
        MeshInstance inst =
            MakeInstance(toWorld, renderer->color, renderer->textureScale.x, renderer->textureScale.y,
                         renderer->textureOffset.x, renderer->textureOffset.y);
        // A skinned mesh at rest is its base shape and joins the instanced batches.
        bool blended = false;
        if (kind == Drawn::SkinnedMesh)
            for (const BlendShape& shape : static_cast<const SkinnedMeshRenderer*>(renderer)->blendShapes)
                blended = blended || shape.weight > 0;
        // A blended mesh has a form of its own, so it is uploaded again in each frame it is drawn
        // and gets its own batch. It skips the view test below, because the radii in InView are
        // those of the base shapes. The key noted in liveSkinned_ keeps its GPU mesh from being
        // dropped at the end of Render.
        if (blended) {
            auto* skinned = static_cast<const SkinnedMeshRenderer*>(renderer);
            uint64_t key = std::hash<ObjectId>{}(skinned->Id());
            liveSkinned_.push_back(key);
            auto& gpu = skinned_[key];
            if (!gpu) gpu = std::make_unique<GpuMesh>();
            gpu->Upload(skinned->BlendedMesh());
            skinnedBatches_.push_back({gpu.get(), &NamedTexture(renderer->texture), {inst}});
            continue;
        }
        const float scale = AxisScale(toWorld);
        if (!InView(renderer->mesh, toWorld, scale)) continue;
        const int detail = Detail(renderer->mesh, toWorld, scale);
        // Part of the batch key because the front-face direction is set once per draw: a mirrored
        // box cannot share a draw with an unmirrored one.
        bool mirrored = Determinant3(toWorld) < 0.0f;
        const int shape = static_cast<int>(renderer->mesh);
        Batch& batch = meshBatches_[{shape, detail, renderer->texture, mirrored}];
        // True just the first time a key turns up. Render empties the instances of a batch but
        // keeps the batch, so these values stay set in later frames.
        if (!batch.mesh) {
            batch.mesh = &PrimitiveGpuMesh(shape, detail);
            batch.texture = &NamedTexture(renderer->texture);
            batch.cull = Mesh::IsClosed(renderer->mesh);
            batch.mirrored = mirrored;
            batch.merged = std::make_unique<MergedMesh>();
        }
        batch.instances.push_back(inst);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i));
}

// The length of the longest column of the 3 x 3 part. A model scaled by (1, 3, 2) gives 3 however
// it is rotated; the lengths are compared squared, so one square root is enough.
float SceneRenderer::AxisScale(const Matrix4& model) {
    float scale = 0.0f;
    for (int c = 0; c < 3; ++c) {
        float x = model.At(0, c), y = model.At(1, c), z = model.At(2, c);
        scale = std::max(scale, x * x + y * y + z * z);
    }
    return std::sqrt(scale);
}

bool SceneRenderer::InView(PrimitiveMesh mesh, const Matrix4& model, float scale) const {
    if (!cullToView_) return true;
    // The primitive's bounding sphere around its origin, grown by the largest axis scale.
    static constexpr float kRadius[] = {0.867f, 1.119f, 0.501f, 1.001f, 7.072f, 0.708f};
    const float radius = kRadius[static_cast<int>(mesh)] * scale;
    const float cx = model.At(0, 3), cy = model.At(1, 3), cz = model.At(2, 3);
    // The planes point inwards and have unit normals, so the sum is a distance in world units.
    // With radius 0.501 and scale 2, a mesh is dropped once its centre lies more than 1.002
    // outside one plane. Near a corner of the view a hidden mesh may still pass, which costs some
    // drawing but loses nothing visible.
    for (const auto& p : frustum_)
        if (p[0] * cx + p[1] * cy + p[2] * cz + p[3] < -radius) return false;
    return true;
}

// Picks the coarsest level whose outline strays from that of level 0 by at most
// maxSilhouetteError_ pixels. Level 0 is the full shape and the answer whenever the size on screen
// cannot be told.
int SceneRenderer::Detail(PrimitiveMesh mesh, const Matrix4& model, float scale) const {
    // Without a camera, depth_ and pixelsPerUnit_ are not computed for this frame and must not be
    // used.
    if (!cullToView_ || maxSilhouetteError_ <= 0.0f || !Mesh::HasDetailLevels(mesh)) return 0;
    const float w =
        depth_[0] * model.At(0, 3) + depth_[1] * model.At(1, 3) + depth_[2] * model.At(2, 3) + depth_[3];
    // A centre on or behind the camera plane has no usable depth, and the division below would
    // give infinity or a negative size.
    if (w <= 0.0f) return 0;
    // Pixels per unit of the shape at its centre's depth; its near side is a little closer,
    // which the error bound, taken at the largest axis scale, leaves room for.
    const float pixels = pixelsPerUnit_ * scale / w;
    const float full = Mesh::SurfaceError(mesh, 0);
    // Runs from coarse to fine, so the first level that fits is the cheapest. An extra error of
    // 0.01 units at 40 pixels per unit is 0.4 pixels, which passes a limit of 0.5.
    for (int level = Mesh::DetailLevels - 1; level > 0; --level)
        if ((Mesh::SurfaceError(mesh, level) - full) * pixels <= maxSilhouetteError_) return level;
    return 0;
}

// Prepares both programs, since DrawBatch may switch between them within a pass. The order
// matters: instanced_ comes last and stays in use, which DrawBatch counts on when it draws without
// merging. The sampler is set to unit 0, the unit made active here for the texture binds that
// follow.
void SceneRenderer::BeginPass(const Matrix4& viewProjection, bool lit) {
    for (const Program* p : {&placed_, &instanced_}) {
        glUseProgram(p->shader.Id());
        glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, viewProjection.m.data());
        glUniform1f(p->lit, lit ? 1.0f : 0.0f);
        glUniform1i(p->texture, 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::DrawBatch(Batch& b) {
    // Mesh batches outlive the frame, so one whose objects are gone or out of view is still in the
    // map with no instances.
    if (b.instances.empty()) return;
    if (b.cull) {
        // Front faces turn clockwise seen from outside; the view mirrors that to
        // counter-clockwise on screen, and a mirrored placement mirrors it back.
        glEnable(GL_CULL_FACE);
        glFrontFace(b.mirrored ? GL_CW : GL_CCW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glBindTexture(GL_TEXTURE_2D, b.texture->Id());
    // Many copies of a mesh that allows it are placed on the CPU and drawn with the program that
    // reads no per-copy matrices. The instanced program is put back straight after, because the
    // next batch expects it to be in use.
    if (mergeSmallMeshes_ && b.instances.size() >= MergeFrom && b.mesh->CanMerge()) {
        glUseProgram(placed_.shader.Id());
        b.mesh->DrawMerged(b.instances, b.merged.get());
        glUseProgram(instanced_.shader.Id());
    } else
        b.mesh->Draw(b.instances);
    ++drawCalls_;
    // Three indices make a triangle: 10 copies of a mesh with 36 indices count as 120.
    triangles_ += b.instances.size() * b.mesh->IndexCount() / 3;
    // A software GL draws only what was flushed: its drawing threads start on a large batch
    // while this thread prepares the next ones, instead of all of them waiting for the end.
    if (flushLargeDraws_ && b.instances.size() * b.mesh->IndexCount() >= FlushAfterIndices) glFlush();
}

void SceneRenderer::DrawBatches(std::vector<Batch>& batches, const Matrix4& viewProjection, bool lit) {
    BeginPass(viewProjection, lit);
    for (Batch& b : batches) DrawBatch(b);
}

// Draws solid meshes first, with depth writing on, then the blended quads over them. Without a
// light in the scene, a slanted white light and a grey ambient stand in.
void SceneRenderer::DrawWorld(const Camera& camera) {
    Matrix4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    Vector3 direction = light_ ? light_->transform().Forward() : Vector3{0.3f, -0.8f, 0.5f}.Normalized();
    Color lightColor = light_ ? light_->color : Color{1, 1, 1, 1};
    float intensity = light_ ? light_->intensity : 1.0f;
    Color ambient = light_ ? light_->ambientColor : Color{0.45f, 0.45f, 0.5f, 1};

    // glUniform writes to the program in use, so each one is made current before its light values
    // are set. BeginPass then leaves the instanced program in use for the batches.
    for (const Program* p : {&placed_, &instanced_}) {
        glUseProgram(p->shader.Id());
        glUniform3f(p->lightDirection, direction.x, direction.y, direction.z);
        glUniform3f(p->lightColor, lightColor.r * intensity, lightColor.g * intensity,
                    lightColor.b * intensity);
        glUniform3f(p->ambient, ambient.r, ambient.g, ambient.b);
    }
    BeginPass(viewProjection, true);

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    for (auto& [key, batch] : meshBatches_) DrawBatch(batch);
    for (Batch& b : skinnedBatches_) DrawBatch(b);

    // Camera-facing quads: particles, then labels and sprites; blended, not hiding each other.
    Quaternion facing = camera.transform().Rotation();
    // All particles of all effects share the circle picture, so they go into a single batch and a
    // single draw.
    std::vector<Batch> billboards(1);
    billboards[0].mesh = &PrimitiveGpuMesh(static_cast<int>(PrimitiveMesh::Quad));
    billboards[0].texture = &NamedTexture("circle");
    for (ParticleEffect* effect : particles_)
        for (const ParticleEffect::Particle& p : effect->Particles())
            billboards[0].instances.push_back(MakeInstance(
                Matrix4::TRS(p.position, facing, {p.size, p.size, p.size}), p.color, 1, 1, 0, 0));
    // Depth is still tested, so a mesh in front covers these quads; only the writing stops, and it
    // is turned on again at the end.
    glDepthMask(GL_FALSE);
    DrawBatches(billboards, viewProjection, false);
    DrawLabels(camera, viewProjection);
    glDepthMask(GL_TRUE);
}

// Called from DrawWorld while depth writing is off. Sprites come first and texts after them, so a
// text blends over a sprite in the same place. Each label has its own batch, in list order.
void SceneRenderer::DrawLabels(const Camera& camera, const Matrix4& viewProjection) {
    // Labels and sprites turn to the camera so that price tags read from any height.
    Quaternion facing = camera.transform().Rotation();
    GpuMesh& quad = PrimitiveGpuMesh(static_cast<int>(PrimitiveMesh::Quad));
    std::vector<Batch> batches;
    for (const WorldSprite* sprite : worldSprites_) {
        // The sprite's own rotation is not used, just its position and its world scale in x and y.
        Vector3 scale = sprite->transform().LossyScale();
        Matrix4 model = Matrix4::TRS(sprite->transform().Position(), facing, {scale.x, scale.y, 1});
        batches.push_back({&quad,
                           &SpriteTexture(sprite->sprite().Definition()),
                           {MakeInstance(model, sprite->color(), 1, 1, 0, 0)}});
    }
    for (const WorldText* text : worldTexts_) {
        // The picture is made at a fixed 64 pixels; how large it appears comes from size() and the
        // scale below, so resizing a label does not render it again.
        Texture* texture = TextTexture(text->Id(), text->text(), 64, true);
        if (!texture) continue;
        int lines = 1;
        for (char c : text->text()) lines += c == '\n';
        Vector3 scale = text->transform().LossyScale();
        // size() is the height of one line in world units, and the width follows the picture's
        // proportions. Two lines of size 0.5 at scale 1 are 1 high; with a 256 x 128 picture they
        // are 2 wide.
        float height = text->size() * static_cast<float>(lines) * scale.y;
        float width = height * static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
        Matrix4 model = Matrix4::TRS(text->transform().Position(), facing, {width, height, 1});
        batches.push_back({&quad, texture, {MakeInstance(model, text->color(), 1, 1, 0, 0)}});
    }
    DrawBatches(batches, viewProjection, false);
}

// Sprites with equal keys share one texture and one set of cut-out pixels. A new definition field
// that changes the picture has to go in here too, or a picture made for another value would be
// reused.
std::string SceneRenderer::SpriteKey(const SpriteDefinition& sprite) {
    return sprite.name + "|" + SpriteShapeName(sprite.shape) + "|" + std::to_string(sprite.width) + "x" +
           std::to_string(sprite.height) + "|" + std::to_string(sprite.color.r) + "," +
           std::to_string(sprite.color.g) + "," + std::to_string(sprite.color.b) + "," +
           std::to_string(sprite.color.a);
}

Texture& SceneRenderer::SpriteTexture(const SpriteDefinition* sprite) {
    if (!sprite) return NamedTexture("white");
    const std::string key = SpriteKey(*sprite);
    auto& slot = sprites_[key];
    if (!slot) {
        PaintCache::Picture pixels = PaintCache::Get("sprite", key, [&] {
            SpritePixels painted = DrawSprite(*sprite);
            PaintCache::Picture bottomUp{painted.width, painted.height,
                                         std::vector<uint8_t>(painted.rgba.size())};
            const size_t row = static_cast<size_t>(painted.width) * 4;
            // Painted rows run from the top and the texture's from the bottom, so they are turned
            // over: in a picture 64 high, row 0 goes to row 63. The turned picture is what the
            // cache is given.
            for (int y = 0; y < painted.height; ++y)
                std::copy_n(&painted.rgba[static_cast<size_t>(y) * row], row,
                            &bottomUp.rgba[static_cast<size_t>(painted.height - 1 - y) * row]);
            return bottomUp;
        });
        slot = std::make_unique<Texture>();
        slot->Upload(pixels.width, pixels.height, pixels.rgba.data(), false, false);
    }
    return *slot;
}

// Tells whether the cut-out would mark the stencil over the whole area, in which case the
// darkening would show nowhere and DrawSpotlight can skip its passes. When in doubt it answers
// false, which costs drawing time but not a wrong picture.
bool SceneRenderer::CutOutEverywhere(const Image& cutout, const Rect& area) {
    if (area.width <= 0 || area.height <= 0) return true;
    const Rect hole = cutout.rectTransform()->ScreenRect();
    if (hole.width <= 0 || hole.height <= 0 || area.x < hole.x || area.y < hole.y ||
        area.xMax() > hole.xMax() || area.yMax() > hole.yMax())
        return false;
    const SpriteDefinition* sprite = cutout.sprite().Definition();
    if (!sprite) return true;  // drawn white: opaque everywhere
    auto& pixels = cutoutPixels_[SpriteKey(*sprite)];
    // Width 0 means the entry is new and not painted yet. These pixels stay in the painter's row
    // order, apart from the turned copy kept for the texture.
    if (pixels.width == 0) pixels = DrawSprite(*sprite);
    if (pixels.width <= 0 || pixels.height <= 0) return false;
    // The texels a filtered lookup reads for the area's pixels, and one more on each side.
    auto texels = [](float from, float to, float origin, float size, int count, int& first, int& last) {
        // Texel centres lie at half positions, hence the -0.5. For a hole 100 wide starting at 0
        // with 50 texels, an area from 20 to 40 gives 9.5 and 19.5, so texels 8 to 21 are checked.
        // The mapping assumes the picture is stretched over the whole hole, as DrawScreenQuad
        // does; slicing the cut-out would make it wrong.
        auto at = [&](float p, int extra) {
            int t =
                static_cast<int>(std::floor((p - origin) / size * static_cast<float>(count) - 0.5f)) + extra;
            return std::clamp(t, 0, count - 1);
        };
        first = at(from, -1);
        last = at(to, 2);
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    texels(area.x, area.xMax(), hole.x, hole.width, pixels.width, x0, x1);
    texels(area.y, area.yMax(), hole.y, hole.height, pixels.height, y0, y1);
    // The cut-out marks the stencil where its alpha reaches 0.01; well above that, filtering
    // cannot bring it below.
    constexpr uint8_t kSurelyMarked = 8;
    // An alpha of 8 in 255 is about 0.031, three times the shader's discard limit.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)  // the picture's rows run from the top, the texture's from the bottom
            if (pixels.At(x, pixels.height - 1 - y)[3] < kSurelyMarked) return false;
    return true;
}

// Darkens a rectangle except where the cut-out's picture is visible. With no active cut-out the
// mask is an ordinary quad.
void SceneRenderer::DrawSpotlight(const SpotlightMask& mask, const Rect& rect, const Color& color) {
    const Image* cutout = mask.ActiveCutout();
    if (!cutout) {
        DrawScreenQuad(rect, color, SpriteTexture(mask.sprite().Definition()));
        return;
    }
    // Hidden highlights keep their cut-out grown over the whole screen: nothing would show.
    const Rect visible{std::max(rect.x, 0.0f), std::max(rect.y, 0.0f), 0, 0};
    // Just the part on screen has to be covered. A mask wholly off screen gives a width or height
    // of zero or less, which CutOutEverywhere reports as covered, so nothing is drawn.
    const Rect area{visible.x, visible.y, std::min(rect.xMax(), viewport_.x) - visible.x,
                    std::min(rect.yMax(), viewport_.y) - visible.y};
    if (CutOutEverywhere(*cutout, area)) return;
    // The cut-out's opaque pixels mark the stencil; the darkening is drawn where they did not.
    // Each step draws at once: batched screen quads must not cross a change of stencil state.
    FlushScreenBatch();
    glEnable(GL_STENCIL_TEST);
    glClearStencil(0);
    // Cleared for each mask, so the marks of an earlier cut-out do not open holes in this one.
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    // The third operation applies where the depth test passes or is off, as it is during the UI,
    // so each fragment that is not discarded writes 1.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Drawn with colour writing off, so it leaves nothing but stencil marks. White keeps the alpha
    // that of the picture alone, which CutOutEverywhere also assumes.
    DrawScreenQuad(cutout->rectTransform()->ScreenRect(), Color::White(),
                   SpriteTexture(cutout->sprite().Definition()));
    FlushScreenBatch();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    DrawScreenQuad(rect, color, SpriteTexture(mask.sprite().Definition()));
    FlushScreenBatch();
    glDisable(GL_STENCIL_TEST);
}

// Canvases are drawn in the order Collect met them and graphics in list order; with the depth test
// off, later ones cover earlier ones. viewport_ and screenProjection_ must be set before, and the
// last quads wait in the screen batch until Render flushes it.
void SceneRenderer::DrawScreenUi() {
    for (Canvas* canvas : canvases_) {
        // Cut-outs are holes in their masks, not pictures.
        std::vector<const Graphic*> cutouts;
        // Gathered in a pass of its own, because a cut-out may come before its mask in the list
        // and would then be drawn as a picture.
        for (Graphic* graphic : canvas->Graphics())
            if (auto* mask = dynamic_cast<SpotlightMask*>(graphic))
                if (const Image* cutout = mask->cutout.Get()) cutouts.push_back(cutout);
        for (Graphic* graphic : canvas->Graphics()) {
            RectTransform* rt = graphic->rectTransform();
            if (!rt) continue;
            if (std::find(cutouts.begin(), cutouts.end(), graphic) != cutouts.end()) continue;
            Rect rect = rt->ScreenRect();
            Color color = graphic->DrawColor();
            if (auto* mask = dynamic_cast<SpotlightMask*>(graphic)) {
                DrawSpotlight(*mask, rect, color);
                continue;
            }
            if (auto* image = dynamic_cast<Image*>(graphic)) {
                const SpriteDefinition* sprite = image->sprite().Definition();
                if (sprite && sprite->shape == SpriteShape::RoundedRect)
                    DrawSlicedQuad(rect, color, SpriteTexture(sprite));
                else
                    DrawScreenQuad(rect, color, SpriteTexture(sprite));
                continue;
            }
            auto* text = dynamic_cast<Text*>(graphic);
            if (!text) continue;
            // Text grows and shrinks with its element's scale (pop-in tweens scale elements).
            float scale = rt->Size().y > 0 ? rect.height / rt->Size().y : 1.0f;
            int a = static_cast<int>(text->alignment());
            // The alignment number counts row by row from the top left: 5 is row 1, column 2, the
            // middle row at the right edge.
            int row = a / 3, column = a % 3;
            // Rendered at the plain font size, with the scale applied to the quad, so a scaling
            // element does not need a new picture in each frame. Sizes from 20 up are bold.
            Texture* texture = TextTexture(text->Id(), text->text(), text->fontSize(), text->fontSize() >= 20,
                                           static_cast<FontLibrary::LineAlign>(column));
            if (!texture || scale <= 0) continue;
            float w = static_cast<float>(texture->Width()) * scale;
            float h = static_cast<float>(texture->Height()) * scale;
            float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - w) * 0.5f : rect.xMax() - w;
            float y = row == 0 ? rect.yMax() - h : row == 1 ? rect.y + (rect.height - h) * 0.5f : rect.y;
            // The corner is rounded to whole pixels, so at scale 1 the texels fall exactly on
            // pixels and the letters stay sharp.
            DrawScreenQuad({std::round(x), std::round(y), w, h}, color, *texture);
        }
    }
}

// Order matters throughout: the view values come before Collect, which culls with them, and
// Collect before the clear, which needs the light's background colour. The clean-up runs last,
// when it is known which texts and blended meshes were used.
void SceneRenderer::Render(World& world, int width, int height) {
    drawCalls_ = 0;
    triangles_ = 0;
    // Batches keep their storage from frame to frame; only their contents go.
    for (auto& [key, batch] : meshBatches_) batch.instances.clear();
    skinnedBatches_.clear();
    liveSkinned_.clear();
    particles_.clear();
    worldTexts_.clear();
    worldSprites_.clear();
    canvases_.clear();
    light_ = nullptr;
    for (auto& [key, entry] : texts_) entry.used = false;

    const Camera* camera = Camera::main();
    // With no main camera the world is not drawn at all, but the sky and the canvases still are.
    cullToView_ = camera != nullptr;
    if (camera) {
        // The planes of the view volume from the rows of the view-projection matrix.
        Matrix4 vp = camera->ProjectionMatrix() * camera->ViewMatrix();
        // A visible point has clip x, y and z between -w and w, so each plane is the w row plus or
        // minus one of the other rows. For i = 3 it is w - y >= 0, the upper limit of y.
        for (int i = 0; i < 6; ++i) {
            const int row = i / 2;
            const float sign = i % 2 == 0 ? 1.0f : -1.0f;
            std::array<float, 4> p{};
            for (int c = 0; c < 4; ++c) p[c] = vp.At(3, c) + sign * vp.At(row, c);
            // Unit normals let InView compare the result with a radius in world units. A plane
            // without a direction is left as it is, to avoid a division by zero.
            const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (length > 0.0f)
                for (float& v : p) v /= length;
            frustum_[i] = p;
        }
        // The w row applied to a point gives its clip w, by which Detail divides.
        for (int c = 0; c < 4; ++c) depth_[static_cast<size_t>(c)] = vp.At(3, c);
        // Pixels covered by one unit where w is 1. With a height of 1080 and a matrix entry of 1.5
        // that is 810, so at w = 10 a unit covers 81 pixels.
        pixelsPerUnit_ = 0.5f * static_cast<float>(height) * std::fabs(camera->ProjectionMatrix().At(1, 1));
    }
    for (GameObject* root : world.Roots()) Collect(*root);

    Color sky = light_ ? light_->backgroundColor : Color{0.55f, 0.75f, 0.92f, 1};
    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target stays opaque: a source of 0.5 over 1 gives 0.5
    // + 0.5 = 1. With the colour factors it would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(sky.r, sky.g, sky.b, 1);
    // glClear obeys the depth mask, so writing has to be on for the depth buffer to be cleared.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) DrawWorld(*camera);

    viewport_ = {static_cast<float>(width), static_cast<float>(height)};
    // One unit is one pixel, with the origin at the bottom left, the space in which ScreenRect
    // values are used here.
    screenProjection_ =
        Matrix4::Orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    glDisable(GL_DEPTH_TEST);
    DrawScreenUi();
    FlushScreenBatch();

    // Drops the texture of a text that was not asked for in this frame, for instance because its
    // object is gone or inactive.
    for (auto it = texts_.begin(); it != texts_.end();)
        it = it->second.used ? std::next(it) : texts_.erase(it);
    // Blend-shaped meshes of renderers not drawn this frame are let go.
    for (auto it = skinned_.begin(); it != skinned_.end();) {
        bool live = std::find(liveSkinned_.begin(), liveSkinned_.end(), it->first) != liveSkinned_.end();
        it = live ? std::next(it) : skinned_.erase(it);
    }
}

// Gives the batch for the next quad, drawing the waiting quads first when the picture changes. The
// reference holds until the next flush, so it should be used at once and not kept.
SceneRenderer::Batch& SceneRenderer::ScreenBatch(Texture& texture) {
    // Quads drawn one after another with the same picture keep their order in one draw.
    if (!screenBatch_.empty() && screenBatch_[0].texture != &texture) FlushScreenBatch();
    if (screenBatch_.empty()) {
        screenBatch_.resize(1);
        screenBatch_[0].mesh = &PrimitiveGpuMesh(static_cast<int>(PrimitiveMesh::Quad));
        screenBatch_[0].texture = &texture;
    }
    return screenBatch_[0];
}

// Draws the waiting quads with the GL state of this moment. It has to run before a state change
// that should not affect them, and once at the end of the frame; an empty batch is fine.
void SceneRenderer::FlushScreenBatch() {
    if (screenBatch_.empty()) return;
    DrawBatches(screenBatch_, screenProjection_, false);
    screenBatch_.clear();
}

void SceneRenderer::DrawScreenQuad(const Rect& rect, const Color& color, Texture& texture) {
    // The quad is centred on its origin with sides of 1, so it is moved to the rectangle's centre
    // and scaled to its size: x = 10 and width 100 put the centre at 60.
    Matrix4 model = Matrix4::TRS({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f, 0},
                                 Quaternion::Identity(), {rect.width, rect.height, 1});
    ScreenBatch(texture).instances.push_back(MakeInstance(model, color, 1, 1, 0, 0));
}

void SceneRenderer::DrawSlicedQuad(const Rect& rect, const Color& color, Texture& texture) {
    // Corners keep their pixel size and only the edges and middle stretch, so rounded corners
    // stay round on a wide button. The corner takes a quarter of the picture.
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    // Held to half the rectangle so that opposite corners do not overlap. A 64 x 64 picture has a
    // border of 16, but on a rectangle 200 x 24 it shrinks to 12.
    const float border = std::min({0.25f * std::min(tw, th), rect.width * 0.5f, rect.height * 0.5f});
    // The same border as a share of the picture, so a corner shows one texel per pixel. When the
    // border shrinks, the corner shows less of the picture instead of squeezing it.
    const float bu = border / tw, bv = border / th;
    const float xs[4] = {rect.x, rect.x + border, rect.xMax() - border, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + border, rect.yMax() - border, rect.yMax()};
    const float us[4] = {0, bu, 1 - bu, 1};
    const float vs[4] = {0, bv, 1 - bv, 1};
    Batch& batch = ScreenBatch(texture);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            float w = xs[i + 1] - xs[i], h = ys[j + 1] - ys[j];
            // When the border is half the height or width, the middle row or column has no size
            // left and is skipped.
            if (w <= 0 || h <= 0) continue;
            Matrix4 model =
                Matrix4::TRS({xs[i] + w * 0.5f, ys[j] + h * 0.5f, 0}, Quaternion::Identity(), {w, h, 1});
            // The piece's share of the picture is passed as uv scale and its start as uv offset.
            // The nine pieces share one texture and so stay in one batch.
            batch.instances.push_back(
                MakeInstance(model, color, us[i + 1] - us[i], vs[j + 1] - vs[j], us[i], vs[j]));
        }
}

}  // namespace engine
