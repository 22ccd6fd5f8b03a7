/*
 * Holds the screen's size and safe area as process-wide state, with a counter that moves on
 * changes. Readers compare Revision() with the value they last saw.
 */
#include "engine/camera/Screen.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {
int gWidth = Screen::DefaultWidth;
int gHeight = Screen::DefaultHeight;
std::optional<Rect> gSafeArea;
uint64_t gRevision = 0;
}  // namespace

int Screen::Width() {
    return gWidth;
}
int Screen::Height() {
    return gHeight;
}

void Screen::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Compared after clamping, so repeating a size, even 0 for a stored 1, leaves the revision
    // alone.
    if (width == gWidth && height == gHeight) return;
    gWidth = width;
    gHeight = height;
    ++gRevision;
}

Rect Screen::SafeArea() {
    // Built on each call, so an unset safe area follows every resize.
    return gSafeArea.value_or(Rect{0, 0, static_cast<float>(gWidth), static_cast<float>(gHeight)});
}

void Screen::SetSafeArea(const Rect& area) {
    gSafeArea = area;
    ++gRevision;
}

void Screen::ClearSafeArea() {
    gSafeArea.reset();
    ++gRevision;
}

uint64_t Screen::Revision() {
    return gRevision;
}

void Screen::Reset() {
    SetSize(DefaultWidth, DefaultHeight);
    ClearSafeArea();
}

}  // namespace engine
