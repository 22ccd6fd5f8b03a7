#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

// A text label placed in the scene (price tags): drawn centred on the object, in its XY plane
// and facing along its -z, `size` world units high per line before the object's scale.
class WorldText : public Behaviour {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    float size() const { return size_; }
    void SetSize(float s) { size_ = s; }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }

private:
    std::string text_;
    float size_ = 1.0f;
    Color color_ = Color::Black();
};

}  // namespace engine
