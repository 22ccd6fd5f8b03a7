#pragma once

#include <cstdint>

#include "engine/camera/Rect.h"

namespace engine {

// The size of the drawable screen in pixels. Headless runs keep the portrait phone default;
// the window layer sets the real size whenever the window changes.
class Screen {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    static int Width();
    static int Height();
    // Sizes below one pixel are raised to one, so aspect ratios stay finite.
    static void SetSize(int width, int height);

    // The part of the screen free of notches and rounded corners; the full screen unless set.
    static Rect SafeArea();
    static void SetSafeArea(const Rect& area);
    static void ClearSafeArea();

    // Changes every time the size or the safe area changes, so layouts can tell they are stale
    // without subscribing to anything.
    static uint64_t Revision();

    // Back to the default size and the full-screen safe area (tests start from here).
    static void Reset();
};

}  // namespace engine
