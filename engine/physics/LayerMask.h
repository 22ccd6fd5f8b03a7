#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/data/FieldCodec.h"

namespace engine {

// A set of the 32 physics layers (bit n stands for layer n) that filters queries.
struct LayerMask {
    static constexpr int LayerCount = 32;

    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(0xffffffffu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    // The mask of the given layer numbers; numbers outside 0-31 are left out.
    static LayerMask FromLayers(std::initializer_list<int> layers);
    // The mask of the named layers; unknown names are left out.
    static LayerMask GetMask(std::initializer_list<std::string> names);

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < LayerCount && (value & (1u << layer)) != 0;
    }
    constexpr bool operator==(const LayerMask&) const = default;

    // The project's layer names. Layer 0 is "Default"; the others are unnamed until set.
    // NameToLayer gives -1 for a name no layer has.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
};

// Designer data writes a mask as its bit value (-1 for every layer) or as a list of layers,
// each a number from 0 to 31 or a layer name.
template <>
struct FieldCodec<LayerMask> {
    static bool Read(const Json& j, LayerMask& out, LoadContext& ctx, const std::string& path);
};

}  // namespace engine
