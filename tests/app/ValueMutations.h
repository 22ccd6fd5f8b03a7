#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/data/JsonReader.h"

namespace mutations {

using engine::Json;

// One changed copy of a data file that is still well-formed JSON: what a designer's slip, a
// merge gone wrong or a tool writing the wrong field leaves behind.
struct Change {
    std::string what;  // "1e+38 at /objects/3/components/0/position/1"
    Json document;
};

// Changes of the values of a document, drawn from a generator seeded by the caller, so that a
// failure is found again by its seed and number.
class ValueMutator {
public:
    ValueMutator(const Json& document, uint32_t seed) : document_(document), random_(seed) {
        Walk(document_, Json::json_pointer(), nullptr);
    }

    Change Next() {
        for (;;) {
            // The kind of change first, then a value it fits: numbers, most of what designers
            // type, are changed as often as all the rest together.
            const size_t kind = Pick(8);
            const std::vector<Json::json_pointer>& fits =
                kind < 4 ? numbers_ : (kind == 4 ? members_ : (kind == 5 ? elements_ : others_));
            if (fits.empty()) continue;
            const Json::json_pointer& at = fits[Pick(fits.size())];
            Json copy = document_;
            Json& value = copy[at];
            std::string what;
            if (kind < 4) {
                value = Extreme(value);
                what = value.dump();
            } else if (kind == 4) {
                copy[at.parent_pointer()].erase(at.back());
                what = "removed";
            } else if (kind == 5) {
                copy[at.parent_pointer()].erase(std::stoul(at.back()));
                what = "element removed";
            } else if (value.is_string()) {
                value = strings_[Pick(strings_.size())];
                what = "text " + value.dump();
            } else if (value.is_boolean()) {
                value = !value.get<bool>();
                what = value.dump();
            } else {
                value = value.is_array() ? Json::array() : Json::object();
                what = "emptied";
            }
            return {what + " at " + (at.empty() ? "/" : at.to_string()), copy};
        }
    }

private:
    void Walk(const Json& j, const Json::json_pointer& at, const Json* parent) {
        if (j.is_number()) numbers_.push_back(at);
        if (parent && parent->is_object()) members_.push_back(at);
        if (parent && parent->is_array()) elements_.push_back(at);
        if (j.is_string() || j.is_boolean() || j.is_array() || j.is_object()) others_.push_back(at);
        if (j.is_string()) strings_.push_back(j.get<std::string>());
        if (j.is_object())
            for (const auto& [key, value] : j.items()) Walk(value, at / key, &j);
        if (j.is_array())
            for (size_t i = 0; i < j.size(); ++i) Walk(j[i], at / i, &j);
    }

    size_t Pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

    Json Extreme(const Json& value) {
        const double v = value.get<double>();
        const double choices[] = {0.0, -1.0, 1.0,          1e38,     -1e38, 1e-38,
                                  1e6, -1e6, 2147483648.0, v * 1000, -v,    v + 0.5};
        const double chosen = choices[Pick(std::size(choices))];
        // Only a whole number a 64-bit integer holds is converted to one.
        if (value.is_number_integer() && std::abs(chosen) < 9e15 &&
            chosen == static_cast<double>(static_cast<int64_t>(chosen)))
            return static_cast<int64_t>(chosen);
        return chosen;
    }

    Json document_;
    std::mt19937 random_;
    std::vector<Json::json_pointer> numbers_, members_, elements_, others_;  // the values each change fits
    std::vector<std::string> strings_;
};

}  // namespace mutations
