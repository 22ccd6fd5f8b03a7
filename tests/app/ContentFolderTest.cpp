/*
 * Checks which content folder is picked from four candidates: command line, environment, installed
 * and source, in that order. The fixture builds a scratch folder with one real directory per
 * candidate and a plain file, and the table test combines these with names that do not exist. A
 * last test covers how the installed folder is worked out from the program's path.
 */
#include "app/ContentFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ContentFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named by test and process: ctest runs tests, and other build trees, side by side.
        dir = fs::temp_directory_path() /
              ("storeys-content-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
        // Clears what an earlier process with the same id may have left, so that "gone" and "lost"
        // really do not exist.
        fs::remove_all(dir);
        fs::create_directories(dir / "cli");
        fs::create_directories(dir / "env");
        fs::create_directories(dir / "installed");
        fs::create_directories(dir / "source");
        std::ofstream(dir / "file") << "not a folder";
    }
    void TearDown() override { fs::remove_all(dir); }
    // An empty name stays empty, meaning "not given"; joined to dir it would turn into the scratch
    // folder itself, which exists.
    std::string Path(const std::string& name) const { return name.empty() ? "" : (dir / name).string(); }
    fs::path dir;
};

TEST_F(ContentFolderTest, TakesTheFirstPlaceInOrderAndNeverFallsBackFromANamedFolder) {
    struct Case {
        std::string cli, env, installed, source;
        std::string folder;  // empty when an error is expected
        // Texts that must all occur in the error message.
        std::vector<std::string> errorNames;
    };
    std::vector<Case> cases = {
        {"cli", "env", "installed", "source", "cli", {}},
        {"", "env", "installed", "source", "env", {}},
        {"", "", "installed", "source", "installed", {}},
        {"", "", "gone", "source", "source", {}},
        {"", "", "", "source", "source", {}},
        // A folder the player named is never swapped for another one.
        {"gone", "env", "installed", "source", "", {"gone", "command line"}},
        {"", "gone", "installed", "source", "", {"gone", "STOREYS_CONTENT_DIR"}},
        {"", "", "gone", "lost", "", {"gone", "lost", "--content-dir"}},
        // A named file is said to be one, not to be missing.
        {"file", "env", "installed", "source", "", {"file", "command line", "is a file, not a folder"}},
        {"", "file", "installed", "source", "", {"file", "STOREYS_CONTENT_DIR", "is a file, not a folder"}},
        {"gone", "", "", "", "", {"does not exist"}},
    };
    for (const Case& c : cases) {
        app::ContentFolder search{Path(c.cli), Path(c.env), Path(c.installed), Path(c.source)};
        app::ContentFolder::Result result = search.Find();
        SCOPED_TRACE(c.cli + "|" + c.env + "|" + c.installed + "|" + c.source);
        if (!c.folder.empty()) {
            EXPECT_EQ(result.folder, Path(c.folder));
            EXPECT_EQ(result.error, "");
            continue;
        }
        // On an error no folder may come back, not even a later candidate that exists.
        EXPECT_EQ(result.folder, "");
        for (const std::string& name : c.errorNames) {
            // The three made-up names stand for full paths in the scratch folder; the other words
            // are looked for as written.
            std::string expected = name == "gone" || name == "lost" || name == "file" ? Path(name) : name;
            EXPECT_NE(result.error.find(expected), std::string::npos) << result.error;
        }
    }
}

TEST_F(ContentFolderTest, InstalledFolderIsBesideTheProgramsPrefix) {
    // The relative part starts at the program's directory: /opt/x/usr/bin plus ../share/storeys
    // gives /opt/x/usr/share/storeys. With no program path the result is empty.
    EXPECT_EQ(app::ContentFolder::Installed("/opt/x/usr/bin/storeys", "../share/storeys"),
              "/opt/x/usr/share/storeys");
    EXPECT_EQ(app::ContentFolder::Installed("", "../share/storeys"), "");
    // Ties the test to its own binary's name: it fails if the executable is not called test_app.
    EXPECT_EQ(fs::path(app::ContentFolder::RunningExecutable()).filename(), "test_app");
}

}  // namespace
