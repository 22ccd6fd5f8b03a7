/*
 * Forwards preference reads, writes and removals to one value table, wrapping each written number
 * in a StoredValue that records whether it was an int or a float.
 */
#include "engine/store/MemoryPreferencesStore.h"

namespace engine {

int MemoryPreferencesStore::GetInt(std::string_view key, int defaultValue) {
    return values_.GetInt(key, defaultValue);
}

void MemoryPreferencesStore::SetInt(std::string_view key, int value) {
    values_.Set(key, StoredValue::OfInt(value));
}

float MemoryPreferencesStore::GetFloat(std::string_view key, float defaultValue) {
    return values_.GetFloat(key, defaultValue);
}

void MemoryPreferencesStore::SetFloat(std::string_view key, float value) {
    values_.Set(key, StoredValue::OfFloat(value));
}

// Ints and floats share the table's keys, so this asks about the key whichever kind was written.
bool MemoryPreferencesStore::HasKey(std::string_view key) {
    return values_.Contains(key);
}

void MemoryPreferencesStore::DeleteKey(std::string_view key) {
    values_.Erase(key);
}

void MemoryPreferencesStore::DeleteAll() {
    values_.Clear();
}

}  // namespace engine
