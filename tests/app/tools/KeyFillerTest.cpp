/*
 * Fills empty save keys in level JSON, first in one string and then in a folder of files, and
 * checks that nothing else changes. The first test passes a counting key generator, so the whole
 * result can be compared byte for byte. The second passes app::NewGuid, whose keys can't be
 * predicted, so it reads the files back and checks their form, their number and what the validator
 * says. Both register the game's types before any filling.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/tools/KeyFiller.h"
#include "engine/data/DataCheck.h"
#include "engine/data/DataLibrary.h"
#include "game/GameTypes.h"

namespace {

namespace fs = std::filesystem;

TEST(KeyFiller, FillsOnlyTheEmptyKeysAndChangesNoOtherByte) {
    game::RegisterAllTypes();
    const std::string good = "0b6f3c1e-2d4a-4f5b-8c7d-9e0a1b2c3d4e";
    // Comments, odd spacing, every kind of empty key, a good key, and a field of the same name
    // on a class that holds no key.
    const std::string before = R"({
  // the ground floor
  "root": {"components": [
    {"type":"StoreController" , "saveKey":"",   "cashAmount": 5},
    {"type": "UpgradeButton", "saveKey": "  \t"},
    {"type": "Stairs" /* no key yet */, "UnlockedByDefault": true},
    {"saveKey": null, "type": "StoreController"},
    {"type": "Stairs", "saveKey": ")" +
                               good + R"("},
    {"type": "Floor", "saveKey": ""}
  ], "children": [{"components": [{"type": "UpgradeButton", "saveKey": ""}]}]}
})";
    // Keys are handed out in text order, k1 to k5. A blank or null value is replaced where it
    // stands, while the Stairs without the field get it straight after the type, ahead of the
    // comment. The \t above is a JSON escape, since a raw string keeps the backslash.
    const std::string after = R"({
  // the ground floor
  "root": {"components": [
    {"type":"StoreController" , "saveKey":"k1",   "cashAmount": 5},
    {"type": "UpgradeButton", "saveKey": "k2"},
    {"type": "Stairs", "saveKey": "k3" /* no key yet */, "UnlockedByDefault": true},
    {"saveKey": "k4", "type": "StoreController"},
    {"type": "Stairs", "saveKey": ")" +
                              good + R"("},
    {"type": "Floor", "saveKey": ""}
  ], "children": [{"components": [{"type": "UpgradeButton", "saveKey": "k5"}]}]}
})";
    int n = 0;
    app::KeyFiller filler([&] { return "k" + std::to_string(++n); });
    std::string text = before;
    int keys = 0;
    std::string error;
    ASSERT_TRUE(filler.FillText(text, keys, error)) << error;
    EXPECT_EQ(keys, 5);
    EXPECT_EQ(text, after);

    // The empty key comes before the point where the text breaks off, so a filler that edited
    // while still reading would already have changed the string.
    std::string broken = R"({"root": {"components": [{"type": "Stairs", "saveKey": ""})";
    const std::string copy = broken;
    EXPECT_FALSE(filler.FillText(broken, keys, error));
    EXPECT_EQ(broken, copy) << "a file that cannot be read is left alone";
}

TEST(KeyFiller, AFilledFolderValidatesWithFreshUniqueGuids) {
    game::RegisterAllTypes();
    fs::path root = fs::temp_directory_path() / "storeys-fill-keys";
    // The folder name is fixed, so leftovers of an aborted run must go first.
    fs::remove_all(root);
    fs::create_directories(root / "levels");
    const std::string level =
        R"({"root": {"components": [{"type": "Stairs", "saveKey": "", "UnlockedByDefault": true}],
        "children": [{"components": [{"type": "Stairs", "UnlockedByDefault": true}]}]}})";
    std::ofstream(root / "levels/A.json") << level;
    std::ofstream(root / "levels/B.json") << level;
    std::ofstream(root / "levels/C.json") << R"({"root": {"name": "untouched"}})";
    // Taken before the fill, so that even a rewrite with identical bytes would show.
    const auto untouched = fs::last_write_time(root / "levels/C.json");

    // Validation has to fail here, or its success at the end would prove nothing.
    EXPECT_FALSE(engine::DataLibrary(root.string()).ValidateAll().empty());
    app::KeyFiller::Result result = app::KeyFiller(app::NewGuid).FillFolder(root.string());
    EXPECT_TRUE(result.errors.empty());
    ASSERT_EQ(result.filled.size(), 2u);
    EXPECT_EQ(result.filled[0].file, "levels/A.json");
    EXPECT_EQ(result.filled[0].keys, 2);
    EXPECT_EQ(fs::last_write_time(root / "levels/C.json"), untouched);

    std::set<std::string> keys;
    for (const char* file : {"levels/A.json", "levels/B.json"}) {
        std::ifstream in(root / file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        std::regex key("\"saveKey\": \"([^\"]*)\"");
        for (auto it = std::sregex_iterator(s.begin(), s.end(), key); it != std::sregex_iterator(); ++it) {
            EXPECT_TRUE(engine::IsGuid((*it)[1])) << (*it)[1];
            keys.insert((*it)[1]);
        }
    }
    // Two files with two Stairs each give 4. The set drops repeats, so a key used twice, within a
    // file or across both, makes the count fall short, as does a key that was never written.
    EXPECT_EQ(keys.size(), 4u);
    for (const engine::DataError& e : engine::DataLibrary(root.string()).ValidateAll())
        ADD_FAILURE() << e.ToString();
    fs::remove_all(root);
}

}  // namespace
