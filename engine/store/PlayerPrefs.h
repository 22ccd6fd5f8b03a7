#pragma once

#include <memory>
#include <string>

#include "engine/store/PreferencesStore.h"

namespace engine {

// The game's entry to the preferences store. The app installs the save file's store at
// start-up; until then (and in tests that install none) an in-memory store answers.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Replaces the store; null installs a fresh in-memory store.
    static void SetStore(std::shared_ptr<PreferencesStore> store);
    static std::shared_ptr<PreferencesStore> Store();
};

}  // namespace engine
