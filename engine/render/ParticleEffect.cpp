/*
 * Computes a burst of particles directly from the time since Play, with no per-particle state
 * between frames. Play records the start time and position, so moving the object afterwards leaves
 * the burst where it began.
 */
#include "engine/render/ParticleEffect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

void ParticleEffect::Play() {
    playing_ = true;
    startTime_ = world().Time();
    origin_ = transform().Position();
}

bool ParticleEffect::IsPlaying() const {
    return playing_ && count > 0 && world().Time() - startTime_ < static_cast<double>(duration);
}

std::vector<ParticleEffect::Particle> ParticleEffect::Particles() const {
    std::vector<Particle> out;
    if (!IsPlaying()) return out;
    auto t = static_cast<float>(world().Time() - startTime_);
    float life = duration > 0 ? t / duration : 1.0f;
    const float golden = Mathf::PI * (3.0f - std::sqrt(5.0f));
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Directions spread evenly over the upper part of a sphere (a fountain, not a ball).
        float fi = static_cast<float>(i);
        // Heights step evenly downwards: four particles get 0.9, 0.7, 0.5 and 0.3. Turning by the
        // golden angle each time keeps neighbours from lining up.
        float y = 1.0f - 0.8f * (fi + 0.5f) / static_cast<float>(count);
        float r = std::sqrt(std::max(0.0f, 1 - y * y));
        Vector3 dir{r * std::cos(golden * fi), y, r * std::sin(golden * fi)};
        // Speeds spread from 0.6 of `speed` up to just under all of it, the same for a given index
        // every time.
        float v = speed * (0.6f + 0.4f * std::fmod(fi * 0.618034f, 1.0f));
        Particle p;
        p.position = origin_ + dir * (v * t) + Vector3{0, -0.5f * gravity * t * t, 0};
        p.size = size * (1 - life);
        p.color = Color::LerpUnclamped(startColor, endColor, life);
        out.push_back(p);
    }
    return out;
}

}  // namespace engine
