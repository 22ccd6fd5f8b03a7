#pragma once

namespace engine {

// Standard easing curves. A tween without an explicit ease uses kDefaultEase.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack };

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Maps a tween's linear progress t (0..1) to the eased progress. Every curve gives 0 at 0 and
// 1 at 1; OutBack overshoots past 1 on the way (overshoot 1.70158).
float EaseValue(Ease ease, float t);

}  // namespace engine
