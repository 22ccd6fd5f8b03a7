#include "game/level/SignBoard.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/core/ListExtensions.h"

namespace game {

void SignBoard::Awake() {
    if (iconList.empty()) return;
    // Each renderer holds its own texture name, so the sign's choice is its own.
    if (auto* renderer = gameObject().GetComponent<engine::Renderer>())
        renderer->SetTextureName({ListExtensions::RandomItem(iconList)});
}

}  // namespace game
