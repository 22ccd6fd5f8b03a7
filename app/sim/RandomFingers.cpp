/*
 * Plays random touch gestures into the finger input, using nothing of the game's state but the
 * screen size and the places of buttons. A queue holds one entry per frame, each with the touches
 * due in that frame. When it runs dry, a new gesture is drawn and laid out in full; each step then
 * injects the front entry and drops it. Every path ends by lifting its finger, so no finger is
 * still down when the next gesture is drawn.
 */
#include "app/sim/RandomFingers.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/FingerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace app {

using engine::Vector2;

RandomFingers::RandomFingers(engine::World& world, uint64_t seed) : world_(world), random_(seed) {}

float RandomFingers::Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random_);
}

// Both ends are included, so an index into a list needs size - 1 as its upper end.
int RandomFingers::Between(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random_);
}

Vector2 RandomFingers::AnyPoint() {
    return {Uniform(0.0f, static_cast<float>(engine::Screen::Width())),
            Uniform(0.0f, static_cast<float>(engine::Screen::Height()))};
}

// Returns false with `at` untouched when there is no button or the drawn one has no rectangle; the
// caller then picks a point itself.
bool RandomFingers::ButtonPoint(Vector2& at) {
    std::vector<engine::Button*> buttons = world_.FindObjectsOfType<engine::Button>();
    if (buttons.empty()) return false;
    const engine::Button* button =
        buttons[static_cast<size_t>(Between(0, static_cast<int>(buttons.size()) - 1))];
    const engine::RectTransform* rect = button->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const engine::Rect r = rect->ScreenRect();
    // Mostly inside the button, now and then just beside it.
    at = {r.x + r.width * Uniform(-0.1f, 1.1f), r.y + r.height * Uniform(-0.1f, 1.1f)};
    return true;
}

// Needs at least two points, since a single one would press the finger and never lift it. The
// queue only grows here, so a second stroke merges into frames the first already filled: 3 points
// with delay 10 need 13 entries.
void RandomFingers::Stroke(int id, const std::vector<Vector2>& path, size_t delay) {
    if (frames_.size() < delay + path.size()) frames_.resize(delay + path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        const Phase phase = i == 0 ? Phase::Down : i + 1 == path.size() ? Phase::Up : Phase::Move;
        frames_[delay + i].push_back({id, phase, path[i]});
    }
}

void RandomFingers::Rest(int frames) {
    frames_.resize(frames_.size() + static_cast<size_t>(frames));
}

void RandomFingers::Choose() {
    ++gestures_;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    auto clamp = [&](Vector2 p) { return Vector2{std::clamp(p.x, 0.0f, w), std::clamp(p.y, 0.0f, h)}; };
    // A path from `from` in a straight line or a zigzag, one point per frame.
    auto line = [&](Vector2 from, int frames, float reach, bool zigzag) {
        std::vector<Vector2> path{from};
        const float angle = Uniform(0.0f, 6.2831853f);
        // The whole path covers `reach` pixels before clamping: 400 over 40 frames is 10 per
        // frame.
        const Vector2 step{std::cos(angle) * reach / static_cast<float>(frames),
                           std::sin(angle) * reach / static_cast<float>(frames)};
        Vector2 p = from;
        for (int i = 1; i <= frames; ++i) {
            p = {p.x + step.x, p.y + step.y};
            Vector2 q = p;
            // The swing goes on a copy, so it does not add up in `p`. One swing takes about 9
            // frames (2 pi / 0.7).
            if (zigzag) q.x += 0.15f * w * std::sin(static_cast<float>(i) * 0.7f);
            path.push_back(clamp(q));
        }
        return path;
    };
    // One point more than `frames`, so even 1 gives both a press and a lift.
    auto hold = [&](Vector2 at, int frames) {
        return std::vector<Vector2>(static_cast<size_t>(frames) + 1, at);
    };

    switch (Between(0, 9)) {
        case 0:
        case 1:  // a tap, quick or held for a moment
            Stroke(FirstFingerId, hold(AnyPoint(), Between(1, 4)), 0);
            break;
        case 2:  // a long press
            Stroke(FirstFingerId, hold(AnyPoint(), Between(30, 90)), 0);
            break;
        case 3:
        case 4: {  // a press on a screen button, or a tap anywhere when none is shown
            Vector2 at;
            if (!ButtonPoint(at)) at = AnyPoint();
            Stroke(FirstFingerId, hold(at, Between(1, 6)), 0);
            break;
        }
        case 5:  // a drag, short or across the screen
            Stroke(FirstFingerId, line(AnyPoint(), Between(3, 40), Uniform(10.0f, h), false), 0);
            break;
        case 6:  // a sweep back and forth
            Stroke(FirstFingerId, line(AnyPoint(), Between(20, 90), Uniform(0.1f * h, 0.6f * h), true), 0);
            break;
        case 7:
        case 8: {  // two fingers: together, one after the other, a pinch or a tap during a drag
            const Vector2 a = AnyPoint();
            const Vector2 b = AnyPoint();
            // With delay 10, a first path of 3 points has ended before the second finger lands,
            // while one of 41 points is still moving.
            const size_t delay = static_cast<size_t>(Between(0, 10));
            Stroke(FirstFingerId, line(a, Between(2, 40), Uniform(0.0f, 0.5f * h), false), 0);
            Stroke(FirstFingerId + 1,
                   Between(0, 1) ? hold(b, Between(1, 20))
                                 : line(b, Between(2, 40), Uniform(0.0f, 0.5f * h), false),
                   delay);
            break;
        }
        default:  // a pause
            Rest(Between(1, 120));
            break;
    }
}

void RandomFingers::BeforeStep() {
    if (frames_.empty()) Choose();
    // An entry without touches is still a frame to wait through; only a queue without entries
    // stops here.
    if (frames_.empty()) return;
    engine::FingerInput& fingers = world_.Service<engine::FingerInput>();
    for (const Touch& t : frames_.front()) {
        switch (t.phase) {
            case Phase::Down:
                fingers.InjectDown(t.id, t.at);
                break;
            case Phase::Move:
                fingers.InjectMove(t.id, t.at);
                break;
            case Phase::Up:
                fingers.InjectUp(t.id, t.at);
                break;
        }
    }
    frames_.pop_front();
}

}  // namespace app
