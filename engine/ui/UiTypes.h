#pragma once

namespace engine {

// Registers the screen-UI classes, world labels and sprites, and the sprite atlas asset.
void RegisterUiTypes();

}  // namespace engine
