/*
 * Checks which haptic calls reach the back end, using a recorder in place of the device and a
 * world whose clock the tests step themselves. A gated call plays when the time is at least the
 * last accepted gated time plus the interval it asks for; an ungated call plays at once and leaves
 * the gate alone. Gate, on/off switch and back end are shared by the whole process, so the fixture
 * sets them before each test and puts them back after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/recording/RecordingHaptics.h"
#include "game/services/HapticManager.h"

using engine::RecordingHaptics;
using game::HapticManager;
using game::PresetType;

namespace {

struct HapticManagerFixture : ::testing::Test {
    // New for each test, so the absolute times given to StepTo count from zero.
    engine::World world;
    std::shared_ptr<RecordingHaptics> recorder = std::make_shared<RecordingHaptics>();
    // Must stay declared after recorder: members are initialized in order, and this one installs
    // the recorder while saving what was there.
    std::shared_ptr<engine::HapticsBackend> previous = engine::Haptics::SetBackend(recorder);

    HapticManagerFixture() {
        HapticManager::ResetIntervalGate();
        HapticManager::SetHapticsActive(true);
    }
    ~HapticManagerFixture() override {
        engine::Haptics::SetBackend(previous);
        // A test may end with haptics switched off, which would silence the next one.
        HapticManager::SetHapticsActive(true);
        HapticManager::ResetIntervalGate();
    }

    // Steps at `step` until the engine time reaches `time`.
    void StepTo(double time, float step = 0.25f) {
        while (world.Time() + 1e-9 < time) world.Step(step);
    }
    std::vector<int> Presets() const {
        std::vector<int> out;
        for (const auto& p : recorder->Plays()) out.push_back(p.preset);
        return out;
    }
    std::vector<double> Times() const {
        std::vector<double> out;
        for (const auto& p : recorder->Plays()) out.push_back(p.time);
        return out;
    }
};

}  // namespace

TEST_F(HapticManagerFixture, PresetValuesReachTheLibraryUnchanged) {
    const PresetType all[] = {PresetType::Selection,   PresetType::Success,     PresetType::Warning,
                              PresetType::Failure,     PresetType::LightImpact, PresetType::MediumImpact,
                              PresetType::HeavyImpact, PresetType::RigidImpact, PresetType::SoftImpact};
    for (PresetType p : all) HapticManager::GenerateHaptic(p);
    // The numbers are what the back end receives, so reordering the enum breaks this. All nine
    // play at the same instant because GenerateHaptic has no gate.
    EXPECT_EQ(Presets(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(static_cast<int>(PresetType::None), -1);
}

TEST_F(HapticManagerFixture, GateAdmitsACallExactlyOneIntervalLater) {
    StepTo(0.25);
    HapticManager::GenerateHapticWithInterval(PresetType::MediumImpact, 0.5f);  // 0.25 < 0 + 0.5
    StepTo(0.5);
    HapticManager::GenerateHapticWithInterval(PresetType::MediumImpact, 0.5f);
    StepTo(0.75);
    HapticManager::GenerateHapticWithInterval(PresetType::MediumImpact, 0.5f);
    StepTo(1.0);
    HapticManager::GenerateHapticWithInterval(PresetType::MediumImpact, 0.5f);
    // Exact comparison of doubles works here because multiples of 0.25 have no rounding error in
    // binary.
    EXPECT_EQ(Times(), (std::vector<double>{0.5, 1.0}));
}

TEST_F(HapticManagerFixture, AtTheRealFrameStepEveryCallOneIntervalLaterPlays) {
    // Engine time is a sum of float steps; the gate must not lose the equality case to rounding.
    const float step = 1.0f / 60.0f;
    struct Case {
        float interval;
        // The expected gap, interval times 60: 0.1 s is 6 frames, 0.2 s is 12 and 0.25 s is 15.
        int frames;
    };
    for (Case c : {Case{0.1f, 6}, Case{0.2f, 12}, Case{0.25f, 15}}) {
        SCOPED_TRACE(c.interval);
        // The clock runs on from one case to the next, so the gate is cleared to keep the last
        // case's time out of this one.
        HapticManager::ResetIntervalGate();
        std::vector<uint64_t> accepted;
        // 7200 frames are 120 s, long enough for the rounding error of the summed steps to build
        // up.
        for (int f = 0; f < 60 * 120; ++f) {
            world.Step(step);
            const size_t before = recorder->Plays().size();
            HapticManager::GenerateHapticWithInterval(PresetType::MediumImpact, c.interval);
            // The call itself returns nothing used here; a longer record is the sign that it
            // played.
            if (recorder->Plays().size() > before) accepted.push_back(world.FrameCount());
        }
        ASSERT_GT(accepted.size(), 2u);
        // Compares neighbours. Plays at frames 6, 12 and 18 give gaps of 6; losing one equality to
        // rounding would show as a gap of 7.
        for (size_t i = 1; i < accepted.size(); ++i)
            ASSERT_EQ(accepted[i] - accepted[i - 1], static_cast<uint64_t>(c.frames))
                << "at frame " << accepted[i];
    }
}

TEST_F(HapticManagerFixture, OneGateServesEveryPresetAndInterval) {
    StepTo(1.0);
    HapticManager::GenerateHapticWithInterval(PresetType::HeavyImpact, 0.1f);
    StepTo(1.25);
    HapticManager::GenerateHapticWithInterval(PresetType::MediumImpact, 0.5f);  // held by the heavy one
    StepTo(1.5);
    HapticManager::GenerateHapticWithInterval(PresetType::MediumImpact, 0.5f);
    StepTo(1.75);
    // The interval that counts is the one of the new call, not of the call that set the gate: 1.75
    // >= 1.5 + 0.25 plays, though the call before it asked for 0.5.
    HapticManager::GenerateHapticWithInterval(PresetType::HeavyImpact, 0.25f);
    EXPECT_EQ(Presets(), (std::vector<int>{6, 5, 6}));
    EXPECT_EQ(Times(), (std::vector<double>{1.0, 1.5, 1.75}));
}

TEST_F(HapticManagerFixture, CollectingFiveInOneFrameGivesOne) {
    StepTo(0.5, 1.0f / 60.0f);
    // Time stands still between steps, so after the first call the other four come zero seconds
    // later and are held.
    for (int i = 0; i < 5; ++i) HapticManager::GenerateHapticWithInterval(PresetType::MediumImpact, 0.2f);
    EXPECT_EQ(recorder->Plays().size(), 1u);
}

TEST_F(HapticManagerFixture, CollectingOneEvery150MsGivesTheFirstThirdAndFifth) {
    const float step = 1.0f / 60.0f;
    StepTo(0.5, step);
    std::vector<int> accepted;
    for (int i = 1; i <= 5; ++i) {
        const size_t before = recorder->Plays().size();
        // The calls fall at about 0.5, 0.65, 0.8, 0.95 and 1.1 s. 0.65 is short of 0.7, 0.8 passes
        // and moves the gate, 0.95 is short of 1.0, and 1.1 passes.
        HapticManager::GenerateHapticWithInterval(PresetType::MediumImpact, 0.2f);
        if (recorder->Plays().size() > before) accepted.push_back(i);
        for (int f = 0; f < 9; ++f) world.Step(step);  // 0.15 s
    }
    EXPECT_EQ(accepted, (std::vector<int>{1, 3, 5}));
}

TEST_F(HapticManagerFixture, SwitchedOffNothingPlaysAndTheGateStays) {
    StepTo(0.5);
    HapticManager::GenerateHapticWithInterval(PresetType::MediumImpact, 0.2f);
    HapticManager::SetHapticsActive(false);
    StepTo(1.0);
    HapticManager::GenerateHaptic(PresetType::MediumImpact);
    // Dropped without moving the gate. Had it moved to 1.0, the call at 1.25 would be held until
    // 1.5.
    HapticManager::GenerateHapticWithInterval(PresetType::MediumImpact, 0.2f);
    HapticManager::SetHapticsActive(true);
    StepTo(1.25);
    // The gate still holds 0.5: 1.25 >= 0.5 + 0.5 plays at once.
    HapticManager::GenerateHapticWithInterval(PresetType::HeavyImpact, 0.5f);
    EXPECT_EQ(Times(), (std::vector<double>{0.5, 1.25}));
}

TEST_F(HapticManagerFixture, UngatedHapticsLeaveTheGateAlone) {
    StepTo(0.5);
    HapticManager::GenerateHapticWithInterval(PresetType::MediumImpact, 0.5f);
    StepTo(0.75);
    // Plays between two gated calls. If it moved the gate to 0.75, the call at 1.0 would be held
    // until 1.25 and the last 5 would be absent.
    HapticManager::GenerateHaptic(PresetType::Selection);
    HapticManager::GenerateHapticWithInterval(PresetType::MediumImpact, 0.5f);  // still held from 0.5
    StepTo(1.0);
    HapticManager::GenerateHapticWithInterval(PresetType::MediumImpact, 0.5f);  // not reset by the tick
    EXPECT_EQ(Presets(), (std::vector<int>{5, 0, 5}));
    EXPECT_EQ(Times(), (std::vector<double>{0.5, 0.75, 1.0}));
}
