#pragma once

namespace engine {

// Registers the virtual-camera classes that designer data can name.
void RegisterVcamTypes();

}  // namespace engine
