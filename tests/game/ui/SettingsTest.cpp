/*
 * Drives the settings panel through its toggles and close button and checks what reaches the
 * stored settings, the haptics and the mixer. The restart tests swap the store for an SQLite file,
 * press a toggle, destroy the game and open it again on the same file. Presses are checked with no
 * frame run in between, so storing and notifying must happen within the press itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "WidgetFixture.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "game/core/DataManager.h"

namespace game {
namespace {

using SettingsTest = test::WidgetFixture;

TEST_F(SettingsTest, TogglesShowTheStoredValuesAndMusicItsDesignedState) {
    // Both values are set before Open, because the panel is expected to show what was stored when
    // it was built.
    DataManager::SetVibration(false);
    DataManager::SetSound(false);
    UISettings& settings = Open();
    Run(0.2f);
    EXPECT_FALSE(settings.hapticToggle->value);
    EXPECT_FALSE(settings.soundToggle->value);
    EXPECT_EQ(settings.soundToggle->toggleMainImage->sprite().name, "toggle-off");
    EXPECT_EQ(KnobPosition(*settings.soundToggle), Marker(*settings.soundToggle, false));
    // The music switch is not set from the store: it stays as designed, on.
    EXPECT_TRUE(settings.musicToggle->value);
    EXPECT_EQ(settings.musicToggle->toggleMainImage->sprite().name, "toggle-on");
    EXPECT_EQ(KnobPosition(*settings.musicToggle), Marker(*settings.musicToggle, true));
}

TEST_F(SettingsTest, ATogglePressStoresAtOnceAndSurvivesARestart) {
    std::string file = (std::filesystem::temp_directory_path() / "storeys-settings-test.db").string();
    // A file left behind by an interrupted run would otherwise supply old values in place of the
    // defaults.
    std::filesystem::remove(file);
    engine::PlayerPrefs::SetStore(std::make_shared<engine::SqlitePreferencesStore>(file));
    UISettings& settings = Open();
    ASSERT_TRUE(settings.hapticToggle->value);
    // Counts are taken as a baseline after opening, so only the clicks and ticks of the presses
    // below are measured.
    int taps = Taps();
    size_t ticks = haptics->Plays().size();

    Press(settings.hapticToggle->gameObject());
    EXPECT_FALSE(DataManager::Vibration()) << "stored on the press itself, before any frame";
    EXPECT_FALSE(engine::Haptics::HapticsActive());
    EXPECT_FALSE(settings.hapticToggle->value);
    EXPECT_EQ(Taps(), taps + 1) << "the switch clicks";
    EXPECT_EQ(haptics->Plays().size(), ticks + 1) << "and ticks, before vibration is switched off";

    Press(settings.soundToggle->gameObject());
    EXPECT_FALSE(DataManager::Sound());
    float db = 0;
    GameManager::Instance()->audioManager->masterMixer->GetFloat("Music_Volume", db);
    // Minus infinity decibels is complete silence, and infinities compare equal, so no tolerance
    // is needed.
    EXPECT_EQ(db, -INFINITY) << "the sound switch silences the music too";
    EXPECT_EQ(Taps(), taps + 2) << "the press clicks before the sound goes off";

    // Restart: the game is built again on the saved file.
    world.DestroyImmediate(*canvas->Parent());
    // The first store is taken out of use before the file is opened again, so the values seen
    // below have to come from the file.
    engine::PlayerPrefs::SetStore(nullptr);
    engine::PlayerPrefs::SetStore(std::make_shared<engine::SqlitePreferencesStore>(file));
    UISettings& again = Open();
    EXPECT_FALSE(again.hapticToggle->value);
    EXPECT_FALSE(again.soundToggle->value);
    EXPECT_FALSE(engine::Haptics::HapticsActive()) << "start-up applies the saved vibration setting";
    engine::PlayerPrefs::SetStore(nullptr);
    std::filesystem::remove(file);
}

TEST_F(SettingsTest, TheColourBlindSwitchIsOffByDefaultStoredAtOnceAndSurvivesARestart) {
    std::string file = (std::filesystem::temp_directory_path() / "storeys-colours-test.db").string();
    std::filesystem::remove(file);
    engine::PlayerPrefs::SetStore(std::make_shared<engine::SqlitePreferencesStore>(file));
    UISettings& settings = Open();
    ASSERT_TRUE(settings.colorBlindToggle);
    EXPECT_FALSE(settings.colorBlindToggle->value) << "the designed look until the player asks";
    EXPECT_FALSE(DataManager::ColorBlindFriendly());
    int changes = 0;
    // Counts notifications through a pointer, so the result lands in the test's own variable.
    struct Listener {
        int* count;
        void Changed(bool) { ++*count; }
    } listener{&changes};
    DataManager::OnColorBlindChanged.Add(&listener, &Listener::Changed);

    Press(settings.colorBlindToggle->gameObject());
    EXPECT_TRUE(DataManager::ColorBlindFriendly()) << "stored on the press itself";
    EXPECT_EQ(changes, 1) << "and told at once, so every price on show follows";
    EXPECT_TRUE(DataManager::Vibration()) << "a key of its own";
    // The listener is a local object while the event is static, so it must be unregistered before
    // the test ends, or the event would keep a dangling pointer.
    DataManager::OnColorBlindChanged.Remove(&listener, &Listener::Changed);

    // The first panel is destroyed here with the rest of the game, so settings must not be used
    // after this line, only again.
    world.DestroyImmediate(*canvas->Parent());
    engine::PlayerPrefs::SetStore(nullptr);
    engine::PlayerPrefs::SetStore(std::make_shared<engine::SqlitePreferencesStore>(file));
    UISettings& again = Open();
    EXPECT_TRUE(again.colorBlindToggle->value);
    EXPECT_EQ(again.colorBlindToggle->toggleMainImage->sprite().name, "toggle-on");
    engine::PlayerPrefs::SetStore(nullptr);
    std::filesystem::remove(file);
}

TEST_F(SettingsTest, TheCloseButtonHidesThePanel) {
    UISettings& settings = Open();
    // Goes through the button found by its path below the canvas rather than calling the panel, so
    // the button's wiring is tested too.
    Tap(Find("GamePlay/SettingsPanel/Panel/CloseButton"));
    EXPECT_FALSE(settings.gameObject().ActiveSelf());
}

}  // namespace
}  // namespace game
