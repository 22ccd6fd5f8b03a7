/*
 * Drives the whole game with SDL events and checks what the desktop controls do. Helpers queue
 * key, wheel, mouse and finger events; the window takes them in when a test runs some frames, so
 * nothing happens between sending and running. The fixture prepares a save through a first world,
 * loads a second one from it, and notes the camera's path position for each open floor. Tests then
 * compare the camera, the settings panel or the stored values with what the input should have
 * caused.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/camera/Screen.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/render/GameWindow.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "engine/vcam/DollyBody.h"
#include "engine/vcam/DollyTrack.h"
#include "game/GameTypes.h"
#include "game/camera/CameraController.h"
#include "game/core/DataManager.h"
#include "game/input/TouchController.h"
#include "game/level/Floor.h"
#include "game/level/LevelController.h"
#include "game/level/Stairs.h"
#include "game/ui/UISettings.h"

namespace {

namespace fs = std::filesystem;
// Each frame advances a sixtieth of a second, so frame counts below convert to game time: 30
// frames are half a second.
constexpr float kStep = 1.0f / 60.0f;

// SDL copies the event into its queue, so the local may go out of scope at once.
void Push(SDL_Event e) {
    SDL_PushEvent(&e);
}
void Key(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    Push(e);
}
// Positive notches are up, negative ones down.
void Wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    Push(e);
}
// A click of the left button, in window points from the top-left.
void Click(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    Push(e);
    // The same event with just its type changed, so the release has the position of the press.
    e.type = SDL_MOUSEBUTTONUP;
    Push(e);
}
void Tap(float x, float y) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    // An arbitrary finger id; it makes this a touch and not the mouse.
    e.tfinger.fingerId = 3;
    // Finger positions are fractions of the window from 0 to 1, unlike the window points of a
    // click.
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
    e.type = SDL_FINGERUP;
    Push(e);
}

// The shipped game in an offscreen window on a save in a scratch folder, three floors open and
// the tutorial done: keys, the wheel and the mouse go in as SDL events, as a desktop sends them.
class DesktopControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterAllTypes();
        engine::Random::InitState(3);
        engine::Screen::Reset();
        // The process id keeps test programs running side by side out of each other's save.
        dir = fs::temp_directory_path() / ("storeys-desktop-" + std::to_string(getpid()));
        fs::remove_all(dir);
        // The store has to be in place before the settings below are written.
        Open();
        game::DataManager::SetIsStoreTutorial(true);
        game::DataManager::SetIsStairTutorial(true);
        game::DataManager::SetIsDragTutorial(true);
        game::DataManager::SetCurrency(4321);
        {
            // This world exists just to unlock the stairs of floors 1 and 2. It ends with the
            // block, and the world under test is loaded afterwards from the same store.
            engine::World first;
            ASSERT_TRUE(Load(first));
            for (int f = 1; f <= 2; ++f)
                Level(first)->floorList[static_cast<size_t>(f)]->stair->SetHasUnlocked(true);
        }
        engine::WindowConfig config;
        config.offscreen = true;
        std::string error;
        ASSERT_TRUE(window.Open(config, &error)) << error;
        world = std::make_unique<engine::World>();
        ASSERT_TRUE(Load(*world));
        ASSERT_EQ(window.Run(*world, 60, kStep), 60);  // the track reaches the top open floor
        camera = world->FindObjectOfType<game::CameraController>();
        ASSERT_TRUE(camera && camera->DollyBody() && camera->DollyBody()->path);
        // Reads each floor's place on the camera path from the loaded scene, so the tests hold no
        // fixed positions.
        for (int f = 0; f <= 2; ++f)
            stops.push_back(game::CameraController::PathPositionNear(
                *camera->DollyBody()->path,
                Level(*world)->floorList[static_cast<size_t>(f)]->PathTransform->transform().Position()));
    }
    void TearDown() override {
        // The world goes first, while a store is still set; then the global pointer is cleared and
        // our own reference dropped, so that the database is closed before its folder is removed.
        world.reset();
        engine::PlayerPrefs::SetStore(nullptr);
        store.reset();
        engine::Application::ResetQuit();
        engine::Screen::Reset();
        fs::remove_all(dir);
    }
    // Also used in the middle of a test to open the same database file again.
    void Open() {
        store = std::make_shared<engine::SqlitePreferencesStore>((dir / "prefs.db").string());
        engine::PlayerPrefs::SetStore(store);
    }
    bool Load(engine::World& into) {
        library->Attach(into);
        engine::DataErrors errors;
        return library->LoadScene(into, "scenes/Main.json", &errors);
    }
    static game::LevelController* Level(engine::World& w) {
        return w.FindObjectOfType<game::LevelController>();
    }
    float At() const { return camera->DollyBody()->pathPosition; }
    // Frames enough for a glide to a floor to end.
    int Settle() { return window.Run(*world, 30, kStep); }

    fs::path dir;
    std::shared_ptr<engine::SqlitePreferencesStore> store;
    std::shared_ptr<engine::DataLibrary> library =
        std::make_shared<engine::DataLibrary>(STOREYS_SOURCE_DATA_DIR);
    engine::ScopedLogCapture log;
    engine::GameWindow window;
    std::unique_ptr<engine::World> world;
    // Points into world, so At() must not be called after a test has reset it.
    game::CameraController* camera = nullptr;
    std::vector<float> stops;
};

TEST_F(DesktopControlsTest, TheWheelAndPageKeysMoveFloorByFloorUnderTheSwipesRules) {
    // The checks below mean something just if the stops differ and rise with the floor.
    ASSERT_LT(stops[0], stops[1]);
    ASSERT_LT(stops[1], stops[2]);
    EXPECT_FLOAT_EQ(At(), stops[0]);
    Key(SDLK_PAGEUP);
    Settle();
    EXPECT_NEAR(At(), stops[1], 1e-4f);
    Key(SDLK_PAGEUP);
    Settle();
    EXPECT_NEAR(At(), stops[2], 1e-4f);
    Wheel(-1);  // one notch down
    Settle();
    EXPECT_NEAR(At(), stops[1], 1e-4f);
    Key(SDLK_HOME);
    Settle();
    // Home and End go to the ends of the path, 0 and 1, rather than to a floor's own stop.
    EXPECT_NEAR(At(), 0.0f, 1e-4f);
    Key(SDLK_END);
    Settle();
    EXPECT_NEAR(At(), 1.0f, 1e-4f);

    // Not within 0.7 s of collecting money, as for a swipe.
    game::TouchController* touch = world->FindObjectOfType<game::TouchController>();
    ASSERT_TRUE(touch);
    touch->intervalTime = 0.7f;  // as a collection leaves it
    window.Run(*world, 1, kStep);
    Wheel(-1);
    Settle();
    // One frame plus the 30 of Settle is about 0.52 s, still inside the 0.7 s.
    EXPECT_NEAR(At(), 1.0f, 1e-4f) << "blocked for 0.7 s after a collection";
    // Now 51 frames have passed, about 0.85 s, so the next notch counts again.
    window.Run(*world, 20, kStep);
    Wheel(-1);
    Settle();
    EXPECT_NEAR(At(), stops[1], 1e-4f);

    // Not before the tutorial's drag step.
    game::DataManager::SetIsDragTutorial(false);
    // Either input alone would move the camera down from the middle floor, so staying there shows
    // that both are held back.
    Key(SDLK_PAGEDOWN);
    Wheel(-1);
    Settle();
    EXPECT_NEAR(At(), stops[1], 1e-4f);
}

// The other direction of each: the wheel up, the arrows and Page Down, one floor each.
TEST_F(DesktopControlsTest, TheWheelUpTheArrowsAndPageDownMoveOneFloorEach) {
    struct Step {
        const char* what;
        void (*send)();
        int floor;
    };
    // The steps build on each other: the camera goes from floor 0 to 1, 2, 1 and back to 0, so
    // their order matters.
    const Step steps[] = {
        {"wheel up", [] { Wheel(1); }, 1},
        {"Up", [] { Key(SDLK_UP); }, 2},
        {"Down", [] { Key(SDLK_DOWN); }, 1},
        {"Page Down", [] { Key(SDLK_PAGEDOWN); }, 0},
    };
    EXPECT_FLOAT_EQ(At(), stops[0]);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.send();
        Settle();
        EXPECT_NEAR(At(), stops[static_cast<size_t>(step.floor)], 1e-4f);
    }
}

TEST_F(DesktopControlsTest, EscapeClosesTheOpenPanelThenEndsTheRunWithTheSaveIntact) {
    game::UISettings* settings = world->FindObjectOfType<game::UISettings>(true);
    ASSERT_TRUE(settings);
    settings->Show();
    window.Run(*world, 2, kStep);
    ASSERT_TRUE(settings->IsOpen());
    Key(SDLK_ESCAPE);
    // Run returns the number of frames it ran; all 10 means the first Escape did not end the game.
    EXPECT_EQ(window.Run(*world, 10, kStep), 10) << "the game runs on";
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_FALSE(engine::Application::QuitRequested());

    Key(SDLK_ESCAPE);
    // Out of 100 frames asked for, just the one that handles the key runs.
    EXPECT_EQ(window.Run(*world, 100, kStep), 1) << "the run ends in the frame of the key";
    EXPECT_TRUE(engine::Application::QuitRequested());
    // Drops the world and the open store before opening the file again, so the values below come
    // from disk and not from memory.
    world.reset();
    engine::PlayerPrefs::SetStore(nullptr);
    store.reset();
    Open();
    EXPECT_EQ(game::DataManager::Currency(), 4321);
    EXPECT_TRUE(game::DataManager::IsDragTutorial());
}

TEST_F(DesktopControlsTest, AClickOutsideThePanelClosesItAndATouchStillDoesNot) {
    game::UISettings* settings = world->FindObjectOfType<game::UISettings>(true);
    ASSERT_TRUE(settings);
    settings->Show();
    window.Run(*world, 15, kStep);
    // The panel stands in the middle of the 540 x 960 window; its corners are backdrop.
    Click(270, 480);
    window.Run(*world, 2, kStep);
    EXPECT_TRUE(settings->IsOpen()) << "a click on the panel itself";
    // On the 540 x 960 window this is about point (11, 19), in the same corner as the click below;
    // just the kind of input differs.
    Tap(0.02f, 0.02f);
    window.Run(*world, 2, kStep);
    EXPECT_TRUE(settings->IsOpen()) << "a touch outside: the phone's behaviour is unchanged";
    Click(12, 12);
    window.Run(*world, 2, kStep);
    EXPECT_FALSE(settings->IsOpen());
}

}  // namespace
