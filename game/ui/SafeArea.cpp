/*
 * Converts the safe area from pixels to fractions of the screen and sets them as the panel's
 * anchors.
 */
#include "game/ui/SafeArea.h"

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SafeArea::Awake() {
    engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::Rect area = engine::Screen::SafeArea();
    float width = static_cast<float>(engine::Screen::Width());
    float height = static_cast<float>(engine::Screen::Height());
    // On a screen 2000 high, an area from 100 with height 1800 gives vertical anchors 0.05 and
    // 0.95.
    rect->SetAnchorMin({area.x / width, area.y / height});
    rect->SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
}

}  // namespace game
