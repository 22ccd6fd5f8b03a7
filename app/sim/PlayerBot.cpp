#include "app/sim/PlayerBot.h"

#include <algorithm>

#include "app/sim/GameProbe.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/FingerInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DataManager.h"
#include "game/input/TouchController.h"
#include "game/level/Stairs.h"
#include "game/level/StairsUnlockArea.h"
#include "game/level/UnlockArea.h"
#include "game/level/UpgradeButton.h"
#include "game/money/CollectableMoney.h"
#include "game/money/IncomeButton.h"
#include "game/money/MoneyStashArea.h"
#include "game/money/PopularityButton.h"
#include "game/ui/UILevelEnd.h"

namespace app {

namespace {

using engine::Vector2;
using engine::Vector3;

// Frames to hold still after a gesture, so the camera settles and purchases play out.
constexpr int SettleAfterTap = 20;
constexpr int SettleAfterDrag = 40;
constexpr int IdleWait = 30;
constexpr int ReactionFrames = 45;
// Frames a target that did not react to three taps is left alone.
constexpr int RestFrames = 1800;
// A drag: this many frames of this many pixels (the camera ignores moves of 20 or less).
constexpr int DragFrames = 6;
constexpr float DragStep = 28.0f;

// Where the bot is willing to tap: clear of the counter at the top and the buttons below.
bool InBand(Vector2 p) {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    return p.x > 0.06f * w && p.x < 0.94f * w && p.y > 0.2f * h && p.y < 0.82f * h;
}

Vector2 Flat(const Vector3& v) {
    return {v.x, v.y};
}

// Where a finger goes on a zone: its middle, moved towards the building's middle by up to a
// third of its width, so a zone at the edge of the view is still hit well inside the screen.
Vector3 AimPoint(const engine::Behaviour& zone) {
    Vector3 p = zone.transform().Position();
    if (const auto* box = zone.gameObject().GetComponent<engine::BoxCollider>()) {
        const float shift = std::min(box->size().x * zone.transform().LossyScale().x / 3.0f, std::abs(p.x));
        p.x += p.x > 0 ? -shift : shift;
    }
    return p;
}

}  // namespace

PlayerBot::PlayerBot(engine::World& world, GameProbe& probe) : world_(world), probe_(probe) {
    // A person looks at the screen for a moment before touching it, and the tutorial takes
    // half a second to show its hand.
    Wait(ReactionFrames);
}

void PlayerBot::BeforeStep() {
    if (steps_.empty()) Decide();
    if (steps_.empty()) return;
    const Step step = steps_.front();
    steps_.pop_front();
    engine::FingerInput& fingers = world_.Service<engine::FingerInput>();
    switch (step.touch) {
        case Touch::Down:
            fingers.InjectDown(FingerId, step.position);
            break;
        case Touch::Move:
            fingers.InjectMove(FingerId, step.position);
            break;
        case Touch::Up:
            fingers.InjectUp(FingerId, step.position);
            break;
        case Touch::Wait:
            break;
    }
}

const engine::Camera* PlayerBot::MainCamera() const {
    if (!camera_) camera_ = engine::Camera::main();
    return camera_.Get();
}

bool PlayerBot::InView(const Vector3& point, Vector2& screen, bool checkUi) const {
    const engine::Camera* camera = MainCamera();
    if (!camera) return false;
    const Vector3 p = camera->WorldToScreenPoint(point);
    screen = Flat(p);
    if (!(p.z > 0.0f && InBand(screen))) return false;
    return !checkUi || !world_.Service<engine::EventSystem>().IsPointerOverUI(screen);
}

bool PlayerBot::Touchable(const engine::Behaviour& zone) const {
    if (!zone.gameObject().ActiveInHierarchy()) return false;
    const engine::Collider* collider = zone.gameObject().GetComponent<engine::Collider>();
    return collider && collider->enabled();
}

void PlayerBot::Consider(Target& best, bool& found, std::string key, int64_t price,
                         const engine::Behaviour& zone) const {
    if (price > game::DataManager::Currency() || !Touchable(zone)) return;
    if (auto it = restingUntil_.find(key); it != restingUntil_.end() && it->second > world_.FrameCount())
        return;
    if (found && price >= best.price) return;
    found = true;
    best.key = std::move(key);
    best.price = price;
    best.onScreenUi = false;
    best.world = AimPoint(zone);
}

bool PlayerBot::FindPurchase(Target& best) const {
    bool found = false;
    for (const auto& a : probe_.UnlockAreas())
        if (const game::UnlockArea* area = a.Get())
            Consider(best, found, "zone " + area->gameObject().Name() + std::to_string(area->Id().index),
                     area->unlockPrice, *area);
    for (const auto& a : probe_.StairsAreas())
        if (const game::StairsUnlockArea* area = a.Get())
            Consider(best, found, "stairs " + std::to_string(area->Id().index), area->unlockPrice, *area);
    for (const auto& u : probe_.UpgradeButtons())
        if (const game::UpgradeButton* button = u.Get(); button && !button->HasUpgrade())
            Consider(best, found, "upgrade " + std::to_string(button->Id().index),
                     GameProbe::UpgradePrice(*button), *button);

    // The two screen buttons are pressed only while they say they can be.
    auto button = [&](const engine::Button* b, int64_t price, const char* key) {
        if (!b || !b->interactable() || !b->gameObject().ActiveInHierarchy()) return;
        if (price > game::DataManager::Currency() || (found && price >= best.price)) return;
        const engine::RectTransform* rect = b->gameObject().GetComponent<engine::RectTransform>();
        if (!rect) return;
        found = true;
        best.key = key;
        best.price = price;
        best.onScreenUi = true;
        best.screen = rect->ScreenRect().Center();
    };
    if (const game::IncomeButton* income = probe_.Income(); income && !GameProbe::ShowsMax(*income))
        button(income->incomeButtonObj.Get(), income->CurrentCost, "income");
    if (const game::PopularityButton* popularity = probe_.Popularity();
        popularity && !GameProbe::ShowsMax(*popularity))
        button(popularity->popularityButton.Get(), popularity->CurrentCost, "popularity");
    return found;
}

void PlayerBot::Forget() {
    tries_.clear();
    restingUntil_.clear();
    lastTapped_.clear();
    sawLevelEnd_ = false;
}

const engine::Button* PlayerBot::LevelEndButton() const {
    const game::UILevelEnd* screen = probe_.LevelEnd();
    if (!screen || !screen->gameObject().ActiveInHierarchy()) return nullptr;
    for (const engine::Button* button : screen->gameObject().GetComponentsInChildren<engine::Button>())
        if (button->interactable() && button->gameObject().ActiveInHierarchy()) return button;
    return nullptr;
}

void PlayerBot::Decide() {
    // The level-end screen covers the game: read it for a moment, then press its button.
    if (const engine::Button* button = LevelEndButton()) {
        if (!sawLevelEnd_) {
            sawLevelEnd_ = true;
            return Wait(ReactionFrames);
        }
        if (const auto* rect = button->gameObject().GetComponent<engine::RectTransform>())
            return PressLevelEnd(rect->ScreenRect().Center());
        return Wait(IdleWait);
    }
    sawLevelEnd_ = false;
    // Learn which way a finger moves the view from the last drag.
    if (lastDragDirection_ != 0.0f) {
        if (const engine::Camera* camera = MainCamera()) {
            const float moved = camera->transform().Position().y - viewBeforeDrag_;
            if (moved * lastDragDirection_ < -1e-3f) dragSign_ = -dragSign_;
        }
        lastDragDirection_ = 0.0f;
    }
    // A tap that took nothing counts against its target.
    if (!lastTapped_.empty()) {
        if (game::DataManager::Currency() >= currencyAtTap_ && ++tries_[lastTapped_] >= 3) {
            restingUntil_[lastTapped_] = world_.FrameCount() + RestFrames;
            tries_.erase(lastTapped_);
        }
        lastTapped_.clear();
    }

    game::TouchController* touch = probe_.Touch();
    if (!game::DataManager::IsStoreTutorial()) {
        // The hand points at the first shop to buy: a new player follows it.
        if (touch && touch->tutorialUnlockArea) {
            Vector2 screen;
            if (InView(touch->tutorialUnlockArea->transform().Position(), screen))
                return Tap(screen, "tutorial shop");
        }
        return Wait(IdleWait);
    }
    if (game::DataManager::IsStairTutorial() && !game::DataManager::IsDragTutorial()) return TutorialDrag();

    Target target;
    if (FindPurchase(target)) {
        if (target.onScreenUi) return Tap(target.screen, target.key);
        return Reach(target.world, target.key);
    }
    if (SweepFullestPile()) return;
    Wait(IdleWait);
}

void PlayerBot::Reach(const Vector3& point, const std::string& key) {
    Vector2 screen;
    if (InView(point, screen)) return Tap(screen, key);
    const engine::Camera* camera = MainCamera();
    if (!camera) return Wait(IdleWait);
    const Vector3 p = camera->WorldToScreenPoint(point);
    const float h = static_cast<float>(engine::Screen::Height());
    // Only height can be changed by dragging; a point beside the view is out of reach for now.
    const bool above = p.z > 0.0f ? p.y >= 0.5f * h : point.y > camera->transform().Position().y;
    if (p.z > 0.0f && p.y > 0.2f * h && p.y < 0.82f * h) {
        restingUntil_[key] = world_.FrameCount() + RestFrames;
        return Wait(1);
    }
    Drag(above ? 1.0f : -1.0f);
}

bool PlayerBot::SweepFullestPile() {
    const game::MoneyStashArea* fullestInView = nullptr;
    const game::MoneyStashArea* fullest = nullptr;
    size_t inViewCount = 0, anyCount = 0;
    for (const auto& a : probe_.StashAreas()) {
        const game::MoneyStashArea* area = a.Get();
        if (!area || !area->gameObject().ActiveInHierarchy()) continue;
        size_t count = 0;
        for (const auto& holder : area->StashPosHolders())
            if (!holder.IsEmpty()) ++count;
        if (count == 0) continue;
        if (count > anyCount) {
            anyCount = count;
            fullest = area;
        }
        Vector2 screen;
        if (count > inViewCount && InView(area->transform().Position(), screen)) {
            inViewCount = count;
            fullestInView = area;
        }
    }
    if (!fullest) return false;
    // Go to another floor only when its pile is worth the trip.
    if (!fullestInView || anyCount > 2 * inViewCount + 5) {
        Reach(fullest->transform().Position(), "pile");
        return true;
    }

    std::vector<Vector2> points;
    const std::vector<game::MoneyStashArea::StashPosHolder>& holders = fullestInView->StashPosHolders();
    for (auto it = holders.rbegin(); it != holders.rend(); ++it) {
        const game::CollectableMoney* money = it->stashMoney.Get();
        Vector2 screen;
        // Only where the finger goes down must be clear of the screen UI (asking costs a UI ray).
        if (!it->IsEmpty() && money && InView(money->transform().Position(), screen, points.empty()))
            points.push_back(screen);
    }
    if (points.empty()) return false;
    ++sweeps_;
    steps_.push_back({Touch::Down, points.front()});
    // Two passes: money under a collected object is reached on the way back.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Vector2& p : points) steps_.push_back({Touch::Move, p});
        std::reverse(points.begin(), points.end());
    }
    steps_.push_back({Touch::Up, points.front()});
    for (int i = 0; i < 10; ++i) steps_.push_back({Touch::Wait, {}});
    return true;
}

