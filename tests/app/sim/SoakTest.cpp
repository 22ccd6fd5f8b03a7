#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/sim/SaveSnapshot.h"
#include "app/sim/Simulation.h"
#include "app/sim/SoakChecks.h"

namespace {

namespace fs = std::filesystem;

app::SimulationOptions Soak(double minutes, uint64_t seed) {
    app::SimulationOptions o;
    o.hours = minutes / 60.0;
    o.seed = seed;
    o.contentDir = STOREYS_SOURCE_DATA_DIR;
    o.progress = false;
    o.checkInvariants = true;
    o.soak = true;
    return o;
}

TEST(SaveSnapshotTest, DifferencesNameEveryChangedKey) {
    const app::SavedValues base{{"Currency", 120}, {"Popularity", 8.0f}, {"Tutorial", 1}};
    struct Case {
        const char* what;
        app::SavedValues after;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"the same", base, {}},
        {"a value", {{"Currency", 0}, {"Popularity", 8.0f}, {"Tutorial", 1}}, {"Currency: 120 -> 0"}},
        {"a type",
         {{"Currency", 120.0f}, {"Popularity", 8.0f}, {"Tutorial", 1}},
         {"Currency: 120 -> 120 (float)"}},
        {"a float by one bit",
         {{"Currency", 120}, {"Popularity", 8.000001f}, {"Tutorial", 1}},
         {"Popularity: 8 (float) -> 8.00000095 (float)"}},
        {"a key gone and one new",
         {{"Currency", 120}, {"Popularity", 8.0f}, {"Level", 2}},
         {"Tutorial: 1 -> missing", "Level: missing -> 2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::SaveSnapshot::Differences(base, c.after), c.expected) << c.what;
}

TEST(SoakChecksTest, MemoryIsFlatWhenTheLastSampleIsAtMostFivePercentAboveTheSecond) {
    using S = std::vector<app::MemorySample>;
    struct Case {
        S samples;
        bool flat;
    };
    const Case cases[] = {
        {S{{600, 10}, {1200, 100}}, true},                 // nothing to compare yet
        {S{{600, 10}, {1200, 100}, {1800, 105}}, true},    // the warm-up before the second is not counted
        {S{{600, 100}, {1200, 100}, {1800, 106}}, false},  // a slow leak
        {S{{600, 100}, {1200, 100}, {1800, 200}, {2400, 104}}, true},  // the last sample decides
        {S{{600, 100}, {1200, 100}, {1800, 60}}, true},                // giving memory back is no leak
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(app::SoakChecks::Flat(c.samples, &why), c.flat) << why;
    }
    // Once every building has been loaded, the sample after it is the one compared with.
    const S rounds{{600, 100}, {1200, 100}, {1800, 106}, {2400, 110}};
    EXPECT_TRUE(app::SoakChecks::Flat(rounds, nullptr, 2));
    EXPECT_FALSE(app::SoakChecks::Flat(rounds, nullptr, 1));
    EXPECT_TRUE(app::SoakChecks::Flat(rounds, nullptr, 3)) << "nothing after the baseline yet";
    app::SoakChecks checks(1.0);
    for (double t = 600; t <= 1800; t += 600) checks.AfterFrame(t);
    checks.EveryBuildingLoaded();
    checks.AfterFrame(2400);
    checks.EveryBuildingLoaded();  // only the first time counts
    checks.AfterFrame(3000);
    std::string why;
    checks.MemoryFlat(&why);
    EXPECT_NE(why.find("at 2400 s, "), std::string::npos) << "the first sample after it: " << why;
    EXPECT_GT(app::ResidentBytes(), 0);
}

// The shipped game at full load, reloaded from its save at random moments: each reload keeps
// every saved value and every purchase, the money on the piles is accounted as dropped, and the
// bot and the checks carry on in the new scene (it goes on buying).
TEST(SoakTest, ReloadsUnderPlayKeepTheSaveAndTheMoneyAddsUp) {
    app::SimulationOptions o = Soak(2.5, 3);
    o.reloads = 3;
    app::Simulation run(o);
    std::string error;
    ASSERT_EQ(run.Run(&error), 0) << error;
    EXPECT_EQ(run.Soak().reloads, 3);
    EXPECT_EQ(run.Soak().reloadMismatches, 0);
    const app::PacingReport& r = run.Report();
    EXPECT_TRUE(r.moneyConservedEveryFrame);
    EXPECT_GT(r.money.droppedAtReloads, 0) << "some reload came while money lay on a pile";
    EXPECT_GT(r.money.counted, 0);
    EXPECT_EQ(r.errorLines, 0);
    EXPECT_GT(r.Purchases(), 10);
}

// Random touches on top of the bot: nothing breaks, and one seed plays the same game twice.
TEST(SoakTest, RandomFingersBreakNoInvariantAndFollowTheSeed) {
    // Of this process alone: other copies of the tests may run at the same time.
    const fs::path dir = fs::temp_directory_path() / ("storeys-soak-fingers-" + std::to_string(getpid()));
    fs::remove_all(dir);
    app::SimulationOptions o = Soak(1.0, 5);
    o.randomFingers = true;
    o.reloads = 1;
    std::string summary[2];
    for (int i = 0; i < 2; ++i) {
        o.reportDir = (dir / std::to_string(i)).string();
        app::Simulation run(o);
        std::string error;
        ASSERT_EQ(run.Run(&error), 0) << error;
        EXPECT_GT(run.Soak().randomGestures, 50);
        EXPECT_EQ(run.Report().errorLines, 0);
        EXPECT_TRUE(run.Report().moneyConservedEveryFrame);
        EXPECT_TRUE(fs::exists(dir / std::to_string(i) / "memory.csv"));
        summary[i] = std::to_string(run.Report().money.paid) + "/" +
                     std::to_string(run.Report().money.counted) + "/" +
                     std::to_string(run.Report().Purchases());
    }
    EXPECT_EQ(summary[0], summary[1]);
    fs::remove_all(dir);
}

}  // namespace
