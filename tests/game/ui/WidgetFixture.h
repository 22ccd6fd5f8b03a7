/*
 * Swaps the process-wide haptics and audio back ends for recording ones around each test, then
 * drives the settings screen with simulated touches. SetUp must run first, then Open(), which
 * starts the game and steps it frame by frame until the panel is up. After that a test presses
 * elements and compares what the recorders and the toggle knobs show.
 */
#pragma once

#include <memory>

#include "UiTestFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/recording/RecordingHaptics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticManager.h"
#include "game/ui/ToggleButton.h"
#include "game/ui/UISettings.h"

namespace game::test {

// The game's canvas with the audio manager, recording what is played and felt. Open() shows
// the shipped settings panel through its gear button.
class WidgetFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        withAudio = true;
        // SetBackend hands back the back end it replaces, which is kept so that TearDown can
        // reinstall it.
        previousHaptics = engine::Haptics::SetBackend(haptics);
        previousAudio = engine::Audio::SetBackend(audio);
        HapticManager::SetHapticsActive(true);
    }
    void TearDown() override {
        engine::Haptics::SetBackend(previousHaptics);
        engine::Audio::SetBackend(previousAudio);
        // This switch is static and outlives the fixture, so a test that turned haptics off would
        // otherwise affect the next one.
        HapticManager::SetHapticsActive(true);
        UiFixture::TearDown();
    }

    UISettings& Open() {
        Start(true);
        world.Step(Frame);
        Tap(Find("GamePlay/SettingsButton"));
        world.Step(Frame);
        auto* settings = Find("GamePlay/SettingsPanel").GetComponent<UISettings>();
        EXPECT_TRUE(settings && settings->gameObject().ActiveInHierarchy()) << "the gear opens the panel";
        world.Step(Frame);  // its Start
        return *settings;
    }
    // A finger down and up at the middle of an element.
    void Press(const engine::GameObject& target) {
        // The point is taken from the element's current screen rectangle, so a moved element is
        // still hit.
        engine::Vector2 p = target.GetComponent<engine::RectTransform>()->ScreenRect().Center();
        world.Service<engine::EventSystem>().PointerDown(0, p);
        world.Service<engine::EventSystem>().PointerUp(0, p);
    }
    void Tap(const engine::GameObject& target) { Press(target); }
    int Taps() const {
        AudioManager* manager = GameManager::Instance()->audioManager.Get();
        int n = 0;
        // Each comparison adds 0 or 1: three voices, two of them with the tap clip, give 2.
        for (const auto& v : audio->Voices()) n += v.clip == manager->tap;
        return n;
    }
    engine::Vector3 KnobPosition(ToggleButton& t) { return t.toggleKnob->transform().Position(); }
    engine::Vector3 Marker(ToggleButton& t, bool on) {
        return (on ? t.knobOnPosition : t.knobOffPosition)->transform().Position();
    }

    // GoogleTest builds a new fixture object for each test, so each starts with its own recorders.
    std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>();
    std::shared_ptr<engine::HapticsBackend> previousHaptics;
    std::shared_ptr<engine::RecordingAudio> audio = std::make_shared<engine::RecordingAudio>();
    std::shared_ptr<engine::AudioBackend> previousAudio;
};

}  // namespace game::test
