#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// A short burst played once where the effect stands (unlock and upgrade flashes). The burst
// is a closed formula of world time since Play(), so it runs the same headless and drawn,
// and it draws no numbers from the game's random generator.
class ParticleEffect : public Behaviour {
public:
    int count = 24;
    float duration = 0.8f;  // seconds each particle lives
    float speed = 4.0f;     // start speed, varied per particle between 60% and 100%
    float gravity = 9.0f;
    float size = 0.25f;  // world units at the start; particles shrink to nothing
    Color startColor{1, 0.9f, 0.3f, 1};
    Color endColor{1, 1, 1, 0};

    struct Particle {
        Vector3 position;
        float size = 0;
        Color color;
    };

    void Play();
    void Stop() { playing_ = false; }
    bool IsPlaying() const;
    // The live particles at the current world time; empty when not playing.
    std::vector<Particle> Particles() const;

private:
    bool playing_ = false;
    double startTime_ = 0;
    Vector3 origin_;
};

}  // namespace engine
