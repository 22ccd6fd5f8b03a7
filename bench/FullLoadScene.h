#pragma once

// The shipped game at full load, built through the game's own classes for the benchmarks:
// every shop and floor bought (their saved flags in the store), the tutorials done, popularity
// high enough for the customer cap, every pile filled through its spawner, and money flying to
// the counter as a player sweeping the piles sends it. `scale` sizes the load: popularity, pile
// sizes and flying icons follow it (the customer cap is the game's own, 50). The save is the
// game's SQLite file in a scratch folder, as a player's is, or an in-memory store beside it.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "ScratchFolder.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "engine/tween/TweenService.h"
#include "game/GameTypes.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/customers/CustomerController.h"
#include "game/customers/CustomerManager.h"
#include "game/level/Stairs.h"
#include "game/level/StoreController.h"
#include "game/money/CollectableMoney.h"
#include "game/money/MoneySpawner.h"
#include "game/money/MoneyStashArea.h"
#include "game/ui/UIFlyingCurrency.h"
#include "game/ui/UIManager.h"

namespace bench {

enum class Save { SqliteFile, Memory };

class FullLoadScene {
public:
    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr int FullLoadMoney = 1000;   // money objects on the piles at scale 1
    static constexpr int FullLoadIcons = 20;     // icons in flight at scale 1 (each flies about 1 s)
    static constexpr int DropsPerRoutine = 600;  // a routine drops one every 0.1 s: 60 s of drops

    explicit FullLoadScene(double scale, Save save = Save::SqliteFile) : scale_(scale) {
        game::RegisterAllTypes();
        engine::Random::InitState(1);
        if (save == Save::SqliteFile) {
            if (folder_.Path().empty()) {
                error_ = "no scratch folder for the save";
                return;
            }
            auto file = std::make_shared<engine::SqlitePreferencesStore>(folder_.Path() + "/prefs.db");
            if (!file->IsPersistent()) {
                error_ = "the save " + file->Path() + " could not be opened";
                return;
            }
            store_ = std::move(file);
        } else {
            store_ = std::make_shared<engine::MemoryPreferencesStore>();
        }
        engine::PlayerPrefs::SetStore(store_);
        library_ = std::make_shared<engine::DataLibrary>(STOREYS_SOURCE_DATA_DIR);
        engine::DataLibrary::SetDefault(library_);
        BuyEverything();
        game::DataManager::SetIsStoreTutorial(true);
        game::DataManager::SetIsStairTutorial(true);
        game::DataManager::SetIsDragTutorial(true);
        game::DataManager::SetPopularity(static_cast<float>(std::ceil(60.0 * scale)));

        world_ = std::make_unique<engine::World>();
        library_->Attach(*world_);
        engine::DataErrors errors;
        if (!library_->LoadScene(*world_, "scenes/Main.json", &errors)) {
            error_ = errors.empty() ? "scenes/Main.json did not load" : errors.front().ToString();
            return;
        }
        world_->Step(Frame);
        FillPiles();
        // Customers come one every 0.8 s up to the cap; each pile's drop routines drop one
        // object per 0.1 s, and all of it has landed by the end.
        for (int i = 0; i < 90 * 60; ++i) Step();
    }
    ~FullLoadScene() {
        world_.reset();
        engine::PlayerPrefs::SetStore(nullptr);
        store_.reset();
        engine::DataLibrary::SetDefault(nullptr);
    }
    FullLoadScene(const FullLoadScene&) = delete;
    FullLoadScene& operator=(const FullLoadScene&) = delete;

    const std::string& Error() const { return error_; }
    engine::World& World() { return *world_; }

    // One frame of play: money flies to the counter at the rate that keeps the icons in flight.
    void Step() {
        iconCredit_ += FullLoadIcons * scale_ * Frame;
        if (iconCredit_ >= 1.0) {
            iconCredit_ -= 1.0;
            if (game::UIFlyingCurrency* flying = Flying())
                flying->CurrencyCollected(
                    {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f, 0}, 1, 1);
        }
        world_->Step(Frame);
    }

    int CountedCustomers() const {
        auto* manager = world_->FindObjectOfType<game::CustomerManager>();
        return manager ? static_cast<int>(manager->activeCustomerList.size()) : 0;
    }
    int Customers() const {
        return static_cast<int>(world_->FindObjectsOfType<game::CustomerController>().size());
    }
    int MoneyObjects() const {
        return static_cast<int>(world_->FindObjectsOfType<game::CollectableMoney>().size());
    }
    size_t Tweens() const {
        auto* tweens = world_->FindService<engine::TweenService>();
        return tweens ? tweens->ActiveCount() : 0;
    }

private:
    // The saved flags of every shop slot and stairs of the shipped level, read from a scratch
    // load of the scene.
    void BuyEverything() {
        engine::ScopedLogCapture quiet;
        engine::World scratch;
        library_->Attach(scratch);
        if (!library_->LoadScene(scratch, "scenes/Main.json")) return;
        scratch.Step(Frame);
        for (auto* slot : scratch.FindObjectsOfType<game::StoreController>(true)) slot->SetHasUnlocked(true);
        for (auto* stairs : scratch.FindObjectsOfType<game::Stairs>(true)) stairs->SetHasUnlocked(true);
    }

    void FillPiles() {
        auto piles = world_->FindObjectsOfType<game::MoneyStashArea>();
        if (piles.empty()) return;
        const int perPile =
            static_cast<int>(std::lround(FullLoadMoney * scale_ / static_cast<double>(piles.size())));
        for (game::MoneyStashArea* pile : piles) {
            const int perLayer = std::max(1, pile->xCount * pile->zCount);
            pile->maxStashHeight = std::max(pile->maxStashHeight, (perPile + perLayer - 1) / perLayer - 1);
            game::MoneySpawner* spawner = pile->moneySpawner.Get();
            for (int left = perPile; spawner && left > 0; left -= DropsPerRoutine)
                spawner->SpawnCollectableMoney(*pile, pile->transform().Position(),
                                               std::min(left, DropsPerRoutine), 1);
        }
    }

    game::UIFlyingCurrency* Flying() const {
        game::GameManager* manager = game::GameManager::Instance();
        game::UIManager* ui = manager ? manager->uiManager.Get() : nullptr;
        return ui ? ui->flyingCurrency.Get() : nullptr;
    }

    double scale_;
    double iconCredit_ = 0.0;
    ScratchFolder folder_;
    std::shared_ptr<engine::PreferencesStore> store_;
    std::shared_ptr<engine::DataLibrary> library_;
    std::unique_ptr<engine::World> world_;
    std::string error_;
};

}  // namespace bench
