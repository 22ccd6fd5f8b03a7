/*
 * Splits collected money into shares and flies each as an icon to the counter. CurrencyCollected
 * books the amount as in flight and starts Distribute, which calls FlyCurrency for one share at a
 * time; the end of an icon's scale sequence calls Arrive, which moves the share into the currency,
 * and ReturnIcon, which pools the icon for TakeIcon. The shares add up to the booked amount, so
 * the in-flight total returns to 0 after the last arrival.
 */
#include "game/ui/UIFlyingCurrency.h"

#include <algorithm>

#include "engine/camera/Screen.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/core/DataManager.h"

namespace game {

namespace {
constexpr float IconInterval = 0.1f;
// Fraction of the screen width by which icons scatter around their path.
constexpr float Scatter = 0.15f;
}  // namespace

void UIFlyingCurrency::CurrencyCollected(engine::Vector3 startPosition, int currencyIncrease, int maxCount) {
    if (!isActiveAndEnabled()) {
        // A layer switched off flies nothing; the money still counts.
        if (currencyIncrease > 0) DataManager::AddCurrency(currencyIncrease);
        return;
    }
    // Booked before the routine starts: the first share flies during that call and, without an
    // icon, arrives at once.
    if (currencyIncrease > 0) _valueInFlight += currencyIncrease;
    // The lower limit of 1 also keeps Distribute from dividing by zero.
    StartRoutine(Distribute(startPosition, currencyIncrease, std::max(maxCount, 1)));
}

void UIFlyingCurrency::CurrencyCollected(int currencyIncrease, int maxCount) {
    engine::Vector3 centre{static_cast<float>(engine::Screen::Width()) * 0.5f,
                           static_cast<float>(engine::Screen::Height()) * 0.5f, 0.0f};
    CurrencyCollected(centre, currencyIncrease, maxCount);
}

engine::Routine UIFlyingCurrency::Distribute(engine::Vector3 startPosition, int currencyIncrease,
                                             int maxCount) {
    if (currencyIncrease > 4) {
        // In whole numbers: a float quotient drops units above 2^24, and the shares must add up.
        int share = currencyIncrease / maxCount;
        // 23 with a maxCount of 5 flies five icons of 4 and one of 3; 5 with a maxCount of 10
        // flies ten icons of 0 and one of 5.
        int remainder = currencyIncrease % maxCount;
        for (int i = 0; i < maxCount; ++i) {
            FlyCurrency(startPosition, share);
            co_await engine::WaitForSeconds{IconInterval};
        }
        // Also when nothing remains: the icon then adds 0.
        FlyCurrency(startPosition, remainder);
    } else {
        for (int i = 0; i < currencyIncrease; ++i) {
            FlyCurrency(startPosition, 1);
            co_await engine::WaitForSeconds{IconInterval};
        }
    }
}

void UIFlyingCurrency::FlyCurrency(engine::Vector3 startPosition, int currencyIncrease) {
    engine::GameObject* original = flyingCurrency.Get();
    engine::GameObject* icon = original ? TakeIcon(*original) : nullptr;
    if (!icon) {
        // Nothing to fly: the money still counts.
        Arrive(currencyIncrease);
        return;
    }
    icon->SetActive(true);
    // 162 pixels on a screen 1080 wide. The random direction is three-dimensional, so the offset
    // seen on screen can be shorter.
    float scatter = static_cast<float>(engine::Screen::Width()) * Scatter;
    icon->transform().SetPosition(startPosition + engine::Random::OnUnitSphere() * scatter);
    icon->transform().SetLocalScale(engine::Vector3::Zero());

    // Read once at launch: moving the template later does not redirect icons in flight.
    engine::Vector3 destination = original->transform().Position();
    float along = engine::Mathf::Clamp01(engine::Random::Range(0.3f, 0.7f));
    engine::Vector3 sideways = engine::Random::OnUnitSphere();
    // The path bends through a point 30 to 70 percent of the way, pushed off the straight line by
    // the scatter distance.
    engine::Vector3 waypoint = startPosition + (destination - startPosition) * along + sideways * scatter;

    // The callback runs about a second later, when the icon or the layer may be gone, so it holds
    // handles to both.
    engine::Handle<engine::GameObject> iconHandle(icon);
    // The scaling lasts 0.2 + 0.82 = 1.02 s and the flight ends at 0.3 + 0.7 = 1.0 s, so the icon
    // has reached the counter before the callback takes it away.
    engine::Tween::Sequence()
        .Append(engine::DOScale(icon->transform(), engine::Vector3{1.25f, 1.25f, 4.0f}, 0.2f))
        .Append(engine::DOScale(icon->transform(), 0.25f, 0.82f))
        .AppendCallback([layer = engine::Handle<UIFlyingCurrency>(this), iconHandle, currencyIncrease] {
            UIFlyingCurrency* self = layer.Get();
            if (self)
                self->Arrive(currencyIncrease);
            else
                DataManager::AddCurrency(currencyIncrease);
            if (engine::GameObject* arrived = iconHandle.Get()) {
                if (self) {
                    self->ReturnIcon(*arrived);
                } else {
                    // With the layer gone there is no pool to return to, so the icon is destroyed,
                    // its tweens first.
                    engine::Tween::Kill(*arrived);
                    arrived->world().Destroy(*arrived);
                }
            }
        });
    engine::DOPath(icon->transform(), {waypoint, destination}, 0.7f, 10)
        .SetEase(engine::Ease::OutQuad)
        .SetDelay(0.3f);
}

engine::GameObject* UIFlyingCurrency::TakeIcon(const engine::GameObject& original) {
    while (!_idleIcons.empty()) {
        engine::GameObject* icon = _idleIcons.back().Get();
        _idleIcons.pop_back();
        // A pooled icon may have been destroyed meanwhile; its empty handle is dropped and the
        // next one tried.
        if (!icon) continue;
        // Appended as the last child, so it is drawn above the icons already flying.
        icon->SetParent(&gameObject(), false);
        icon->transform().SetLocalPosition(original.transform().LocalPosition());
        // FlyCurrency sets position and scale again, but the rotation given here stays for the
        // flight.
        icon->transform().SetLocalRotation(original.transform().LocalRotation());
        icon->transform().SetLocalScale(original.transform().LocalScale());
        return icon;
    }
    return world().Instantiate(original, &gameObject());
}

void UIFlyingCurrency::ReturnIcon(engine::GameObject& icon) {
    // A tween left on a pooled icon would go on moving or scaling it in its next flight.
    engine::Tween::Kill(icon);
    if (_idleIcons.size() >= MaxIdleIcons) {
        world().Destroy(icon);
        return;
    }
    icon.SetActive(false);
    icon.SetParent(nullptr, false);
    _idleIcons.emplace_back(&icon);
}

void UIFlyingCurrency::OnDestroy() {
    // Idle icons wait outside the layer and would outlive it.
    for (const auto& idle : _idleIcons)
        if (engine::GameObject* icon = idle.Get()) world().Destroy(*icon);
    _idleIcons.clear();
}

void UIFlyingCurrency::Arrive(int currencyIncrease) {
    _valueInFlight -= currencyIncrease;
    // Read and written in one step, so arrivals in the same frame add up.
    DataManager::AddCurrency(currencyIncrease);
}

}  // namespace game
