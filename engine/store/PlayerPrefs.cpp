/*
 * Passes the game's preference reads and writes on to one process-wide store, which can be swapped
 * while the program runs.
 */
#include "engine/store/PlayerPrefs.h"

#include "engine/store/MemoryPreferencesStore.h"

namespace engine {

namespace {

std::shared_ptr<PreferencesStore>& Current() {
    // Built on the first call and not at load time, so static initialisers in other files can
    // already use the preferences.
    static std::shared_ptr<PreferencesStore> store = std::make_shared<MemoryPreferencesStore>();
    return store;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Current()->GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Current()->SetInt(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Current()->GetFloat(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Current()->SetFloat(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Current()->HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Current()->DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Current()->DeleteAll();
}

void PlayerPrefs::SetStore(std::shared_ptr<PreferencesStore> store) {
    Current() = store ? std::move(store) : std::make_shared<MemoryPreferencesStore>();
}

std::shared_ptr<PreferencesStore> PlayerPrefs::Store() {
    // Hands out shared ownership: a caller's store stays alive after SetStore has put another in
    // its place.
    return Current();
}

}  // namespace engine
