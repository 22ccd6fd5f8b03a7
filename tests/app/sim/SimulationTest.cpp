#include "app/sim/Simulation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

app::SimulationOptions ShortRun(const fs::path& report, uint64_t seed) {
    app::SimulationOptions o;
    o.hours = 75.0 / 3600.0;  // long enough for the tutorial and the first visits
    o.seed = seed;
    o.contentDir = STOREYS_SOURCE_DATA_DIR;
    o.reportDir = report.string();
    o.progress = false;
    return o;
}

class SimulationTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("storeys-simulation-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// The shipped building played by the bot through the tutorial: the files of two runs with the
// same seed agree byte for byte, every coin is accounted for at every frame, and the report
// names the tutorial steps and the first purchase as they happened.
TEST_F(SimulationTest, SameSeedGivesTheSameFilesAndMoneyIsConserved) {
    std::string error;
    app::Simulation first(ShortRun(dir_ / "a", 4));
    ASSERT_EQ(first.Run(&error), 0) << error;
    app::Simulation second(ShortRun(dir_ / "b", 4));
    ASSERT_EQ(second.Run(&error), 0) << error;

    for (const char* file : {"pacing.csv", "summary.json", "pacing.svg"}) {
        SCOPED_TRACE(file);
        const std::string a = ReadFile(dir_ / "a" / file);
        EXPECT_FALSE(a.empty());
        EXPECT_EQ(a, ReadFile(dir_ / "b" / file));
    }

    const app::PacingReport& r = first.Report();
    EXPECT_TRUE(r.moneyConservedEveryFrame);
    EXPECT_TRUE(r.money.Conserved());
    EXPECT_GT(r.money.paid, 0) << "customers paid during the run";
    EXPECT_GT(r.money.counted, 0) << "the bot collected some of it";
    EXPECT_EQ(r.stuckCustomers, 0);
    EXPECT_LE(r.maxCountedCustomers, 50);

    ASSERT_FALSE(r.events.empty());
    EXPECT_EQ(r.events.front().kind, app::PacingEvent::Kind::Purchase);
    EXPECT_LE(r.events.front().time, 5.0) << "the tutorial shop is bought at once";
    int tutorialSteps = 0;
    for (const app::PacingEvent& e : r.events) {
        if (e.kind == app::PacingEvent::Kind::Tutorial) ++tutorialSteps;
        if (e.kind == app::PacingEvent::Kind::Purchase) {
            EXPECT_GT(e.price, 0) << e.what;
        }
    }
    EXPECT_EQ(tutorialSteps, 3) << "the bot finishes the tutorial";
}

// Every price of a shipped file set to 1, and the level list cut to its first two buildings.
void MakeCheap(const fs::path& content) {
    fs::create_directories(content.parent_path());
    fs::copy(STOREYS_SOURCE_DATA_DIR, content, fs::copy_options::recursive);
    std::function<void(nlohmann::json&)> cheapen = [&](nlohmann::json& j) {
        if (j.is_object()) {
            for (auto& [key, value] : j.items()) {
                if (key == "unlockPrice" || key == "upgradePrice") value = 1;
                cheapen(value);
            }
        } else if (j.is_array()) {
            for (nlohmann::json& value : j) cheapen(value);
        }
    };
    for (const auto& entry : fs::directory_iterator(content / "levels")) {
        std::ifstream in(entry.path());
        nlohmann::json level = nlohmann::json::parse(in);
        in.close();
        if (entry.path().filename() == "LevelManager.json") {
            nlohmann::json& list = level["root"]["components"][0]["levels"];
            list.erase(list.begin() + 2, list.end());
        } else {
            cheapen(level);
        }
        std::ofstream(entry.path(), std::ios::trunc) << level.dump();
    }
}

// The bot plays through a building's level end: it presses the next-level button, the next
// building loads with the save kept, and the report marks each building's finish. The run is
// over once every building of the list is finished.
TEST_F(SimulationTest, PlaysThroughEachLevelEndIntoTheNextBuilding) {
    MakeCheap(dir_ / "content");
    app::SimulationOptions o = ShortRun(dir_ / "report", 2);
    o.contentDir = (dir_ / "content").string();
    o.hours = 0.5;
    o.checkInvariants = true;  // a save changed by the change of building fails the run
    app::Simulation run(o);
    std::string error;
    ASSERT_EQ(run.Run(&error), 0) << error;

    const app::PacingReport& r = run.Report();
    ASSERT_EQ(r.buildings.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const app::BuildingRun& b = r.buildings[i];
        EXPECT_EQ(b.levelIndex, static_cast<int>(i));
        EXPECT_EQ(b.levelId, "Level " + std::to_string(i + 1));
        ASSERT_TRUE(b.completedAt);
        EXPECT_GT(r.PurchasesIn(i), 10);
        EXPECT_TRUE(b.moneyConservedEveryFrame);
        EXPECT_EQ(b.errorLines, 0);
    }
    EXPECT_GT(r.buildings[1].startedAt, *r.buildings[0].completedAt) << "the next building after the button";
    EXPECT_LT(r.buildings[1].startedAt, *r.buildings[0].completedAt + 5.0);
    ASSERT_TRUE(r.everythingBoughtAt);
    EXPECT_EQ(*r.everythingBoughtAt, *r.buildings[1].completedAt);
    EXPECT_DOUBLE_EQ(r.gameSeconds, *r.everythingBoughtAt);
    EXPECT_EQ(run.Soak().reloads, 1);
    EXPECT_EQ(run.Soak().reloadMismatches, 0);
    int finishes = 0;
    for (const app::PacingEvent& e : r.events)
        if (e.kind == app::PacingEvent::Kind::LevelComplete) ++finishes;
    EXPECT_EQ(finishes, 2);
    const std::string summary = ReadFile(dir_ / "report" / "summary.json");
    EXPECT_EQ(nlohmann::json::parse(summary)["buildings"].size(), 2u);
}

TEST_F(SimulationTest, BrokenContentIsOneErrorAndNoFiles) {
    fs::create_directories(dir_ / "content");
    app::SimulationOptions o = ShortRun(dir_ / "report", 1);
    o.contentDir = (dir_ / "content").string();
    app::Simulation run(o);
    std::string error;
    EXPECT_EQ(run.Run(&error), 1);
    EXPECT_NE(error.find("scenes/Main.json"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir_ / "report"));
}

}  // namespace
