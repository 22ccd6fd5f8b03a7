#pragma once

namespace game {

// A marker type for designer-facing annotations; it carries nothing.
struct MyAttributes {};

}  // namespace game
