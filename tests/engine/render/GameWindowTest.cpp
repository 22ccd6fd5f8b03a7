#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/input/FingerInput.h"
#include "engine/input/KeyInput.h"
#include "engine/render/GameWindow.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

struct AppEvents : Behaviour {
    std::vector<std::string> log;
    void OnApplicationPause(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { log.push_back("quit"); }
};

struct FingerLog {
    std::vector<Vector2> downs;
    void Down(Finger& f) { downs.push_back(f.ScreenPosition()); }
};

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        WindowConfig config;
        config.width = 100;
        // The finger test divides the drawable height by this 200 to get its scale.
        config.height = 200;
        config.offscreen = true;
        ASSERT_TRUE(window.Open(config, &error)) << error;
        events = &world.CreateGameObject("app").AddComponent<AppEvents>();
    }
    void TearDown() override {
        // A quit request left set would stop the next test's Run early.
        Application::ResetQuit();
        Screen::Reset();
    }
    static void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        // SDL copies the event into its queue, so a local is enough.
        SDL_PushEvent(&e);
    }

    World world;
    GameWindow window;
    AppEvents* events = nullptr;
};

TEST_F(GameWindowTest, FocusPausesAndResumesOnceAndClosingQuits) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // The loop is already paused by the lost focus, so minimising must not log a second pause.
    // Restoring and gaining focus pair up the same way.
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(window.Run(world, 1, 0.01f), 1);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(window.Run(world, 1, 0.01f), 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The close event is handled before a frame is stepped, so the count is 0.
    EXPECT_EQ(window.Run(world, 0, 0.01f), 0);
    EXPECT_EQ(events->log, (std::vector<std::string>{"pause", "resume", "quit"}));
}

TEST_F(GameWindowTest, ApplicationQuitStopsAnOpenEndedRun) {
    Application::Quit();
    // Unlike a close event, this request takes effect after one frame, hence 1.
    EXPECT_EQ(window.Run(world, 0, 0.01f), 1);
    EXPECT_EQ(events->log, (std::vector<std::string>{"quit"}));
}

TEST_F(GameWindowTest, LeftMouseButtonIsAFingerWithTheOriginAtTheBottomLeft) {
    FingerLog log;
    world.Service<FingerInput>().OnFingerDown.Add(&log, &FingerLog::Down);
    EXPECT_EQ(Screen::Height(), window.DrawableHeight());
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_RIGHT;
    down.button.x = 10;
    down.button.y = 30;
    SDL_PushEvent(&down);  // not the left button: no finger
    down.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&down);
    window.Run(world, 1, 0.01f);
    ASSERT_EQ(log.downs.size(), 1u);
    // Mouse events count y down from the top in window units, fingers count y up in drawable
    // pixels. With a drawable 200 high the scale is 1 and (10, 30) becomes (10, 170).
    float scale = static_cast<float>(window.DrawableHeight()) / 200.0f;
    EXPECT_FLOAT_EQ(log.downs[0].x, 10 * scale);
    EXPECT_FLOAT_EQ(log.downs[0].y, static_cast<float>(window.DrawableHeight()) - 30 * scale);
}

TEST_F(GameWindowTest, KeysAndTheWheelReachTheWorldForOneFrameAndEscapeNoLongerEndsTheRun) {
    auto key = [](SDL_Keycode code, Uint8 repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    };
    auto wheel = [](Sint32 y, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = direction;
        SDL_PushEvent(&e);
    };
    key(SDLK_PAGEDOWN, 0);
    key(SDLK_ESCAPE, 0);
    key(SDLK_a, 0);  // not a key the game reads
    wheel(-1, SDL_MOUSEWHEEL_NORMAL);
    wheel(-3, SDL_MOUSEWHEEL_FLIPPED);  // "natural" scrolling reports the other way round
    EXPECT_EQ(window.Run(world, 1, 0.01f), 1);
    const KeyInput& keys = world.Service<KeyInput>();
    EXPECT_TRUE(keys.Pressed(Key::PageDown));
    EXPECT_TRUE(keys.Pressed(Key::Escape));
    EXPECT_FALSE(keys.Pressed(Key::PageUp));
    EXPECT_FLOAT_EQ(keys.Wheel(), 2.0f);

    // Nothing carries into the next frame; a held Escape repeats nothing, a held Page Down does;
    // F11 is the window's own (a picture window has no full screen) and ends nothing either.
    key(SDLK_ESCAPE, 1);
    key(SDLK_DOWN, 1);
    key(SDLK_F11, 0);
    EXPECT_EQ(window.Run(world, 1, 0.01f), 1);
    EXPECT_FALSE(keys.Pressed(Key::Escape));
    EXPECT_FALSE(keys.Pressed(Key::PageDown));
    EXPECT_TRUE(keys.Pressed(Key::Down));
    EXPECT_FLOAT_EQ(keys.Wheel(), 0.0f);
    EXPECT_TRUE(events->log.empty()) << "the run goes on";
}

TEST_F(GameWindowTest, VisibleWindowWithoutADisplayIsOneClearError) {
    GameWindow visible;
    std::string error;
    bool opened = visible.Open(WindowConfig{}, &error);
    // The driver decides the outcome: offscreen and dummy have no display, so Open must fail and
    // name the flag to use.
    std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        EXPECT_FALSE(opened);
        EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    } else {
        EXPECT_TRUE(opened) << error;
    }
}

// Puts a fence into the GL's queue at every step and, two frames later, finds whether the GL
// has come that far.
struct QueueProbe : Behaviour {
    // One fence per step, kept until the test deletes them while the window still exists.
    std::vector<GLsync> fences;
    int behind = 0;
    void Update() override {
        fences.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
        if (fences.size() < 3) return;
        // From the third step on this looks two steps back, so step 3 checks the first fence. The
        // timeout of 0 polls without blocking; a real wait would hold the loop back and hide the
        // queue being measured.
        GLenum state = glClientWaitSync(fences[fences.size() - 3], 0, 0);
        // A timeout and a failed wait both count as behind.
        behind += state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED;
    }
};

TEST(GameWindowQueueTest, NoMoreThanTwoFramesAreEverQueuedForTheGl) {
    // Without a display to wait for, a loop that only flushes runs ahead of a software GL by
    // as many frames as it likes, and the GL keeps the memory of each. Layers of window-sized
    // quads make every frame far slower to draw than to step.
    GameWindow window;
    std::string error;
    WindowConfig config;
    config.offscreen = true;
    ASSERT_TRUE(window.Open(config, &error)) << error;
    World world;
    GameObject& cam = world.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();
    for (int i = 0; i < 8; ++i) {
        GameObject& layer = world.CreateGameObject("layer");
        // The layers run from z 5.00 to 4.93, each a little nearer to the camera at -10, so no two
        // coincide.
        layer.transform().SetPosition({0, 0, 5.0f - 0.01f * static_cast<float>(i)});
        layer.transform().SetLocalScale({40, 40, 1});
        layer.AddComponent<MeshRenderer>().mesh = PrimitiveMesh::Quad;
    }
    auto& probe = world.CreateGameObject("probe").AddComponent<QueueProbe>();
    EXPECT_EQ(window.Run(world, 8, 1.0f / 60), 8);
    EXPECT_EQ(probe.fences.size(), 8u);
    // Eight steps make six checks, at steps 3 to 8, and none may find the GL behind.
    EXPECT_EQ(probe.behind, 0);
    for (GLsync fence : probe.fences) glDeleteSync(fence);
    Screen::Reset();
}

}  // namespace
}  // namespace engine
