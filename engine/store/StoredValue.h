#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One value of the preferences store: a whole number, a float kept bit for bit (NaN and the
// infinities included), or a saved value that is neither (kept aside in the file, read as
// missing).
class StoredValue {
public:
    enum class Kind : uint8_t { Int, Float, Unreadable };

    static StoredValue OfInt(int value);
    static StoredValue OfFloat(float value);
    static StoredValue OfUnreadable();

    Kind GetKind() const { return kind_; }
    // The value as the asked type. A value of the other type reads as its nearest value of the
    // asked type (clamped to its range); `converted` is then set. Unreadable values, and a NaN
    // asked for as a whole number, give the default.
    int ReadInt(int defaultValue, bool& converted) const;
    float ReadFloat(float defaultValue, bool& converted) const;

    // Same type and same bits.
    bool operator==(const StoredValue& other) const;
    // "the whole number 5", "the float 2.5": for log lines.
    std::string Describe() const;

private:
    Kind kind_ = Kind::Unreadable;
    int int_ = 0;
    float float_ = 0.0f;
};

// The whole number nearest `value` (halves to even), clamped to the int range; none for NaN.
std::optional<int> NearestInt(double value);
// The float nearest `value`; finite values beyond the float range clamp to its largest
// magnitude, the infinities and NaN stay what they are.
float NearestFloat(double value);

// What a log line says of a value read as the other type: "\"Currency\" holds the float 2.5
// and is read as the whole number 2"; `read` empty: "... and is read as missing".
std::string ConversionNote(std::string_view key, const StoredValue& stored, std::optional<StoredValue> read);

}  // namespace engine
