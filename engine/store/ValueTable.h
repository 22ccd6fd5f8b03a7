#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/store/StoredValue.h"

namespace engine {

// The values of a preferences store by key, as the game reads them: a lookup, no more. A value
// read as the other type than it holds is converted to its nearest value of the asked type,
// said once per key in a warning that begins with `where`.
class ValueTable {
public:
    explicit ValueTable(std::string where) : where_(std::move(where)) {}

    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    const StoredValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return entries_.find(key) != entries_.end(); }
    void Set(std::string_view key, StoredValue value);
    void Erase(std::string_view key);
    void Clear() { entries_.clear(); }
    size_t Size() const { return entries_.size(); }
    // Every key with its value, in key order.
    void ForEach(const std::function<void(const std::string&, const StoredValue&)>& visit) const;

private:
    struct Entry {
        StoredValue value;
        mutable bool converted = false;  // a read as the other type was reported
    };
    void NoteConversion(std::string_view key, const Entry& entry, std::optional<StoredValue> read) const;

    std::string where_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
