#include "engine/render/BatchDrawer.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/render/Texture.h"

namespace engine {

namespace {

// One vertex and one fragment program, built in four forms. PLACED: copies already placed in the
// world on the CPU (merged crowds), with no per-copy inputs to read. TEXTURED: copies that sample
// their batch's texture; those in plain colour (the white texture) neither carry texture
// coordinates nor sample, which a software rasterizer pays for at every pixel.
// The light is reckoned at the vertices: it has no highlight, so flat faces look the same and
// round ones nearly so, while a software rasterizer interpolates one input less and shades
// each pixel with one multiply. The normal is normalized here, in full precision: the
// unnormalized normals of thin, wide boxes (the cofactors of their scale) overflow a half float.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 10) in vec4 i_color;
#ifndef PLACED
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec3 i_normal0;
layout(location = 8) in vec3 i_normal1;
layout(location = 9) in vec3 i_normal2;
#endif
#ifdef TEXTURED
layout(location = 2) in vec2 a_uv;
#ifndef PLACED
layout(location = 11) in vec4 i_uv;
#endif
out vec2 v_uv;
#endif
uniform mat4 u_viewProjection;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform float u_lit;
out vec4 v_color;
void main() {
#ifdef PLACED
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
    vec3 normal = a_normal;
#else
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    gl_Position = u_viewProjection * model * vec4(a_position, 1.0);
    vec3 normal = mat3(i_normal0, i_normal1, i_normal2) * a_normal;
#endif
    float diffuse = max(dot(normalize(normal), -u_lightDirection), 0.0);
    vec3 light = mix(vec3(1.0), u_ambient + u_lightColor * diffuse, u_lit);
    v_color = vec4(i_color.rgb * light, i_color.a);
#if defined(TEXTURED) && defined(PLACED)
    v_uv = a_uv;
#elif defined(TEXTURED)
    v_uv = a_uv * i_uv.xy + i_uv.zw;
#endif
}
)";

const char* const kFragmentShader = R"(
precision mediump float;
in vec4 v_color;
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    fragColor = texture(u_texture, v_uv) * v_color;
#else
    fragColor = v_color;
#endif
    if (fragColor.a < 0.01) discard;
}
)";

std::string Form(const char* body, bool placed, bool textured) {
    return std::string("#version 300 es\n") + (placed ? "#define PLACED\n" : "") +
           (textured ? "#define TEXTURED\n" : "") + body;
}

}  // namespace

bool BatchDrawer::Initialize(std::string* error) {
    const struct {
        Program* program;
        bool placed, textured;
    } programs[] = {{&instanced_, false, true},
                    {&placed_, true, true},
                    {&plainInstanced_, false, false},
                    {&plainPlaced_, true, false}};
    for (const auto& [p, placed, textured] : programs) {
        const std::string vertex = Form(kVertexShader, placed, textured);
        const std::string fragment = Form(kFragmentShader, false, textured);
        if (!p->shader.Build(vertex.c_str(), fragment.c_str(), error)) return false;
        p->viewProjection = p->shader.Uniform("u_viewProjection");
        p->lit = p->shader.Uniform("u_lit");
        p->texture = p->shader.Uniform("u_texture");
        p->lightDirection = p->shader.Uniform("u_lightDirection");
        p->lightColor = p->shader.Uniform("u_lightColor");
        p->ambient = p->shader.Uniform("u_ambient");
    }
    return true;
}

void BatchDrawer::SetLight(const Vector3& direction, const Color& color, const Color& ambient) {
    for (const Program* p : {&plainPlaced_, &plainInstanced_, &placed_, &instanced_}) {
        glUseProgram(p->shader.Id());
        glUniform3f(p->lightDirection, direction.x, direction.y, direction.z);
        glUniform3f(p->lightColor, color.r, color.g, color.b);
        glUniform3f(p->ambient, ambient.r, ambient.g, ambient.b);
    }
}

GpuMesh& BatchDrawer::Primitive(int shape, int detail) {
    auto& slot = primitives_[{shape, detail}];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        slot->Upload(Mesh::Primitive(static_cast<PrimitiveMesh>(shape), detail));
    }
    return *slot;
}

void BatchDrawer::BeginPass(const Matrix4& viewProjection, bool lit) {
    for (const Program* p : {&plainPlaced_, &plainInstanced_, &placed_, &instanced_}) {
        glUseProgram(p->shader.Id());
        glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, viewProjection.m.data());
        glUniform1f(p->lit, lit ? 1.0f : 0.0f);
        glUniform1i(p->texture, 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

void BatchDrawer::Draw(RenderBatch& b) {
    if (b.instances.empty()) return;
    if (b.cull) {
        // Front faces turn clockwise seen from outside; the view mirrors that to
        // counter-clockwise on screen, and a mirrored placement mirrors it back.
        glEnable(GL_CULL_FACE);
        glFrontFace(b.mirrored ? GL_CW : GL_CCW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    if (!b.plain) glBindTexture(GL_TEXTURE_2D, b.texture->Id());
    size_t triangles = b.instances.size() * b.mesh->IndexCount() / 3;
    if (mergeSmallMeshes_ && b.instances.size() >= MergeFrom && b.mesh->CanMerge()) {
        glUseProgram((b.plain ? plainPlaced_ : placed_).shader.Id());
        triangles = b.mesh->DrawMerged(b.instances, b.merged.get(), b.cull && hasEye_ ? &eye_ : nullptr);
    } else {
        glUseProgram((b.plain ? plainInstanced_ : instanced_).shader.Id());
        b.mesh->Draw(b.instances);
    }
    ++drawCalls_;
    triangles_ += triangles;
    // A software GL draws only what was flushed: its drawing threads start on a large batch
    // while this thread prepares the next ones, instead of all of them waiting for the end.
    if (flushLargeDraws_ && triangles * 3 >= FlushAfterIndices) glFlush();
}

void BatchDrawer::DrawAll(std::vector<RenderBatch>& batches, const Matrix4& viewProjection, bool lit) {
    BeginPass(viewProjection, lit);
    for (RenderBatch& b : batches) Draw(b);
}

void BatchDrawer::ResetCounts() {
    drawCalls_ = 0;
    triangles_ = 0;
}

}  // namespace engine
