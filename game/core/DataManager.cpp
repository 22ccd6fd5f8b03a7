/*
 * Keeps the player's settings, tutorial progress, currency and upgrade levels in PlayerPrefs. Each
 * getter reads the store and supplies the value for a key not yet written, so no copy is held here
 * that could go stale. Some setters also invoke an action after storing, which lets other code
 * follow changes; writing to PlayerPrefs directly would bypass that. Flags of single objects are
 * filed under the current level's index.
 */
#include "game/core/DataManager.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/store/PlayerPrefs.h"
#include "game/core/ObjectFlagKey.h"

namespace game {

using engine::PlayerPrefs;
using Keys = DataManager::PlayerPrefKeys;

namespace {

// The keys as strings, made once: the store takes a string, and one longer than a string holds
// inline ("CurrentLevelIndex") would be allocated at every read.
const std::string VibrationKey = Keys::VibrationKey;
const std::string SoundKey = Keys::SoundKey;
const std::string MusicKey = Keys::MusicKey;
const std::string TutorialKey = Keys::TutorialKey;
const std::string StoreTutorialKey = Keys::StoreTutorialKey;
const std::string StairTutorialKey = Keys::StairTutorialKey;
const std::string DragTutorialKey = Keys::DragTutorialKey;
const std::string CurrentLevelIndexKey = Keys::CurrentLevelIndexKey;
const std::string CurrencyKey = Keys::CurrencyKey;
const std::string PopularityKey = Keys::PopularityKey;
const std::string PopularityLevelKey = Keys::PopularityLevelKey;
const std::string IncomeMultiplierKey = Keys::IncomeMultiplierKey;
const std::string IncomeButtonLevelKey = Keys::IncomeButtonLevelKey;

}  // namespace

// Booleans are stored as 0 or 1. The default is converted the same way, and a stored number other
// than 1 reads as false.
bool DataManager::GetBool(const std::string& key, bool defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void DataManager::SetBool(const std::string& key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

bool DataManager::ColorBlindFriendly() {
    return GetBool(Keys::ColorBlindKey, false);
}
void DataManager::SetColorBlindFriendly(bool value) {
    SetBool(Keys::ColorBlindKey, value);
    // Invoked at every call, even when the value is unchanged.
    OnColorBlindChanged.Invoke(value);
}

bool DataManager::Vibration() {
    return GetBool(VibrationKey, true);
}
void DataManager::SetVibration(bool value) {
    SetBool(VibrationKey, value);
}

bool DataManager::Sound() {
    return GetBool(SoundKey, true);
}
void DataManager::SetSound(bool value) {
    SetBool(SoundKey, value);
    // The store is written first, so a listener that calls Sound() reads the new state.
    OnSoundStateChanged.Invoke(value);
}

bool DataManager::Music() {
    return GetBool(MusicKey, true);
}
void DataManager::SetMusic(bool value) {
    SetBool(MusicKey, value);
    OnSoundStateChanged.Invoke(value);
}

// True until something is saved, unlike the store, stair and drag flags below, which start false
// and turn true as their steps are done.
bool DataManager::IsTutorial() {
    return GetBool(TutorialKey, true);
}
void DataManager::SetIsTutorial(bool value) {
    SetBool(TutorialKey, value);
}

bool DataManager::IsStoreTutorial() {
    return GetBool(StoreTutorialKey, false);
}
void DataManager::SetIsStoreTutorial(bool value) {
    SetBool(StoreTutorialKey, value);
}

bool DataManager::IsStairTutorial() {
    return GetBool(StairTutorialKey, false);
}
void DataManager::SetIsStairTutorial(bool value) {
    SetBool(StairTutorialKey, value);
}

bool DataManager::IsDragTutorial() {
    return GetBool(DragTutorialKey, false);
}
void DataManager::SetIsDragTutorial(bool value) {
    SetBool(DragTutorialKey, value);
}

int DataManager::CurrentLevelIndex() {
    return PlayerPrefs::GetInt(CurrentLevelIndexKey, 0);
}
void DataManager::SetCurrentLevelIndex(int value) {
    PlayerPrefs::SetInt(CurrentLevelIndexKey, value);
}

// A player with no saved balance starts with 1000.
int DataManager::Currency() {
    return PlayerPrefs::GetInt(CurrencyKey, 1000);
}
// AddCurrency and TrySpendCurrency both end here, so listeners hear of every change they make.
void DataManager::SetCurrency(int value) {
    PlayerPrefs::SetInt(CurrencyKey, value);
    OnCurrencyUpdated.Invoke(value);
}

void DataManager::AddCurrency(int amount) {
    // Adding in 64 bits keeps the sum from overflowing int before it is limited. A balance of
    // 2147483000 plus 1000 gives 2147484000, which is held at 2147483647. A negative amount is
    // limited at the lower end in the same way.
    int64_t sum = static_cast<int64_t>(Currency()) + amount;
    constexpr int64_t lowest = std::numeric_limits<int>::min();
    constexpr int64_t highest = std::numeric_limits<int>::max();
    SetCurrency(static_cast<int>(sum < lowest ? lowest : (sum > highest ? highest : sum)));
}

bool DataManager::TrySpendCurrency(int price) {
    int currency = Currency();
    // A negative price is refused because subtracting it would add money. A price equal to the
    // balance is accepted and leaves 0; a refusal changes nothing and notifies nobody.
    if (price < 0 || currency < price) return false;
    SetCurrency(currency - price);
    return true;
}

float DataManager::Popularity() {
    return PlayerPrefs::GetFloat(PopularityKey, 5.0f);
}
void DataManager::SetPopularity(float value) {
    PlayerPrefs::SetFloat(PopularityKey, value);
}

int DataManager::RoundedPopularity() {
    // Widened to double because the largest int has no exact float form, which would blur the
    // limit comparison below.
    double popularity = Popularity();
    if (std::isnan(popularity)) return 0;
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    double rounded = std::nearbyint(popularity);  // the default rounding mode: half to even
    // Converting a double outside int's range is undefined, so both limits, and with them the
    // infinities, are handled before the cast. NaN fails every comparison and has to be caught
    // earlier.
    if (rounded <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (rounded >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

float DataManager::IncomeMultiplier() {
    return PlayerPrefs::GetFloat(IncomeMultiplierKey, 0.0f);
}
void DataManager::SetIncomeMultiplier(float value) {
    PlayerPrefs::SetFloat(IncomeMultiplierKey, value);
}

// Button levels count from 1 when nothing is saved.
int DataManager::IncomeButtonLevel() {
    return PlayerPrefs::GetInt(IncomeButtonLevelKey, 1);
}
void DataManager::SetIncomeButtonLevel(int value) {
    PlayerPrefs::SetInt(IncomeButtonLevelKey, value);
}

int DataManager::PopuarityButtonlevel() {
    return PlayerPrefs::GetInt(PopularityLevelKey, 1);
}
void DataManager::SetPopuarityButtonlevel(int value) {
    PlayerPrefs::SetInt(PopularityLevelKey, value);
}

// Puts the level index in front of the object's key: on level 3, "Door" becomes "3Door". The same
// object key therefore holds a separate flag on each level, and changing the current level changes
// which flags are read.
std::string DataManager::ObjectKey(const std::string& saveKey) {
    return std::to_string(CurrentLevelIndex()) + saveKey;
}

bool DataManager::GetObjectFlag(const std::string& saveKey) {
    return GetBool(ObjectKey(saveKey), false);
}

void DataManager::SetObjectFlag(const std::string& saveKey, bool value) {
    SetBool(ObjectKey(saveKey), value);
}

// Same flag lookup, but the store's key comes from the caller's ObjectFlagKey instead of being
// built by ObjectKey.
bool DataManager::GetObjectFlag(ObjectFlagKey& key, const std::string& saveKey) {
    return GetBool(key.Get(saveKey), false);
}

void DataManager::SetObjectFlag(ObjectFlagKey& key, const std::string& saveKey, bool value) {
    SetBool(key.Get(saveKey), value);
}

}  // namespace game
