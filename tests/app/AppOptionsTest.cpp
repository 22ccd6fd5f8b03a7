#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {

const char* NoEnv(const char*) {
    return nullptr;
}
const char* XdgEnv(const char* name) {
    if (std::strcmp(name, "XDG_DATA_HOME") == 0) return "/xdg";
    if (std::strcmp(name, "HOME") == 0) return "/home/p";
    return nullptr;
}
const char* AllEnv(const char* name) {
    if (std::strcmp(name, "STOREYS_DATA_DIR") == 0) return "/custom";
    return XdgEnv(name);
}
const char* HomeEnv(const char* name) {
    return std::strcmp(name, "HOME") == 0 ? "/home/p" : nullptr;
}

app::ParseResult Parse(std::vector<std::string> args, app::EnvLookup env = NoEnv) {
    return app::ParseOptions(args, env, "content");
}

TEST(AppOptionsTest, ReadsEveryOption) {
    auto r = Parse({"--headless", "--seconds", "2.5", "--seed", "7", "--data-dir", "/save", "--content-dir",
                    "/c", "--size", "720x1280", "--verbose"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(*r.options.seed, 7u);
    EXPECT_EQ(r.options.dataDir, "/save");
    EXPECT_EQ(r.options.contentDir, "/c");
    EXPECT_EQ(r.options.width, 720);
    EXPECT_EQ(r.options.height, 1280);
    EXPECT_TRUE(r.options.verbose);

    auto shot = Parse({"--screenshot", "a.png"});
    EXPECT_EQ(shot.options.frames, 30);
    EXPECT_EQ(Parse({"validate-data", "/d"}).options.contentDir, "/d");
    EXPECT_EQ(Parse({"validate-data"}).options.command, app::AppOptions::Command::ValidateData);
    for (auto args : {std::vector<std::string>{"validate-data", "--fill-keys", "/d"},
                      std::vector<std::string>{"validate-data", "/d", "--fill-keys"}}) {
        auto fill = Parse(args);
        EXPECT_TRUE(fill.options.fillKeys);
        EXPECT_EQ(fill.options.contentDir, "/d");
    }
    EXPECT_FALSE(Parse({"validate-data", "/d"}).options.fillKeys);
    EXPECT_EQ(Parse({"--help"}).options.command, app::AppOptions::Command::Help);
}

TEST(AppOptionsTest, SaveFolderFollowsFlagThenEnvironment) {
    EXPECT_EQ(Parse({}, AllEnv).options.dataDir, "/custom");
    EXPECT_EQ(Parse({}, XdgEnv).options.dataDir, "/xdg/storeys");
    EXPECT_EQ(Parse({}, HomeEnv).options.dataDir, "/home/p/.local/share/storeys");
    EXPECT_EQ(Parse({"--data-dir", "/flag"}, AllEnv).options.dataDir, "/flag");
}

TEST(AppOptionsTest, BadCommandLinesGiveOneClearError) {
    struct Case {
        std::vector<std::string> args;
        std::string words;
    };
    std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "soon"}, "--seconds takes"},
        {{"--seconds", "-1"}, "--seconds takes"},
        {{"--seed", "1.5"}, "--seed takes"},
        {{"--seed", "-3"}, "--seed takes"},
        {{"--size", "540"}, "--size takes"},
        {{"--size", "10x10"}, "--size takes"},
        {{"--frames", "5"}, "--frames goes with --screenshot"},
        {{"--screenshot", "a.png", "--frames", "0"}, "--frames takes"},
        {{"validate-data", "a", "b"}, "at most one folder"},
        {{"validate-data", "--fill-key"}, "unknown option '--fill-key'"},
    };
    for (const Case& c : cases) {
        auto r = Parse(c.args);
        EXPECT_NE(r.error.find(c.words), std::string::npos) << r.error;
    }
}

}  // namespace
