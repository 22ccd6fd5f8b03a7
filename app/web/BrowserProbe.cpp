/*
 * Builds a JSON snapshot of the running game by joining strings. Json looks the objects up anew on
 * each call, and whatever is absent becomes null, an empty list or the state "Loading", so it can
 * be called before the scene is complete. Pile and purchase data come through GameProbe, which is
 * refreshed within the same call.
 */
#include "app/web/BrowserProbe.h"

#include <cstdio>

#include "app/sim/GameProbe.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/money/CollectableMoney.h"
#include "game/money/MoneyStashArea.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIOverlay.h"

namespace app {

namespace {

// Fixed to one decimal: 7 becomes 7.0 and 12.34 becomes 12.3.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// {"x":..,"y":..,"width":..,"height":..} of an active screen element, else null.
std::string RectOf(const engine::GameObject* go) {
    // The text null goes into the JSON unquoted. Callers can pass a failed lookup straight in.
    if (!go || !go->ActiveInHierarchy()) return "null";
    const auto* rect = go->GetComponent<engine::RectTransform>();
    if (!rect) return "null";
    const engine::Rect r = rect->ScreenRect();
    return "{\"x\":" + Number(r.x) + ",\"y\":" + Number(r.y) + ",\"width\":" + Number(r.width) +
           ",\"height\":" + Number(r.height) + "}";
}

}  // namespace

BrowserProbe::BrowserProbe(engine::World& world) : world_(world), game_(std::make_unique<GameProbe>(world)) {}

// Defined here because GameProbe is only declared in the header, and unique_ptr needs the complete
// type to delete it.
BrowserProbe::~BrowserProbe() = default;

std::string BrowserProbe::Json() {
    std::string state = "Loading";
    if (game::GameManager* manager = game::GameManager::Instance())
        state = game::GameStateName(manager->GameState());
    std::string hand = "null";
    if (auto* play = world_.FindObjectOfType<game::UIGamePlay>(); play && play->tutoHand.Get()) {
        const engine::GameObject* go = play->tutoHand.Get();
        if (go->ActiveInHierarchy()) {
            // The hand's position is used as screen pixels directly, while the money below has to
            // go through the camera.
            const engine::Vector3 p = go->transform().Position();
            hand = "{\"x\":" + Number(p.x) + ",\"y\":" + Number(p.y) + "}";
        }
    }
    std::string income = "null";
    std::string popularity = "null";
    if (auto* overlay = world_.FindObjectOfType<game::UIOverlay>()) {
        if (auto* b = overlay->incomeButton.Get()) income = RectOf(&b->gameObject());
        if (auto* b = overlay->popularityButton.Get()) popularity = RectOf(&b->gameObject());
    }
    // Has to come before StashAreas and Bought are read below.
    game_->Refresh();
    // The top money object of every pile that has some, where a finger coming from the camera
    // touches it.
    std::string piles;
    // Without a main camera nothing can be projected, and the list stays empty.
    if (engine::Camera* camera = engine::Camera::main()) {
        for (const auto& handle : game_->StashAreas()) {
            const game::MoneyStashArea* area = handle.Get();
            if (!area || area->ValueOnPile() <= 0) continue;
            const auto& places = area->StashPosHolders();
            // Searches from the last place backwards and stops at the first one holding money:
            // with five places and only the first three filled, the third is reported. Each pile
            // gives at most one entry.
            for (auto it = places.rbegin(); it != places.rend(); ++it) {
                const game::CollectableMoney* money = it->stashMoney.Get();
                if (!money) continue;
                const engine::Vector3 p = camera->WorldToScreenPoint(money->transform().Position());
                // The value is that of the whole pile, not of the top object. The comma goes
                // before every entry but the first.
                piles += std::string(piles.empty() ? "" : ",") + "{\"x\":" + Number(p.x) +
                         ",\"y\":" + Number(p.y) + ",\"value\":" + std::to_string(area->ValueOnPile()) + "}";
                break;
            }
        }
    }
    auto flag = [](bool on) { return on ? "true" : "false"; };
    // The state is quoted without escaping, so its name must not contain quotes or backslashes.
    // The hand, button and rectangle texts are already JSON or null and go in unquoted.
    return "{\"state\":\"" + state + "\",\"currency\":" + std::to_string(game::DataManager::Currency()) +
           ",\"purchases\":" + std::to_string(game_->Bought().size()) +
           ",\"frames\":" + std::to_string(world_.FrameCount()) +
           ",\"screen\":{\"width\":" + std::to_string(engine::Screen::Width()) +
           ",\"height\":" + std::to_string(engine::Screen::Height()) + "},\"hand\":" + hand +
           ",\"counter\":" + RectOf(world_.FindGameObject("CurrencyCounter")) +
           ",\"gear\":" + RectOf(world_.FindGameObject("SettingsButton")) + ",\"incomeButton\":" + income +
           ",\"popularityButton\":" + popularity + ",\"piles\":[" + piles +
           "],\"tutorial\":{\"store\":" + flag(game::DataManager::IsStoreTutorial()) +
           ",\"stairs\":" + flag(game::DataManager::IsStairTutorial()) +
           ",\"drag\":" + flag(game::DataManager::IsDragTutorial()) + "}}";
}

}  // namespace app
