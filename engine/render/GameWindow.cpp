#include "engine/render/GameWindow.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "engine/camera/Screen.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/FingerInput.h"
#include "engine/input/KeyInput.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Libraries.h"
#include "engine/platform/Platform.h"
#include "engine/render/SceneRenderer.h"

#include <stb_image_write.h>

namespace engine {

namespace {

// The keys the game reads; the window itself answers F11.
bool GameKey(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_ESCAPE:
            key = Key::Escape;
            return true;
        case SDLK_PAGEUP:
            key = Key::PageUp;
            return true;
        case SDLK_PAGEDOWN:
            key = Key::PageDown;
            return true;
        case SDLK_HOME:
            key = Key::Home;
            return true;
        case SDLK_END:
            key = Key::End;
            return true;
        case SDLK_UP:
            key = Key::Up;
            return true;
        case SDLK_DOWN:
            key = Key::Down;
            return true;
        default:
            return false;
    }
}

// Software rasterizers (Mesa's; SwiftShader under a browser's WebGL) shade every sample of a
// multisampled buffer, which doubles the frame time; there the picture is drawn without.
bool SoftwareRenderer() {
    std::string name = Platform::GraphicsDriverName();
    if (name.empty())
        if (const auto* gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) name = gl;
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() {
    Close();
}

void GameWindow::Close() {
    if (placement_ && window_) placement_->Remember(window_);
    placement_.reset();
    if (frameInFlight_) glDeleteSync(static_cast<GLsync>(frameInFlight_));
    frameInFlight_ = nullptr;
    renderer_.reset();  // its GL objects go while the context is still current
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    context_ = nullptr;
    window_ = nullptr;
    sdlStarted_ = false;
}

bool GameWindow::Open(const WindowConfig& config, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        Close();
        return false;
    };
    if (std::string why; !SdlAvailable(&why)) return fail("cannot open a window (" + why + ")");
    // A touch must not also arrive as a mouse click (and the reverse): fingers are one each.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A stop signal is the program's to handle (the run ends at the end of a frame, with the
    // signal's exit status), not a window's close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot open a window (") + SDL_GetError() +
                    "); without a display run with --headless, or set SDL_VIDEODRIVER=offscreen and use "
                    "--screenshot");
    sdlStarted_ = true;
    // Without a display SDL falls back to drivers that show nothing; a visible window asked
    // for there would run unseen forever.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!config.offscreen && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return fail(std::string("no display to show a window on (video driver '") + driver +
                    "'); run with --headless, or set SDL_VIDEODRIVER=offscreen and use --screenshot");
    // The GL driver is loaded once and kept for the process: reloading it for every window is
    // slow, and unloading it strands what the driver allocated for itself.
    static bool driverKept = false;
    if (!driverKept && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) driverKept = SDL_GL_LoadLibrary(nullptr) == 0;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    auto create = [&](int samples) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the spotlight's cut-out
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   config.width, config.height, flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) return true;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    };
    auto destroy = [&] {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
    };
    // Without multisampling first: a software GL takes longer to make a multisampled context
    // than all the rest of start-up, and then draws it at half speed. A hardware GL gets its
    // multisampling in a second try, or keeps the first context when the driver has none.
    if (create(0)) {
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
        if (!SoftwareRenderer()) {
            destroy();
            if (!create(4)) create(0);
        }
    }
    if (!window_ || !context_)
        return fail(std::string("cannot create an OpenGL ES 3.0 context (") + SDL_GetError() +
                    "); without a display run with --headless, or set SDL_VIDEODRIVER=offscreen and use "
                    "--screenshot");
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    SDL_GL_SetSwapInterval(config.offscreen ? 0 : 1);
    if (!config.offscreen) {
        SDL_SetWindowMinimumSize(window_, config.minWidth, config.minHeight);
        placement_ = std::make_unique<WindowPlacement>(config.placementFile);
        placement_->Restore(window_, config.sizeGiven);
    }

    renderer_ = std::make_unique<SceneRenderer>();
    renderer_->SetMergeSmallMeshes(SoftwareRenderer());
    renderer_->SetFlushLargeDraws(SoftwareRenderer());
    std::string why;
    if (!renderer_->Initialize(&why)) return fail(why);
    UpdateSize();
    return true;
}

