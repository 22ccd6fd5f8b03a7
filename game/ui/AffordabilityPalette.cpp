/*
 * Turns an affordable flag into a colour or sprite. Each call reads the colour-blind switch afresh
 * and keeps nothing, so a change of the setting shows only when the caller asks again.
 */
#include "game/ui/AffordabilityPalette.h"

#include "engine/ui/WorldSprite.h"
#include "game/core/DataManager.h"

namespace game {

namespace {

// The designed colours.
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
// The colour-blind ones: Okabe-Ito blue and orange, the text a shade darker each to read on the
// light floors; "can" darker than "cannot".
constexpr engine::Color kTextCan{0.0f, 0.25f, 0.6f, 1};
constexpr engine::Color kTextCannot{0.85f, 0.38f, 0.0f, 1};
// With the usual 0.299, 0.587 and 0.114 weights this blue gives a grey of about 0.34 and the
// orange below about 0.63.
constexpr engine::Color kIndicatorCan{0.0f, 0.45f, 0.70f, 1};
constexpr engine::Color kIndicatorCannot{0.90f, 0.62f, 0.0f, 1};

}  // namespace

engine::Color AffordabilityPalette::PriceText(bool affordable) {
    if (!DataManager::ColorBlindFriendly()) return affordable ? kBlack : kRed;
    return affordable ? kTextCan : kTextCannot;
}

engine::Color AffordabilityPalette::Indicator(bool affordable) {
    if (!DataManager::ColorBlindFriendly()) return affordable ? kGreen : kRed;
    return affordable ? kIndicatorCan : kIndicatorCannot;
}

engine::Color AffordabilityPalette::CounterFlash() {
    return DataManager::ColorBlindFriendly() ? kIndicatorCannot : kRed;
}

engine::Sprite AffordabilityPalette::Icon(const engine::Sprite& designed, bool affordable) {
    if (affordable || !DataManager::ColorBlindFriendly()) return designed;
    // The lock is looked up in the designed sprite's own atlas, so that atlas needs a sprite of
    // this name.
    return engine::Sprite(LockSprite, designed.atlas);
}

void AffordabilityPalette::Show(engine::WorldSprite& indicator, const engine::Sprite& designed,
                                bool affordable) {
    // Sprite and colour are both set every time, so an indicator that becomes affordable gets its
    // arrow back.
    indicator.SetSprite(Icon(designed, affordable));
    indicator.SetColor(Indicator(affordable));
}

}  // namespace game
