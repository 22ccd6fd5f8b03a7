#pragma once

#include <cstdint>
#include <string>

#include "engine/data/FieldCodec.h"

namespace game {

// Which icon a shop's unlock zone shows.
enum class UnlockType : int32_t { ShopUnlock = 0, MobileShop = 1 };

}  // namespace game

namespace engine {

// Designer data names the kind ("ShopUnlock", "MobileShop") or gives its number.
template <>
struct FieldCodec<game::UnlockType> {
    static bool Read(const Json& j, game::UnlockType& out, LoadContext& ctx, const std::string& path) {
        if (j.is_string()) {
            const std::string name = j.get<std::string>();
            if (name == "ShopUnlock") return out = game::UnlockType::ShopUnlock, true;
            if (name == "MobileShop") return out = game::UnlockType::MobileShop, true;
        } else if (j.is_number_integer()) {
            const auto value = j.get<int64_t>();
            if (value == 0 || value == 1) return out = static_cast<game::UnlockType>(value), true;
        }
        ctx.Error(path, "expected \"ShopUnlock\" or \"MobileShop\", found " + j.dump());
        return false;
    }
};

}  // namespace engine
