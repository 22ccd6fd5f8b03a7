/*
 * Tells the type registry which fields of the render components designer data may set, and how two
 * special types are read from JSON. The two codecs turn a string into a mesh shape or a checked
 * texture name and report a bad value through the load context with its path; RegisterRenderTypes
 * then binds field names to members and setters.
 */
#include "engine/render/RenderTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

// Shapes are written by name ("Box", "sphere", ...), which reads better in data than a number.
template <>
struct FieldCodec<PrimitiveMesh> {
    static bool Read(const Json& j, PrimitiveMesh& out, LoadContext& ctx, const std::string& path) {
        if (j.is_string() && Mesh::FromName(j.get<std::string>(), out)) return true;
        // The comma runs the error call and then yields false, whatever Error returns.
        return ctx.Error(path, "expected a mesh name (Box, Cylinder, Sphere, Capsule, Plane, Quad), found " +
                                   (j.is_string() ? "'" + j.get<std::string>() + "'" : JsonTypeName(j))),
               false;
    }
};

// A texture name is checked when read, so a typo is one clear error instead of a blank mesh.
template <>
struct FieldCodec<TextureName> {
    static bool Read(const Json& j, TextureName& out, LoadContext& ctx, const std::string& path) {
        if (!FieldCodec<std::string>::Read(j, out.value, ctx, path)) return false;
        // An empty name is accepted and means plain colour.
        if (out.value.empty() || ProceduralTexture::IsKnown(out.value)) return true;
        std::string known;
        // Builds a list such as "white, checker, stripes": the separator is left out before the
        // first name.
        for (const std::string& n : ProceduralTexture::Names()) known += (known.empty() ? "" : ", ") + n;
        return ctx.Error(path, "unknown texture '" + out.value + "' (known: " + known + ")"), false;
    }
};

void RegisterRenderTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    // The texture goes through its setter, which takes a TextureName, the type the checking codec
    // above is written for; the member itself is a plain string.
    r.Register<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("textureScale", &MeshRenderer::textureScale)
        .Property("texture", &MeshRenderer::SetTextureName)
        .Field("textureScale", &MeshRenderer::textureScale)
        .Field("textureOffset", &MeshRenderer::textureOffset);

    r.RegisterRecord<BlendShape>("BlendShape")
        .Field("name", &BlendShape::name)
        .Field("scale", &BlendShape::scale)
        .Field("offset", &BlendShape::offset)
        .Field("weight", &BlendShape::weight);
    r.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer")
        .Field("mesh", &SkinnedMeshRenderer::mesh)
        .Field("color", &SkinnedMeshRenderer::color)
        .Property("texture", &SkinnedMeshRenderer::SetTextureName)
        .Field("textureScale", &SkinnedMeshRenderer::textureScale)
        .Field("textureOffset", &SkinnedMeshRenderer::textureOffset)
        .Field("blendShapes", &SkinnedMeshRenderer::blendShapes);

    // Just the settings are registered; whether the effect plays, and since when, is private
    // state.
    r.Register<ParticleEffect>("ParticleEffect")
        .Field("count", &ParticleEffect::count)
        .Field("duration", &ParticleEffect::duration)
        .Field("speed", &ParticleEffect::speed)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("size", &ParticleEffect::size)
        .Field("startColor", &ParticleEffect::startColor)
        .Field("endColor", &ParticleEffect::endColor);

    // The direction has no field: SceneRenderer takes it from the forward axis of the light's
    // transform.
    r.Register<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambientColor", &Light::ambientColor)
        .Field("backgroundColor", &Light::backgroundColor);
}

}  // namespace engine
