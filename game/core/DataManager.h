#pragma once

#include <string>

#include "engine/core/Action.h"

namespace game {

class ObjectFlagKey;

// The player's saved progress and settings. Every property reads or writes the preferences
// store on each access; nothing is cached, so a value is on disk the moment it changes.
class DataManager {
public:
    struct PlayerPrefKeys {
        static constexpr const char* VibrationKey = "Vibration";
        static constexpr const char* SoundKey = "Sound";
        // Music and sound effects share one switch.
        static constexpr const char* MusicKey = "Sound";
        static constexpr const char* TutorialKey = "Tutorial";
        static constexpr const char* StoreTutorialKey = "StoreTutorial";
        static constexpr const char* StairTutorialKey = "StairTutorial";
        static constexpr const char* DragTutorialKey = "DragTutorial";
        static constexpr const char* CurrentLevelIndexKey = "CurrentLevelIndex";
        static constexpr const char* CurrencyKey = "Currency";
        static constexpr const char* PopularityKey = "Popularity";
        static constexpr const char* PopularityLevelKey = "PopularityLevel";
        static constexpr const char* IncomeMultiplierKey = "IncomeMultiplier";
        static constexpr const char* IncomeButtonLevelKey = "IncomeButtonLevel";
        static constexpr const char* ColorBlindKey = "ColorBlindFriendly";
    };

    // Fired after Sound or Music is written, with the written value.
    static inline engine::Action<bool> OnSoundStateChanged;
    // Fired after every write of Currency, also when the amount is unchanged.
    static inline engine::Action<int> OnCurrencyUpdated;
    // Fired after ColorBlindFriendly is written, with the written value.
    static inline engine::Action<bool> OnColorBlindChanged;

    static bool Vibration();
    static void SetVibration(bool value);
    static bool Sound();
    static void SetSound(bool value);
    static bool Music();
    static void SetMusic(bool value);
    // Whether price cues use the colour-blind palette (AffordabilityPalette); off by default.
    static bool ColorBlindFriendly();
    static void SetColorBlindFriendly(bool value);
    static bool IsTutorial();
    static void SetIsTutorial(bool value);
    static bool IsStoreTutorial();
    static void SetIsStoreTutorial(bool value);
    static bool IsStairTutorial();
    static void SetIsStairTutorial(bool value);
    static bool IsDragTutorial();
    static void SetIsDragTutorial(bool value);
    static int CurrentLevelIndex();
    static void SetCurrentLevelIndex(int value);
    static int Currency();
    static void SetCurrency(int value);
    // Adds to the currency, saturating at the int range (the save holds a 32-bit int).
    static void AddCurrency(int amount);
    // Takes `price` when the currency covers it (>=) and returns true; otherwise changes
    // nothing. A negative price is refused, so the currency never falls below zero this way.
    static bool TrySpendCurrency(int price);
    static float Popularity();
    static void SetPopularity(float value);
    // Popularity rounded half to even: NaN reads as 0 and values beyond the int range clamp.
    static int RoundedPopularity();
    static float IncomeMultiplier();
    static void SetIncomeMultiplier(float value);
    static int IncomeButtonLevel();
    static void SetIncomeButtonLevel(int value);
    static int PopuarityButtonlevel();
    static void SetPopuarityButtonlevel(int value);

    // Key of a world object's own flag: the current level index, then its saveKey ("0ab12").
    // The index is read again each time, so every level keeps separate flags.
    static std::string ObjectKey(const std::string& saveKey);
    static bool GetObjectFlag(const std::string& saveKey);
    static void SetObjectFlag(const std::string& saveKey, bool value);
    // The same through a key the object keeps (see ObjectFlagKey).
    static bool GetObjectFlag(ObjectFlagKey& key, const std::string& saveKey);
    static void SetObjectFlag(ObjectFlagKey& key, const std::string& saveKey, bool value);

private:
    // Booleans are stored as 1 and 0; only an exact 1 reads as true.
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
};

}  // namespace game
