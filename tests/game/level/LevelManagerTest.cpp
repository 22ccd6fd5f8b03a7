/*
 * Checks how the level manager chooses the level to play and how it reloads the scene. The fixture
 * loads three small level templates; a test hands a list of them to a manager, calls Initialize
 * and looks at the current level, the scene's roots and the log. A level already in the scene
 * comes first, otherwise the saved index picks from the list, and a missing list or template is
 * reported as an error. The last test covers the static reload, which acts in two stages: tweens
 * die at once, the scene loads at the frame's flush.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "game/GameTypes.h"
#include "game/core/DataManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"

namespace {

using game::LevelManager;

// Levels among the scene's roots (the touch controller may add a stand-in game manager).
size_t LevelsIn(const engine::World& scene) {
    size_t count = 0;
    for (engine::GameObject* root : scene.Roots())
        if (root->GetComponent<game::LevelController>()) ++count;
    return count;
}

class LevelManagerTest : public testing::Test {
protected:
    void SetUp() override {
        game::RegisterAllTypes();
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
        for (const char* id : {"A", "B", "C"}) {
            engine::DataErrors errors;
            levels.push_back({std::string("Level ") + id,
                              library.LoadTemplate(std::string("Level") + id + ".json", &errors), nullptr});
            // The message is built only when the assertion fails, so errors[0] is not touched
            // after a successful load.
            ASSERT_TRUE(levels.back().levelTemplate) << errors[0].ToString();
        }
    }

    // The list is filled in after the component is added, and the tests call Initialize themselves
    // once it is in place.
    LevelManager& MakeManager(std::vector<game::LevelData> list) {
        auto& manager = world.CreateGameObject("LevelManager").AddComponent<LevelManager>();
        manager.levels = std::move(list);
        return manager;
    }

    engine::World world;
    engine::DataLibrary library{(std::filesystem::path(STOREYS_TESTS_DIR) / "game/level/fixtures").string()};
    std::vector<game::LevelData> levels;
};

TEST_F(LevelManagerTest, SavedLevelIndexPicksFromTheListModuloItsLength) {
    struct Case {
        int savedIndex;
        const char* levelId;
    };
    // With three levels, 4 gives 4 % 3 = 1, Level B. The index -1 must wrap to the last level,
    // whereas the plain C++ remainder would be -1 and fall outside the list.
    for (Case c : {Case{0, "Level A"}, Case{4, "Level B"}, Case{5, "Level C"}, Case{3, "Level A"},
                   Case{-1, "Level C"}}) {
        SCOPED_TRACE(c.savedIndex);
        // Each case needs its own world, because a level left by the previous case would be found
        // in the scene and win over the list.
        engine::World scene;
        game::DataManager::SetCurrentLevelIndex(c.savedIndex);
        auto& manager = scene.CreateGameObject("LevelManager").AddComponent<LevelManager>();
        manager.levels = levels;
        EXPECT_EQ(manager.Initialize(), &manager);
        EXPECT_EQ(manager.currentLevelData.levelId, c.levelId);
        ASSERT_NE(manager.currentLevel(), nullptr);
        // Adding 6 skips the characters of "Level ", so "Level B" becomes "LevelB", the expected
        // name of the root object.
        std::string name = std::string("Level") + (c.levelId + 6);
        EXPECT_EQ(manager.currentLevel()->gameObject().Name(), name);
        EXPECT_EQ(LevelsIn(scene), 1u) << "only the chosen level is created";
    }
}

TEST_F(LevelManagerTest, LevelPlacedInTheSceneWinsOverTheList) {
    engine::ScopedLogCapture log;
    // The level must be in the world before Initialize runs. Level C is used, while an empty
    // store's index would not be expected to lead there.
    auto& placed =
        levels[2].levelTemplate->Instantiate(world)->GetComponent<game::LevelController>()->gameObject();
    LevelManager& manager = MakeManager(levels);
    manager.Initialize();
    EXPECT_EQ(manager.currentLevelData.levelId, "Test Level");
    EXPECT_EQ(manager.currentLevel(), placed.GetComponent<game::LevelController>());
    EXPECT_EQ(LevelsIn(world), 1u) << "nothing is created from the list";
    size_t fromScene = 0;
    // Only warnings with this text are counted, so other warnings do not disturb the test.
    for (const std::string& w : log->Texts(engine::LogType::Warning))
        if (w.find("Level Initialized From Scene !") != std::string::npos) ++fromScene;
    EXPECT_EQ(fromScene, 1u);
}

TEST_F(LevelManagerTest, EmptyListIsReportedAndLeavesNoLevel) {
    engine::ScopedLogCapture log;
    LevelManager& manager = MakeManager({});
    manager.Initialize();
    EXPECT_EQ(manager.currentLevel(), nullptr);
    EXPECT_EQ(manager.currentLevelData.levelId, "");
    // This has to be an assertion that ends the test, since the next line reads the first error.
    ASSERT_EQ(log->Count(engine::LogType::Error), 1u);
    EXPECT_NE(log->Texts(engine::LogType::Error)[0].find("Levels Missing !"), std::string::npos);
}

TEST_F(LevelManagerTest, EntryWithoutATemplateIsReported) {
    engine::ScopedLogCapture log;
    // The entry is at index 0, which is the 0 in the path that the error message names.
    LevelManager& manager = MakeManager({{"Broken", nullptr, nullptr}});
    manager.Initialize();
    EXPECT_EQ(manager.currentLevel(), nullptr);
    EXPECT_TRUE(
        log->Contains("LevelManager: levels/0/levelTemplate (Broken) has no LevelController at its root"))
        << (log->entries.empty() ? "" : log->entries[0].text);
}

TEST_F(LevelManagerTest, ReloadSceneKillsEveryTweenThenReloadsAtTheFlush) {
    int loads = 0;
    world.SetSceneLoader([&loads](engine::World&) { ++loads; });
    engine::GameObject& money = world.CreateGameObject("Money");
    bool completed = false;
    // The tween lasts a second, far longer than the single frame stepped below, so it is still
    // running when the reload kills it.
    engine::TweenHandle tween = engine::Tween::To<float>(
        money, [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    tween.OnComplete([&completed] { completed = true; });

    LevelManager::ReloadScene();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(loads, 0) << "the reload waits for the frame's flush";
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(loads, 1);
    // Killing a tween is not completing it: the callback must stay silent.
    EXPECT_FALSE(completed);
}

}  // namespace
