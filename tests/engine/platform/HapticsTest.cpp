/*
 * Tests the Haptics front end against a recording backend, and the rumble patterns of the SDL
 * backend on their own. The installed backend and the on/off switch are static state that outlives
 * a test, so the fixture puts in a recorder and restores both afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/desktop/SdlHaptics.h"
#include "engine/platform/recording/RecordingHaptics.h"

using engine::Haptics;
using engine::RecordingHaptics;

namespace {

struct HapticsFixture : ::testing::Test {
    std::shared_ptr<RecordingHaptics> recorder = std::make_shared<RecordingHaptics>();
    // Must be declared after recorder, since members are initialised in order and this one
    // installs it.
    std::shared_ptr<engine::HapticsBackend> previous = Haptics::SetBackend(recorder);
    ~HapticsFixture() override {
        Haptics::SetBackend(previous);
        Haptics::SetHapticsActive(true);
    }
};

}  // namespace

TEST_F(HapticsFixture, PlaysWithTheEngineTimeOnlyWhileSwitchedOn) {
    engine::World world;
    world.Step(0.5f);
    Haptics::PlayPreset(5);
    Haptics::SetHapticsActive(false);
    EXPECT_FALSE(Haptics::HapticsActive());
    Haptics::PlayPreset(6);
    world.Step(0.25f);
    Haptics::SetHapticsActive(true);
    Haptics::PlayPreset(0);
    // Preset 6 was played while switched off and is missing, but time went on: 0.5 + 0.25 = 0.75.
    EXPECT_EQ(recorder->Plays(), (std::vector<RecordingHaptics::Played>{{5, 0.5}, {0, 0.75}}));
}

TEST_F(HapticsFixture, RefusesPresetsOutsideTheTable) {
    engine::ScopedLogCapture capture;
    Haptics::PlayPreset(-1);
    Haptics::PlayPreset(Haptics::kPresetCount);
    Haptics::PlayPreset(Haptics::kPresetCount - 1);
    ASSERT_EQ(recorder->Plays().size(), 1u);
    // The last valid preset is 8, so -1 and 9 are the nearest values outside and each logs one
    // warning.
    EXPECT_EQ(recorder->Plays()[0].preset, 8);
    EXPECT_EQ(capture->Count(engine::LogType::Warning), 2u);
}

TEST(SdlHaptics, EveryPresetIsAPlayableRumbleAndImpactsGrowWithWeight) {
    for (int p = 0; p < Haptics::kPresetCount; ++p) {
        const auto pattern = engine::SdlHaptics::PatternFor(p);
        EXPECT_GT(pattern.strength, 0.0f) << p;
        EXPECT_LE(pattern.strength, 1.0f) << p;
        EXPECT_GT(pattern.milliseconds, 0u) << p;
    }
    EXPECT_LT(engine::SdlHaptics::PatternFor(4).strength, engine::SdlHaptics::PatternFor(5).strength);
    EXPECT_LT(engine::SdlHaptics::PatternFor(5).strength, engine::SdlHaptics::PatternFor(6).strength);

    // Headless hosts have no device: playing is then a no-op.
    engine::SdlHaptics sdl;
    if (!sdl.HasDevice()) sdl.Play(5);
}
