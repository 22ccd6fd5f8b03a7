/*
 * Checks how command lines become options or an error text. A small helper parses a list of
 * arguments, and the tests read the result: full command lines must set their fields with an empty
 * error, bad ones must give an error with the expected words, and values at the edge of a range
 * must still pass. The last test does the same for the simulate command, which has its own set of
 * options.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {

// The second argument is the content folder used when the command line names none; the simulate
// test below sees it come back as "content".
app::ParseResult Parse(std::vector<std::string> args) {
    return app::ParseOptions(args, "content");
}

TEST(AppOptionsTest, ReadsEveryOption) {
    auto r = Parse({"--headless", "--seconds", "2.5", "--seed", "7", "--data-dir", "/save", "--content-dir",
                    "/c", "--size", "720x1280", "--verbose"});
    // An assertion, not an expectation: the optional values below are dereferenced, which is
    // undefined when parsing stopped early and left them empty.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(*r.options.seed, 7u);
    EXPECT_EQ(r.options.dataDir, "/save");
    EXPECT_EQ(r.options.contentDir, "/c");
    EXPECT_EQ(r.options.width, 720);
    EXPECT_EQ(r.options.height, 1280);
    EXPECT_TRUE(r.options.verbose);

    // The area is 540 wide and 900 high from the origin, so it fits the 540x960 screen that the
    // error cases below name.
    auto notch = Parse({"--safe-area", "0,0,540,900", "--open-settings"});
    ASSERT_EQ(notch.error, "");
    ASSERT_TRUE(notch.options.safeArea);
    EXPECT_EQ(notch.options.safeArea->height, 900);
    EXPECT_TRUE(notch.options.openSettings);

    // A screenshot without --frames falls back to 30 frames.
    auto shot = Parse({"--screenshot", "a.png"});
    EXPECT_EQ(shot.options.frames, 30);
    EXPECT_EQ(Parse({"validate-data", "/d"}).options.contentDir, "/d");
    EXPECT_EQ(Parse({"validate-data"}).options.command, app::AppOptions::Command::ValidateData);
    // The flag may stand before or after the folder; either way the folder must not be mistaken
    // for the flag's value.
    for (auto args : {std::vector<std::string>{"validate-data", "--fill-keys", "/d"},
                      std::vector<std::string>{"validate-data", "/d", "--fill-keys"}}) {
        auto fill = Parse(args);
        EXPECT_TRUE(fill.options.fillKeys);
        EXPECT_EQ(fill.options.contentDir, "/d");
    }
    // Filling keys has to be asked for; a plain validation leaves it off.
    EXPECT_FALSE(Parse({"validate-data", "/d"}).options.fillKeys);
    // For audit-labels --size may be repeated. The sizes are collected in the order given, here
    // with the folder between them, and the list stays empty when none is named.
    auto audit = Parse({"audit-labels", "--size", "360x640", "/d", "--size", "1280x720", "--pictures", "/p"});
    EXPECT_EQ(audit.options.command, app::AppOptions::Command::AuditLabels);
    EXPECT_EQ(audit.options.contentDir, "/d");
    EXPECT_EQ(audit.options.auditSizes, (std::vector<std::pair<int, int>>{{360, 640}, {1280, 720}}));
    EXPECT_EQ(audit.options.auditPictures, "/p");
    EXPECT_TRUE(Parse({"audit-labels"}).options.auditSizes.empty());
    EXPECT_EQ(Parse({"--help"}).options.command, app::AppOptions::Command::Help);
    EXPECT_EQ(Parse({"--version"}).options.command, app::AppOptions::Command::Version);
    // Every subcommand shows the help when asked, wherever the flag stands.
    for (const std::vector<std::string>& ask : {std::vector<std::string>{"simulate", "--help"},
                                                {"simulate", "--hours", "2", "-h"},
                                                {"validate-data", "--help"},
                                                {"validate-data", "/d", "-h"},
                                                {"audit-labels", "--size", "540x960", "--help"}}) {
        // Help wins over the rest of the line: the error must be empty and the command becomes
        // Help instead of the subcommand typed first.
        auto r = Parse(ask);
        EXPECT_EQ(r.error, "") << ask.back();
        EXPECT_EQ(r.options.command, app::AppOptions::Command::Help) << ask.front();
    }
}

TEST(AppOptionsTest, TheSaveFolderIsTheFlagsOrLeftToBeFound) {
    EXPECT_EQ(Parse({"--data-dir", "/flag"}).options.dataDir, "/flag");
    // An empty folder means that none was named, so the caller can tell this from a chosen one.
    EXPECT_EQ(Parse({}).options.dataDir, "");
}

TEST(AppOptionsTest, BadCommandLinesGiveOneClearError) {
    struct Case {
        std::vector<std::string> args;
        // A fragment that the error has to contain, not the whole message.
        std::string words;
    };
    // Several cases sit one step outside a limit: a width of 63 where 64 is the least, 100001
    // frames where 100000 is the most. The safe area 0,60,540,960 has valid numbers but does not
    // fit, since offset 60 plus height 960 makes 1020 on a screen 960 high. Others are valid
    // options in the wrong company, such as --frames without --screenshot.
    std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "soon"}, "--seconds takes"},
        {{"--seconds", "-1"}, "--seconds takes"},
        {{"--seed", "1.5"}, "--seed takes"},
        {{"--seed", "-3"}, "--seed takes"},
        {{"--size", "540"}, "--size takes"},
        {{"--size", "10x10"}, "--size takes"},
        {{"audit-labels", "--size", "63x300"}, "--size takes WIDTHxHEIGHT in pixels from 64 to 8192"},
        {{"audit-labels", "--size"}, "--size needs a value"},
        {{"audit-labels", "--pictures"}, "--pictures needs a folder"},
        {{"audit-labels", "--sizes", "1x1"}, "unknown option '--sizes' for audit-labels"},
        {{"audit-labels", "a", "b"}, "at most one folder"},
        {{"--frames", "5"}, "--frames goes with --screenshot"},
        {{"--screenshot", "a.png", "--frames", "0"}, "--frames takes"},
        {{"validate-data", "a", "b"}, "at most one folder"},
        {{"--safe-area", "0,0,540"}, "--safe-area takes"},
        {{"--safe-area", "0,-1,540,900"}, "--safe-area takes"},
        {{"--safe-area", "0,0,0,900"}, "--safe-area takes"},
        {{"--safe-area", "0,60,540,960"}, "inside the 540x960 screen"},
        {{"validate-data", "--fill-key"}, "unknown option '--fill-key'"},
        {{"--headless", "--screenshot", "a.png", "--frames", "2"}, "cannot go with --headless"},
        {{"--screenshot", "a.png", "--frames", "100001"}, "--frames takes a whole number from 1 to 100000"},
    };
    // Every number is read alike: the whole text, decimal, finite and within its option's range.
    for (const char* bad : {"1e308", "1000000.5", "0x10", " 5", "5 ", "+5", "inf", "nan", "1e-400", ""}) {
        // Ten bad texts go through four options, which adds forty cases. Among them 1000000.5 is
        // just over the limit, 1e-400 is too small for a double, and " 5" and "5 " fail because
        // blanks are not trimmed.
        cases.push_back({{"--seconds", bad}, "--seconds takes a number of seconds from 0 to 1000000"});
        cases.push_back({{"--seed", bad}, "--seed takes a whole number from 0 to"});
        cases.push_back({{"--screenshot", "a.png", "--frames", bad}, "--frames takes"});
        // Puts the bad text in the width, so the empty one becomes "x100" and "0x10" becomes
        // "0x10x100".
        cases.push_back({{"--size", std::string(bad) + "x100"}, "--size takes"});
    }
    for (const Case& c : cases) {
        auto r = Parse(c.args);
        // A line that parses without complaint fails here too, because an empty error cannot
        // contain the words.
        EXPECT_NE(r.error.find(c.words), std::string::npos) << c.args.back() << ": " << r.error;
    }
}

TEST(AppOptionsTest, NumbersAtTheEdgesOfTheirRange) {
    // Both ends belong to the range: one million seconds, also in exponent form, and zero.
    EXPECT_DOUBLE_EQ(*Parse({"--seconds", "1e6"}).options.seconds, 1e6);
    EXPECT_DOUBLE_EQ(*Parse({"--seconds", "0"}).options.seconds, 0.0);
    // A tiny number is a number like any other, not "less than 0".
    EXPECT_GT(*Parse({"--seconds", "1e-320"}).options.seconds, 0.0);
    // The largest value of 64 unsigned bits, 2^64 - 1, which would lose digits if it were read
    // through a double.
    EXPECT_EQ(*Parse({"--seed", "18446744073709551615"}).options.seed, 18446744073709551615u);
    EXPECT_EQ(Parse({"--screenshot", "a.png", "--frames", "100000"}).options.frames, 100000);
}

}  // namespace

namespace {

TEST(AppOptionsTest, SimulateReadsItsOwnOptionsAndRejectsTheRest) {
    // Seed, content folder and screenshot are also options of the normal run, but here they must
    // land in the simulation's own options.
    auto r = Parse({"simulate", "--hours", "0.5", "--seed", "9", "--report", "/r", "--content-dir", "/c",
                    "--screenshot", "s.png", "--floor", "3", "--check-invariants", "--quiet", "--soak",
                    "--reloads", "4", "--random-fingers"});
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.options.command, app::AppOptions::Command::Simulate);
    const app::SimulationOptions& s = r.options.simulation;
    EXPECT_DOUBLE_EQ(s.hours, 0.5);
    EXPECT_EQ(s.seed, 9u);
    EXPECT_EQ(s.reportDir, "/r");
    EXPECT_EQ(s.contentDir, "/c");
    EXPECT_EQ(s.screenshot, "s.png");
    EXPECT_EQ(s.floor, 3);
    EXPECT_TRUE(s.checkInvariants);
    // --quiet is stored the other way round: it turns progress off.
    EXPECT_FALSE(s.progress);
    EXPECT_TRUE(s.soak);
    EXPECT_EQ(s.reloads, 4);
    EXPECT_TRUE(s.randomFingers);

    // With no options at all the run lasts 3 hours and uses the default folder.
    auto defaults = Parse({"simulate"});
    ASSERT_EQ(defaults.error, "");
    EXPECT_DOUBLE_EQ(defaults.options.simulation.hours, 3.0);
    EXPECT_EQ(defaults.options.simulation.contentDir, "content");

    // --floor 2 is refused because it comes without --screenshot; with one, floor 3 passed above
    // and -1 fails here. --headless is good in the normal run but unknown to simulate.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"simulate", "--hours", "0"},
                                                {"simulate", "--hours", "-1"},
                                                {"simulate", "--hours", "1e9"},
                                                {"simulate", "--hours"},
                                                {"simulate", "--floor", "2"},
                                                {"simulate", "--screenshot", "s.png", "--floor", "-1"},
                                                {"simulate", "--headless"},
                                                {"simulate", "--report", ""},
                                                {"simulate", "--reloads", "-1"},
                                                {"simulate", "--reloads", "2.5"}}) {
        // Just the presence of an error counts here; its wording is left open.
        EXPECT_NE(Parse(bad).error, "") << bad.back();
    }
}

}  // namespace
