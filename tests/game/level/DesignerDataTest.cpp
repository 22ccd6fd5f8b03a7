/*
 * Writes small JSON documents into a scratch directory, runs the data library's validation over
 * them and compares the rendered errors with the expected text. The two table tests go through
 * Validate, which rebuilds the directory for each case, so that no case sees another's files. The
 * later tests write or copy files into root themselves and build their own library on it. Expected
 * strings consist of the file, the path of the faulty element inside it and a message, so a
 * changed wording or a moved field shows up here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/DataLibrary.h"
#include "game/GameTypes.h"

namespace {

namespace fs = std::filesystem;

// The minimums that the game's routines index without checks are reported by validate-data,
// one error per fault, naming the file and the field.
class DesignerDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterAllTypes();
        // The running test's name is part of the path, so tests of this fixture that run in
        // separate processes at the same time don't delete each other's files.
        root = fs::temp_directory_path() /
               ("storeys-designer-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that ended before TearDown may have left files here. Removing a path that doesn't
        // exist is not an error.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // `file` holding `text`, with an atlas beside it (and `mixer` in mixer.json when given).
    std::vector<std::string> Validate(const std::string& file, const std::string& text,
                                      const std::string& mixer = "") {
        // ValidateAll covers the whole root, so a file left from the previous case would add its
        // own errors. Whatever a test wrote into root before this call is lost as well.
        fs::remove_all(root);
        fs::create_directories(root / "ui");
        // The stream is a temporary: it is flushed and closed at the end of the statement, so the
        // text is on disk before the library reads it. The writes below rely on the same thing.
        std::ofstream(root / "ui/Sprites.json")
            << R"({"asset": "SpriteAtlas", "sprites": [{"name": "coin", "shape": "coin"}]})";
        if (!mixer.empty()) std::ofstream(root / "mixer.json") << mixer;
        std::ofstream(root / file) << text;
        engine::DataLibrary library(root.string());
        std::vector<std::string> out;
        for (const engine::DataError& e : library.ValidateAll()) out.push_back(e.ToString());
        return out;
    }

    fs::path root;
};

// Objects with `count` point children named p0, p1, ...
std::string Points(int count) {
    // Each object brings its own leading comma, so the result fits only behind an earlier array
    // element. Points(2) gives , {"id": "p0"}, {"id": "p1"} and Points(0) gives nothing.
    std::string out;
    for (int i = 0; i < count; ++i) out += ", {\"id\": \"p" + std::to_string(i) + "\"}";
    return out;
}
// The names that Points hands out, as the inside of a JSON array: Ids(2) gives "p0", "p1". The
// first entry has no separator because it follows the opening bracket. The count must not exceed
// the scene's points, or the list would name objects that aren't there.
std::string Ids(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += std::string(i ? ", " : "") + "\"p" + std::to_string(i) + "\"";
    return out;
}
// The component sits on object 0 and the points follow from index 1 on, as siblings. That is why
// the expected paths of the first table start with /objects/0/components/0/.
std::string Scene(const std::string& component, int points) {
    return R"({"objects": [{"components": [)" + component + "]}" + Points(points) + "]}";
}

// A faulty case passes when one of its errors starts with the expected text, so a bare scene may
// raise further errors. A valid case must raise none at all.
TEST_F(DesignerDataTest, MinimumsAreReportedWithFileAndField) {
    struct Case {
        std::string text;
        std::string error;  // empty: valid
    };
    const std::string at = "level.json: /objects/0/components/0/";
    // The limits are tried from both sides: a Store passes with 4 points and fails with 3, a Stand
    // passes with 1 and fails with 0. The last case is a whole document of its own, because agent
    // types are an asset and not a component in a scene.
    const Case cases[] = {
        {Scene(R"({"type": "Store", "storePosList": [)" + Ids(4) + "]}", 4), ""},
        {Scene(R"({"type": "Store", "storePosList": [)" + Ids(3) + "]}", 3),
         at + "storePosList: storePosList needs at least 4 approach points for a Store, has 3"},
        {Scene(R"({"type": "Stand", "storePosList": [)" + Ids(1) + "]}", 1), ""},
        {Scene(R"({"type": "Stand"})", 0),
         at + "storePosList: storePosList needs at least 1 approach point for a Stand, has 0"},
        {Scene(R"({"type": "LevelController"})", 0),
         at + "exitPos: exitPos needs at least 1 exit for customers to leave by, has 0"},
        {Scene(R"({"type": "CustomerManager", "customerController": null})", 0),
         at + "customerController: the customer template is not set"},
        {Scene(R"({"type": "UnlockArea", "unlockSprites": ["coin"]})", 0),
         at + "unlockSprites: unlockSprites needs two icons (shop, other kinds), has 1"},
        {Scene(R"({"type": "UnlockArea", "unlockSprites": ["coin", "coin"], "unlockPrice": -1})", 0),
         at + "unlockPrice: a price is never below zero"},
        {Scene(R"({"type": "SignBoard", "iconList": []})", 0),
         at + "iconList: a sign needs at least one picture"},
        {Scene(R"({"type": "SignBoard", "iconList": ["checker", "nothing"]})", 0),
         at + "iconList/1: unknown texture 'nothing'"},
        {Scene(R"({"type": "Stairs", "saveKey": "0b6f3c1e-2d4a-4f5b-8c7d-9e0a1b2c3d4e"})", 0),
         at + "UnlockArea: stairs that are bought in play need their unlock zone"},
        {Scene(R"({"type": "UpgradeButton", "saveKey": "stairs-1"})", 0),
         at + "saveKey: saveKey 'stairs-1' is not a GUID"},
        {Scene(R"({"type": "LevelGoal", "settleSeconds": 1.5})", 0), ""},
        {Scene(R"({"type": "LevelGoal", "settleSeconds": -1})", 0), at + "settleSeconds"},
        {R"({"asset": "NavAgentTypes", "agentTypes": [{"agentTypeID": 0, "name": "Humanoid"}]})",
         "level.json: /agentTypes: no agent type is named \"DownHumanoid\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors = Validate("level.json", c.text);
        if (c.error.empty()) {
            // The message is evaluated only when the expectation fails, that is, when errors has a
            // first element.
            EXPECT_TRUE(errors.empty()) << errors[0];
            continue;
        }
        // Stops the test here, since the message below reads errors[0].
        ASSERT_FALSE(errors.empty());
        bool found = false;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. An expected text may therefore stop after the field, as the one for a
        // settleSeconds of -1 does, and leave the rest of the message open.
        for (const std::string& e : errors) found = found || e.rfind(c.error, 0) == 0;
        EXPECT_TRUE(found) << errors[0];
    }
}

// What the managers look for when the game manager starts them is refused before play, where
// start-up would otherwise log an error and go on without it.
TEST_F(DesignerDataTest, WhatTheManagersNeedWhenTheyStartIsReportedWithFileAndField) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Ends at the object, unlike the prefix in the test above, because some of these errors belong
    // to a child or to a whole component and not to a field.
    const std::string at = "level.json: /objects/0/";
    // Has the groups Master and Music but no "Sound Effects", which is the fault that the
    // masterMixer case looks for. The file lies beside the other cases too and doesn't disturb
    // them, since extra errors are allowed.
    const std::string mixer =
        R"({"asset": "AudioMixer", "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}]})";
    // The levelTemplate case points at the atlas that Validate writes, a file that exists but is
    // no level. With two PlayerControllers the error is expected at the second object, so its path
    // is spelled out without the common prefix.
    const Case cases[] = {
        {R"({"objects": [{"components": [{"type": "GameManager"}]}]})",
         at + "components/0/gameSettingsData: the game manager needs its settings asset"},
        {R"({"objects": [{"components": [{"type": "GameManager"}], "children": [
             {"components": [{"type": "CameraManager"}]}]}]})",
         at + "components/0: the game manager needs a TouchManager on its object or below it"},
        {R"({"objects": [{"children": [{"components": [{"type": "TouchManager"}]}]}]})",
         at + "children/0/components/0: TouchManager lies below no GameManager, which would start it"},
        {R"({"objects": [{"components": [{"type": "CameraManager"}]}]})",
         at + "components/0: the camera manager needs the main camera (a CameraBrain) on its object or below "
              "it"},
        {R"({"objects": [{"components": [{"type": "AudioManager"}]}]})",
         at + "components/0/masterMixer: the audio manager needs its mixer"},
        {R"({"objects": [{"components": [{"type": "AudioManager", "masterMixer": "mixer.json"}]}]})",
         at + "components/0/masterMixer: the mixer has no group \"Sound Effects\""},
        {R"({"objects": [{"components": [{"type": "LevelManager", "levels": []}]}]})",
         at + "components/0/levels: the level manager needs at least one level"},
        {R"({"objects": [{"components": [{"type": "LevelManager", "levels": [{"levelTemplate": "ui/Sprites.json"}]}]}]})",
         at + "components/0/levels/0/levelTemplate"},
        {R"({"objects": [{"components": [{"type": "ObjectPoolingManager", "poolObjects": [{"maxPoolSize": 0}]}]}]})",
         at + "components/0/poolObjects/0/maxPoolSize"},
        {R"({"objects": [{"components": [{"type": "PlayerController"}]}, {"components": [{"type": "PlayerController"}]}]})",
         "level.json: /objects/1/components/0: a second PlayerController; one is kept in play and this one "
         "destroyed"},
        {R"({"objects": [{"components": [{"type": "NavMeshSurface"}]}]})",
         at + "components/0/agentTypes: a navigation surface needs its agent types"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors = Validate("level.json", c.text, mixer);
        // With no errors the loop never runs and found stays false, so a fault that goes
        // unreported fails the case. The message prints the whole list, which works for an empty
        // one too.
        bool found = false;
        for (const std::string& e : errors) found = found || e.rfind(c.error, 0) == 0;
        EXPECT_TRUE(found) << ::testing::PrintToString(errors);
    }
}

// Every entry of the level list is a building the game can load, under a name of its own.
TEST_F(DesignerDataTest, LevelListNamesBuildingsByTheirOwnNames) {
    // The sound template: a LevelController at the root, with its exit given as a child's id.
    std::ofstream(root / "Building.json")
        << R"({"root": {"components": [{"type": "LevelController", "exitPos": ["exit"]}],
                        "children": [{"id": "exit"}]}})";
    std::ofstream(root / "Shed.json") << R"({"root": {"name": "Shed"}})";
    // Entry 0 is valid, entry 1 uses a template without a LevelController, entry 2 repeats the id
    // of entry 0 and entry 3 has no template. Entries 0 and 2 share Building.json, and only the
    // repeated id is an error.
    std::ofstream(root / "Levels.json") << R"({"root": {"components": [{"type": "LevelManager", "levels": [
        {"levelId": "One", "levelTemplate": "Building.json"},
        {"levelId": "Two", "levelTemplate": "Shed.json"},
        {"levelId": "One", "levelTemplate": "Building.json"},
        {"levelId": "Four", "levelTemplate": null}]}]}})";
    engine::DataLibrary library(root.string());
    std::vector<std::string> errors;
    for (const engine::DataError& e : library.ValidateFile("Levels.json")) errors.push_back(e.ToString());
    const std::string at = "Levels.json: /root/components/0/levels/";
    // Compares the complete list, so the number and the order of the errors count as well. The
    // repeated id is reported at the later entry and names the earlier one.
    EXPECT_EQ(errors,
              (std::vector<std::string>{at + "1/levelTemplate: Shed.json has no LevelController at its root",
                                        at + "2/levelId: levelId 'One' is also levels/0's",
                                        at + "3/levelTemplate: a level needs its template"}));
}

// A saved flag is "<level index><key>": a key met in two buildings would be one flag wherever
// the two indexes' digits line up, so keys are unique across every building of the list.
TEST_F(DesignerDataTest, KeysAreUniqueAcrossTheShippedBuildings) {
    // The test works on a copy, so the edit below leaves the shipped data as it is.
    fs::remove_all(root);
    fs::copy(STOREYS_SOURCE_DATA_DIR, root, fs::copy_options::recursive);
    auto read = [](const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string first = read(root / "levels/Level1.json");
    // The searched text is 12 characters long, so this is the index of the key's first character.
    // It depends on the file having exactly one space after the colon. The key itself is a GUID of
    // 36 characters.
    const size_t at = first.find("\"saveKey\": \"") + 12;
    const std::string key = first.substr(at, 36);
    std::string third = read(root / "levels/Level3.json");
    const size_t other = third.find("\"saveKey\": \"") + 12;
    // Old and new key are equally long, so nothing but the first key of the third building
    // changes.
    third.replace(other, 36, key);
    std::ofstream(root / "levels/Level3.json", std::ios::trunc) << third;

    engine::DataLibrary library(root.string());
    std::vector<std::string> errors;
    for (const engine::DataError& e : library.ValidateAll()) errors.push_back(e.ToString());
    // Exactly one error also means that the shipped data has no fault besides the one planted
    // here.
    ASSERT_EQ(errors.size(), 1u) << errors[0];
    EXPECT_EQ(errors[0].rfind("levels/Level3.json: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("'" + key + "' is also used at levels/Level1.json:"), std::string::npos)
        << errors[0];
}

// The customer template is validated on its own first, so the single error expected from the level
// can't stem from it.
TEST_F(DesignerDataTest, CustomerManagerNeedsASpawnPoint) {
    std::ofstream(root / "Customer.json") << R"({"root": {"components": [
        {"type": "NavMeshAgent"}, {"type": "CustomerController", "navMeshAgent": "self", "meshList": ["body"]},
        {"type": "CustomerMovement"}], "id": "self",
        "children": [{"id": "body", "components": [{"type": "SkinnedMeshRenderer"}]}]}})";
    engine::DataLibrary library(root.string());
    EXPECT_TRUE(library.ValidateFile("Customer.json").empty());
    // Written after the library was built: the library has to pick the file up when it is asked to
    // validate it.
    std::ofstream(root / "level.json") << R"({"objects": [{"components": [
        {"type": "CustomerManager", "customerController": "Customer.json", "spawnPointList": []}]}]})";
    engine::DataErrors errors = library.ValidateFile("level.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(
        errors[0].ToString(),
        "level.json: /objects/0/components/0/spawnPointList: spawnPointList needs at least one spawn point");
}

}  // namespace
