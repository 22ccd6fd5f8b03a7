#pragma once

#include <string_view>

namespace engine {

// Persistent key/value pairs of integers and floats, kept as given (a float bit for bit, NaN
// and the infinities included). A key holds one type at a time; reading it as the other type
// gives the nearest value of the asked type, with one warning per key (a NaN asked for as a
// whole number gives the default).
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
};

}  // namespace engine
