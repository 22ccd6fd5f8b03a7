#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Identity of a live engine object. The generation makes an id of a destroyed object
// differ from the id of whatever later reuses its slot.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never handed out: a default id is null

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    size_t operator()(const engine::ObjectId& id) const noexcept {
        // Both halves count where size_t has 32 bits too.
        return std::hash<uint64_t>{}((static_cast<uint64_t>(id.index) << 32) | id.generation);
    }
};
