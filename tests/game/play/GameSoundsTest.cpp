/*
 * Checks that buying and collecting start the right sounds, and that none of them starts while
 * sound is off. The fixture swaps a recording backend in for the length of a test, and Played()
 * filters its voices by clip. The test drives a loaded level by finger and uses the length of the
 * voice list as a bookmark, so the later phases look only at voices added since.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PlaySession.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/input/TouchController.h"
#include "game/level/Stairs.h"
#include "game/level/StairsUnlockArea.h"
#include "game/level/StoreController.h"
#include "game/level/UnlockArea.h"
#include "game/money/MoneySpawner.h"
#include "game/money/MoneyStashArea.h"
#include "game/services/AudioManager.h"

namespace {

using game::DataManager;

class GameSoundsTest : public testing::Test {
protected:
    // The old backend is kept so that TearDown() can put it back; otherwise later tests in the
    // process would go on using this recorder.
    void SetUp() override { previous = engine::Audio::SetBackend(recorder); }
    void TearDown() override { engine::Audio::SetBackend(previous); }

    // Start pitches of the voices that played `clip` since `from`.
    std::vector<float> Played(const engine::AssetRef<engine::AudioClip>& clip, size_t from = 0) const {
        std::vector<float> pitches;
        const auto& voices = recorder->Voices();
        for (size_t i = from; i < voices.size(); ++i)
            if (voices[i].clip == clip) pitches.push_back(voices[i].startPitch);
        return pitches;
    }

    std::shared_ptr<engine::RecordingAudio> recorder = std::make_shared<engine::RecordingAudio>();
    std::shared_ptr<engine::AudioBackend> previous;
};

// Buying a shop or stairs plays confetti, and a sweep plays the coin sound once per collected
// object with a pitch that rises through the sweep; with sound off none of them plays.
TEST_F(GameSoundsTest, PurchasesAndSweepsAreHeardOnlyWithSoundOn) {
    play::PlaySession session(1);
    std::string error;
    ASSERT_TRUE(session.Load(&error)) << error;
    game::AudioManager& audio = *game::GameManager::Instance()->audioManager;
    game::TouchController& touch = session.Touch();
    session.Run(0.6f);

    session.TapObject(touch.tutorialUnlockArea->gameObject());
    EXPECT_EQ(Played(audio.confetti).size(), 1u);

    game::StoreController& shop =
        *touch.tutorialUnlockArea->gameObject().GetComponentInParent<game::StoreController>();
    game::MoneyStashArea& pile = *shop.StashArea;
    // Waiting until nothing is left to drop lets the whole payment land before the sweep begins.
    ASSERT_TRUE(session.RunUntil(
        [&] { return pile.moneySpawner->ValuePaid() > 0 && pile.moneySpawner->ValueToDrop() == 0; }, 60));
    size_t before = recorder->Voices().size();
    const int64_t collected = session.SweepPile(pile, 10);
    const std::vector<float> coins = Played(audio.up, before);
    ASSERT_EQ(static_cast<int64_t>(coins.size()) * 20, collected) << "one coin sound per object of 20";
    // Three coins, worth 60 together, must have started at pitches 1.0, 1.1 and 1.2.
    for (size_t i = 0; i < coins.size(); ++i) EXPECT_FLOAT_EQ(coins[i], 1.0f + 0.1f * static_cast<float>(i));

    DataManager::SetSound(false);
    before = recorder->Voices().size();
    // ValuePaid() is already positive from the first visit, so this wait asks for money on the
    // pile instead.
    ASSERT_TRUE(session.RunUntil(
        [&] { return pile.ValueOnPile() > 0 && pile.moneySpawner->ValueToDrop() == 0; }, 60));
    EXPECT_GT(session.SweepPile(pile, 10), 0);
    // Exactly the price is enough for the stairs, whatever the sweep brought in. HasUnlocked()
    // then proves the purchase took place, so the missing confetti is down to the sound setting.
    DataManager::SetCurrency(touch.stairUnlockArea->unlockPrice);
    session.TapObject(touch.stairUnlockArea->gameObject());
    EXPECT_TRUE(touch.stairUnlockArea->stairs->HasUnlocked());
    EXPECT_TRUE(Played(audio.up, before).empty());
    EXPECT_TRUE(Played(audio.confetti, before).empty());
}

}  // namespace
