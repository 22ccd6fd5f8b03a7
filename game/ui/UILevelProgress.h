#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class LevelGoal;

// How much of the building is bought, on the gameplay screen: the level's name, "7 / 29" and a
// bar, updated at every purchase. A level without a goal shows none of it.
class UILevelProgress : public engine::Behaviour {
public:
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Text> countText;
    engine::Handle<engine::RectTransform> barFill;  // stretched from the left to the share bought

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnProgressChanged();
    void Show(const LevelGoal& goal);

    engine::Handle<LevelGoal> goal_;
    int shownBought_ = -1;
    engine::TweenHandle pop_;
};

}  // namespace game
