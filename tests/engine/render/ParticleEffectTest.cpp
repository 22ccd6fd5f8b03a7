/*
 * Follows a particle burst from Play to its end: the particles start at the object's position,
 * move away and shrink, and are gone once the duration is over. Time advances only through world
 * steps.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleEffect.h"

namespace engine {
namespace {

TEST(ParticleEffectTest, BurstPlaysOnceWhereItStoodForItsDuration) {
    World world;
    GameObject& go = world.CreateGameObject("unlock flash");
    go.transform().SetPosition({2, 1, 0});
    auto& effect = go.AddComponent<ParticleEffect>();
    effect.duration = 0.5f;
    world.Step(0.1f);
    // Adding the component and stepping starts nothing; a burst needs Play.
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(effect.Particles().empty());

    effect.Play();
    go.transform().SetPosition({50, 50, 50});  // moving the effect after Play leaves the burst
    ASSERT_TRUE(effect.IsPlaying());
    // Taken as a copy, so it can be compared index by index with the particles after the step.
    std::vector<ParticleEffect::Particle> start = effect.Particles();
    ASSERT_EQ(start.size(), static_cast<size_t>(effect.count));
    for (const auto& p : start) EXPECT_LT(Vector3::Distance(p.position, {2, 1, 0}), 1e-4f);

    world.Step(0.2f);
    std::vector<ParticleEffect::Particle> later = effect.Particles();
    ASSERT_EQ(later.size(), start.size());
    for (size_t i = 0; i < later.size(); ++i) {
        EXPECT_GT(Vector3::Distance(later[i].position, {2, 1, 0}), 0.1f);
        EXPECT_LT(later[i].size, start[i].size);
    }
    // 0.2 + 0.3 reaches the duration of 0.5, and the burst must end in that step, not the one
    // after.
    world.Step(0.3f);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(effect.Particles().empty());

    effect.Play();  // and again, from where it stands now
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_LT(Vector3::Distance(effect.Particles()[0].position, {50, 50, 50}), 1e-4f);
}

}  // namespace
}  // namespace engine
