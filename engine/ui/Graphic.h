#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class RectTransform;

// A drawn screen-UI element (image or text). Its rectangle comes from the RectTransform on
// the same scene object; without one it is neither drawn nor hit.
class Graphic : public Behaviour {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }

    // Whether touches stop at this element.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // A second colour multiplied in when drawn, owned by the button that uses this graphic
    // for its state tint, so that the graphic's own colour stays the designer's (and tweens').
    const Color& tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }
    Color DrawColor() const;

    RectTransform* rectTransform() const;
    // The nearest canvas at or above this element; null when it is not on a canvas.
    Canvas* GetCanvas() const;

    // True when a touch at this screen point stops here.
    virtual bool Raycast(Vector2 screenPoint) const;

private:
    void Attached() override;

    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
