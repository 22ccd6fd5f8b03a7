/*
 * Builds layer masks from numbers or names and reads them from designer data. The names sit in one
 * shared table indexed by layer number, so reading a mask by name depends on SetLayerName having
 * run first.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {
// Built on first use, so it is ready even for a call made while other static objects are being set
// up.
std::array<std::string, LayerMask::LayerCount>& Names() {
    static std::array<std::string, LayerMask::LayerCount> names = [] {
        std::array<std::string, LayerMask::LayerCount> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}
}  // namespace

LayerMask LayerMask::FromLayers(std::initializer_list<int> layers) {
    LayerMask mask;
    // The range check also keeps the shift defined: shifting a 32-bit value by 32 or more, or by a
    // negative count, is undefined.
    for (int layer : layers)
        if (layer >= 0 && layer < LayerCount) mask.value |= 1u << layer;
    return mask;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string> names) {
    LayerMask mask;
    for (const std::string& name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask.value |= 1u << layer;
    return mask;
}

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    const auto& names = Names();
    // If two layers share a name, the lower number wins; SetLayerName does not prevent duplicates.
    for (int i = 0; i < LayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount) return {};
    return Names()[layer];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= LayerCount) return;
    Names()[layer] = std::move(name);
}

bool FieldCodec<LayerMask>::Read(const Json& j, LayerMask& out, LoadContext& ctx, const std::string& path) {
    if (j.is_number_integer()) {
        // The same bits may be written signed or unsigned: -1 and 4294967295 both become
        // 0xffffffff.
        if (j.is_number_unsigned() ? j.get<uint64_t>() > 0xffffffffull : j.get<int64_t>() < INT32_MIN) {
            ctx.Error(path, "layer mask " + j.dump() + " does not fit in 32 bits");
            return false;
        }
        out.value = j.is_number_unsigned() ? static_cast<uint32_t>(j.get<uint64_t>())
                                           : static_cast<uint32_t>(static_cast<int32_t>(j.get<int64_t>()));
        return true;
    }
    if (!j.is_array()) {
        ctx.Error(path, "expected a layer mask (a number or a list of layers), found " + JsonTypeName(j));
        return false;
    }
    // The list is gathered in a separate mask, so a failed read leaves out unchanged. The loop
    // goes on after a bad entry to report every one, each under its own index. An empty list gives
    // an empty mask.
    LayerMask mask;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        std::string at = path + "/" + std::to_string(i);
        int layer = -1;
        if (e.is_number_integer()) {
            if (e.get<int64_t>() >= 0 && e.get<int64_t>() < LayerMask::LayerCount) layer = e.get<int>();
            if (layer < 0) ctx.Error(at, "layer " + e.dump() + " is not between 0 and 31");
        } else if (e.is_string()) {
            layer = LayerMask::NameToLayer(e.get<std::string>());
            if (layer < 0) ctx.Error(at, "no layer is named \"" + e.get<std::string>() + "\"");
        } else {
            ctx.Error(at, "expected a layer number or name, found " + JsonTypeName(e));
        }
        if (layer < 0) {
            ok = false;
            continue;
        }
        mask.value |= 1u << layer;
    }
    if (ok) out = mask;
    return ok;
}

}  // namespace engine
