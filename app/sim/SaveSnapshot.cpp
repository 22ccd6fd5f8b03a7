#include "app/sim/SaveSnapshot.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/BitCast.h"

namespace app {

namespace {

// A key stored with the other type reads as missing, as in the save file.
template <class T>
T Read(const SavedValues& values, const std::string& key, T defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

std::string Show(const std::variant<int, float>& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g (float)", static_cast<double>(std::get<float>(value)));
    return buffer;
}

bool Same(const std::variant<int, float>& a, const std::variant<int, float>& b) {
    if (a.index() != b.index()) return false;
    if (const int* i = std::get_if<int>(&a)) return *i == std::get<int>(b);
    return engine::BitCast<uint32_t>(std::get<float>(a)) == engine::BitCast<uint32_t>(std::get<float>(b));
}

}  // namespace

int SaveSnapshot::GetInt(const std::string& key, int defaultValue) {
    return Read(values_, key, defaultValue);
}

void SaveSnapshot::SetInt(const std::string& key, int value) {
    ++writes_;
    values_[key] = value;
}

float SaveSnapshot::GetFloat(const std::string& key, float defaultValue) {
    return Read(values_, key, defaultValue);
}

void SaveSnapshot::SetFloat(const std::string& key, float value) {
    ++writes_;
    values_[key] = value;
}

bool SaveSnapshot::HasKey(const std::string& key) {
    return values_.contains(key);
}

void SaveSnapshot::DeleteKey(const std::string& key) {
    ++writes_;
    values_.erase(key);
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
    for (const auto& [key, value] : after)
        if (!before.contains(key)) out.push_back(key + ": missing -> " + Show(value));
    return out;
}

}  // namespace app
