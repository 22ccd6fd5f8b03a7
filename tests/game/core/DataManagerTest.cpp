/*
 * Pins down how DataManager maps its values to PlayerPrefs keys, which defaults it gives, which
 * writes it announces and how it treats numbers at their limits. The fixture puts a new in-memory
 * store behind PlayerPrefs for each test and records two of DataManager's events in file-level
 * vectors. Tests write through DataManager and look at the raw keys, or write raw keys and read
 * through DataManager, so the mapping is checked from both sides. The store and the events are
 * reached through static members, so whatever SetUp installs, TearDown has to take out again.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/DataManager.h"
#include "game/core/ObjectFlagKey.h"

using game::DataManager;

namespace {

// The handlers are plain functions with no fixture to reach, so they record here. The vectors
// outlive each test and are therefore cleared in SetUp. They keep order and repeats, which the
// tests compare exactly.
std::vector<bool> soundEvents;
std::vector<int> currencyEvents;
void OnSound(bool value) {
    soundEvents.push_back(value);
}
void OnCurrency(int value) {
    currencyEvents.push_back(value);
}

struct DataManagerFixture : ::testing::Test {
    // Shared with PlayerPrefs, so a test can inspect or plant raw keys behind DataManager's back.
    // GoogleTest builds a new fixture object for each test, so the store starts empty.
    std::shared_ptr<engine::MemoryPreferencesStore> store =
        std::make_shared<engine::MemoryPreferencesStore>();

    void SetUp() override {
        engine::PlayerPrefs::SetStore(store);
        soundEvents.clear();
        currencyEvents.clear();
        DataManager::OnSoundStateChanged.Add(&OnSound);
        DataManager::OnCurrencyUpdated.Add(&OnCurrency);
    }
    void TearDown() override {
        // The events are static, so handlers left in place would carry over into the next test.
        DataManager::OnSoundStateChanged.Remove(&OnSound);
        DataManager::OnCurrencyUpdated.Remove(&OnCurrency);
        engine::PlayerPrefs::SetStore(nullptr);
    }
};

}  // namespace

// Vibration, sound, music and the first tutorial start on, while the store, stair and drag
// tutorials start off. A single default for all the flags would therefore break a first run.
TEST_F(DataManagerFixture, EmptyStoreGivesFirstRunValues) {
    EXPECT_EQ(DataManager::Currency(), 1000);
    EXPECT_EQ(DataManager::Popularity(), 5.0f);
    EXPECT_EQ(DataManager::IncomeMultiplier(), 0.0f);
    EXPECT_EQ(DataManager::IncomeButtonLevel(), 1);
    EXPECT_EQ(DataManager::PopuarityButtonlevel(), 1);
    EXPECT_EQ(DataManager::CurrentLevelIndex(), 0);
    EXPECT_TRUE(DataManager::Vibration());
    EXPECT_TRUE(DataManager::Sound());
    EXPECT_TRUE(DataManager::Music());
    EXPECT_TRUE(DataManager::IsTutorial());
    EXPECT_FALSE(DataManager::IsStoreTutorial());
    EXPECT_FALSE(DataManager::IsStairTutorial());
    EXPECT_FALSE(DataManager::IsDragTutorial());
    EXPECT_FALSE(DataManager::GetObjectFlag("ab12"));
    // Reading never writes a default into the save.
    EXPECT_FALSE(store->HasKey("Currency"));
}

// These key names and types are the save format: a renamed key would leave a player's stored value
// unread. The popularity button's level is stored under "PopularityLevel", which differs from its
// setter's name.
TEST_F(DataManagerFixture, PropertiesUseTheirKeysAndTypes) {
    DataManager::SetPopuarityButtonlevel(4);
    DataManager::SetIncomeButtonLevel(3);
    DataManager::SetIncomeMultiplier(2.5f);
    DataManager::SetPopularity(7.25f);
    DataManager::SetCurrentLevelIndex(2);
    DataManager::SetIsDragTutorial(true);
    DataManager::SetVibration(false);
    EXPECT_EQ(store->GetInt("PopularityLevel", 0), 4);
    EXPECT_EQ(store->GetInt("IncomeButtonLevel", 0), 3);
    EXPECT_EQ(store->GetFloat("IncomeMultiplier", 0.0f), 2.5f);
    EXPECT_EQ(store->GetFloat("Popularity", 0.0f), 7.25f);
    EXPECT_EQ(store->GetInt("CurrentLevelIndex", 0), 2);
    EXPECT_EQ(store->GetInt("DragTutorial", 0), 1);
    // The fallback is 9 because 0 is the expected value; with a fallback of 0, a write that never
    // happened would pass too.
    EXPECT_EQ(store->GetInt("Vibration", 9), 0);
    EXPECT_EQ(DataManager::PopuarityButtonlevel(), 4);
    EXPECT_EQ(DataManager::Popularity(), 7.25f);
    EXPECT_FALSE(DataManager::Vibration());
}

TEST_F(DataManagerFixture, OnlyAStoredOneReadsTrue) {
    struct Case {
        const char* key;
        bool (*read)();
    };
    const Case cases[] = {
        {"Vibration", &DataManager::Vibration},           {"Sound", &DataManager::Sound},
        {"Tutorial", &DataManager::IsTutorial},           {"StoreTutorial", &DataManager::IsStoreTutorial},
        {"StairTutorial", &DataManager::IsStairTutorial}, {"DragTutorial", &DataManager::IsDragTutorial}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Vibration, Sound and Tutorial read true when their key is missing, so a stored 0 also
        // proves that the stored value wins over the default.
        for (int stored : {2, -1, 0}) {
            store->SetInt(c.key, stored);
            EXPECT_FALSE(c.read()) << stored;
        }
        store->SetInt(c.key, 1);
        EXPECT_TRUE(c.read());
    }
    // "0door" is level index 0 followed by the save key "door", the form in which object flags are
    // stored.
    store->SetInt("0door", 2);
    EXPECT_FALSE(DataManager::GetObjectFlag("door"));
}

TEST_F(DataManagerFixture, SoundAndMusicShareOneSwitchAndAnnounceEachWrite) {
    // Both switches start as true, so Sound reading false after a write to Music alone shows that
    // they share one value. The write is announced through the sound event.
    DataManager::SetMusic(false);
    EXPECT_FALSE(DataManager::Sound());
    EXPECT_EQ(soundEvents, std::vector<bool>{false});

    // The settings toggle writes both with the same value: two announcements.
    DataManager::SetSound(true);
    DataManager::SetMusic(true);
    EXPECT_TRUE(DataManager::Music());
    EXPECT_EQ(soundEvents, (std::vector<bool>{false, true, true}));
}

TEST_F(DataManagerFixture, CurrencyAnnouncesEveryWriteEvenUnchanged) {
    // 1000 is already the first-run value, so even this first write changes nothing for a reader,
    // yet it must be announced.
    DataManager::SetCurrency(1000);
    DataManager::SetCurrency(1000);
    DataManager::SetCurrency(250);
    EXPECT_EQ(currencyEvents, (std::vector<int>{1000, 1000, 250}));
    EXPECT_EQ(DataManager::Currency(), 250);
}

TEST_F(DataManagerFixture, ObjectFlagsAreKeptPerLevelIndex) {
    // The key is the level index in decimal followed directly by the save key, with no separator.
    // Changing the level therefore hides a flag without deleting it.
    EXPECT_EQ(DataManager::ObjectKey("ab12"), "0ab12");
    DataManager::SetObjectFlag("ab12", true);
    EXPECT_TRUE(DataManager::GetObjectFlag("ab12"));
    EXPECT_EQ(store->GetInt("0ab12", 0), 1);

    DataManager::SetCurrentLevelIndex(1);
    EXPECT_EQ(DataManager::ObjectKey("ab12"), "1ab12");
    EXPECT_FALSE(DataManager::GetObjectFlag("ab12"));
    EXPECT_EQ(store->GetInt("0ab12", 0), 1);  // the old level's flag stays

    DataManager::SetCurrentLevelIndex(12);
    // Clearing a flag stores a 0 rather than leaving the key out: the fallback of 9 below would
    // show through otherwise. The index 12 also covers a prefix of two digits.
    DataManager::SetObjectFlag("x", false);
    EXPECT_EQ(store->GetInt("12x", 9), 0);
}

// A key an object keeps follows the level index and its saveKey as the key made afresh does.
TEST_F(DataManagerFixture, AKeptObjectKeyFollowsTheLevelIndexAndTheSaveKey) {
    // The same key object is used throughout, so anything it keeps from an earlier call must be
    // renewed when either the level index or the save key differs.
    game::ObjectFlagKey key;
    EXPECT_EQ(key.Get("ab12"), "0ab12");
    DataManager::SetObjectFlag(key, "ab12", true);
    EXPECT_TRUE(DataManager::GetObjectFlag(key, "ab12"));
    EXPECT_EQ(store->GetInt("0ab12", 0), 1);

    DataManager::SetCurrentLevelIndex(3);
    EXPECT_EQ(key.Get("ab12"), "3ab12");
    EXPECT_FALSE(DataManager::GetObjectFlag(key, "ab12"));
    EXPECT_EQ(key.Get("cd34"), "3cd34") << "a saveKey changed in the designer data";
    DataManager::SetObjectFlag(key, "cd34", true);
    EXPECT_EQ(store->GetInt("3cd34", 0), 1);
    // The last key made was "3cd34", so now both parts differ at once. The key has to become
    // "0ab12" again and find the flag set at the start.
    DataManager::SetCurrentLevelIndex(0);
    EXPECT_TRUE(DataManager::GetObjectFlag(key, "ab12"));
}

// Signed overflow is undefined behaviour in C++, so a sum outside the int range must stop at the
// nearest limit. Max - 5 plus 20 would pass the limit by 15 and gives Max; Min + 5 minus 20 gives
// Min. The last case, 5 - 20 = -15, shows that the limit is the int range and not zero.
TEST_F(DataManagerFixture, AddingToTheCurrencySaturatesAtTheIntRange) {
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    struct Case {
        int start, add, expected;
    };
    const Case cases[] = {
        {1000, 20, 1020}, {Max - 5, 20, Max}, {Max, Max, Max}, {Min + 5, -20, Min}, {5, -20, -15}};
    for (const Case& c : cases) {
        DataManager::SetCurrency(c.start);
        // Drops the announcement made by setting the start value, so the check below sees only the
        // one from AddCurrency, which must carry the clamped result.
        currencyEvents.clear();
        DataManager::AddCurrency(c.add);
        EXPECT_EQ(DataManager::Currency(), c.expected) << c.start << " + " << c.add;
        EXPECT_EQ(currencyEvents, std::vector<int>{c.expected});
    }
}

// Tests both sides of the boundary: with 100 in hand, 101 is refused and exactly 100 is accepted,
// leaving 0. The single recorded event shows that the two refusals announced nothing.
TEST_F(DataManagerFixture, SpendingTakesOnlyWhatTheCurrencyCovers) {
    DataManager::SetCurrency(100);
    currencyEvents.clear();
    EXPECT_FALSE(DataManager::TrySpendCurrency(101));
    EXPECT_FALSE(DataManager::TrySpendCurrency(-5)) << "a negative price would add money";
    EXPECT_EQ(DataManager::Currency(), 100);
    EXPECT_TRUE(DataManager::TrySpendCurrency(100));
    EXPECT_EQ(DataManager::Currency(), 0);
    EXPECT_EQ(currencyEvents, std::vector<int>{0});
}

// The halves tell this rounding apart from rounding up: 4.5 gives 4 and 6.5 gives 6, where
// rounding up would give 5 and 7. Converting a float that no int can hold is undefined behaviour
// in C++, so large values and infinity must end at the int limits, and NaN, which has no nearest
// limit, must give 0.
TEST_F(DataManagerFixture, PopularityRoundsHalfToEvenAndClampsWhatNoIntHolds) {
    const std::pair<float, int> cases[] = {
        {5.0f, 5},
        {4.5f, 4},
        {5.5f, 6},
        {6.5f, 6},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {1e20f, std::numeric_limits<int>::max()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
        {-1e20f, std::numeric_limits<int>::min()},
    };
    for (auto [popularity, rounded] : cases) {
        DataManager::SetPopularity(popularity);
        EXPECT_EQ(DataManager::RoundedPopularity(), rounded) << popularity;
    }
}
