#pragma once

#include <memory>
#include <string_view>

#include "engine/store/PreferencesStore.h"

namespace engine {

// The game's entry to the preferences store. The app installs the save file's store at
// start-up; until then (and in tests that install none) an in-memory store answers.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Replaces the store; null installs a fresh in-memory store.
    static void SetStore(std::shared_ptr<PreferencesStore> store);
    static std::shared_ptr<PreferencesStore> Store();
};

}  // namespace engine
