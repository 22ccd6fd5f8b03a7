#include "game/core/DataManager.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/store/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;
using Keys = DataManager::PlayerPrefKeys;

bool DataManager::GetBool(const char* key, bool defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void DataManager::SetBool(const char* key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

bool DataManager::ColorBlindFriendly() {
    return GetBool(Keys::ColorBlindKey, false);
}
void DataManager::SetColorBlindFriendly(bool value) {
    SetBool(Keys::ColorBlindKey, value);
    OnColorBlindChanged.Invoke(value);
}

bool DataManager::Vibration() {
    return GetBool(Keys::VibrationKey, true);
}
void DataManager::SetVibration(bool value) {
    SetBool(Keys::VibrationKey, value);
}

bool DataManager::Sound() {
    return GetBool(Keys::SoundKey, true);
}
void DataManager::SetSound(bool value) {
    SetBool(Keys::SoundKey, value);
    OnSoundStateChanged.Invoke(value);
}

bool DataManager::Music() {
    return GetBool(Keys::MusicKey, true);
}
void DataManager::SetMusic(bool value) {
    SetBool(Keys::MusicKey, value);
    OnSoundStateChanged.Invoke(value);
}

bool DataManager::IsTutorial() {
    return GetBool(Keys::TutorialKey, true);
}
void DataManager::SetIsTutorial(bool value) {
    SetBool(Keys::TutorialKey, value);
}

bool DataManager::IsStoreTutorial() {
    return GetBool(Keys::StoreTutorialKey, false);
}
void DataManager::SetIsStoreTutorial(bool value) {
    SetBool(Keys::StoreTutorialKey, value);
}

bool DataManager::IsStairTutorial() {
    return GetBool(Keys::StairTutorialKey, false);
}
void DataManager::SetIsStairTutorial(bool value) {
    SetBool(Keys::StairTutorialKey, value);
}

bool DataManager::IsDragTutorial() {
    return GetBool(Keys::DragTutorialKey, false);
}
void DataManager::SetIsDragTutorial(bool value) {
    SetBool(Keys::DragTutorialKey, value);
}

int DataManager::CurrentLevelIndex() {
    return PlayerPrefs::GetInt(Keys::CurrentLevelIndexKey, 0);
}
void DataManager::SetCurrentLevelIndex(int value) {
    PlayerPrefs::SetInt(Keys::CurrentLevelIndexKey, value);
}

int DataManager::Currency() {
    return PlayerPrefs::GetInt(Keys::CurrencyKey, 1000);
}
void DataManager::SetCurrency(int value) {
    PlayerPrefs::SetInt(Keys::CurrencyKey, value);
    OnCurrencyUpdated.Invoke(value);
}

void DataManager::AddCurrency(int amount) {
    int64_t sum = static_cast<int64_t>(Currency()) + amount;
    constexpr int64_t lowest = std::numeric_limits<int>::min();
    constexpr int64_t highest = std::numeric_limits<int>::max();
    SetCurrency(static_cast<int>(sum < lowest ? lowest : (sum > highest ? highest : sum)));
}

bool DataManager::TrySpendCurrency(int price) {
    int currency = Currency();
    if (price < 0 || currency < price) return false;
    SetCurrency(currency - price);
    return true;
}

float DataManager::Popularity() {
    return PlayerPrefs::GetFloat(Keys::PopularityKey, 5.0f);
}
void DataManager::SetPopularity(float value) {
    PlayerPrefs::SetFloat(Keys::PopularityKey, value);
}

int DataManager::RoundedPopularity() {
    double popularity = Popularity();
    if (std::isnan(popularity)) return 0;
    double rounded = std::nearbyint(popularity);  // the default rounding mode: half to even
    if (rounded <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (rounded >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

float DataManager::IncomeMultiplier() {
    return PlayerPrefs::GetFloat(Keys::IncomeMultiplierKey, 0.0f);
}
void DataManager::SetIncomeMultiplier(float value) {
    PlayerPrefs::SetFloat(Keys::IncomeMultiplierKey, value);
}

int DataManager::IncomeButtonLevel() {
    return PlayerPrefs::GetInt(Keys::IncomeButtonLevelKey, 1);
}
void DataManager::SetIncomeButtonLevel(int value) {
    PlayerPrefs::SetInt(Keys::IncomeButtonLevelKey, value);
}

int DataManager::PopuarityButtonlevel() {
    return PlayerPrefs::GetInt(Keys::PopularityLevelKey, 1);
}
void DataManager::SetPopuarityButtonlevel(int value) {
    PlayerPrefs::SetInt(Keys::PopularityLevelKey, value);
}

std::string DataManager::ObjectKey(const std::string& saveKey) {
    return std::to_string(CurrentLevelIndex()) + saveKey;
}

bool DataManager::GetObjectFlag(const std::string& saveKey) {
    return GetBool(ObjectKey(saveKey).c_str(), false);
}

void DataManager::SetObjectFlag(const std::string& saveKey, bool value) {
    SetBool(ObjectKey(saveKey).c_str(), value);
}

}  // namespace game
