/*
 * Keeps a save in a sorted map of int or float values and reports how two such maps differ. Reads
 * pass the stored value through the engine's own conversion, so either type can be asked for,
 * while comparing is strict about type and bits. Setting and deleting raise one shared write
 * count, which lets a caller skip work while nothing was written.
 */
#include "app/sim/SaveSnapshot.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/BitCast.h"
#include "engine/store/StoredValue.h"

namespace app {

namespace {

// A key stored with the other type reads as its nearest value of the asked type, as in the
// engine's stores.
engine::StoredValue Stored(const std::variant<int, float>& value) {
    if (const int* i = std::get_if<int>(&value)) return engine::StoredValue::OfInt(*i);
    return engine::StoredValue::OfFloat(std::get<float>(value));
}

// Without a new string for a key that is there already.
void Put(SavedValues& values, std::string_view key, std::variant<int, float> value) {
    if (auto it = values.find(key); it != values.end()) {
        it->second = value;
    } else {
        values.emplace(std::string(key), value);
    }
}

std::string Show(const std::variant<int, float>& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    char buffer[32];
    // Nine significant digits are enough to tell any two finite floats apart, and the suffix shows
    // a change of type alone, as in "2 -> 2 (float)".
    std::snprintf(buffer, sizeof buffer, "%.9g (float)", static_cast<double>(std::get<float>(value)));
    return buffer;
}

bool Same(const std::variant<int, float>& a, const std::variant<int, float>& b) {
    if (a.index() != b.index()) return false;
    if (const int* i = std::get_if<int>(&a)) return *i == std::get<int>(b);
    // Comparing bits makes a NaN equal to an identical NaN and 0.0 different from -0.0; == would
    // answer the other way round in both cases.
    return engine::BitCast<uint32_t>(std::get<float>(a)) == engine::BitCast<uint32_t>(std::get<float>(b));
}

}  // namespace

int SaveSnapshot::GetInt(std::string_view key, int defaultValue) {
    auto it = values_.find(key);
    bool converted = false;
    return it == values_.end() ? defaultValue : Stored(it->second).ReadInt(defaultValue, converted);
}

void SaveSnapshot::SetInt(std::string_view key, int value) {
    ++writes_;
    Put(values_, key, value);
}

float SaveSnapshot::GetFloat(std::string_view key, float defaultValue) {
    auto it = values_.find(key);
    bool converted = false;
    return it == values_.end() ? defaultValue : Stored(it->second).ReadFloat(defaultValue, converted);
}

void SaveSnapshot::SetFloat(std::string_view key, float value) {
    ++writes_;
    Put(values_, key, value);
}

bool SaveSnapshot::HasKey(std::string_view key) {
    return values_.contains(key);
}

void SaveSnapshot::DeleteKey(std::string_view key) {
    // Counted even when the key is not there: a higher count means a call was made, not that a
    // value differs.
    ++writes_;
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void SaveSnapshot::DeleteAll() {
    ++writes_;
    values_.clear();
}

std::vector<std::string> SaveSnapshot::Differences(const SavedValues& before, const SavedValues& after) {
    std::vector<std::string> out;
    for (const auto& [key, value] : before) {
        auto it = after.find(key);
        if (it == after.end()) {
            out.push_back(key + ": " + Show(value) + " -> missing");
        } else if (!Same(value, it->second)) {
            out.push_back(key + ": " + Show(value) + " -> " + Show(it->second));
        }
    }
    // The first pass has dealt with the keys in both maps, so only those new in `after` are left.
    for (const auto& [key, value] : after)
        if (!before.contains(key)) out.push_back(key + ": missing -> " + Show(value));
    return out;
}

}  // namespace app
