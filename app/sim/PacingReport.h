#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// One line of the pacing log: a purchase, a tutorial step or a building finished.
struct PacingEvent {
    enum class Kind { Purchase, Tutorial, LevelComplete };
    Kind kind = Kind::Purchase;
    double time = 0.0;  // game seconds
    std::string what;
    int64_t price = 0;  // 0 for tutorial steps
    int64_t currencyAfter = 0;
    size_t building = 0;  // into PacingReport::buildings
};

// One building of the level list as it was played, from its scene's load to its level end.
struct BuildingRun {
    int levelIndex = 0;  // the saved level index it was played at
    std::string levelId;
    double startedAt = 0.0;
    std::optional<double> completedAt;
    bool moneyConservedEveryFrame = true;
    int errorLines = 0;
    int stuckCustomers = 0;
};

// Where every unit of money paid by customers is at one moment. Conserved when
// paid == onPiles + inFlight + counted + droppedAtReloads.
struct MoneyBalance {
    int64_t paid = 0;
    int64_t onPiles = 0;   // lying on piles, or paid and still dropping
    int64_t inFlight = 0;  // collected, flying to the counter
    int64_t counted = 0;   // arrived in the currency
    // On the piles or in flight when the scene was reloaded: gone by design, as piles are not saved.
    int64_t droppedAtReloads = 0;
    bool Conserved() const { return paid == onPiles + inFlight + counted + droppedAtReloads; }
};

// One sample of the currency curve.
struct CurrencySample {
    double time = 0.0;
    int64_t currency = 0;
};

// What a simulated play reports.
struct PacingReport {
    uint64_t seed = 0;
    double gameSeconds = 0.0;  // played
    std::vector<PacingEvent> events;
    std::vector<CurrencySample> currency;
    std::vector<BuildingRun> buildings;  // in the order played
    // When the run's goal was reached: every building of the level list finished, or, in a
    // level without a goal, everything bought.
    std::optional<double> everythingBoughtAt;
    MoneyBalance money;  // at the end
    bool moneyConservedEveryFrame = true;
    int maxCountedCustomers = 0;
    int stuckCustomers = 0;  // counted for more than the stuck limit without progress
    int errorLines = 0;

    // The longest stretch of game time without a purchase: from the start to the first one,
    // between two, and from the last one to the end while something was left to buy.
    double LongestWaitBetweenPurchases() const;
    int Purchases() const;
    // The same for one building: from its start to its first purchase, between two, and from
    // the last one to its level end (or, unfinished, to when it was left or the run ended).
    double LongestWaitIn(size_t building) const;
    int PurchasesIn(size_t building) const;
    // Seconds from the building's start to its first purchase.
    std::optional<double> FirstPurchaseIn(size_t building) const;
    int BuildingsCompleted() const;

    // pacing.csv: a header and one row per event.
    std::string Csv() const;
    // summary.json.
    std::string SummaryJson() const;
    // pacing.svg: the currency over time, with a marker and a label per purchase.
    std::string Svg() const;

    // Writes the three files into `dir` (made if missing); false with `error` on failure.
    bool Write(const std::string& dir, std::string* error) const;
};

}  // namespace app
