#pragma once

namespace engine {

// Registers the designer fields of the mesh renderers, the particle effect and the light.
void RegisterRenderTypes();

}  // namespace engine
