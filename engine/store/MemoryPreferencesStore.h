#pragma once

#include "engine/store/PreferencesStore.h"
#include "engine/store/ValueTable.h"

namespace engine {

// A store that lives only as long as the process: tests and the time before a save is opened.
class MemoryPreferencesStore final : public PreferencesStore {
public:
    int GetInt(std::string_view key, int defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    void SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

private:
    ValueTable values_{"Preferences"};
};

}  // namespace engine
