/*
 * Checks how layer masks are built from numbers and names, how they are decoded from JSON, and how
 * collider fields are read through the type registry. Both reading tests pass a RecordingContext,
 * which keeps the error messages so that a test can look at their path and text. Layer names are
 * set through static calls rather than on an object, so the tests name different layers, 9 and 10,
 * to stay out of each other's way.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"

namespace {

using namespace engine;

// Only Error does any work here. The other overrides return null, false or nothing, so a value
// read through this context must not depend on assets, templates, nested records or object
// references.
class RecordingContext : public LoadContext {
public:
    std::vector<std::string> errors;
    void Error(const std::string& path, const std::string& message) override {
        errors.push_back(path + ": " + message);
    }
    void ResolveObject(const std::string&, const std::string&, std::function<void(GameObject*)>) override {}
    std::shared_ptr<const void> LoadAsset(const std::string&, const std::string&,
                                          const std::type_info&) override {
        return nullptr;
    }
    std::shared_ptr<const Template> LoadTemplate(const std::string&, const std::string&) override {
        return nullptr;
    }
    bool ReadRecord(const Json&, void*, const std::type_info&, const std::string&) override { return false; }
    bool HasRecord(const std::type_info&) const override { return false; }
};

TEST(LayerMask, BuildsFromNumbersAndNames) {
    // Each layer number sets the bit of that index: 0x80000000 for 31, 8 for 3 and 1 for 0.
    EXPECT_EQ(LayerMask::FromLayers({0, 3, 31}).value, 0x80000009u);
    // Numbers outside 0 to 31 add no bit, and the rest of the mask is still built.
    EXPECT_EQ(LayerMask::FromLayers({-1, 32}).value, 0u);
    EXPECT_TRUE(LayerMask::FromLayers({5}).Contains(5));
    EXPECT_FALSE(LayerMask::Everything().Contains(32));

    LayerMask::SetLayerName(9, "Money");
    EXPECT_EQ(LayerMask::NameToLayer("Money"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
    // An unknown name adds nothing, so "Nowhere" leaves only bits 9 and 0, which is 513.
    EXPECT_EQ(LayerMask::GetMask({"Money", "Default", "Nowhere"}).value, (1u << 9) | 1u);
    EXPECT_EQ(LayerMask::LayerToName(9), "Money");
}

TEST(LayerMask, ReadsFromDesignerData) {
    LayerMask::SetLayerName(10, "Zones");
    struct Case {
        const char* json;
        uint32_t expected;  // checked when no error is expected
        const char* error;  // part of the expected message, or null
    };
    // The edges are those of 32 bits: -1 and 4294967295 both mean every layer, while 4294967296 is
    // one too many. A list error carries the index of the bad element, so 32 in second place is
    // reported at "/1".
    const Case cases[] = {
        {"1024", 1024u, nullptr},
        {"-1", 0xffffffffu, nullptr},
        {"4294967295", 0xffffffffu, nullptr},
        {"[0, 3, \"Zones\"]", (1u << 10) | 9u, nullptr},
        {"[]", 0u, nullptr},
        {"4294967296", 0, "does not fit"},
        {"[3, 32]", 0, "/1: layer 32 is not between 0 and 31"},
        {"[\"Lava\"]", 0, "no layer is named \"Lava\""},
        {"\"Zones\"", 0, "expected a layer mask"},
        {"[true]", 0, "expected a layer number or name"},
    };
    for (const Case& c : cases) {
        RecordingContext ctx;
        // 77 equals none of the expected values, so a failed read that cleared or partly filled
        // the mask would show.
        LayerMask mask(77u);
        bool ok = FieldCodec<LayerMask>::Read(Json::parse(c.json), mask, ctx, "/mask");
        if (!c.error) {
            EXPECT_TRUE(ok) << c.json;
            EXPECT_EQ(mask.value, c.expected) << c.json;
            EXPECT_TRUE(ctx.errors.empty()) << c.json;
        } else {
            EXPECT_FALSE(ok) << c.json;
            EXPECT_EQ(mask.value, 77u) << c.json << " leaves the field as it was";
            // This must stop the case on failure, because the next lines index errors[0].
            ASSERT_EQ(ctx.errors.size(), 1u) << c.json;
            EXPECT_NE(ctx.errors[0].find(c.error), std::string::npos) << ctx.errors[0];
            EXPECT_EQ(ctx.errors[0].rfind("/mask", 0), 0u) << ctx.errors[0];
        }
    }
}

TEST(PhysicsTypes, ColliderFieldsAreRegistered) {
    RegisterPhysicsTypes();
    const TypeInfo* box = TypeRegistry::Instance().Find("BoxCollider");
    ASSERT_NE(box, nullptr);
    World world;
    GameObject& go = world.CreateGameObject("zone");
    auto& collider = go.AddComponent<BoxCollider>();
    RecordingContext ctx;
    for (const auto& [name, json] : std::vector<std::pair<std::string, std::string>>{
             {"size", "[2, 3, 4]"}, {"center", "[0, 1, 0]"}, {"isTrigger", "true"}}) {
        const FieldInfo* f = box->FindField(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_TRUE(f->read(static_cast<Component*>(&collider), Json::parse(json), ctx, "/" + name)) << name;
    }
    EXPECT_EQ(collider.size(), (Vector3{2, 3, 4}));
    EXPECT_EQ(collider.center(), (Vector3{0, 1, 0}));
    EXPECT_TRUE(collider.isTrigger);
    for (const char* type : {"SphereCollider", "CapsuleCollider", "Rigidbody"})
        EXPECT_NE(TypeRegistry::Instance().Find(type), nullptr) << type;
}

}  // namespace
