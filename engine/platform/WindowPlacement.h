#pragma once

#include <string>

struct SDL_Window;

namespace engine {

// Where the window sits on the screen, which differs by platform: the desktop remembers its size
// and position (and full screen) between runs, in a small file beside the save, and switches full
// screen on the player's key; a browser page keeps the page's size and leaves both alone.
class WindowPlacement {
public:
    // `file` is where the placement is kept; empty keeps nothing (pictures, tests).
    explicit WindowPlacement(std::string file) : file_(std::move(file)) {}

    // Puts a window just made where it was when last remembered, if that is still on a display;
    // with `keepSize` (the player asked for a size) only its position.
    void Restore(SDL_Window* window, bool keepSize);
    // Notes the window's place after it moved or was resized, while it is not full screen.
    void Track(SDL_Window* window);
    void ToggleFullScreen(SDL_Window* window);
    // Writes the placement for the next run (as the window closes).
    void Remember(SDL_Window* window) const;

    struct Place {
        int x = 0, y = 0, width = 0, height = 0;
        bool fullScreen = false;
    };
    // The file's text, read back; false for anything but a placement this program wrote.
    static std::string Write(const Place& place);
    static bool Read(const std::string& text, Place& place);

private:
    std::string file_;
    Place windowed_;  // the last place while not full screen
    bool known_ = false;
};

}  // namespace engine