void GameWindow::UpdateSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    Screen::SetSize(drawableWidth_, drawableHeight_);
    // Where the platform names the parts of the screen it covers, the screen UI keeps clear of
    // them, as it does of the area --safe-area names.
    if (std::optional<Platform::Insets> in = Platform::ScreenInsets();
        in && windowWidth_ > 0 && windowHeight_ > 0) {
        const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
        const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
        const Rect area{in->left * sx, in->bottom * sy,
                        static_cast<float>(drawableWidth_) - (in->left + in->right) * sx,
                        static_cast<float>(drawableHeight_) - (in->top + in->bottom) * sy};
        const Rect now = Screen::SafeArea();
        if (area.x != now.x || area.y != now.y || area.width != now.width || area.height != now.height)
            Screen::SetSafeArea(area);
    }
}

Vector2 GameWindow::ToScreen(float windowX, float windowY) const {
    // Events come in window points; high-DPI drawables have more pixels than points.
    float sx =
        windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_) : 1.0f;
    float sy =
        windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_) : 1.0f;
    return {windowX * sx, static_cast<float>(drawableHeight_) - windowY * sy};
}

void GameWindow::Pause(World& world, bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    world.SendApplicationPause(paused);
}

bool GameWindow::HandleEvent(const SDL_Event& event, World& world) {
    FingerInput& input = world.Service<FingerInput>();
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN: {
            if (event.key.keysym.sym == SDLK_F11) {
                if (placement_ && !event.key.repeat) placement_->ToggleFullScreen(window_);
                return true;
            }
            Key key{};
            // A held Escape would close a panel and then end the run.
            if (GameKey(event.key.keysym.sym, key) && !(key == Key::Escape && event.key.repeat))
                world.Service<KeyInput>().InjectKey(key);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            const float notches = static_cast<float>(event.wheel.y);
            if (event.wheel.which != SDL_TOUCH_MOUSEID && notches != 0.0f)
                world.Service<KeyInput>().InjectWheel(
                    event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            return true;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    Pause(world, true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    Pause(world, false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateSize();
                    if (placement_) placement_->Track(window_);
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    if (placement_) placement_->Track(window_);
                    break;
                default:
                    break;
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            mouseDown_ = true;
            input.InjectDown(FingerInput::MouseId, ToScreen(static_cast<float>(event.button.x),
                                                            static_cast<float>(event.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
            input.InjectMove(FingerInput::MouseId, ToScreen(static_cast<float>(event.motion.x),
                                                            static_cast<float>(event.motion.y)));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            mouseDown_ = false;
            input.InjectUp(FingerInput::MouseId,
                           ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch coordinates are fractions of the window; fingers are numbered from 1.
            Vector2 p{event.tfinger.x * static_cast<float>(drawableWidth_),
                      (1.0f - event.tfinger.y) * static_cast<float>(drawableHeight_)};
            int64_t key = event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN) {
                int id = 1;
                for (bool taken = true; taken; ++id) {
                    taken = false;
                    for (auto& [k, v] : touchIds_) taken = taken || v == id;
                    if (!taken) break;
                }
                touchIds_[key] = id;
                input.InjectDown(id, p);
                return true;
            }
            auto it = touchIds_.find(key);
            if (it == touchIds_.end()) return true;
            if (event.type == SDL_FINGERMOTION) {
                input.InjectMove(it->second, p);
            } else {
                input.InjectUp(it->second, p);
                touchIds_.erase(it);
            }
            return true;
        }
        default:
            return true;
    }
}

void GameWindow::EndFrame() {
    // Where the platform paces the frames by the display nothing queues up (and WebGL has no
    // waiting on a fence from the client).
    if (FrameLoop::PacedByDisplay()) {
        glFlush();
        return;
    }
    GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // An offscreen swap does not flush: without this, the driver queues every frame's
    // commands and memory grows with each one.
    glFlush();
    // Nor does anything else hold the loop back when the swap does not wait for the display
    // (offscreen, no vertical sync): a software GL then queues whole frames for its drawing
    // threads whenever they fall behind, and keeps the memory of as many frames as it ever
    // had queued.
    if (frameInFlight_) {
        auto before = static_cast<GLsync>(frameInFlight_);
        glClientWaitSync(before, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitLimitNs);
        glDeleteSync(before);
    }
    frameInFlight_ = drawn;
}

bool GameWindow::Frame(World& world, float fixedStep, bool keepPicture, FrameClock& clock) {
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!HandleEvent(event, world)) running = false;
    if (!running) {
        world.SendApplicationQuit();
        return false;
    }

    if (Application::SleepTimeout() == Application::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();

    float dt = fixedStep;
    if (fixedStep <= 0) {
        const Uint64 now = SDL_GetPerformanceCounter();
        dt = static_cast<float>(static_cast<double>(now - clock.last) /
                                static_cast<double>(SDL_GetPerformanceFrequency()));
        clock.last = now;
        dt = dt > MaxStep ? MaxStep : dt;
        if (clock.frames == 0 || dt <= 0) dt = 1.0f / 60.0f;
    }
    UpdateSize();
    world.Step(dt);
    renderer_->Render(world, drawableWidth_, drawableHeight_);
    EndFrame();
    ++clock.frames;
    if (keepPicture) {
        // The back buffer is undefined after a swap: keep the picture now.
        lastFrame_.assign(static_cast<size_t>(drawableWidth_ * drawableHeight_ * 4), 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, drawableWidth_, drawableHeight_, GL_RGBA, GL_UNSIGNED_BYTE, lastFrame_.data());
    }
    SDL_GL_SwapWindow(window_);
    if (clock.frames == 1) Log::Debug("First frame shown");

    if (Application::QuitRequested()) {
        world.SendApplicationQuit();
        return false;
    }
    return true;
}

int GameWindow::Run(World& world, int maxFrames, float fixedStep) {
    if (!window_) return 0;
    FrameClock clock{SDL_GetPerformanceCounter(), 0};
    while (maxFrames <= 0 || clock.frames < maxFrames) {
        if (!Frame(world, fixedStep, clock.frames + 1 == maxFrames, clock)) break;
    }
    return clock.frames;
}

void GameWindow::Play(World& world, std::function<void()> finished) {
    if (!window_) {
        if (finished) finished();
        return;
    }
    // Kept by the frame function for as long as the platform calls it.
    auto clock = std::make_shared<FrameClock>(FrameClock{SDL_GetPerformanceCounter(), 0});
    FrameLoop::Run([this, &world, clock] { return Frame(world, 0.0f, false, *clock); }, std::move(finished),
                   true, [this, &world](bool paused) { Pause(world, paused); });
}

bool GameWindow::SaveScreenshot(const std::string& path, std::string* error) {
    if (lastFrame_.empty()) {
        if (error) *error = "no frame to save: run a fixed number of frames first";
        return false;
    }
    // PNG rows go top-down; GL read them bottom-up.
    const int stride = drawableWidth_ * 4;
    std::vector<uint8_t> rows(lastFrame_.size());
    for (int y = 0; y < drawableHeight_; ++y) {
        std::memcpy(&rows[static_cast<size_t>(y * stride)],
                    &lastFrame_[static_cast<size_t>((drawableHeight_ - 1 - y) * stride)],
                    static_cast<size_t>(stride));
        for (int x = 0; x < drawableWidth_; ++x) rows[static_cast<size_t>(y * stride + x * 4 + 3)] = 255;
    }
    if (!stbi_write_png(path.c_str(), drawableWidth_, drawableHeight_, 4, rows.data(), stride)) {
        if (error) *error = "cannot write screenshot " + path;
        return false;
    }
    return true;
}

}  // namespace engine
