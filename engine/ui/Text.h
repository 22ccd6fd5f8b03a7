/*
 * Keeps a label's string, pixel font size and alignment; the setters only store their value, so
 * they do no layout or drawing themselves.
 */
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

// A screen-UI text label drawn inside the element's rectangle.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    // Taking the string by value and moving it in spares a copy for temporaries.
    void SetText(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }  // pixels
    void SetFontSize(int size) { fontSize_ = size; }
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; }

private:
    std::string text_;
    int fontSize_ = 24;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
};

}  // namespace engine
