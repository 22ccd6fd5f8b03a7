/*
 * Sells a shop's single upgrade and swaps the shop's models. Store::Initialize calls Initialize
 * once the shop knows its slot, because Price reads the amount through both. Press checks the flag
 * and the balance, records the purchase, pays and runs the same model swap that Initialize uses
 * for an upgrade already bought. While enabled, the button redraws its indicator when the currency
 * or the colour-blind setting changes.
 */
#include "game/level/UpgradeButton.h"

#include "engine/core/Random.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/WorldSprite.h"
#include "engine/ui/WorldText.h"
#include "game/core/DataManager.h"
#include "game/level/CurrencyAlert.h"
#include "game/level/Store.h"
#include "game/level/StoreController.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticManager.h"
#include "game/ui/AffordabilityPalette.h"

namespace game {

bool UpgradeButton::HasUpgrade() const {
    return DataManager::GetObjectFlag(_flagKey, saveKey);
}

void UpgradeButton::SetHasUpgrade(bool value) {
    DataManager::SetObjectFlag(_flagKey, saveKey, value);
}

void UpgradeButton::GenerateKey() {
    saveKey = engine::Random::NewUuid();
}

// Goes from the button to its shop and on to the slot, and gives 0 while either link is empty.
int UpgradeButton::Price() const {
    Store* store = _store.Get();
    StoreController* slot = store ? store->_storeController.Get() : nullptr;
    return slot ? slot->upgradePrice : 0;
}

void UpgradeButton::Awake() {
    // Kept before Start makes its first CheckUpgradeable call, which may put another sprite on the
    // indicator.
    if (indicatorSprite) _designedIndicator = indicatorSprite->sprite();
}

void UpgradeButton::OnEnable() {
    DataManager::OnCurrencyUpdated.Add(this, &UpgradeButton::CheckUpgradeable);
    DataManager::OnColorBlindChanged.Add(this, &UpgradeButton::ColorsChanged);
}

void UpgradeButton::ColorsChanged(bool /*colorBlind*/) {
    CheckUpgradeable(0);
}

void UpgradeButton::Start() {
    CheckUpgradeable(0);
}

void UpgradeButton::OnDisable() {
    DataManager::OnCurrencyUpdated.Remove(this, &UpgradeButton::CheckUpgradeable);
    DataManager::OnColorBlindChanged.Remove(this, &UpgradeButton::ColorsChanged);
}

UpgradeButton* UpgradeButton::Initialize(Store& store) {
    _store = &store;
    if (upgradePriceText) upgradePriceText->SetText(std::to_string(Price()));
    if (HasUpgrade()) {
        SetLevelUpObjects();
    } else {
        if (defaultStoreObject) defaultStoreObject->SetActive(true);
        if (levelUpStoreObject) levelUpStoreObject->SetActive(false);
    }
    return this;
}

void UpgradeButton::CheckUpgradeable(int /*ChangeAmount*/) {
    if (engine::WorldSprite* indicator = indicatorSprite.Get())
        AffordabilityPalette::Show(*indicator, _designedIndicator, DataManager::Currency() >= Price());
}

void UpgradeButton::Press() {
    // The upgrade is bought once; a press that reaches a bought button changes nothing.
    if (!_store || HasUpgrade()) return;
    // Price and balance are read once, before anything is written, so the amount tested is the
    // amount paid. With 120 in hand and a price of 50, 70 is stored.
    const int price = Price();
    const int currency = DataManager::Currency();
    if (currency < price) return;
    SetHasUpgrade(true);
    DataManager::SetCurrency(currency - price);
    CurrencyTextAlert();
    HapticManager::GenerateHaptic(PresetType::MediumImpact);
    if (AudioManager* audio = AudioManager::Current()) audio->PlayPop();
    SetLevelUpObjects();
    UpgradeParticle();
}

// Hides the button, shrinks the default model over 0.3 s and then grows the upgraded one over
// another 0.3 s, so the swap takes about 0.6 s. A bought upgrade goes through the same swap when
// Initialize restores it.
void UpgradeButton::SetLevelUpObjects() {
    gameObject().SetActive(false);
    engine::GameObject* before = defaultStoreObject.Get();
    // Without a default model there is no tween whose end could reveal the upgraded one, so it is
    // switched on at once.
    if (!before) {
        if (levelUpStoreObject) levelUpStoreObject->SetActive(true);
        return;
    }
    // The callback captures handles instead of raw pointers because it runs 0.3 s later, when
    // either model may be gone, and it tests both again.
    engine::Handle<engine::GameObject> after = levelUpStoreObject;
    engine::Handle<engine::GameObject> old = defaultStoreObject;
    engine::DOScale(before->transform(), engine::Vector3{0, 0, 0}, 0.3f).OnComplete([old, after] {
        if (old) old->SetActive(false);
        if (engine::GameObject* model = after.Get()) {
            model->transform().SetLocalScale({0, 0, 0});
            model->SetActive(true);
            engine::DOScale(model->transform(), engine::Vector3{1, 1, 1}, 0.3f);
        }
    });
}

void UpgradeButton::UpgradeParticle() {
    if (!_store) return;
    if (engine::ParticleEffect* particle = _store->upgradeParticle.Get()) particle->Play();
}

}  // namespace game
