/*
 * Turns raw pointer events into finger records and per-frame actions. The Inject calls only fill
 * queue_; OnPhase drains it through Apply, which updates the records and tells the screen UI, then
 * works out movement and age and fires the actions. fingers_ owns the records while the other
 * lists hold bare pointers into it, so records are erased only as the last step of the phase.
 */
#include "engine/input/FingerInput.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

FingerInput::FingerInput(World& world) : world_(&world) {}
FingerInput::~FingerInput() = default;

void FingerInput::InjectDown(int id, Vector2 p) {
    queue_.push_back({Kind::Down, id, p});
}
void FingerInput::InjectMove(int id, Vector2 p) {
    queue_.push_back({Kind::Move, id, p});
}
void FingerInput::InjectUp(int id, Vector2 p) {
    queue_.push_back({Kind::Up, id, p});
}

std::vector<Finger*> FingerInput::Fingers() const {
    std::vector<Finger*> out;
    for (const auto& f : fingers_)
        if (!f->lifted_) out.push_back(f.get());
    return out;
}

Finger* FingerInput::FindDown(int id) const {
    // An id can occur twice within a batch: down, up, down leaves a lifted record and a live one,
    // and only the live one may match.
    for (const auto& f : fingers_)
        if (f->index_ == id && !f->lifted_) return f.get();
    return nullptr;
}

void FingerInput::Apply(const Event& e) {
    Finger* finger = FindDown(e.id);
    switch (e.kind) {
        case Kind::Down: {
            // The old finger is lifted where it last stood, not where the new one lands.
            if (finger) Apply({Kind::Up, e.id, finger->position_});
            fingers_.push_back(std::make_unique<Finger>(e.id, e.position, OverGui(e.position)));
            newlyDown_.push_back(fingers_.back().get());
            UiPointer(Kind::Down, *fingers_.back());
            break;
        }
        case Kind::Move:
            if (!finger) return;
            finger->position_ = e.position;
            finger->overGui_ = OverGui(e.position);
            UiPointer(Kind::Move, *finger);
            break;
        case Kind::Up:
            if (!finger) return;
            finger->position_ = e.position;
            finger->overGui_ = OverGui(e.position);
            // Only marked here, since the record is still needed for its last movement and
            // OnFingerUp.
            finger->lifted_ = true;
            UiPointer(Kind::Up, *finger);
            break;
    }
}

void FingerInput::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    std::vector<Event> events;
    // Emptying the queue first means that events injected by UI handlers or actions wait for the
    // next Input phase instead of growing the list being walked.
    events.swap(queue_);
    for (const Event& e : events) Apply(e);

    // Actions may add or lift fingers; work on what stood when the phase began.
    std::vector<Finger*> down;
    down.swap(newlyDown_);
    std::vector<Finger*> current;
    for (const auto& f : fingers_) current.push_back(f.get());

    float dt = world_->DeltaTime();
    for (Finger* f : current) {
        bool isNew = std::find(down.begin(), down.end(), f) != down.end();
        if (!isNew) f->age_ += dt;
        // Moves within one frame merge: a down at x 10 followed by moves to 14 and 20 gives a
        // single delta of 10.
        f->delta_ = f->position_ - f->lastUpdate_;
        f->lastUpdate_ = f->position_;
    }
    // Movement and age are complete for all fingers before the first action runs. A finger pressed
    // and lifted within one frame still gets all three actions, in this order.
    for (Finger* f : down) OnFingerDown.Invoke(*f);
    for (Finger* f : current) OnFingerUpdate.Invoke(*f);
    for (Finger* f : current)
        if (f->lifted_) OnFingerUp.Invoke(*f);
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [&](const std::unique_ptr<Finger>& f) {
                                      // A lifted finger outside current has not had its actions
                                      // yet, so it stays.
                                      return f->lifted_ && std::find(current.begin(), current.end(),
                                                                     f.get()) != current.end();
                                  }),
                   fingers_.end());
}

bool FingerInput::OverGui(Vector2 position) const {
    return world_->Service<EventSystem>().IsPointerOverUI(position);
}

void FingerInput::UiPointer(Kind kind, const Finger& finger) {
    EventSystem& ui = world_->Service<EventSystem>();
    switch (kind) {
        case Kind::Down:
            ui.PointerDown(finger.index_, finger.position_);
            break;
        case Kind::Move:
            ui.PointerMove(finger.index_, finger.position_);
            break;
        case Kind::Up:
            ui.PointerUp(finger.index_, finger.position_);
            break;
    }
}

}  // namespace engine
