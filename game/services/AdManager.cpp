#include "game/services/AdManager.h"

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/LogManager.h"

namespace game {

namespace {

float EngineTime() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? static_cast<float>(world->Time()) : 0.0f;
}

}  // namespace

bool AdManager::ShowInterstitial(const std::string& /*placement*/) {
    const float now = EngineTime();
    if (now < _lastInterstitialRequestTime) return false;
    _lastInterstitialRequestTime = now + 1.0f;
    return true;
}

void AdManager::ShowRewarded(const std::string& /*placement*/, const std::function<void(bool)>& onComplete) {
    if (onComplete) onComplete(true);
}

void AdManager::ActivateBanner() {
    // Only a game manager that is there: asking the singleton for one would make a
    // temporary game manager that starts the whole game up a second time.
    engine::World* world = engine::World::CurrentOrNull();
    GameManager* manager = world ? world->FindObjectOfType<GameManager>() : nullptr;
    if (!manager) {
        LogManager::LogWarning("AdManager", "no game manager to run the banner check on");
        return;
    }
    manager->StartRoutine(BannerActivationCheck());
}

engine::Routine AdManager::BannerActivationCheck() {
    co_await engine::NextFrame{};
}

}  // namespace game
