/*
 * Checks the rules that registered types add to their data files: minimums on a component and an
 * asset, and keys that must be GUIDs and stand in one place only. Each test writes JSON files into
 * its own temporary folder, has a DataLibrary read them and compares the errors, which name the
 * file, the JSON path and the reason. The registry is shared by the whole process and filled again
 * before every test, while a new library is made for each look at the files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/TypeRegistry.h"

namespace {

namespace fs = std::filesystem;

// A script with a minimum and a key, and an asset with a minimum.
class Shelf : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::GameObject>> spots;
    std::string key;
};

struct Rules {
    int lanes = 0;
};

void RegisterCheckedTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Register<Shelf>("Shelf")
        .Field("spots", &Shelf::spots)
        .KeyField("key", &Shelf::key, "shelf key")
        .Check([](const Shelf& shelf, const engine::DataCheck& check) {
            // Error takes the name of the field, and the report turns it into the full path, for
            // instance /objects/0/components/0/spots.
            if (shelf.spots.size() < 2) check.Error("spots", "a shelf needs two spots");
        });
    r.RegisterAsset<Rules>("Rules").Field("lanes", &Rules::lanes);
    r.AddCheck<Rules>([](const Rules& rules, const engine::DataCheck& check) {
        if (rules.lanes < 1) check.Error("lanes", "at least one lane");
    });
}

constexpr const char* KeyA = "0b6f3c1e-2d4a-4f5b-8c7d-9e0a1b2c3d4e";
constexpr const char* KeyB = "5a4b3c2d-1e0f-4a9b-8c7d-6e5f4a3b2c1d";

class DataCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCheckedTypes();
        // The test's name is part of the folder's, so tests run side by side in separate processes
        // do not share files.
        root =
            fs::temp_directory_path() /
            ("storeys-check-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by a run that was cut short would be validated too and upset the expected
        // errors.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a library reads it. An existing file is overwritten.
        std::ofstream(root / rel) << text;
    }
    // A scene of one shelf with `spots` spot objects and the given key (raw JSON).
    static std::string Scene(int spots, const std::string& key) {
        // The shelf is object 0 and the spots follow it. For 2 spots, ids becomes "s0", "s1" and
        // objects gets two entries with those ids, so each reference has its object.
        std::string ids, objects;
        for (int i = 0; i < spots; ++i) {
            ids += (i ? ", " : "") + std::string("\"s") + std::to_string(i) + "\"";
            objects += ", {\"id\": \"s" + std::to_string(i) + "\"}";
        }
        return R"({"objects": [{"components": [{"type": "Shelf", "spots": [)" + ids + R"(], "key": )" + key +
               "}]}" + objects + "]}";
    }
    std::vector<std::string> Errors() {
        // A new library for each call, so that files changed since the last call are read from
        // disk again.
        engine::DataLibrary library(root.string());
        std::vector<std::string> out;
        for (const engine::DataError& e : library.ValidateAll()) out.push_back(e.ToString());
        return out;
    }

    fs::path root;
};

TEST_F(DataCheckTest, FailedCheckNamesFileAndFieldAndNothingLoads) {
    Write("scenes/Shop.json", Scene(1, std::string("\"") + KeyA + "\""));
    Write("assets/Rules.json", R"({"asset": "Rules", "lanes": 0})");
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "assets/Rules.json: /lanes: at least one lane",
                            "scenes/Shop.json: /objects/0/components/0/spots: a shelf needs two spots",
                        }));

    engine::World world;
    engine::DataLibrary library(root.string());
    engine::DataErrors errors;
    EXPECT_FALSE(library.LoadScene(world, "scenes/Shop.json", &errors));
    // One error, not two: the bad Rules file is not used by this scene and does not show up when
    // it is loaded.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(world.Roots().empty());
    EXPECT_FALSE(library.LoadAsset<Rules>("assets/Rules.json"));
}

TEST_F(DataCheckTest, KeysMustBeGuidsInStandardForm) {
    struct Case {
        std::string json;
        const char* error;  // null: valid
    };
    const Case cases[] = {
        {std::string("\"") + KeyA + "\"", nullptr},
        {"\"\"", "key is empty; storeys validate-data --fill-keys writes a new GUID into it"},
        {"\"   \"", "key is empty; storeys validate-data --fill-keys writes a new GUID into it"},
        // A free key meets another at a different level index: "1" + "1x" is "11" + "x".
        {"\"1x\"", "not a GUID"},
        {"\"0B6F3C1E-2D4A-4F5B-8C7D-9E0A1B2C3D4E\"", "not a GUID"},
        {"\"0b6f3c1e2d4a4f5b8c7d9e0a1b2c3d4e\"", "not a GUID"},
        {"\"{0b6f3c1e-2d4a-4f5b-8c7d-9e0a1b2c3d4}\"", "not a GUID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Two spots satisfy the shelf's own check, so an error can come only from the key.
        Write("scenes/Shop.json", Scene(2, c.json));
        std::vector<std::string> errors = Errors();
        if (!c.error) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 looks only at the start, so this asks whether the text begins with
        // the path.
        EXPECT_EQ(errors[0].rfind("scenes/Shop.json: /objects/0/components/0/key: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

TEST_F(DataCheckTest, KeyUsedTwiceIsReportedWhereverTheSecondStands) {
    const std::string keyA = std::string("\"") + KeyA + "\"";
    // A template holding a key may be placed once; placed twice, its key is shared.
    Write("templates/Shelf.json",
          R"({"root": {"components": [{"type": "Shelf", "spots": ["a", "b"], "key": )" + keyA +
              R"(}], "children": [{"id": "a"}, {"id": "b"}]}})");
    Write("scenes/Once.json", R"({"objects": [{"template": "templates/Shelf.json"}]})");
    EXPECT_TRUE(Errors().empty()) << "the template and the scene that places it hold one key";

    Write("scenes/Twice.json",
          R"({"objects": [{"template": "templates/Shelf.json"}, {"template": "templates/Shelf.json"}]})");
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{"templates/Shelf.json: /root/components/0/key: the shelf key '" +
                                  std::string(KeyA) + "' is placed more than once in scenes/Twice.json"}));
    // Left in place, it would add its error to those expected below.
    fs::remove(root / "scenes/Twice.json");

    // The key now stands both in the template and in an object written straight into a scene. The
    // error is filed under the template, and its words name the place in the scene.
    Write("scenes/Copy.json", Scene(2, keyA));
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "templates/Shelf.json: /root/components/0/key: the shelf key '" + std::string(KeyA) +
                  "' is also used at scenes/Copy.json:" + "/objects/0/components/0/key"}));
    Write("scenes/Copy.json", Scene(2, std::string("\"") + KeyB + "\""));
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
