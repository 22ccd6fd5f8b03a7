#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {
class World;
}

namespace app {

// Seeded random touches on the whole screen, as a child or a pocket would make them: taps,
// long presses, drags, sweeps, presses on the screen buttons (wherever they are, usable or
// not) and two fingers at once. It uses its own finger ids, so it can play alongside the
// player bot, and its own random generator, so the game's random numbers stay as they are.
class RandomFingers {
public:
    static constexpr int FirstFingerId = 20;

    RandomFingers(engine::World& world, uint64_t seed);

    // Called before every frame: injects this frame's touches, choosing the next gesture when
    // the last one is over.
    void BeforeStep();

    int Gestures() const { return gestures_; }

private:
    enum class Phase { Down, Move, Up };
    struct Touch {
        int id;
        Phase phase;
        engine::Vector2 at;
    };
    using Frame = std::vector<Touch>;

    void Choose();
    // Touches of one finger along `path`: down at the first point, a move per later point,
    // up at the last; starting `delay` frames into the queue.
    void Stroke(int id, const std::vector<engine::Vector2>& path, size_t delay);
    void Rest(int frames);
    engine::Vector2 AnyPoint();
    bool ButtonPoint(engine::Vector2& at);
    float Uniform(float lo, float hi);
    int Between(int lo, int hi);

    engine::World& world_;
    std::mt19937_64 random_;
    std::deque<Frame> frames_;
    int gestures_ = 0;
};

}  // namespace app
