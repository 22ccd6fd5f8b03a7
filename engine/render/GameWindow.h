#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/platform/WindowPlacement.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class World;
class SceneRenderer;

struct WindowConfig {
    int width = 540;
    int height = 960;
    std::string title = "Storeys";
    // Hidden window for screenshots (with SDL_VIDEODRIVER=offscreen no display is needed).
    bool offscreen = false;
    // The player cannot make the window smaller than the screen UI is laid out for.
    int minWidth = 320;
    int minHeight = 480;
    // Where the window's place is remembered between runs (WindowPlacement); empty for none.
    std::string placementFile;
    // The size was asked for (on the command line): it wins over the remembered one.
    bool sizeGiven = false;
};

// The game's window: an SDL2 window with an OpenGL ES 3.0 context, the frame loop that feeds
// fingers to the world's FingerInput, steps the world and draws it.
class GameWindow {
public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False with one clear error when no window or GL context can be made.
    bool Open(const WindowConfig& config, std::string* error);
    // Keys and the wheel go to the world's KeyInput; F11 switches full screen. The mouse is
    // finger FingerInput::MouseId, touches are numbered from 1.
    // Runs frames back to back on this thread: maxFrames of them, or until the window is closed or
    // Application::Quit() is called (maxFrames 0); returns the frames run.
    // With fixedStep > 0 each frame steps exactly that much; otherwise by real time, a long frame
    // clamped to MaxStep instead of simulating a burst. The last of maxFrames frames is kept
    // (LastFrame). Closing or quitting sends the world SendApplicationQuit(); losing focus or
    // being minimised pauses it. For pictures, tests and benchmarks.
    int Run(World& world, int maxFrames, float fixedStep);
    // Plays by real time at the application's target frame rate through the platform's
    // FrameLoop, until the window is closed or Application::Quit() is called (the game quits on
    // Escape);
    // then `finished` runs. The desktop returns after that; a platform that drives the frames
    // itself returns at once, so whatever must follow the play goes in `finished`.
    void Play(World& world, std::function<void()> finished);
    // The last frame drawn, as a PNG.
    bool SaveScreenshot(const std::string& path, std::string* error);

    // The last frame drawn: RGBA rows bottom-up; empty before the first frame.
    const std::vector<uint8_t>& LastFrame() const { return lastFrame_; }
    int DrawableWidth() const { return drawableWidth_; }
    int DrawableHeight() const { return drawableHeight_; }
    SceneRenderer& Renderer() { return *renderer_; }

    static constexpr float MaxStep = 0.1f;

private:
    struct FrameClock {
        uint64_t last = 0;  // the performance counter at the last real-time step
        int frames = 0;     // frames run since the run began
    };
    // One frame: events, step, draw, swap. False (after SendApplicationQuit) when the run ends.
    bool Frame(World& world, float fixedStep, bool keepPicture, FrameClock& clock);
    // False when the loop should end.
    bool HandleEvent(const SDL_Event& event, World& world);
    Vector2 ToScreen(float windowX, float windowY) const;
    void UpdateSize();
    void Pause(World& world, bool paused);
    void Close();
    // Sends the frame just drawn to the GL and waits until the frame before it is drawn: at
    // most two frames are ever queued.
    void EndFrame();

    // A frame takes far less; a wait this long means the GL is stuck, and the loop goes on.
    static constexpr uint64_t kFrameWaitLimitNs = 1'000'000'000;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    void* frameInFlight_ = nullptr;  // the fence ending the last frame drawn (a GLsync)
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<WindowPlacement> placement_;
    std::vector<uint8_t> lastFrame_;
    std::map<int64_t, int> touchIds_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    bool paused_ = false;
    bool mouseDown_ = false;
    bool sdlStarted_ = false;
};

}  // namespace engine
