#include "engine/store/MemoryPreferencesStore.h"

namespace engine {

int MemoryPreferencesStore::GetInt(const std::string& key, int defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryPreferencesStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

float MemoryPreferencesStore::GetFloat(const std::string& key, float defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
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
