/*
 * Keeps preferences in a map whose values hold either an int or a float; both getters go through
 * Read, which picks the type from the default value passed in.
 */
#include "engine/store/MemoryPreferencesStore.h"

namespace engine {

namespace {
// A key stored with the other type reads as missing, as in the save file.
template <class T, class Map>
T Read(const Map& values, const std::string& key, T defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // Null when the other type is held: after SetInt stores 3, GetFloat returns its default, not
    // 3.0.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}
}  // namespace

int MemoryPreferencesStore::GetInt(const std::string& key, int defaultValue) {
    return Read(values_, key, defaultValue);
}

void MemoryPreferencesStore::SetInt(const std::string& key, int value) {
    // Replaces a float under the same key, type included.
    values_[key] = value;
}

float MemoryPreferencesStore::GetFloat(const std::string& key, float defaultValue) {
    return Read(values_, key, defaultValue);
}

void MemoryPreferencesStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
}

bool MemoryPreferencesStore::HasKey(const std::string& key) {
    return values_.contains(key);
}

void MemoryPreferencesStore::DeleteKey(const std::string& key) {
    values_.erase(key);
}

void MemoryPreferencesStore::DeleteAll() {
    values_.clear();
}

}  // namespace engine
