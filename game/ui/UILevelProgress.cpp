/*
 * Enabling finds the level's goal, subscribes to it and draws the current count; each later change
 * comes through OnProgressChanged, which redraws and pops the display if the count rose. Disabling
 * ends the subscription.
 */
#include "game/ui/UILevelProgress.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/GameManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelGoal.h"
#include "game/level/LevelManager.h"

namespace game {

namespace {
constexpr float PopScale = 1.15f;
constexpr float PopSeconds = 0.25f;
}  // namespace

void UILevelProgress::OnEnable() {
    // The level exists before any screen is switched on.
    LevelController* level = LevelController::Current();
    LevelGoal* goal = level ? level->gameObject().GetComponentInChildren<LevelGoal>(true) : nullptr;
    if (!goal) {
        // goal_ is not set on this path, so there is no subscription to undo.
        gameObject().SetActive(false);
        return;
    }
    goal_ = goal;
    goal->OnProgressChanged.Add(this, &UILevelProgress::OnProgressChanged);
    if (engine::Text* name = levelText.Get()) {
        const GameManager* game = GameManager::Instance();
        const LevelManager* levels = game ? game->levelManager.Get() : nullptr;
        std::string id = levels ? levels->currentLevelData.levelId : std::string();
        // The parameter is unsigned char because toupper is undefined for negative values other
        // than EOF.
        std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::toupper(c); });
        name->SetText(id);
    }
    Show(*goal);
}

void UILevelProgress::OnDisable() {
    // The goal may be gone before this screen, so the handle is asked again.
    if (LevelGoal* goal = goal_.Get())
        goal->OnProgressChanged.Remove(this, &UILevelProgress::OnProgressChanged);
}

void UILevelProgress::OnProgressChanged() {
    const LevelGoal* goal = goal_.Get();
    if (!goal) return;
    // Compared before Show, which overwrites shownBought_. Going from 7 to 8 pops; an equal or
    // lower count only redraws.
    const bool grew = shownBought_ >= 0 && goal->Bought() > shownBought_;
    Show(*goal);
    if (!grew) return;
    // Ends a pop still running, so two tweens never drive the scale together and quick purchases
    // each start again from 1.15.
    pop_.Kill();
    transform().SetLocalScale({PopScale, PopScale, PopScale});
    pop_ = engine::DOScale(transform(), 1.0f, PopSeconds);
}

void UILevelProgress::Show(const LevelGoal& goal) {
    shownBought_ = goal.Bought();
    if (engine::Text* count = countText.Get())
        count->SetText(std::to_string(goal.Bought()) + " / " + std::to_string(goal.Total()));
    if (engine::RectTransform* fill = barFill.Get()) {
        // 7 of 29 gives about 0.24 of the width. A total of 0 shows a full bar and avoids the
        // division.
        const float share =
            goal.Total() > 0 ? static_cast<float>(goal.Bought()) / static_cast<float>(goal.Total()) : 1.0f;
        fill->SetAnchorMax({share, fill->anchorMax.y});
    }
}

}  // namespace game
