#pragma once

namespace engine {

// Registers the navigation classes that designer data can name.
void RegisterNavTypes();

}  // namespace engine
