/*
 * Builds a playable shop level in code, without data files, for tests of slots, stairs and
 * customer visits. The LoopWorld constructor sets up the managers, the exit and the spawn point. A
 * test then adds slots and customers, changes their prices or flags, and steps the world with Run
 * or single steps. The level and its slots start in the first frame stepped, so whatever start-up
 * reads must be set before that. Everything belongs to the world, and Slot and LoopWorld only hold
 * plain pointers into it.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavTestLevel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/WorldSprite.h"
#include "engine/ui/WorldText.h"
#include "game/core/GameManager.h"
#include "game/customers/CustomerController.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerMovement.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/Stand.h"
#include "game/level/Store.h"
#include "game/level/StoreController.h"
#include "game/level/UnlockArea.h"
#include "game/level/UpgradeButton.h"
#include "game/money/MoneySpawner.h"
#include "game/money/MoneyStashArea.h"
#include "game/services/HapticManager.h"

// A small level built in code on the navigation test building (ground floor y = 0, x in
// [-6, 6], z in [-4, 4]): a game manager whose level manager holds the level, an exit, a
// customer manager with one spawn point, and shop slots made on demand.
namespace looptest {

// The frame length used throughout; tests that count frames turn them back into seconds with it.
constexpr float Step = 1.0f / 60.0f;

// Handles to the parts of one slot, valid as long as the LoopWorld that made it. Several share an
// object: price with zone, indicator with button, and spawner with stash. Switching the zone off
// therefore hides its price as well.
struct Slot {
    game::StoreController* controller = nullptr;
    game::UnlockArea* zone = nullptr;
    engine::WorldText* price = nullptr;
    game::Store* store = nullptr;
    game::UpgradeButton* button = nullptr;
    engine::WorldSprite* indicator = nullptr;
    engine::GameObject* defaultModel = nullptr;
    engine::GameObject* upgradedModel = nullptr;
    game::MoneyStashArea* stash = nullptr;
    game::MoneySpawner* spawner = nullptr;
};

class LoopWorld {
public:
    LoopWorld() {
        // The store and the haptic gate are static and outlive a world, so both are reset here.
        // Tests that build a new LoopWorld for each case rely on this to begin with nothing saved.
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
        game::HapticManager::ResetIntervalGate();
        navtest::BuildLevel(world);
        engine::GameObject& root = world.CreateGameObject("GameManager");
        gameManager = &root.AddComponent<game::GameManager>();
        levelManager = &world.CreateGameObject("LevelManager", &root).AddComponent<game::LevelManager>();
        gameManager->levelManager = levelManager;

        levelObject = &world.CreateGameObject("Building");
        level = &levelObject->AddComponent<game::LevelController>();
        // The current level is written in directly instead of through Initialize, because there is
        // no list of templates to choose from.
        levelManager->currentLevelData.levelId = "Loop";
        levelManager->currentLevelData.levelController = level;
        exit = &world.CreateGameObject("Exit", levelObject);
        // The exit and the spawn point lie on opposite sides of the ground floor, at x = -5 and x
        // = 5.
        exit->transform().SetPosition({-5, 0, -3});
        level->exitPos.emplace_back(exit);
        customers = &world.CreateGameObject("Customers", levelObject).AddComponent<game::CustomerManager>();
        spawnPoint = &world.CreateGameObject("Spawn", levelObject);
        spawnPoint->transform().SetPosition({5, 0, -3});
        customers->spawnPointList.emplace_back(spawnPoint);
        level->customerManager = customers;
        // Level and customer manager refer to each other, so both links have to be set.
        customers->level = level;
    }

    // A slot at `at` (x, z on the ground floor). Its shop has four approach points in front.
    template <class Shop = game::Store>
    Slot AddSlot(const std::string& name, engine::Vector3 at, int unlockPrice, int upgradePrice = 0,
                 engine::GameObject* parent = nullptr) {
        Slot s;
        engine::GameObject& slot = world.CreateGameObject(name, parent ? parent : levelObject);
        slot.transform().SetPosition(at);
        s.controller = &slot.AddComponent<game::StoreController>();
        // Purchases are saved under this key. A new one for each slot keeps two slots in one store
        // from sharing a flag.
        s.controller->saveKey = engine::Random::NewUuid();
        // A visit pays this many times the shop's income value: with 20 that is 5 * 20 = 100, the
        // sum the visit tests expect.
        s.controller->cashAmount = 5;
        s.controller->upgradePrice = upgradePrice;

        engine::GameObject& zone = world.CreateGameObject("Zone", &slot);
        s.price = &zone.AddComponent<engine::WorldText>();
        // The purchase tests look this collider up on the zone and expect it to be disabled once
        // the slot is bought.
        zone.AddComponent<engine::BoxCollider>();
        s.zone = &zone.AddComponent<game::UnlockArea>();
        s.zone->unlockPrice = unlockPrice;
        s.zone->priceText = s.price;

        engine::GameObject& shop = world.CreateGameObject("Shop", &slot);
        shop.transform().SetLocalPosition({0, 0, 2});
        s.store = &shop.AddComponent<Shop>();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& point = world.CreateGameObject("Approach", &shop);
            // The points lie at x = -1.5, -0.5, 0.5 and 1.5 from the shop. The shop stands 2 m
            // behind the slot's centre, so in slot coordinates they are at z = 0.5.
            point.transform().SetLocalPosition({-1.5f + i, 0, -1.5f});
            s.store->storePosList.emplace_back(&point);
        }
        s.store->unlockParticle =
            &world.CreateGameObject("Unlock", &shop).AddComponent<engine::ParticleEffect>();
        s.store->upgradeParticle =
            &world.CreateGameObject("Upgrade", &shop).AddComponent<engine::ParticleEffect>();
        s.defaultModel = &world.CreateGameObject("Default", &shop);
        s.upgradedModel = &world.CreateGameObject("Upgraded", &shop);
        engine::GameObject& buttonObject = world.CreateGameObject("UpgradeButton", &shop);
        s.indicator = &buttonObject.AddComponent<engine::WorldSprite>();
        s.button = &buttonObject.AddComponent<game::UpgradeButton>();
        // The upgrade is saved apart from the slot's own purchase, so it needs its own key.
        s.button->saveKey = engine::Random::NewUuid();
        s.button->indicatorSprite = s.indicator;
        s.button->defaultStoreObject = s.defaultModel;
        s.button->levelUpStoreObject = s.upgradedModel;
        // The links run from controller to zone and shop, and from shop to button; the tests rely
        // on a purchase at one end reaching the others through them.
        s.store->upgradeButton = s.button;
        s.controller->unlockArea = s.zone;
        s.controller->store = s.store;

        engine::GameObject& stash = world.CreateGameObject("Stash", &slot);
        stash.transform().SetLocalPosition({2, 0, 0});
        s.stash = &stash.AddComponent<game::MoneyStashArea>();
        s.spawner = &stash.AddComponent<game::MoneySpawner>();
        s.controller->StashArea = s.stash;
        return s;
    }

    // A customer standing at `at`, set up as the manager would, without choosing a shop.
    game::CustomerController& AddCustomer(engine::Vector3 at) {
        // The customer is not entered in the manager's active list. A test that checks the count
        // adds it there itself.
        engine::GameObject& body = world.CreateGameObject("Customer");
        body.transform().SetPosition(at);
        auto& agent = body.AddComponent<engine::NavMeshAgent>();
        agent.speed = 3.5f;
        agent.stoppingDistance = 0.2f;
        auto& customer = body.AddComponent<game::CustomerController>();
        auto& movement = body.AddComponent<game::CustomerMovement>();
        customer.navMeshAgent = &agent;
        customer.customerAnimator = &body.AddComponent<engine::Animator>();
        customer.customerMovement = &movement;
        customer.customerManager = customers;
        auto& mesh = world.CreateGameObject("Body", &body).AddComponent<engine::SkinnedMeshRenderer>();
        customer.meshList.emplace_back(&mesh);
        customer.selectedMesh = &mesh;
        engine::GameObject& bag = world.CreateGameObject("Bag", &body);
        // The bag starts hidden, so a test can tell whether the visit made it appear.
        bag.SetActive(false);
        customer.bagList.emplace_back(&bag);
        movement.agent = &agent;
        return customer;
    }

    void Run(float seconds) {
        // Adding a half rounds to the nearest frame. 0.65 s gives 39 frames even if the float
        // quotient lands just below 39, where plain truncation would give 38.
        const int frames = static_cast<int>(seconds / Step + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(Step);
    }

    // Owns every object that the pointers below refer to.
    engine::World world;
    game::GameManager* gameManager = nullptr;
    game::LevelManager* levelManager = nullptr;
    engine::GameObject* levelObject = nullptr;
    game::LevelController* level = nullptr;
    game::CustomerManager* customers = nullptr;
    engine::GameObject* exit = nullptr;
    engine::GameObject* spawnPoint = nullptr;
};

}  // namespace looptest
