#pragma once

namespace engine {

// Registers the animation classes that designer data can name.
void RegisterAnimTypes();

}  // namespace engine
