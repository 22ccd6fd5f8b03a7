#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/store/PreferencesStore.h"

namespace engine {

// A store that lives only as long as the process: tests and the time before a save is opened.
class MemoryPreferencesStore final : public PreferencesStore {
public:
    int GetInt(const std::string& key, int defaultValue) override;
    void SetInt(const std::string& key, int value) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    void SetFloat(const std::string& key, float value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

private:
    std::map<std::string, std::variant<int, float>, std::less<>> values_;
};

}  // namespace engine