void PlayerBot::Tap(Vector2 at, const std::string& key) {
    ++taps_;
    lastTapped_ = key;
    currencyAtTap_ = game::DataManager::Currency();
    steps_.push_back({Touch::Down, at});
    steps_.push_back({Touch::Wait, {}});
    steps_.push_back({Touch::Up, at});
    for (int i = 0; i < SettleAfterTap; ++i) steps_.push_back({Touch::Wait, {}});
}

void PlayerBot::PressLevelEnd(Vector2 at) {
    ++levelEndPresses_;
    steps_.push_back({Touch::Down, at});
    steps_.push_back({Touch::Wait, {}});
    steps_.push_back({Touch::Up, at});
    for (int i = 0; i < SettleAfterTap; ++i) steps_.push_back({Touch::Wait, {}});
}

void PlayerBot::Drag(float direction) {
    ++drags_;
    const engine::Camera* camera = MainCamera();
    viewBeforeDrag_ = camera ? camera->transform().Position().y : 0.0f;
    lastDragDirection_ = direction;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const float fingerStep = DragStep * direction * dragSign_ * h / 960.0f;
    // Start away from the middle so the whole drag stays on the screen.
    Vector2 p{0.5f * w, fingerStep > 0 ? 0.3f * h : 0.7f * h};
    steps_.push_back({Touch::Down, p});
    for (int i = 0; i < DragFrames; ++i) {
        p.y += fingerStep;
        steps_.push_back({Touch::Move, p});
    }
    steps_.push_back({Touch::Up, p});
    for (int i = 0; i < SettleAfterDrag; ++i) steps_.push_back({Touch::Wait, {}});
}

void PlayerBot::TutorialDrag() {
    // The tutorial's last step: one drag longer than 100 pixels, as the hand shows.
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    Vector2 p{0.5f * w, 0.35f * h};
    steps_.push_back({Touch::Down, p});
    for (int i = 0; i < 8; ++i) {
        p.y += 0.025f * h;
        steps_.push_back({Touch::Move, p});
    }
    steps_.push_back({Touch::Up, p});
    for (int i = 0; i < SettleAfterDrag; ++i) steps_.push_back({Touch::Wait, {}});
}

void PlayerBot::Wait(int frames) {
    for (int i = 0; i < frames; ++i) steps_.push_back({Touch::Wait, {}});
}

}  // namespace app
