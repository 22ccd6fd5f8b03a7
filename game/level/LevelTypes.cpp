/*
 * Describes the level's components to the type registry: which members data may set and under what
 * names, and which checks their values must pass. RegisterLevelTypes makes every registration; the
 * helpers above it hold the tests that several checks share or that need more than a line. A check
 * reports through DataCheck::Error with the path of the field at fault, and carries on to its next
 * test after a report. Members that are filled in play are left unregistered, so data cannot set
 * them.
 */
#include "game/level/LevelTypes.h"

#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/nav/NavAgentTypes.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/WorldSprite.h"
#include "engine/ui/WorldText.h"
#include "game/core/GameManager.h"
#include "game/customers/CustomerManager.h"
#include "game/input/TouchController.h"
#include "game/level/Floor.h"
#include "game/level/LevelController.h"
#include "game/level/LevelData.h"
#include "game/level/LevelGoal.h"
#include "game/level/LevelManager.h"
#include "game/level/SignBoard.h"
#include "game/level/Stairs.h"
#include "game/level/StairsUnlockArea.h"
#include "game/level/Stand.h"
#include "game/level/Store.h"
#include "game/level/StoreController.h"
#include "game/level/UnlockArea.h"
#include "game/level/UpgradeButton.h"
#include "game/money/MoneyStashArea.h"

namespace game {

namespace {

// Every saved per-object flag is "<level index><key>" in one preferences store, so the keys
// of slots, upgrade buttons and stairs share one space.
constexpr const char* KeySpace = "preferences key";

// Designer lists that the game's routines index need a minimum length.
template <class List>
void RequireCount(const engine::DataCheck& check, const char* field, const List& list, size_t minimum,
                  const std::string& why) {
    // Counts the set elements, not the list's length: four entries with one left empty count as 3
    // and fail a minimum of 4.
    size_t count = 0;
    for (const auto& element : list)
        if (element) ++count;
    // The field name opens the text and why closes it, so an empty exit list reads "exitPos needs
    // at least 1 exit for customers to leave by, has 0". Word why to follow a number.
    if (count < minimum)
        check.Error(field, std::string(field) + " needs at least " + std::to_string(minimum) + " " + why +
                               ", has " + std::to_string(count));
}

// Answers from the template's JSON, without creating the level. Only the root object's own
// component list is searched, so a component of this type on a child does not count. A document,
// root or component list that is missing or of the wrong kind gives false.
bool HasRootComponent(const engine::Template& level, const std::string& type) {
    const engine::Json* document = level.Document().get();
    if (!document || !document->is_object()) return false;
    auto root = document->find("root");
    if (root == document->end() || !root->is_object()) return false;
    auto components = root->find("components");
    if (components == root->end() || !components->is_array()) return false;
    // An entry without a type reads as an empty string, which matches no real type name, so it is
    // passed over.
    for (const engine::Json& component : *components)
        if (component.is_object() && component.value("type", std::string()) == type) return true;
    return false;
}

// The caller passes the minimum because the kinds of shop differ. It also settles the wording: 1
// gives "1 approach point for a Stand", 4 gives "4 approach points for a Store".
void CheckStore(const Store& store, const engine::DataCheck& check, size_t approachPoints, const char* kind) {
    RequireCount(check, "storePosList", store.storePosList, approachPoints,
                 std::string("approach point") + (approachPoints == 1 ? "" : "s") + " for a " + kind);
}

}  // namespace

void RegisterLevelTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    // levelController is not a field: it belongs only to the record of the level being played.
    r.RegisterRecord<LevelData>("LevelData")
        .Field("levelId", &LevelData::levelId)
        .Field("levelTemplate", &LevelData::levelTemplate);
    r.Register<LevelManager>("LevelManager")
        .Field("levels", &LevelManager::levels)
        .Check(&GameManager::CheckStartedByGameManager)
        .Check([](const LevelManager& manager, const engine::DataCheck& check) {
            // A level placed in the scene itself is played instead of the list.
            if (manager.levels.empty() &&
                !manager.gameObject().world().FindObjectOfType<LevelController>(true))
                check.Error("levels", "the level manager needs at least one level");
            for (size_t i = 0; i < manager.levels.size(); ++i) {
                const LevelData& level = manager.levels[i];
                // Path prefix of this entry's reports: for i = 2, a bad id is reported at
                // "levels/2/levelId".
                const std::string at = "levels/" + std::to_string(i) + "/";
                // Looks only at earlier entries, so each pair is compared once and the later entry
                // gets the report. With the same id at 0, 1 and 2, entry 1 is reported once and
                // entry 2 twice.
                for (size_t j = 0; j < i; ++j)
                    if (manager.levels[j].levelId == level.levelId)
                        check.Error(at + "levelId", "levelId '" + level.levelId + "' is also levels/" +
                                                        std::to_string(j) + "'s");
                // The null test must come first, since the other branch dereferences the template.
                if (!level.levelTemplate) {
                    check.Error(at + "levelTemplate", "a level needs its template");
                } else if (!HasRootComponent(*level.levelTemplate, "LevelController")) {
                    check.Error(at + "levelTemplate",
                                level.levelTemplate->File() + " has no LevelController at its root");
                }
            }
        });
    // storeList is left out because it fills up as shops are bought.
    r.Register<LevelController>("LevelController")
        .Field("touchController", &LevelController::touchController)
        .Field("exitPos", &LevelController::exitPos)
        .Field("customerManager", &LevelController::customerManager)
        .Field("floorList", &LevelController::floorList)
        .Check([](const LevelController& level, const engine::DataCheck& check) {
            RequireCount(check, "exitPos", level.exitPos, 1, "exit for customers to leave by");
        });
    // The default of 1.5 seconds lies within the limits given here, 0 and 10.
    r.Register<LevelGoal>("LevelGoal").Field("settleSeconds", &LevelGoal::settleSeconds, 0.0f, 10.0f);
    r.Register<Floor>("Floor").Field("PathTransform", &Floor::PathTransform).Field("stair", &Floor::stair);

