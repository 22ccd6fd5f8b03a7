/*
 * Loads scenes, templates and assets from JSON files written into a temporary folder, and checks
 * both what gets built and how mistakes are reported. The types registered below cover plain
 * fields, records, handles between objects, shared assets and templates, and their lifecycle calls
 * go into a shared list that SetUp clears. Good files must yield resolved references and calls in
 * a fixed order. Broken, too deeply nested or circular ones must yield an error with the file and
 * the JSON path. The last tests compare reading files when named with reading them all at once,
 * and check the key made from their content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/TypeRegistry.h"

namespace {

namespace fs = std::filesystem;

// The default count differs from the 7 in the file SetUp writes, so an asset left at its defaults
// would be noticed.
struct Settings {
    int count = 1;
    std::string label;
};

// Refers to its own type, which lets two asset files form a loop.
struct Chain {
    engine::AssetRef<Chain> next;
};

struct Entry {
    std::string id;
    float weight = 0;
};

// Shared by all tests in this file; a test that wants to look at one stage alone clears it first.
std::vector<std::string> gCalls;

// Logs the object's name with the call, so a test sees both the order of calls and which object
// got them.
class Target : public engine::Behaviour {
public:
    void Awake() override { gCalls.push_back("Awake " + gameObject().Name()); }
    void OnValidate() override { gCalls.push_back("OnValidate " + gameObject().Name()); }
};

// Has one field for each kind of value the loader must convert: a number, a vector, a handle to a
// script, a handle to an object, a list of records, an asset and a template.
class Holder : public engine::Behaviour {
public:
    int amount = 0;
    engine::Vector3 offset;
    engine::Handle<Target> target;
    engine::Handle<engine::GameObject> marker;
    std::vector<Entry> entries;
    engine::AssetRef<Settings> settings;
    engine::TemplateRef prefab;
    void Awake() override {
        // References are resolved before any creation call runs.
        gCalls.push_back(std::string("Awake holder, target ") + (target ? "set" : "null"));
    }
};

// Runs before every test in the fixture, so within one process the same names are registered
// repeatedly with the same fields.
void RegisterTestTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.RegisterAsset<Settings>("Settings").Field("count", &Settings::count).Field("label", &Settings::label);
    r.RegisterAsset<Chain>("Chain").Field("next", &Chain::next);
    r.RegisterRecord<Entry>("Entry").Field("id", &Entry::id).Field("weight", &Entry::weight);
    r.Register<Target>("Target");
    r.Register<Holder>("Holder")
        .Field("amount", &Holder::amount)
        .Field("offset", &Holder::offset)
        .Field("target", &Holder::target)
        .Field("marker", &Holder::marker)
        .Field("entries", &Holder::entries)
        .Field("settings", &Holder::settings)
        .Field("prefab", &Holder::prefab);
}

class DataLibraryTest : public ::testing::Test {
protected:
    // The folder carries the test's name, which keeps tests apart when they run side by side. It
    // is removed before it is made, so files left by an interrupted run cannot add errors or
    // change the content key.
    void SetUp() override {
        RegisterTestTypes();
        gCalls.clear();
        root =
            fs::temp_directory_path() /
            ("storeys-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root);
        Write("assets/Settings.json", R"({"asset": "Settings", "count": 7, "label": "seven"})");
        Write("templates/Coin.json", R"({"root": {"name": "Coin", "position": [1, 2, 3],
            "components": [{"type": "Target"}]}})");
    }
    void TearDown() override { fs::remove_all(root); }

    // Replaces an existing file of that name. The stream is a temporary that closes at the end of
    // the statement, so the text is on disk before a library looks for it.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }

    fs::path root;
};

TEST_F(DataLibraryTest, SceneBuildsWithFieldsReferencesAssetsAndNestedTemplates) {
    Write("scenes/Main.json", R"({"objects": [
        {"id": "h", "name": "H", "components": [{"type": "Holder", "amount": 3, "offset": [1, 0, 2],
            "target": "t", "marker": "m", "entries": [{"id": "a", "weight": 0.5}],
            "settings": "assets/Settings.json", "prefab": "templates/Coin.json"}],
         "children": [{"id": "t", "name": "T", "components": [{"type": "Target"}]},
                      {"id": "m", "name": "M", "active": false},
                      {"template": "templates/Coin.json", "name": "PlacedCoin", "position": [0, 5, 0]}]}
    ]})");
    engine::World world;
    engine::DataLibrary library(root.string());
    engine::DataErrors errors;
    // Stops the test on failure, because the lines below use the objects the scene should hold;
    // errors.front() is evaluated only in that case.
    ASSERT_TRUE(library.LoadScene(world, "scenes/Main.json", &errors)) << errors.front().ToString();

    engine::GameObject* h = world.FindGameObject("H");
    ASSERT_NE(h, nullptr);
    auto* holder = h->GetComponent<Holder>();
    EXPECT_EQ(holder->amount, 3);
    EXPECT_EQ(holder->offset, engine::Vector3(1, 0, 2));
    // The file names the object's id, "t", but the field is a handle to a script, so the loader
    // has to find the Target on that object. It also stands later in the file than the Holder that
    // refers to it.
    EXPECT_EQ(holder->target.Get(), h->FindChild("T")->GetComponent<Target>());
    // M is inactive, and a reference to it is resolved all the same.
    EXPECT_EQ(holder->marker.Get(), h->FindChild("M"));
    ASSERT_EQ(holder->entries.size(), 1u);
    // Exact equality is fine, as 0.5 has an exact binary value.
    EXPECT_EQ(holder->entries[0].weight, 0.5f);
    ASSERT_TRUE(holder->settings);
    EXPECT_EQ(holder->settings->count, 7);
    EXPECT_EQ(holder->settings, library.LoadAsset<Settings>("assets/Settings.json")) << "assets are shared";
    // The position given where the template is placed replaces the (1, 2, 3) in Coin.json, just as
    // the name does.
    EXPECT_EQ(h->FindChild("PlacedCoin")->transform().LocalPosition(), engine::Vector3(0, 5, 0));

    // Designer-edit calls for every script first, then creation calls depth-first in file order.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"OnValidate T", "OnValidate PlacedCoin",
                                                "Awake holder, target set", "Awake T", "Awake PlacedCoin"}));

    // Drops the scene's calls, so the list checked below holds only those of the new coin.
    gCalls.clear();
    engine::GameObject* coin = holder->prefab->Instantiate(world, {4, 0, 0}, engine::Quaternion::Identity());
    ASSERT_NE(coin, nullptr);
    // The position passed to Instantiate wins over the template's own (1, 2, 3).
    EXPECT_EQ(coin->transform().Position(), engine::Vector3(4, 0, 0));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"OnValidate Coin", "Awake Coin"}));

    // Copies a live object rather than a template; the copy must come with its scripts and hang
    // under the given parent.
    engine::GameObject* copy = world.Instantiate(*coin, h);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), h);
    EXPECT_NE(copy->GetComponent<Target>(), nullptr);
}

TEST_F(DataLibraryTest, EveryKindOfMistakeNamesTheFileAndTheJsonPath) {
    // The path must match in full, while the words need only occur somewhere in the message, so
    // its wording can grow without breaking the case.
    struct Case {
        std::string json;
        std::string path;
        std::string words;
    };
    // The large numbers are chosen by what a careless conversion would make of them. In 32 bits,
    // 4294967327 is 2^32 + 31 and would wrap to 31, 4294967296 would wrap to 0, and -2147483649 to
    // 2147483647, all believable values. 3.5e38 lies just above the largest float, about 3.4e38,
    // and 1e400 is beyond a double too. 1e38 does fit a float, so only a limit on placements can
    // refuse it.
    std::vector<Case> cases = {
        {R"({"objects": [{"components": [{"type": "Holdr"}]}]})", "/objects/0/components/0/type",
         "unknown class"},
        {R"({"objects": [{"components": [{"type": "Holder", "amont": 1}]}]})",
         "/objects/0/components/0/amont", "unknown field"},
        {R"({"objects": [{"components": [{"type": "Holder", "amount": "three"}]}]})",
         "/objects/0/components/0/amount", "whole number"},
        {R"({"objects": [{"components": [{"type": "Holder", "target": "nobody"}]}]})",
         "/objects/0/components/0/target", "no object with the id 'nobody'"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Holder", "target": "x"}]}]})",
         "/objects/0/components/0/target", "has no Target"},
        {R"({"objects": [{"components": [{"type": "Holder", "entries": [{"id": "a", "wieght": 1}]}]}]})",
         "/objects/0/components/0/entries/0/wieght", "unknown field"},
        {R"({"objects": [{"posiiton": [0, 0, 0]}]})", "/objects/0/posiiton", "unknown key"},
        {R"({"objects": [{"components": [{"type": "Holder", "settings": "../outside.json"}]}]})",
         "/objects/0/components/0/settings", "inside the data folder"},
        // Found by fuzzing: a folder where a file is named.
        {R"({"objects": [{"components": [{"type": "Holder", "settings": "assets"}]}]})",
         "/objects/0/components/0/settings", "cannot read"},
        // Numbers too large for any type are stopped by the reader, not thrown.
        {R"({"objects": [{"components": [{"type": "Holder", "amount": 1e400}]}]})",
         "/objects/0/components/0/amount", "number overflow parsing '1e400'"},
        {R"({"objects": [{"position": [0, 8E888, 0]}]})", "/objects/0/position/1", "number overflow"},
        // Numbers too large for the field's type are an error, never wrapped or cast.
        {R"({"objects": [{"layer": 4294967327}]})", "/objects/0/layer", "out of range"},
        {R"({"objects": [{"components": [{"type": "Holder", "amount": 4294967296}]}]})",
         "/objects/0/components/0/amount", "4294967296 is out of range"},
        {R"({"objects": [{"components": [{"type": "Holder", "amount": -2147483649}]}]})",
         "/objects/0/components/0/amount", "out of range"},
        {R"({"objects": [{"components": [{"type": "Holder", "entries": [{"weight": 3.5e38}]}]}]})",
         "/objects/0/components/0/entries/0/weight", "out of range"},
        {R"({"objects": [{"scale": [1, -3.5e38, 1]}]})", "/objects/0/scale/1", "out of range"},
        // Placements a float keeps but nothing can be drawn or walked at.
        {R"({"objects": [{"position": [0, 1e38, 0]}]})", "/objects/0/position/1", "out of range"},
        {R"({"objects": [{"children": [{"position": [-10001, 0, 0]}]}]})", "/objects/0/children/0/position/0",
         "out of range"},
        {R"({"objects": [{"scale": [1, 1, 5000]}]})", "/objects/0/scale/2", "out of range"},
    };
    for (const Case& c : cases) {
        Write("scenes/Bad.json", c.json);
        // All cases share one file name, so a new library keeps anything read for an earlier text
        // from answering for this one.
        engine::DataLibrary library(root.string());
        engine::World world;
        engine::DataErrors errors;
        EXPECT_FALSE(library.LoadScene(world, "scenes/Bad.json", &errors)) << c.json;
        // Exactly one error is wanted: a mistake must not set off further reports. The assertion
        // also guards the reads of errors[0] below.
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_EQ(errors[0].file, "scenes/Bad.json");
        EXPECT_EQ(errors[0].path, c.path);
        EXPECT_NE(errors[0].message.find(c.words), std::string::npos) << errors[0].message;
        EXPECT_TRUE(world.Roots().empty()) << "nothing of a broken scene is created";
        EXPECT_TRUE(gCalls.empty()) << "no lifecycle call runs for a broken scene";
    }
}

TEST_F(DataLibraryTest, NestingDeeperThanTheLimitIsOneErrorInEveryKindOfFile) {
    // Far beyond the limit of 256, and deep enough that code calling itself once per level could
    // run out of stack.
    const size_t depth = 140000;
    const std::string deep = std::string(depth, '[') + std::string(depth, ']');
    struct Case {
        std::string file;
        std::string json;
        std::string path;
    };
    // The nest sits where a scene, a template and an asset expect a plain value, so the three
    // kinds of file are covered.
    const Case cases[] = {
        {"scenes/Deep.json", R"({"objects": [{"components": [{"type": "Holder", "amount": )" + deep + "}]}]}",
         "/objects/0/components/0/amount"},
        {"templates/Deep.json", R"({"root": {"name": )" + deep + "}}", "/root/name"},
        {"assets/Deep.json", R"({"asset": "Settings", "label": )" + deep + "}", "/label"},
    };
    for (const Case& c : cases) {
        Write(c.file, c.json);
        engine::DataLibrary library(root.string());
        engine::DataErrors errors = library.ValidateFile(c.file);
        ASSERT_EQ(errors.size(), 1u) << c.file;
        EXPECT_EQ(errors[0].file, c.file);
        // A search limited to position 0 tests how the path begins. Each level is the first item
        // of the list around it, hence the run of /0, whose length is left open.
        EXPECT_EQ(errors[0].path.rfind(c.path + "/0/0/", 0), 0u) << errors[0].path;
        EXPECT_NE(errors[0].message.find("nested deeper than 256 levels"), std::string::npos)
            << errors[0].message;
        // Keeps the data folder free of the earlier cases' deep files.
        fs::remove(root / c.file);
    }
    // At the limit a file still loads.
    const std::string atLimit = std::string(255, '[') + std::string(255, ']');
    // The object around the label is a level too, so 255 lists make 256 in all. The error expected
    // is about the type of the value, which shows that the depth check let the file through.
    Write("assets/Deepest.json", R"({"asset": "Settings", "label": )" + atLimit + "}");
    engine::DataLibrary library(root.string());
    engine::DataErrors errors = library.ValidateFile("assets/Deepest.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("expected a text, found a list"), std::string::npos);
}

TEST_F(DataLibraryTest, FilesThatContainThemselvesAreOneErrorNotEndlessRecursion) {
    Write("templates/Self.json", R"({"root": {"template": "templates/Self.json"}})");
    Write("templates/A.json", R"({"root": {"children": [{"template": "templates/B.json"}]}})");
    Write("templates/B.json", R"({"root": {"template": "templates/A.json"}})");
    Write("assets/Loop.json", R"({"asset": "Chain", "next": "assets/Hop.json"})");
    Write("assets/Hop.json", R"({"asset": "Chain", "next": "assets/Loop.json"})");
    struct Case {
        std::string file;
        std::string errorFile;
        std::string path;
        std::string words;
    };
    // The error belongs to the file whose reference closes the loop, not to the one asked for.
    // Validating A leads to B, whose template names A again, so B is reported; in the same way
    // Loop leads to Hop, and Hop's next is at fault. Self closes the loop on its own.
    const Case cases[] = {
        {"templates/Self.json", "templates/Self.json", "/root/template", "would contain itself"},
        {"templates/A.json", "templates/B.json", "/root/template", "would contain itself"},
        {"assets/Loop.json", "assets/Hop.json", "/next", "refers to itself"},
    };
    for (const Case& c : cases) {
        // Starting afresh makes the loop begin at the file named in the case, with nothing left
        // from the loops before.
        engine::DataLibrary library(root.string());
        engine::DataErrors errors = library.ValidateFile(c.file);
        ASSERT_EQ(errors.size(), 1u) << c.file;
        EXPECT_EQ(errors[0].file, c.errorFile);
        EXPECT_EQ(errors[0].path, c.path);
        EXPECT_NE(errors[0].message.find(c.words), std::string::npos) << errors[0].message;
    }
}

TEST_F(DataLibraryTest, ValidateAllReportsBrokenFilesAndAcceptsGoodOnes) {
    // Before the broken files are added, the folder holds just the asset and the template from
    // SetUp, and both must pass.
    engine::DataLibrary good(root.string());
    EXPECT_TRUE(good.ValidateAll().empty());

    // Count is a whole number, so 1.5 has to be refused and not cut down to 1.
    Write("assets/Broken.json", R"({"asset": "Settings", "count": 1.5})");
    Write("scenes/Typo.json", R"({"objects": [{"components": [{"type": "Holder", "amuont": 2}]}]})");
    // This one lies outside the asset, template and scene folders and is not valid JSON;
    // validating everything must still find it.
    Write("notes/Garbage.json", "{ not json");
    // A broken file that another refers to is reported once.
    Write("scenes/UsesBroken.json",
          R"({"objects": [{"components": [{"type": "Holder", "settings": "assets/Broken.json"}]}]})");
    engine::DataLibrary library(root.string());
    engine::DataErrors errors = library.ValidateAll();
    // Four files were added but three errors are expected, since UsesBroken.json has no mistake of
    // its own. The checks by index rely on the errors coming in order of file path: assets, notes,
    // scenes.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].file, "assets/Broken.json");
    EXPECT_EQ(errors[0].path, "/count");
    EXPECT_EQ(errors[1].file, "notes/Garbage.json");
    EXPECT_EQ(errors[2].file, "scenes/Typo.json");
    EXPECT_EQ(errors[2].path, "/objects/0/components/0/amuont");
    EXPECT_TRUE(gCalls.empty()) << "validation wakes nothing";
}

TEST_F(DataLibraryTest, FilesReadAtOnceLoadAndFailAsFilesReadWhenNamed) {
    Write("scenes/Main.json", R"({"objects": [{"template": "templates/Coin.json", "name": "C"}]})");
    Write("notes/Garbage.json", "{ not json");
    Write("notes/List.json", "[1, 2]");
    Write("notes/Deep.json", std::string(300, '[') + std::string(300, ']'));
    // One good scene and three ways to fail: text that is not JSON, JSON that is not an object,
    // and 300 nested lists, which is over the limit.
    for (const char* file :
         {"scenes/Main.json", "notes/Garbage.json", "notes/List.json", "notes/Deep.json"}) {
        SCOPED_TRACE(file);
        engine::DataLibrary lazy(root.string());
        engine::DataLibrary atOnce(root.string());
        // From here the two libraries differ only in when they read the files; results, errors and
        // root objects must agree.
        atOnce.ReadAll();
        // Separate worlds keep the root counts apart, so one load cannot hide what the other
        // built.
        engine::World a;
        engine::World b;
        engine::DataErrors lazyErrors;
        engine::DataErrors atOnceErrors;
        EXPECT_EQ(lazy.LoadScene(a, file, &lazyErrors), atOnce.LoadScene(b, file, &atOnceErrors));
        // The loop below uses one index for both lists, so their sizes must match before it runs.
        ASSERT_EQ(lazyErrors.size(), atOnceErrors.size());
        for (size_t i = 0; i < lazyErrors.size(); ++i)
            EXPECT_EQ(lazyErrors[i].ToString(), atOnceErrors[i].ToString());
        EXPECT_EQ(a.Roots().size(), b.Roots().size());
    }
}

TEST_F(DataLibraryTest, TheContentKeyChangesWithAnyByteOrNameOfAnyFile) {
    // Makes a new library for each key, so the files are read again as they now stand on disk.
    auto key = [&] {
        engine::DataLibrary library(root.string());
        library.ReadAll();
        return library.ContentKey();
    };
    // Zero marks a library that has read no files, which is why a real key is checked against it
    // just below.
    EXPECT_EQ(engine::DataLibrary(root.string()).ContentKey(), 0u) << "nothing was read yet";
    const uint64_t original = key();
    EXPECT_NE(original, 0u);
    // The same files must give the same key in a second library, or the differences found below
    // would mean nothing.
    EXPECT_EQ(key(), original);

    // These build on one another, as no change is undone. The first alters one digit, the second
    // only a name, and the third adds a file that is not JSON. The last adds an empty file, which
    // has no bytes to contribute, so its name alone must change the key.
    const std::function<void()> changes[] = {
        [&] { Write("assets/Settings.json", R"({"asset": "Settings", "count": 8, "label": "seven"})"); },
        [&] { fs::rename(root / "assets/Settings.json", root / "assets/Settingz.json"); },
        [&] { Write("notes/readme.txt", "not data"); },
        [&] { Write("notes/empty.json", ""); },
    };
    std::vector<uint64_t> seen{original};
    for (const auto& change : changes) {
        change();
        const uint64_t now = key();
        // Compared with all earlier keys and not just the previous one, so a change may not lead
        // back to a key already used. The list starts with the original, which makes its size in
        // the message the number of the change, counted from 1.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), now), 0) << "after change " << seen.size();
        seen.push_back(now);
    }
}

}  // namespace
