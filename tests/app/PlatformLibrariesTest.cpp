/*
 * Checks which shared platform libraries the storeys program loads in each mode, and how it
 * reports one that cannot be loaded. The fixture runs the program through env(1) with the dynamic
 * loader's file log switched on, then gathers that log next to the exit status and output. One
 * test looks for library names in the log; the other puts a bogus file in front of the real
 * library and reads the status and the message. Both are tables of cases that delete the save
 * folder before each run, so every case starts on a fresh save.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "support/StoreysProgram.h"

namespace {

namespace fs = std::filesystem;

const char* const kSdl = "libSDL2-2.0.so.0";
const char* const kTtf = "libSDL2_ttf-2.0.so.0";
const char* const kOpenAl = "libopenal.so.1";
const char* const kDbus = "libdbus-1.so.3";

struct ProgramRun : storeys::test::ProgramRun {
    std::string loaderLog;  // what the dynamic loader said it mapped, over the whole run
};

class PlatformLibrariesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("storeys-libraries-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        // The dynamic loader creates its log files but no folders, so this one has to exist before
        // the first run.
        fs::create_directories(dir / "loader");
        play = "--data-dir '" + (dir / "save").string() + "' --seed 1 ";
        screenshot = play + "--screenshot '" + (dir / "shot.png").string() + "' --frames 2";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the storeys program with the loader's log of the files it maps; `env` is what env(1)
    // takes before the program.
    ProgramRun Storeys(const std::string& env, const std::string& args) {
        // `env` comes first because env(1) takes options such as -u only ahead of the assignments.
        // The variables are set by env for the program it starts, so env's own libraries stay out
        // of the log.
        ProgramRun run{storeys::test::RunStoreys(args, "env " + env +
                                                           " SDL_VIDEODRIVER=offscreen LD_DEBUG=files "
                                                           "LD_DEBUG_OUTPUT='" +
                                                           (dir / "loader" / "ld").string() + "'"),
                       {}};
        // The loader adds the process id to the name it is given, as in ld.1234, so the folder is
        // read whole. The logs are removed so that the next run of the same test does not see
        // them.
        for (const auto& file : fs::directory_iterator(dir / "loader")) {
            std::ifstream in(file.path());
            run.loaderLog.append(std::istreambuf_iterator<char>(in), {});
            fs::remove(file.path());
        }
        return run;
    }

    fs::path dir;
    std::string play;        // a run with a save folder of the test's own
    std::string screenshot;  // an offscreen window, drawn twice
};

bool Mapped(const ProgramRun& run, const char* soname) {
    // The space after the name ends the match: "libopenal.so.1 " is not found in "libopenal.so.1.2
    // ".
    return run.loaderLog.find(std::string("file=") + soname + " ") != std::string::npos;
}

TEST_F(PlatformLibrariesTest, ARunMapsOnlyThePlatformLibrariesItUses) {
    struct Case {
        std::string args;
        std::vector<const char*> mapped;
        std::vector<const char*> notMapped;
    };
    const std::vector<const char*> all = {kSdl, kTtf, kOpenAl, kDbus};
    // The window case has libdbus-1.so.3 in neither list, so that run may map it or not.
    const Case cases[] = {
        {"--version", {}, all},
        {"validate-data '" STOREYS_SOURCE_DATA_DIR "'", {}, all},
        {play + "--headless --seconds 1", {}, all},
        // A window with text and haptics, with the null sound driver and no notifications.
        {screenshot, {kSdl, kTtf}, {kOpenAl}},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / "save");
        ProgramRun run = Storeys("ALSOFT_DRIVERS=null", c.args);
        EXPECT_EQ(run.status, 0) << c.args << "\n" << run.output;
        // Without this an empty log would satisfy every notMapped check, and the first three cases
        // would pass having tested nothing.
        ASSERT_FALSE(run.loaderLog.empty()) << "the loader wrote no log for " << c.args;
        for (const char* soname : c.mapped) EXPECT_TRUE(Mapped(run, soname)) << c.args << ": " << soname;
        for (const char* soname : c.notMapped) EXPECT_FALSE(Mapped(run, soname)) << c.args << ": " << soname;
    }
}

TEST_F(PlatformLibrariesTest, ALibraryThatCannotBeLoadedFailsWhereItIsNeededWithItsName) {
    struct Case {
        const char* soname;
        std::string env;
        std::string args;
        int status;
        std::string message;
    };
    // A missing window or text library ends the run with status 1, while missing sound is only
    // reported and the run ends with 0. The messages stop after the colon, so the loader's own
    // reason is not compared.
    const Case cases[] = {
        {kSdl, "", screenshot, 1, "storeys: cannot open a window (cannot load libSDL2-2.0.so.0: "},
        {kTtf, "", screenshot, 1, "storeys: SDL_ttf: cannot load libSDL2_ttf-2.0.so.0: "},
        // A fresh save has sound on; without the null driver the game asks for the device.
        {kOpenAl, "-u ALSOFT_DRIVERS", play + "--headless --seconds 1", 0,
         "Audio: no sound output device (cannot load libopenal.so.1: "},
    };
    for (const Case& c : cases) {
        const fs::path broken = dir / "broken";
        fs::remove_all(broken);
        fs::remove_all(dir / "save");
        fs::create_directories(broken);
        // The loader searches LD_LIBRARY_PATH before the system folders and gives up at a file of
        // the right name that is no ELF library. The folder is emptied for each case, so one
        // library at a time is broken.
        std::ofstream(broken / c.soname) << "not a library";
        ProgramRun run = Storeys(c.env + " LD_LIBRARY_PATH='" + broken.string() + "'", c.args);
        EXPECT_EQ(run.status, c.status) << c.soname << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.soname << "\n" << run.output;
    }
}

}  // namespace
