#pragma once

#include <functional>
#include <string>

namespace engine {

// What a class's own check of its designer values reports into. A check runs once per object
// built from data (scripts, assets), after every field is read and every reference resolved;
// it sees the values only and must not change them. Register one with TypeBuilder::Check.
class DataCheck {
public:
    using ErrorSink = std::function<void(const std::string& path, const std::string& message)>;
    using UniqueSink =
        std::function<void(const std::string& space, const std::string& path, const std::string& value)>;

    DataCheck(std::string objectPath, ErrorSink error, UniqueSink unique, bool validating = false)
        : objectPath_(std::move(objectPath)),
          error_(std::move(error)),
          unique_(std::move(unique)),
          validating_(validating) {}

    // True when the data is being checked (validate-data, or the program checking changed data
    // before it starts), false when it is built for play and then used at once: a check too
    // costly for every load (building a navigation mesh) runs only while validating, and play
    // finds the same fault where it builds the real thing.
    bool Validating() const { return validating_; }

    // One DataError at `field`, a JSON path relative to the checked object ("storePosList",
    // "meshList/0"); the file and the object's own path are added.
    void Error(const std::string& field, const std::string& message) const { error_(Path(field), message); }
    // `value` must occur once in `space` across all designer data: the same value met again in
    // the same build, or at another place of another file during validation, is an error there.
    void Unique(const std::string& space, const std::string& field, const std::string& value) const {
        unique_(space, Path(field), value);
    }

private:
    std::string Path(const std::string& field) const {
        return field.empty() ? objectPath_ : objectPath_ + "/" + field;
    }

    std::string objectPath_;
    ErrorSink error_;
    UniqueSink unique_;
    bool validating_;
};

// True for a GUID in its standard form: 36 characters, lowercase hexadecimal digits in groups
// of 8-4-4-4-12 joined by hyphens.
bool IsGuid(const std::string& text);

}  // namespace engine
