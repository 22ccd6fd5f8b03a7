#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// A rigid mesh. Renderers with the same shape and texture are drawn together in one
// instanced call, so hundreds of small money objects cost a single draw.
class MeshRenderer : public Renderer {};

}  // namespace engine
