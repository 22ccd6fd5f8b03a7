#include "app/sim/Simulation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
