#pragma once

#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/WorldService.h"
#include "engine/input/Finger.h"
#include "engine/math/Vector2.h"

namespace engine {

class World;

// The world's fingers. The window (or a test) reports raw downs, moves and ups through the
// Inject calls; they are queued and applied in the next Input phase of World::Step, in the
// order they came. Each Input phase then, per finger in the order they went down:
//   OnFingerDown  - for a finger that went down since the last frame,
//   OnFingerUpdate - for every finger that is on the screen, moving or not (also in the
//                    frames it goes down and is lifted), with the movement since the last one,
//   OnFingerUp    - for a finger lifted since the last frame; the record is then let go.
// The same fingers go to the screen UI's event system first, so buttons see press, move and
// release, and IsOverGui() is known before any action runs.
class FingerInput : public WorldService {
public:
    // The finger a window reports the mouse as; touches are numbered from 1.
    static constexpr int MouseId = 0;

    explicit FingerInput(World& world);
    ~FingerInput() override;

    Action<Finger&> OnFingerDown;
    Action<Finger&> OnFingerUpdate;
    Action<Finger&> OnFingerUp;

    // `id` names the finger until it is lifted (the window uses 0 for the mouse).
    // A down for an id already down lifts the old finger first; moves and ups of an id that
    // is not down are dropped.
    void InjectDown(int id, Vector2 screenPosition);
    void InjectMove(int id, Vector2 screenPosition);
    void InjectUp(int id, Vector2 screenPosition);

    // Fingers on the screen now, in the order they went down.
    std::vector<Finger*> Fingers() const;

    void OnPhase(FramePhase phase) override;

private:
    enum class Kind { Down, Move, Up };
    struct Event {
        Kind kind;
        int id;
        Vector2 position;
    };

    void Apply(const Event& e);
    Finger* FindDown(int id) const;
    bool OverGui(Vector2 position) const;
    void UiPointer(Kind kind, const Finger& finger);

    World* world_;
    std::vector<Event> queue_;
    std::vector<std::unique_ptr<Finger>> fingers_;
    std::vector<Finger*> newlyDown_;
};

}  // namespace engine
