#pragma once

#include <functional>
#include <string>

#include "engine/core/Routine.h"

namespace game {

// Advertising hooks. No ad service is attached, so no ad is shown: the hooks apply their
// rules and form the placement names an ad service would get.
class AdManager {
public:
    // Accepts at most one request a second (one exactly a second after the last accepted one
    // is accepted); returns whether this one was.
    static bool ShowInterstitial(const std::string& placement);
    // The reward is always granted: `onComplete`, when given, runs before this returns.
    static void ShowRewarded(const std::string& placement,
                             const std::function<void(bool)>& onComplete = nullptr);
    // Runs the banner check on the game manager; without one nothing happens.
    static void ActivateBanner();
    static engine::Routine BannerActivationCheck();

    // The names an ad service would be given.
    static std::string InterstitialPlacement(const std::string& placement) {
        return placement + "_interstitial";
    }
    static std::string RewardedPlacement(const std::string& placement) { return placement + "_rewarded"; }

    // Puts the rate limit back to its state at program start; tests call it between cases.
    static void ResetInterstitialLimit() { _lastInterstitialRequestTime = 0.0f; }

private:
    // Engine time before which further interstitial requests are ignored.
    static inline float _lastInterstitialRequestTime = 0.0f;
};

}  // namespace game
