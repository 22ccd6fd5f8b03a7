#pragma once

#include <cstdint>

namespace game {

// Which icon a shop's unlock zone shows.
enum class UnlockType : int32_t { ShopUnlock = 0, MobileShop = 1 };

}  // namespace game
