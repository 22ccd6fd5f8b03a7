/*
 * Holds one number with a tag for its type and converts between the two types on reading. The
 * factories set the tag and the one field that goes with it. Reads, comparison and text branch on
 * that tag first, so the unused field never affects a result.
 */
#include "engine/store/StoredValue.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/BitCast.h"

namespace engine {

namespace {

std::string Number(double value) {
    char text[40];
    // Nine significant digits are enough to tell any two floats apart.
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

}  // namespace

StoredValue StoredValue::OfInt(int value) {
    StoredValue v;
    v.kind_ = Kind::Int;
    v.int_ = value;
    return v;
}

StoredValue StoredValue::OfFloat(float value) {
    StoredValue v;
    v.kind_ = Kind::Float;
    v.float_ = value;
    return v;
}

StoredValue StoredValue::OfUnreadable() {
    return StoredValue();
}

int StoredValue::ReadInt(int defaultValue, bool& converted) const {
    if (kind_ == Kind::Int) return int_;
    if (kind_ != Kind::Float) return defaultValue;
    // Set even for NaN, where the default comes back; the flag is never cleared here, so callers
    // must pass it in as false.
    converted = true;
    return NearestInt(float_).value_or(defaultValue);
}

float StoredValue::ReadFloat(float defaultValue, bool& converted) const {
    if (kind_ == Kind::Float) return float_;
    if (kind_ != Kind::Int) return defaultValue;
    converted = true;
    return static_cast<float>(int_);
}

bool StoredValue::operator==(const StoredValue& other) const {
    if (kind_ != other.kind_) return false;
    if (kind_ == Kind::Int) return int_ == other.int_;
    // Comparing bits lets a NaN equal itself and keeps 0.0 apart from -0.0, unlike a float
    // comparison.
    if (kind_ == Kind::Float)
        return engine::BitCast<uint32_t>(float_) == engine::BitCast<uint32_t>(other.float_);
    return true;
}

std::string StoredValue::Describe() const {
    if (kind_ == Kind::Int) return "the whole number " + std::to_string(int_);
    if (kind_ == Kind::Float) return "the float " + Number(float_);
    return "a value that is not a number";
}

std::optional<int> NearestInt(double value) {
    if (std::isnan(value)) return std::nullopt;
    double rounded = std::nearbyint(value);  // the default rounding mode: halves to even
    // Clamping comes before the cast, which is undefined outside the int range: 3e9 gives
    // 2147483647.
    if (rounded <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (rounded >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

float NearestFloat(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    // Keeps a finite input finite: 1e39 becomes about 3.4e38.
    if (std::isfinite(value) && std::fabs(value) > largest)
        return value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

std::string ConversionNote(std::string_view key, const StoredValue& stored, std::optional<StoredValue> read) {
    return "\"" + std::string(key) + "\" holds " + stored.Describe() + " and is read as " +
           (read ? read->Describe() : std::string("missing"));
}

}  // namespace engine
