#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Collider;
class DataLibrary;
class MemoryPreferencesStore;
class RecordingHaptics;
class HapticsBackend;
}  // namespace engine

namespace game {
class CustomerManager;
class LevelController;
class MoneyStashArea;
class StoreController;
class StairsUnlockArea;
class TouchController;
}  // namespace game

namespace play {

// The shipped main scene played headless as a player would: the frame loop at 1/60 s and
// fingers injected at screen points found through the main camera. Nothing here calls the
// game's own operations; it only reads the game's state to decide where to put a finger.
// The session owns the world, an in-memory save, a seeded random generator, a recording
// haptics back end (no device is touched) and a log capture; when it ends it puts the previous
// haptics back end and log handler back and leaves no save installed.
class PlaySession {
public:
    static constexpr float FrameTime = 1.0f / 60.0f;

    // `store` is the save to play on; a fresh one when null.
    explicit PlaySession(uint32_t seed, std::shared_ptr<engine::MemoryPreferencesStore> store = nullptr);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Loads scenes/Main.json from the shipped data (a scene reload builds it again from the same
    // save); false with the first error in `error`.
    bool Load(std::string* error);

    engine::World& World() { return *world_; }
    engine::CapturingLogHandler& LogCapture() { return **log_; }
    double Time() const { return world_->Time(); }
    // The errors logged from log entry `from` on (LogCapture().entries.size() marks a point).
    std::vector<std::string> ErrorsSince(size_t from) const;

    // Called after every frame this session steps, in the order added.
    void OnFrame(std::function<void()> observer) { observers_.push_back(std::move(observer)); }

    void Step(int frames = 1);
    void Run(float seconds);
    // Steps until `done` holds (checked after each frame) or `timeout` seconds have passed;
    // true when it held.
    bool RunUntil(const std::function<bool()>& done, float timeout);

    // One finger (id 0), as the window reports the mouse or a touch.
    void FingerDown(engine::Vector2 screen);
    void FingerMove(engine::Vector2 screen);
    void FingerUp(engine::Vector2 screen);
    // Down, one frame held, up, one frame for the lift to be handled.
    void Tap(engine::Vector2 screen);
    // Down at `from`, moved in a straight line over `frames` frames, lifted at `to`.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames);

    // Where a world point is on the screen now (pixels, origin bottom-left).
    engine::Vector2 ScreenPoint(const engine::Vector3& world) const;
    // The screen point of a collider's centre, or of the object itself without one.
    engine::Vector2 ScreenPointOf(const engine::GameObject& object) const;
    bool OnScreen(const engine::Vector3& world) const;
    void TapObject(const engine::GameObject& object) { Tap(ScreenPointOf(object)); }
    // Taps the centre of an element of the screen UI (a button).
    void TapUi(const engine::GameObject& element);

    // Sweeps a finger over a pile: down on its topmost money object, then over the next topmost
    // at every frame, until the pile is empty or `timeout` seconds have passed, then up.
    // Returns the value that left the pile.
    int64_t SweepPile(game::MoneyStashArea& pile, float timeout);

    // The running game.
    game::LevelController& Level() const;
    game::TouchController& Touch() const;
    game::CustomerManager& Customers() const;
    // Every shop slot of the level, active or not.
    std::vector<game::StoreController*> Slots() const;
    int Currency() const;

private:
    // Objects made from data are copied from it later (customers, money), so it outlives the
    // world.
    std::shared_ptr<engine::DataLibrary> library_;
    std::unique_ptr<engine::World> world_;
    std::shared_ptr<engine::MemoryPreferencesStore> store_;
    std::shared_ptr<engine::RecordingHaptics> haptics_;
    std::shared_ptr<engine::HapticsBackend> previousHaptics_;
    std::unique_ptr<engine::ScopedLogCapture> log_;
    std::vector<std::function<void()>> observers_;
    engine::Vector2 fingerAt_;
};

}  // namespace play
