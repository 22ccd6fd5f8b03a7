/*
 * Runs the built storeys program as a separate process and judges it by its exit status, its
 * output and the files it leaves behind. Plain runs go through the shared helper; runs that must
 * be interrupted go through SignalWhenShown, which watches the output while the program is still
 * running. Every test works in a temporary folder of its own, with save and copied data below it,
 * so neither the player's save nor the shipped data is touched. Several tests open the save with
 * the engine's own store, before, during or after a run, to prepare it or to see what became of
 * it.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "support/StoreysProgram.h"

namespace {

namespace fs = std::filesystem;

using storeys::test::ProgramRun;

ProgramRun Storeys(const std::string& args) {
    return storeys::test::RunStoreys(args);
}

// Runs the program with `args`, sends it `signal` once its output shows `marker`, and waits for
// it to end (killed after two minutes). The status is the exit status, -1 when it was killed.
ProgramRun SignalWhenShown(const std::vector<std::string>& args, const std::string& marker, int signal) {
    int out[2];
    ProgramRun run;
    if (pipe(out) != 0) return run;
    pid_t pid = fork();
    if (pid == 0) {
        // Both streams go into the one pipe, so the marker is found whichever of them it is
        // written to.
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        // execv takes an array of non-const pointers that ends in a null pointer. The pointers
        // lead into `args`, which stays alive in the child until the program replaces it.
        std::vector<char*> argv{const_cast<char*>(STOREYS_EXECUTABLE)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(STOREYS_EXECUTABLE, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and the buffered output
        // that the child copied from the test process; 127 is the shell's status for a command
        // that could not be run.
        _exit(127);
    }
    // The parent has to close its copy of the writing end: while one is open, read never reports
    // the end of the output and the loop would not finish.
    close(out[1]);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    bool sent = false;
    char buffer[4096];
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        // Waiting at most 100 ms at a time keeps the time limit checked even when the program
        // prints nothing.
        if (poll(&p, 1, 100) > 0) {
            ssize_t n = read(out[0], buffer, sizeof buffer);
            // Zero means that every writing end is closed, which is how the loop normally ends,
            // also after a kill.
            if (n <= 0) break;
            run.output.append(buffer, static_cast<size_t>(n));
        }
        // The whole output is searched, not just the last piece, because the marker can be split
        // over two reads. `sent` becomes true only when kill succeeds, so the signal is delivered
        // once.
        if (!sent && run.output.find(marker) != std::string::npos) sent = kill(pid, signal) == 0;
        if (std::chrono::steady_clock::now() > giveUp) kill(pid, SIGKILL);
    }
    close(out[0]);
    int status = 0;
    // The child is collected only after its output has ended, so a full pipe cannot leave the two
    // processes waiting for each other.
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signalled = WIFSIGNALED(status);
    return run;
}

class StoreysProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name of the running test keeps the folders of different tests apart. SetUp also
        // clears what an aborted earlier run may have left.
        dir = fs::temp_directory_path() /
              ("storeys-program-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(StoreysProgramTest, HeadlessRunReachesGameplayAndExits) {
    ProgramRun run = Storeys("--headless --seconds 2 --seed 1 --data-dir '" + (dir / "save").string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    size_t ready = run.output.find("Game State is : Ready");
    size_t gameplay = run.output.find("Game State is : Gameplay");
    ASSERT_NE(ready, std::string::npos) << run.output;
    ASSERT_NE(gameplay, std::string::npos) << run.output;
    // Both positions are asserted first: a text that is not found gives npos, the largest size_t,
    // which would make this order meaningless.
    EXPECT_LT(ready, gameplay);
    EXPECT_EQ(run.output.find("Loading"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(dir / "save" / "prefs.db"));
}

TEST_F(StoreysProgramTest, HeadlessRunWithSoundOnAndTheNullDriverLogsNoError) {
    // This stays set in the test process after the test ends, so a later test that needs the
    // variable gone has to remove it for its own run.
    setenv("ALSOFT_DRIVERS", "null", 1);  // a fresh save has sound on
    ProgramRun run = Storeys("--headless --seconds 2 --seed 1 --data-dir '" + (dir / "save").string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    std::istringstream lines(run.output);
    int audioLines = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("Audio:") != std::string::npos) ++audioLines;
        if (line.find("[Error]") != std::string::npos) ADD_FAILURE() << line;
    }
    EXPECT_EQ(audioLines, 1) << "one line says the game runs silent\n" << run.output;
    // "AL lib" starts the messages that OpenAL Soft prints by itself, past the game's log.
    EXPECT_EQ(run.output.find("AL lib"), std::string::npos) << run.output;
}

TEST_F(StoreysProgramTest, HeadlessRunStartsTheSdkOnceAndReportsTheLevelStartAfterGameplay) {
    ProgramRun run = Storeys("--headless --seconds 1 --seed 1 --data-dir '" + (dir / "save").string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    size_t gameplay = run.output.find("Game State is : Gameplay");
    size_t started =
        run.output.find("AnalyticsHelper OnLevelStarted - Level index:0, Level id:Level 1 Start type:Retry");
    ASSERT_NE(started, std::string::npos) << run.output;
    // A missing Gameplay line fails here as well: its position would be npos, and nothing is
    // greater than that.
    EXPECT_LT(gameplay, started);
    size_t sdk = run.output.find("Facebook Initialized");
    ASSERT_NE(sdk, std::string::npos) << run.output;
    // Searching from one past the first hit finds a second start, if there is one.
    EXPECT_EQ(run.output.find("Facebook Initialized", sdk + 1), std::string::npos);
    EXPECT_EQ(run.output.find("NotificationManager is missing"), std::string::npos) << run.output;
}

TEST_F(StoreysProgramTest, ASecondCopySaysAtOnceThatTheGameIsRunningAndLeavesTheSaveAlone) {
    const fs::path save = dir / "save";
    // This open store plays the part of the first copy of the game. It has to stay open until the
    // second program has ended, and the value is then read back through it.
    auto running = std::make_unique<engine::SqlitePreferencesStore>((save / "prefs.db").string());
    running->SetInt("Currency", 4321);
    ProgramRun second = Storeys("--headless --seconds 1 --data-dir '" + save.string() + "'");
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("the game is already running"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("in memory"), std::string::npos) << "it does not play on\n" << second.output;
    EXPECT_EQ(second.output.find("Game State"), std::string::npos) << "nothing was played";
    EXPECT_EQ(running->GetInt("Currency", 0), 4321);
}

TEST_F(StoreysProgramTest, AStopSignalEndsTheRunAtTheEndOfAFrameWithTheSaveClosed) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const std::string name = signal == SIGTERM ? "SIGTERM" : (signal == SIGINT ? "SIGINT" : "SIGHUP");
        SCOPED_TRACE(name);
        const fs::path save = dir / name;
        {
            // The block closes the store before the program starts; an open one would make the
            // program say that the game is already running.
            engine::SqlitePreferencesStore before((save / "prefs.db").string());
            before.SetInt("Currency", 4321);
        }
        ProgramRun run = SignalWhenShown({"--headless", "--seed", "1", "--data-dir", save.string()},
                                         "Game State is : Gameplay", signal);
        // The program catches the signal and exits by itself with 128 plus its number, as shells
        // report it: 143 for SIGTERM, 130 for SIGINT, 129 for SIGHUP. Dying of the signal would
        // give -1 here.
        EXPECT_EQ(run.status, 128 + signal) << run.output;
        EXPECT_NE(run.output.find("Stopped by " + name + " at the end of a frame; the save is closed"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("[Error]"), std::string::npos) << run.output;
        // Captures what reopening the save logs. An empty log, together with the old value, shows
        // that the interrupted run left a database that opens normally.
        engine::ScopedLogCapture log;
        engine::SqlitePreferencesStore after((save / "prefs.db").string());
        EXPECT_TRUE(after.IsPersistent());
        EXPECT_TRUE(after.SetAsidePath().empty());
        EXPECT_EQ(after.GetInt("Currency", 0), 4321);
        EXPECT_TRUE(log->entries.empty());
    }
}

TEST_F(StoreysProgramTest, AnInterruptedScreenshotSaysSoAndWritesNoPicture) {
    const fs::path shot = dir / "shot.png";
    // The frame count is high enough that the run is still drawing when the signal arrives; the
    // message must give the number of frames reached.
    ProgramRun run = SignalWhenShown(
        {"--screenshot", shot.string(), "--frames", "100000", "--data-dir", (dir / "save").string()},
        "Game State is : Gameplay", SIGINT);
    EXPECT_EQ(run.status, 128 + SIGINT) << run.output;
    EXPECT_TRUE(
        std::regex_search(run.output, std::regex("--screenshot was interrupted by SIGINT after [0-9]+ of "
                                                 "100000 frames; .*shot.png was not written")))
        << run.output;
    EXPECT_FALSE(fs::exists(shot));
}

TEST_F(StoreysProgramTest, WrongOptionsExitWithStatusTwo) {
    // Covers an unknown option, text for a number, a missing value, a malformed size, a number
    // that fits a double but is far too long a time, and two modes that exclude each other.
    for (const char* args : {"--bogus", "--seconds abc", "--seed", "--size 1x", "--seconds 1e308",
                             "--headless --screenshot shot.png --frames 2"}) {
        ProgramRun run = Storeys(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.output.find("storeys:"), std::string::npos) << run.output;
    }
    // The simulate line is expected in every answer, so asking a subcommand for help shows the
    // usage of the others too.
    for (const char* ask : {"--help", "simulate --help", "validate-data --help"}) {
        ProgramRun help = Storeys(ask);
        EXPECT_EQ(help.status, 0) << ask << "\n" << help.output;
        EXPECT_NE(help.output.find("storeys simulate [--hours H]"), std::string::npos) << help.output;
    }
}

TEST_F(StoreysProgramTest, ValidateDataPassesOnTheShippedDataAndNamesEveryMistake) {
    ProgramRun good = Storeys("validate-data '" STOREYS_SOURCE_DATA_DIR "'");
    EXPECT_EQ(good.status, 0) << good.output;

    fs::copy(STOREYS_SOURCE_DATA_DIR, dir / "data", fs::copy_options::recursive);
    std::string scenePath = (dir / "data" / "scenes" / "Main.json").string();
    std::string scene;
    {
        std::ifstream in(scenePath);
        scene.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string misspelt =
        std::regex_replace(scene, std::regex("\"gameSettingsData\""), "\"gameSetingsData\"");
    // If the scene no longer holds the field, the replacement changes nothing; stopping here says
    // so, instead of failing later over a missing message.
    ASSERT_NE(misspelt, scene);
    std::ofstream(scenePath) << misspelt;
    ProgramRun bad = Storeys("validate-data '" + (dir / "data").string() + "'");
    EXPECT_NE(bad.status, 0);
    // The path counts from zero: the second object of the scene and its first component.
    // Reordering the shipped scene changes the indexes expected here.
    EXPECT_NE(bad.output.find("scenes/Main.json: /objects/1/components/0/gameSetingsData: unknown field"),
              std::string::npos)
        << bad.output;

    // A reference to an id that the file does not hold.
    std::ofstream(scenePath) << scene;
    // The scene has its shipped text again, so the camera rig is the only broken file in this
    // second round.
    std::string rigPath = (dir / "data" / "camera" / "CameraRig.json").string();
    std::string rig;
    {
        std::ifstream in(rigPath);
        rig.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string dangling =
        std::regex_replace(rig, std::regex("\"camPath\": \"cameraTrack\""), "\"camPath\": \"cameraTrak\"");
    // Guards the replacement as above; the pattern also depends on the exact spacing of the
    // shipped file.
    ASSERT_NE(dangling, rig);
    std::ofstream(rigPath) << dangling;
    ProgramRun broken = Storeys("validate-data '" + (dir / "data").string() + "'");
    EXPECT_NE(broken.status, 0);
    EXPECT_NE(broken.output.find(
                  "camera/CameraRig.json: /root/components/0/camPath: no object with the id 'cameraTrak'"),
              std::string::npos)
        << broken.output;
}

TEST_F(StoreysProgramTest, DataCheckedWholeOnceIsCheckedAgainWhenAnyByteOfItChanges) {
    fs::copy(STOREYS_SOURCE_DATA_DIR, dir / "data", fs::copy_options::recursive);
    const fs::path spare = dir / "data" / "scenes" / "Spare.json";
    // A valid file at first, so that the first run passes and can record the data as checked.
    std::ofstream(spare) << R"({"objects": [{"name": "Spare"}]})";
    const std::string args = "--headless --seconds 0.1 --data-dir '" + (dir / "save").string() +
                             "' --content-dir '" + (dir / "data").string() + "'";
    ProgramRun first = Storeys(args);
    ASSERT_EQ(first.status, 0) << first.output;
    // The record of the check is kept below the save folder, which is why all three runs share one
    // --data-dir.
    EXPECT_TRUE(fs::exists(dir / "save" / "cache" / "checked-data.cache"));
    ProgramRun again = Storeys(args);
    EXPECT_EQ(again.status, 0) << again.output;

    // The same size and the same names, in a file the main scene never loads.
    std::ofstream(spare, std::ios::trunc) << R"({"objects": [{"nane": "Spare"}]})";
    // A record matched by file names and sizes alone would still fit here, and the program would
    // start to play. Status 1 shows that the changed content itself was noticed.
    ProgramRun broken = Storeys(args);
    EXPECT_EQ(broken.status, 1) << broken.output;
    EXPECT_NE(broken.output.find("storeys: scenes/Spare.json: /objects/0/nane: unknown key"),
              std::string::npos)
        << broken.output;
    EXPECT_EQ(broken.output.find("Game State"), std::string::npos) << "nothing was played";
}

}  // namespace
