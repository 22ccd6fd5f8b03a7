/*
 * Looks up numbers by key and reports reads that had to convert. Both getters let the stored value
 * convert itself, then log through NoteConversion unless the entry is already marked. Set replaces
 * the whole entry, mark included, so a new value can be reported again.
 */
#include "engine/store/ValueTable.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

int ValueTable::GetInt(std::string_view key, int defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    bool converted = false;
    int value = it->second.value.ReadInt(defaultValue, converted);
    if (converted && !it->second.converted) {
        // A NaN yields the default, so `value` cannot reveal it; the entry must hold a float here,
        // and ReadFloat returns that unchanged.
        bool none = std::isnan(it->second.value.ReadFloat(0.0f, converted));
        NoteConversion(key, it->second, none ? std::nullopt : std::optional(StoredValue::OfInt(value)));
    }
    return value;
}

float ValueTable::GetFloat(std::string_view key, float defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    bool converted = false;
    float value = it->second.value.ReadFloat(defaultValue, converted);
    if (converted && !it->second.converted) NoteConversion(key, it->second, StoredValue::OfFloat(value));
    return value;
}

const StoredValue* ValueTable::Find(std::string_view key) const {
    auto it = entries_.find(key);
    // The pointer leads into the map's own entry, so it lasts until that key is erased or the
    // table cleared.
    return it == entries_.end() ? nullptr : &it->second.value;
}

void ValueTable::Set(std::string_view key, StoredValue value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), Entry{value});
    } else {
        it->second = Entry{value};
    }
}

void ValueTable::Erase(std::string_view key) {
    auto it = entries_.find(key);
    if (it != entries_.end()) entries_.erase(it);
}

void ValueTable::ForEach(const std::function<void(const std::string&, const StoredValue&)>& visit) const {
    for (const auto& [key, entry] : entries_) visit(key, entry.value);
}

void ValueTable::NoteConversion(std::string_view key, const Entry& entry,
                                std::optional<StoredValue> read) const {
    // The flag is mutable, so const getters can record the report.
    entry.converted = true;
    Log::Warning(where_ + ": " + ConversionNote(key, entry.value, read));
}

}  // namespace engine
