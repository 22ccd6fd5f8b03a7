/*
 * Checks the figures that a pacing report derives from one recorded run, and the CSV, JSON and SVG
 * texts it produces from them. The tests build a report by hand, with no simulation running, so
 * the expected numbers can be worked out from the literals. Most of them call the query and text
 * methods directly, and the last one writes real files to a temporary folder. The tests share no
 * state: helpers return new values, and a test that changes a report changes its own copy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/sim/PacingReport.h"

namespace {

using app::PacingEvent;
using app::PacingReport;

// The building index is left at its default. The CSV test expects these rows to end in 1, because
// that column counts buildings from one.
PacingEvent Purchase(double time, std::string what, int64_t price, int64_t after) {
    return {PacingEvent::Kind::Purchase, time, std::move(what), price, after};
}

PacingReport Sample() {
    PacingReport r;
    r.seed = 3;
    r.gameSeconds = 130.0;
    // The tutorial step has the same time and balance as the purchase before it, so a count that
    // took in events of another kind would give 4 instead of 3.
    r.events = {Purchase(10.0, "shop Shoes", 250, 750),
                {PacingEvent::Kind::Tutorial, 10.0, "tutorial: first shop", 0, 750},
                Purchase(50.0, "stairs Floor1", 600, 180),
                Purchase(60.0, "income level 2", 100, 95)};
    r.currency = {{0.0, 1000}, {10.0, 750}, {130.0, 400}};
    // Balanced on purpose: 300 + 50 + 550 = 900 paid.
    r.money = {900, 300, 50, 550};
    r.maxCountedCustomers = 7;
    return r;
}

TEST(PacingReportTest, LongestWaitCountsFromTheStartAndToTheEndWhileThingsAreLeft) {
    PacingReport r = Sample();
    EXPECT_EQ(r.Purchases(), 3);
    // 10, 40 and 10 s between purchases; 70 s since the last one with things left to buy.
    EXPECT_DOUBLE_EQ(r.LongestWaitBetweenPurchases(), 70.0);
    // With everything bought at 60 s the 70 s tail no longer counts, which leaves the gap from 10
    // to 50 s.
    r.everythingBoughtAt = 60.0;
    EXPECT_DOUBLE_EQ(r.LongestWaitBetweenPurchases(), 40.0);
    r.events.clear();
    r.everythingBoughtAt.reset();
    EXPECT_DOUBLE_EQ(r.LongestWaitBetweenPurchases(), 130.0) << "no purchase at all: the whole run";
}

// Two buildings: each one's waits count from its own start to its level end (or, unfinished, to
// the end of the run); the plot marks each finish and the summary lists the buildings.
TEST(PacingReportTest, EachBuildingIsMeasuredFromItsStartToItsLevelEnd) {
    PacingReport r;
    r.gameSeconds = 400.0;
    // The second building starts at 103 s, so the 3 s after the first one's finish belong to
    // neither.
    r.buildings = {{0, "Level 1", 0.0, 100.0}, {1, "Level 2", 103.0, std::nullopt}};
    r.events = {{PacingEvent::Kind::Purchase, 20.0, "shop A", 10, 0, 0},
                {PacingEvent::Kind::Purchase, 98.5, "upgrade A", 10, 0, 0},
                {PacingEvent::Kind::LevelComplete, 100.0, "Level 1 finished", 0, 5, 0},
                {PacingEvent::Kind::Purchase, 133.0, "shop B", 10, 0, 1},
                {PacingEvent::Kind::Purchase, 150.0, "upgrade B", 10, 0, 1}};
    EXPECT_EQ(r.BuildingsCompleted(), 1);
    EXPECT_EQ(r.PurchasesIn(0), 2);
    EXPECT_DOUBLE_EQ(*r.FirstPurchaseIn(0), 20.0);
    // The waits are 20, 78.5 and 1.5 s, the last one running from 98.5 s to the level end at 100
    // s.
    EXPECT_DOUBLE_EQ(r.LongestWaitIn(0), 78.5);
    EXPECT_DOUBLE_EQ(*r.FirstPurchaseIn(1), 30.0) << "from the building's own start";
    EXPECT_DOUBLE_EQ(r.LongestWaitIn(1), 250.0) << "unfinished: to the end of the run";
    // Finishing at 160 s cuts the tail from 250 to 10 s, so the 30 s before the first purchase
    // become the longest wait.
    r.buildings[1].completedAt = 160.0;
    EXPECT_DOUBLE_EQ(r.LongestWaitIn(1), 30.0);

    // The last column is 1 for building index 0, while level_index in the summary stays
    // zero-based.
    EXPECT_NE(r.Csv().find("\n100.000,complete,Level 1 finished,0,5,1\n"), std::string::npos);
    const nlohmann::json j = nlohmann::json::parse(r.SummaryJson());
    ASSERT_EQ(j["buildings"].size(), 2u);
    EXPECT_EQ(j["buildings"][0]["level"], "Level 1");
    EXPECT_EQ(j["buildings"][0]["completed_after_s"], 100.0);
    EXPECT_EQ(j["buildings"][1]["level_index"], 1);
    // 160 - 103 = 57, counted from the building's own start.
    EXPECT_EQ(j["buildings"][1]["completed_after_s"], 57.0);
    EXPECT_EQ(j["buildings"][1]["first_purchase_after_s"], 30.0);
    EXPECT_EQ(j["buildings"][1]["purchases"], 2);
    EXPECT_EQ(j["purchases"], 4);
    const std::string svg = r.Svg();
    EXPECT_NE(svg.find(">Level 1 finished at 1:40<"), std::string::npos);
    // Only Level 1 has a finish event here, so the expected count of two rests on completedAt.
    EXPECT_NE(svg.find("2 buildings finished"), std::string::npos);
}

TEST(PacingReportTest, MoneyAddsUpOnlyWhenEveryUnitIsSomewhere) {
    struct Case {
        app::MoneyBalance money;
        bool conserved;
    };
    // One unit short (899 of 900) and one too many (11 of 10) both fail, while a run without money
    // balances.
    for (const Case& c : {Case{{900, 300, 50, 550}, true}, Case{{900, 300, 50, 549}, false},
                          Case{{0, 0, 0, 0}, true}, Case{{10, 0, 11, 0}, false}}) {
        EXPECT_EQ(c.money.Conserved(), c.conserved) << c.money.paid << " " << c.money.onPiles;
    }
}

TEST(PacingReportTest, FilesAgreeWithEachOtherAndAreTheSameForTheSameRun) {
    const PacingReport r = Sample();
    EXPECT_EQ(r.Csv(),
              "time_s,kind,what,price,currency_after,building\n"
              "10.000,purchase,shop Shoes,250,750,1\n"
              "10.000,tutorial,tutorial: first shop,0,750,1\n"
              "50.000,purchase,stairs Floor1,600,180,1\n"
              "60.000,purchase,income level 2,100,95,1\n");

    const nlohmann::json j = nlohmann::json::parse(r.SummaryJson());
    EXPECT_EQ(j["purchases"], 3);
    EXPECT_EQ(j["longest_wait_between_purchases_s"], 70.0);
    EXPECT_TRUE(j["everything_bought_s"].is_null());
    EXPECT_EQ(j["money"]["paid_by_customers"], 900);
    EXPECT_EQ(j["money"]["adds_up"], true);
    // Tutorial steps are listed here too, which puts the stairs at index 2.
    EXPECT_EQ(j["time_to_each"].size(), 4u);
    EXPECT_EQ(j["time_to_each"][2]["what"], "stairs Floor1");
    EXPECT_EQ(j["max_counted_customers"], 7);

    const std::string svg = r.Svg();
    size_t markers = 0;
    for (size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1))
        ++markers;
    EXPECT_EQ(markers, 3u) << "one marker per purchase, none for tutorial steps";
    // The number counts purchases only: the stairs are the third event but the second purchase.
    EXPECT_NE(svg.find(">2. stairs Floor1 (600) at 0:50<"), std::string::npos)
        << "numbered list below the plot";

    EXPECT_EQ(Sample().Csv(), r.Csv());
    EXPECT_EQ(Sample().SummaryJson(), r.SummaryJson());
    EXPECT_EQ(Sample().Svg(), svg);
}

TEST(PacingReportTest, CurrencyAxisEndsAtARoundValueAtOrAboveTheHighestPoint) {
    struct Case {
        int64_t highest;
        const char* top;
    };
    // The angle brackets make the whole label match, so 1000 is not found inside 10000. A balance
    // that stays at zero still gets an axis, up to 5.
    for (const Case& c : {Case{1000, ">1000<"}, Case{1001, ">2000<"}, Case{90159, ">100000<"},
                          Case{7, ">10<"}, Case{0, ">5<"}}) {
        PacingReport r;
        r.gameSeconds = 60.0;
        r.currency = {{0.0, 0}, {30.0, c.highest}};
        SCOPED_TRACE(c.highest);
        EXPECT_NE(r.Svg().find(c.top), std::string::npos);
    }
}

TEST(PacingReportTest, TextIsQuotedAndEscapedWhereTheFormatNeedsIt) {
    PacingReport r;
    r.events = {Purchase(1.0, "shop \"A, B\" <&>", 5, 0)};
    // CSV doubles the inner quotes and leaves <&> alone, whereas the SVG needs entities for all of
    // them.
    EXPECT_NE(r.Csv().find("\"shop \"\"A, B\"\" <&>\""), std::string::npos);
    EXPECT_NE(r.Svg().find("shop &quot;A, B&quot; &lt;&amp;&gt; (5)"), std::string::npos);
    EXPECT_TRUE(nlohmann::json::accept(r.SummaryJson()));
}

TEST(PacingReportTest, WritesTheThreeFilesOrSaysWhyNot) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "pacing-report";
    std::filesystem::remove_all(dir);
    std::string error;
    // Neither the folder nor its parent exists yet, so Write has to create both.
    ASSERT_TRUE(Sample().Write((dir / "out").string(), &error)) << error;
    for (const char* name : {"pacing.csv", "summary.json", "pacing.svg"}) {
        std::ifstream in(dir / "out" / name);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_FALSE(text.str().empty()) << name;
    }
    // A plain file now stands where a parent folder is needed, so the folder below it cannot be
    // created.
    std::ofstream(dir / "file") << "in the way";
    EXPECT_FALSE(Sample().Write((dir / "file" / "out").string(), &error));
    EXPECT_NE(error.find("report folder"), std::string::npos) << error;
}

}  // namespace
