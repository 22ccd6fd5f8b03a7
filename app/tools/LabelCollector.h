#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/tools/TextMetrics.h"
#include "engine/camera/Rect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {
class World;
struct SpriteDefinition;
}  // namespace engine

namespace app {

// Something the player reads or looks for on the screen: a world label, price tag, sign or
// icon, or a screen text or picture, with where the renderer puts its ink this frame.
struct Label {
    enum class Kind { WorldText, WorldSprite, ScreenText, ScreenImage };
    Kind kind = Kind::WorldText;
    std::string text;  // what it says; empty for pictures
    engine::Handle<engine::GameObject> object;
    // Labels of one owner (a price tag, a sign, a button) are laid out together by design.
    engine::Handle<engine::GameObject> owner;
    engine::Rect ink;          // screen pixels from the bottom-left
    float capHeight = 0.0f;    // pixels; texts only
    bool wholeScreen = false;  // a backdrop over the whole screen
    float alpha = 1.0f;        // screen elements: how opaque they are drawn
    // World labels: the ink on the label's quad, point = origin + right * u + up * v for u, v
    // from 0 to 1, and how far in front of the eye it is.
    engine::Vector3 inkOrigin, inkRight, inkUp;
    engine::Vector3 position;  // the label's middle in the world
    float depth = 0.0f;

    bool InWorld() const { return kind == Kind::WorldText || kind == Kind::WorldSprite; }
};

// Finds every label of a world as the main camera and the screen show it now.
class LabelCollector {
public:
    explicit LabelCollector(TextMetrics& metrics) : metrics_(metrics) {}

    std::vector<Label> WorldLabels(const engine::World& world);
    std::vector<Label> ScreenLabels(const engine::World& world);

    // How the data names an object: its path from the level or canvas down, and the file and
    // place in it that made the object.
    static std::string NameOf(const engine::GameObject& object);

private:
    struct Bounds {
        float left = 0, bottom = 0, right = 1, top = 1;  // fractions of the picture
    };
    Bounds SpriteInk(const engine::SpriteDefinition* sprite);

    TextMetrics& metrics_;
    std::map<std::string, Bounds> spriteInk_;
};

}  // namespace app
