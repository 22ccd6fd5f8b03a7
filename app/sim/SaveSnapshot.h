#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/store/PreferencesStore.h"

namespace app {

// Every saved value at one moment, by key.
using SavedValues = std::map<std::string, std::variant<int, float>, std::less<>>;

// An in-memory save that can list what it holds, so a tool can compare the whole save before
// and after something happens (a scene reload must leave it as it was).
class SaveSnapshot final : public engine::PreferencesStore {
public:
    int GetInt(std::string_view key, int defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    void SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    const SavedValues& Values() const { return values_; }
    // Calls that set or deleted something so far: what reads only the save need not be looked
    // at again while this stays the same.
    uint64_t Writes() const { return writes_; }

    // One line per key that differs ("Currency: 120 -> 0", "Level: 2 -> missing"); empty when
    // both hold the same keys with the same types and values (floats compared bit for bit).
    static std::vector<std::string> Differences(const SavedValues& before, const SavedValues& after);

private:
    SavedValues values_;
    uint64_t writes_ = 0;
};

}  // namespace app
