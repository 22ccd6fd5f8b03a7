/*
 * Checks that a window's position, size and full-screen state pass through a small text file from
 * one run to the next. The text format is tested first, without SDL; the fixture then provides
 * hidden SDL windows and a directory of its own. Separate runs are played by giving new
 * WindowPlacement objects the same file path. Within a run the order is Restore, then Track after
 * a move or resize, then Remember, after which the file holds the place.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/Libraries.h"
#include "engine/platform/WindowPlacement.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(WindowPlacementFile, ReadsBackOnlyWhatItWrote) {
    const WindowPlacement::Place place{-40, 25, 720, 1280, true};
    WindowPlacement::Place read;
    ASSERT_TRUE(WindowPlacement::Read(WindowPlacement::Write(place), read));
    EXPECT_EQ(read.x, -40);
    EXPECT_EQ(read.y, 25);
    EXPECT_EQ(read.width, 720);
    EXPECT_EQ(read.height, 1280);
    EXPECT_TRUE(read.fullScreen);
    // Each text breaks one rule: nothing at all, a header without values, another number in the
    // header, a width of 0, a last value other than 0 or 1, a letter for the height, and values
    // without a header.
    for (const char* broken :
         {"", "storeys window placement 1\n", "storeys window placement 2\n0 0 540 960 0\n",
          "storeys window placement 1\n0 0 0 960 0\n", "storeys window placement 1\n0 0 540 960 2\n",
          "storeys window placement 1\n0 0 540 x 0\n", "0 0 540 960 0\n"}) {
        SCOPED_TRACE(broken);
        WindowPlacement::Place untouched{1, 2, 3, 4, false};
        EXPECT_FALSE(WindowPlacement::Read(broken, untouched));
        EXPECT_EQ(untouched.width, 3);
    }
}

class WindowPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(SdlAvailable(&why)) << why;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // The process id keeps test programs that run at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("storeys-placement-" + std::to_string(getpid()));
        fs::create_directories(dir);
        file = (dir / "window-placement").string();
    }
    void TearDown() override {
        // The windows must go before the video subsystem they belong to is shut down.
        for (SDL_Window* w : windows) SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fs::remove_all(dir);
    }
    SDL_Window* Window(int x, int y, int w, int h) {
        // Kept in the list so that TearDown destroys the window even when an assertion ends the
        // test early.
        windows.push_back(SDL_CreateWindow("placement", x, y, w, h, SDL_WINDOW_HIDDEN));
        return windows.back();
    }

    fs::path dir;
    std::string file;
    std::vector<SDL_Window*> windows;
};

TEST_F(WindowPlacementTest, TheNextRunOpensWhereTheLastClosed) {
    SDL_Window* first = Window(SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960);
    WindowPlacement before(file);
    before.Restore(first, false);  // nothing remembered yet: stays as made
    SDL_SetWindowPosition(first, 60, 40);
    SDL_SetWindowSize(first, 400, 640);
    before.Track(first);
    before.Remember(first);

    SDL_Window* next = Window(SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960);
    // A new object on the same path has only the file to go by, as a new run would.
    WindowPlacement(file).Restore(next, false);
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(next, &x, &y);
    SDL_GetWindowSize(next, &w, &h);
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 640);

    // A size asked for wins; the place still comes back.
    SDL_Window* sized = Window(SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 360, 640);
    WindowPlacement(file).Restore(sized, true);
    SDL_GetWindowPosition(sized, &x, &y);
    SDL_GetWindowSize(sized, &w, &h);
    EXPECT_EQ(x, 60);
    EXPECT_EQ(w, 360);
    EXPECT_EQ(h, 640);
}

// F11's switch: full screen and back to the windowed place, and a run closed in full screen
// opens full screen again, with the windowed place kept for the way back.
TEST_F(WindowPlacementTest, FullScreenTogglesAndIsRememberedWithTheWindowedPlace) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the plain SDL_WINDOW_FULLSCREEN bit, so the mask is
    // non-zero for either kind of full screen.
    auto full = [](SDL_Window* w) { return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
    SDL_Window* first = Window(70, 30, 400, 640);
    WindowPlacement placement(file);
    placement.Restore(first, false);
    placement.ToggleFullScreen(first);
    EXPECT_TRUE(full(first));
    // Tracking in full screen must not overwrite the windowed place, which the file still has to
    // give at the end.
    placement.Track(first);  // as a resize to the display's size reports it
    placement.Remember(first);
    placement.ToggleFullScreen(first);
    EXPECT_FALSE(full(first));

    SDL_Window* next = Window(SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960);
    WindowPlacement again(file);
    again.Restore(next, false);
    EXPECT_TRUE(full(next));
    again.ToggleFullScreen(next);
    EXPECT_FALSE(full(next));
    // This window was made centred at 540 x 960, so 70, 30 and 400 x 640 can only have reached it
    // through the file.
    again.Remember(next);
    WindowPlacement::Place kept;
    std::ifstream in(file);
    ASSERT_TRUE(WindowPlacement::Read(std::string(std::istreambuf_iterator<char>(in), {}), kept));
    EXPECT_FALSE(kept.fullScreen);
    EXPECT_EQ(kept.x, 70);
    EXPECT_EQ(kept.y, 30);
    EXPECT_EQ(kept.width, 400);
    EXPECT_EQ(kept.height, 640);
}

TEST_F(WindowPlacementTest, APlaceOffEveryDisplayOrABrokenFileLeavesTheWindowAsMade) {
    // The first text is well formed but names a place on no display; the second does not parse.
    // Both must end the same way.
    for (const std::string& text :
         {WindowPlacement::Write({-20000, -20000, 540, 960, false}), std::string("junk\n")}) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of this statement, so the text is written out
        // before Restore reads it.
        std::ofstream(file, std::ios::trunc) << text;
        SDL_Window* window = Window(30, 50, 540, 960);
        WindowPlacement(file).Restore(window, false);
        int x = 0, y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        EXPECT_EQ(x, 30);
        EXPECT_EQ(y, 50);
    }
}

}  // namespace
}  // namespace engine
