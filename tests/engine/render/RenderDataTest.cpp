/*
 * Loads scene templates from JSON through DataLibrary and checks the rendering components that
 * come out, or the errors when a field is wrong. The fixture registers the render types and offers
 * a folder for JSON that the tests write themselves; the lighting test reads the shipped data
 * folder instead. Good files go through LoadTemplate and then Instantiate in a World, while bad
 * ones go to ValidateFile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

class RenderDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        dir = std::filesystem::path(STOREYS_BINARY_DIR) / "render-data-test";
        std::filesystem::create_directories(dir);
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a library reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    std::filesystem::path dir;
};

TEST_F(RenderDataTest, ShippedLightingLoads) {
    DataLibrary library(STOREYS_SOURCE_DATA_DIR);
    DataErrors errors;
    auto lighting = library.LoadTemplate("render/Lighting.json", &errors);
    // The conditional keeps errors[0] from being read when loading failed without reporting
    // anything.
    ASSERT_TRUE(lighting) << (errors.empty() ? "" : errors[0].ToString());
    World world;
    GameObject* sun = lighting->Instantiate(world);
    ASSERT_NE(sun, nullptr);
    EXPECT_NE(sun->GetComponent<Light>(), nullptr);
}

TEST_F(RenderDataTest, MeshesByNameAndBlendShapesAreRead) {
    // One mesh name is lower case and the other capitalised; the lower-case one must still come
    // out as PrimitiveMesh::Cylinder.
    Write("Door.json", R"({"root": {"name": "door", "components": [
        {"type": "MeshRenderer", "mesh": "cylinder", "texture": "bricks", "color": [1, 0, 0]},
        {"type": "SkinnedMeshRenderer", "mesh": "Box",
         "blendShapes": [{"name": "open", "scale": [0.1, 1, 1], "offset": [0.45, 0, 0]}]}]}})");
    DataLibrary library(dir.string());
    DataErrors errors;
    auto door = library.LoadTemplate("Door.json", &errors);
    ASSERT_TRUE(door) << (errors.empty() ? "" : errors[0].ToString());
    World world;
    GameObject* go = door->Instantiate(world);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->mesh, PrimitiveMesh::Cylinder);
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->texture, "bricks");
    ASSERT_EQ(go->GetComponent<SkinnedMeshRenderer>()->BlendShapeCount(), 1);
}

TEST_F(RenderDataTest, UnknownMeshOrTextureIsOneErrorNamingTheField) {
    struct Case {
        const char* component;
        const char* path;
        const char* word;
    } cases[] = {
        {R"({"type": "MeshRenderer", "mesh": "Pyramid"})", "mesh", "Pyramid"},
        {R"({"type": "MeshRenderer", "mesh": 3})", "mesh", "mesh name"},
        {R"({"type": "SkinnedMeshRenderer", "texture": "marble"})", "texture", "marble"},
    };
    // Each case gets its own file, Bad0.json to Bad2.json, and the error must name exactly that
    // file.
    int n = 0;
    for (const Case& c : cases) {
        std::string file = "Bad" + std::to_string(n++) + ".json";
        Write(file, std::string(R"({"root": {"name": "x", "components": [)") + c.component + "]}}");
        DataLibrary library(dir.string());
        DataErrors errors = library.ValidateFile(file);
        // A second, follow-on error for the same bad field would fail here.
        ASSERT_EQ(errors.size(), 1u) << c.component;
        EXPECT_EQ(errors[0].file, file);
        EXPECT_NE(errors[0].path.find(c.path), std::string::npos) << errors[0].ToString();
        EXPECT_NE(errors[0].message.find(c.word), std::string::npos) << errors[0].ToString();
    }
}

}  // namespace
}  // namespace engine
