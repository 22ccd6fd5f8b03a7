/*
 * Checks JSON values, converts them to numbers for the codecs and words the errors a designer
 * reads. ReadWhole and ReadNumber test the JSON type first and the range second, and report a
 * failure through ctx.Error before returning false. ReadFloats converts good elements itself and
 * hands a bad one to ReadNumber for its message. Outputs may already be written when the result is
 * false, so the codecs read into locals and copy only on success.
 */
#include "engine/data/FieldCodec.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "true/false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a whole number";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unknown value";
    }
}

// Fills just one output: unsignedOut if the library holds the number as unsigned, otherwise
// signedOut, so the caller must choose with the same is_number_unsigned test. The unsigned branch
// ignores min, which is right only while min is not above 0.
bool ReadWhole(const Json& j, int64_t min, uint64_t max, int64_t& signedOut, uint64_t& unsignedOut,
               LoadContext& ctx, const std::string& path) {
    if (!j.is_number_integer())
        return ctx.Error(path, "expected a whole number, found " + JsonTypeName(j)), false;
    bool inRange = false;
    std::string text;
    if (j.is_number_unsigned()) {
        unsignedOut = j.get<uint64_t>();
        inRange = unsignedOut <= max;
        text = std::to_string(unsignedOut);
    } else {
        signedOut = j.get<int64_t>();
        // The cast is reached only for values of 0 or more, since a negative one would become a
        // huge number and fail against max. With int8_t limits -5 passes and -129 fails.
        inRange = signedOut >= min && (signedOut < 0 || static_cast<uint64_t>(signedOut) <= max);
        text = std::to_string(signedOut);
    }
    if (!inRange)
        ctx.Error(path, text + " is out of range: expected a whole number from " + std::to_string(min) +
                            " to " + std::to_string(max));
    return inRange;
}

bool ReadNumber(const Json& j, double max, double& out, LoadContext& ctx, const std::string& path) {
    if (!j.is_number()) return ctx.Error(path, "expected a number, found " + JsonTypeName(j)), false;
    out = j.get<double>();
    if (std::isfinite(out) && std::fabs(out) <= max) return true;
    char text[128];
    std::snprintf(text, sizeof text, "%g is out of range: expected a number from %g to %g", out, -max, max);
    ctx.Error(path, text);
    return false;
}

bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx,
                const std::string& path) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        std::string want = minCount == maxCount
                               ? std::to_string(minCount)
                               : std::to_string(minCount) + " to " + std::to_string(maxCount);
        ctx.Error(path, "expected a list of " + want + " numbers, found " + JsonTypeName(j));
        return false;
    }
    // Every object has a few of these lists: the element's path is spelled out only for an error.
    constexpr double kMax = std::numeric_limits<float>::max();
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& element = j[i];
        double value = element.is_number() ? element.get<double>() : 0.0;
        // 1e39 is finite as a double but above the float limit of about 3.4e38, so it takes the
        // error route.
        if (!element.is_number() || !(std::isfinite(value) && std::fabs(value) <= kMax)) {
            if (!ReadNumber(element, kMax, value, ctx, path + "/" + std::to_string(i))) return false;
        }
        out[i] = static_cast<float>(value);
    }
    return true;
}

}  // namespace engine