    r.Register<StoreController>("StoreController")
        .Field("unlockArea", &StoreController::unlockArea)
        .Field("store", &StoreController::store)
        .Field("upgradePrice", &StoreController::upgradePrice)
        .Field("StashArea", &StoreController::StashArea)
        .Field("cashAmount", &StoreController::cashAmount)
        .KeyField("saveKey", &StoreController::saveKey, KeySpace)
        .Field("UnlockedByDefault", &StoreController::UnlockedByDefault)
        .Check([](const StoreController& slot, const engine::DataCheck& check) {
            // The three handles are tested apart, so a slot lacking several gets a report for
            // each. The unlock zone is required even when UnlockedByDefault is set, unlike for
            // stairs.
            if (!slot.unlockArea) check.Error("unlockArea", "a shop slot needs its unlock zone");
            if (!slot.store) check.Error("store", "a shop slot needs its shop");
            if (!slot.StashArea) check.Error("StashArea", "a shop slot needs its money pile");
            // Zero passes, here and for the two unlock prices below.
            if (slot.upgradePrice < 0) check.Error("upgradePrice", "a price is never below zero");
            if (slot.cashAmount < 0) check.Error("cashAmount", "a visit pays no fewer than zero objects");
        });
    r.Register<Store>("Store")
        .Field("upgradeButton", &Store::upgradeButton)
        .Field("storePosList", &Store::storePosList)
        .Field("DoorShapes", &Store::DoorShapes)
        .Field("unlockParticle", &Store::unlockParticle)
        .Field("upgradeParticle", &Store::upgradeParticle)
        .Check([](const Store& store, const engine::DataCheck& check) {
            // Element 3 is where a customer steps out after a visit.
            CheckStore(store, check, Store::ExitPointIndex + 1, "Store");
        });
    // The lambda hands the Stand to CheckStore as a Store, so Stand must stay derived from Store.
    // One approach point is enough here.
    r.Register<Stand>("Stand").Inherit<Store>().Check(
        [](const Stand& stand, const engine::DataCheck& check) { CheckStore(stand, check, 1, "Stand"); });
    r.Register<UnlockArea>("UnlockArea")
        .Field("unlockPrice", &UnlockArea::unlockPrice)
        .Field("priceText", &UnlockArea::priceText)
        .Field("unlockObject", &UnlockArea::unlockObject)
        .Field("unlockType", &UnlockArea::unlockType)
        .Field("unlockSprites", &UnlockArea::unlockSprites)
        .Field("iconSprite", &UnlockArea::iconSprite)
        .Check([](const UnlockArea& area, const engine::DataCheck& check) {
            if (area.unlockPrice < 0) check.Error("unlockPrice", "a price is never below zero");
            // Null sprites are not counted: two entries with one null give 1, which is reported.
            size_t sprites = 0;
            for (const engine::Sprite& sprite : area.unlockSprites)
                if (!sprite.IsNull()) ++sprites;
            if (sprites < 2 || area.unlockSprites.size() < 2)
                check.Error("unlockSprites", "unlockSprites needs two icons (shop, other kinds), has " +
                                                 std::to_string(sprites));
        });
    // The key shares its space with slots and stairs: at level index 2, a button and a slot both
    // keyed "A" would share the flag "2A".
    r.Register<UpgradeButton>("UpgradeButton")
        .KeyField("saveKey", &UpgradeButton::saveKey, KeySpace)
        .Field("indicatorSprite", &UpgradeButton::indicatorSprite)
        .Field("upgradePriceText", &UpgradeButton::upgradePriceText)
        .Field("defaultStoreObject", &UpgradeButton::defaultStoreObject)
        .Field("levelUpStoreObject", &UpgradeButton::levelUpStoreObject);
    r.Register<Stairs>("Stairs")
        .Field("UnlockArea", &Stairs::UnlockArea)
        .KeyField("saveKey", &Stairs::saveKey, KeySpace)
        .Field("UnlockedByDefault", &Stairs::UnlockedByDefault)
        .Field("stairsUnlockParticle", &Stairs::stairsUnlockParticle)
        .Check([](const Stairs& stairs, const engine::DataCheck& check) {
            // Stairs open from the start are never bought, so they may go without a zone; either
            // condition is enough.
            if (!stairs.UnlockArea && !stairs.UnlockedByDefault)
                check.Error("UnlockArea", "stairs that are bought in play need their unlock zone");
        });
    r.Register<StairsUnlockArea>("StairsUnlockArea")
        .Field("unlockPrice", &StairsUnlockArea::unlockPrice)
        .Field("priceText", &StairsUnlockArea::priceText)
        .Field("unlockObject", &StairsUnlockArea::unlockObject)
        .Field("indicatorSprite", &StairsUnlockArea::indicatorSprite)
        .Field("UnlockList", &StairsUnlockArea::UnlockList)
        .Check([](const StairsUnlockArea& area, const engine::DataCheck& check) {
            if (area.unlockPrice < 0) check.Error("unlockPrice", "a price is never below zero");
        });
    r.Register<SignBoard>("SignBoard")
        .Field("iconList", &SignBoard::iconList)
        .Check([](const SignBoard& sign, const engine::DataCheck& check) {
            if (sign.iconList.empty()) check.Error("iconList", "a sign needs at least one picture");
            // Entries are texture names, each looked up among the known procedural textures, so a
            // misspelt one is reported by its index. An empty list skips the loop and gets only
            // the report above.
            for (size_t i = 0; i < sign.iconList.size(); ++i)
                if (!engine::ProceduralTexture::IsKnown(sign.iconList[i]))
                    check.Error("iconList/" + std::to_string(i),
                                "unknown texture '" + sign.iconList[i] + "'");
        });

    // After a visit customers walk on this agent type's mesh.
    r.AddCheck<engine::NavAgentTypes>([](const engine::NavAgentTypes& types, const engine::DataCheck& check) {
        // The first agent type with the exact name ends the check. The error is reached only when
        // none matches, which includes an empty list, so renaming the type in the data means
        // changing Store::ExitAgentType too.
        for (const engine::NavMeshBuildSettings& type : types.agentTypes)
            if (type.name == Store::ExitAgentType) return;
        check.Error("agentTypes", std::string("no agent type is named \"") + Store::ExitAgentType +
                                      "\", on which customers walk out after a visit");
    });
}

}  // namespace game
