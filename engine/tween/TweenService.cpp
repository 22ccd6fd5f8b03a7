#include "engine/tween/TweenService.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Float frame steps never sum to a duration exactly; this much short of it counts as ended.
constexpr double kEndTolerance = 1e-6;

// Serials are unique across every service, so a handle kept from an earlier world never
// names a tween of a later one.
uint32_t NextSerial() {
    static uint32_t serial = 0;
    if (++serial == 0) ++serial;
    return serial;
}

// Keeps tween records alive while tween code runs callbacks.
class DepthScope {
public:
    explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
    ~DepthScope() { --depth_; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    int& depth_;
};

}  // namespace

TweenService::TweenService(World& world) : world_(world) {
    Reserve(64);
}

TweenService::~TweenService() = default;

TweenService* TweenService::Find() {
    World* world = World::CurrentOrNull();
    return world ? world->FindService<TweenService>() : nullptr;
}

void TweenService::Reserve(size_t count) {
    while (blocks_.size() * kBlockSize < count) blocks_.push_back(std::make_unique<Record[]>(kBlockSize));
    freeSlots_.reserve(count);
    released_.reserve(count);
    running_.reserve(count);
}

TweenService::Record* TweenService::Get(const TweenHandle& handle) {
    if (handle.serial_ == 0 || handle.index_ >= slotCount_) return nullptr;
    Record* r = &Slot(handle.index_);
    return r->serial == handle.serial_ ? r : nullptr;
}

const TweenService::Record* TweenService::Get(const TweenHandle& handle) const {
    return const_cast<TweenService*>(this)->Get(handle);
}

bool TweenService::Live(Member m) const {
    return Get(TweenHandle(m.index, m.serial)) != nullptr;
}

bool TweenService::IsActive(const TweenHandle& handle) const {
    return Get(handle) != nullptr;
}

uint32_t TweenService::AddSlot() {
    if (slotCount_ == blocks_.size() * kBlockSize) blocks_.push_back(std::make_unique<Record[]>(kBlockSize));
    return slotCount_++;
}

TweenService::Member TweenService::Allocate(Kind kind) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = AddSlot();
    }
    Record& r = Slot(index);
    r.serial = NextSerial();
    r.kind = kind;
    r.started = false;
    r.advanced = false;
    r.firstFrame = world_.FrameCount() + 1;
    r.owner = {0, 0};
    r.target = {};
    r.targetObject = {};
    r.duration = 0.0f;
    r.delay = 0.0f;
    r.loops = 1;
    r.loopsDone = 0;
    r.ease = kDefaultEase;
    r.snapping = false;
    r.elapsed = 0.0;
    r.currentStep = 0;
    ++live_;
    return {index, r.serial};
}

void TweenService::Release(uint32_t index) {
    Record& r = Slot(index);
    if (r.serial == 0) return;
    r.serial = 0;
    --live_;
    runningChanged_ = true;
    for (const Step& step : r.steps)
        for (const Member& m : step.tweens)
            if (Live(m)) Release(m.index);
    released_.push_back(index);
    if (depth_ == 0) FreeReleased();
}

void TweenService::FreeReleased() {
    // Resetting a record may destroy captures that release further tweens; loop until calm.
    while (!released_.empty()) {
        uint32_t index = released_.back();
        released_.pop_back();
        Record& r = Slot(index);
        r.driver.reset();
        r.onComplete = nullptr;
        r.steps.clear();
        freeSlots_.push_back(index);
    }
}

bool TweenService::TargetAlive(const Record& r) const {
    return r.target.IsNull() || Object::Find(r.target) != nullptr;
}

TweenService::Member TweenService::TopLevel(Member m) const {
    for (;;) {
        const Record* r = Get(TweenHandle(m.index, m.serial));
        if (!r || r->owner.serial == 0) return m;
        m = r->owner;
    }
}

TweenHandle TweenService::Start(Object& target, std::unique_ptr<TweenDriver> driver, float duration) {
    Member m = Allocate(Kind::Tween);
    Record& r = Slot(m.index);
    r.target = target.Id();
    if (auto* component = dynamic_cast<Component*>(&target))
        r.targetObject = component->gameObject().Id();
    else
        r.targetObject = target.Id();
    r.driver = std::move(driver);
    r.duration = std::max(0.0f, duration);
    running_.push_back({m, &Slot(m.index)});
    return TweenHandle(m.index, m.serial);
}

TweenSequence TweenService::StartSequence() {
    Member m = Allocate(Kind::Sequence);
    running_.push_back({m, &Slot(m.index)});
    return TweenSequence(m.index, m.serial);
}

void TweenService::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    const double dt = world_.DeltaTime();
    const uint64_t frame = world_.FrameCount();
    {
        DepthScope scope(depth_);
        const size_t n = running_.size();
        for (size_t i = 0; i < n; ++i) {
            const Member m = running_[i].member;
            Record& r = *running_[i].record;
            if (r.serial != m.serial || r.owner.serial != 0) continue;
            // Most tweens are under way and stay so this frame: that case goes straight to the
            // driver; starts, ends, loops and sequences take the full path.
            const double elapsed = r.elapsed + dt;
            if (r.started && r.kind == Kind::Tween && r.driver && elapsed + kEndTolerance < r.duration &&
                TargetAlive(r)) {
                r.elapsed = elapsed;
                const float t = static_cast<float>(elapsed / r.duration);
                r.driver->Apply(r.ease == Ease::OutQuad ? t * (2.0f - t) : EaseValue(r.ease, t), r.snapping);
                continue;
            }
            if (r.firstFrame > frame) continue;
            double leftover = 0.0;
            if (Advance(m, dt, leftover) == Result::Finished) Finish(m);
        }
    }
    if (runningChanged_) {
        runningChanged_ = false;
        std::erase_if(running_, [](const Running& entry) {
            const Record& r = *entry.record;
            return r.serial != entry.member.serial || r.owner.serial != 0;
        });
    }
    if (depth_ == 0) FreeReleased();
}

void TweenService::BeginIfNeeded(Record& r) {
    if (r.started) return;
    r.started = true;
    r.elapsed = 0.0;
    if (r.driver) r.driver->Begin();
}

TweenService::Result TweenService::Advance(Member m, double dt, double& leftover) {
    Record* r = Get(m);
    if (!r) return Result::Ended;
    if (!TargetAlive(*r)) {
        Release(m.index);
        return Result::Ended;
    }
    r->advanced = true;
    double t = dt;
    if (!r->started) {
        // Before the start, `elapsed` counts the delay.
        if (r->elapsed + t + kEndTolerance < r->delay) {
            r->elapsed += t;
            return Result::Running;
        }
        t = std::max(0.0, r->elapsed + t - r->delay);
        BeginIfNeeded(*r);
        if (!Live(m)) return Result::Ended;
    }
    if (r->kind == Kind::Sequence) return AdvanceSequence(m, t, leftover);

    r->elapsed += t;
    for (;;) {
        if (r->elapsed + kEndTolerance < r->duration) {
            if (r->driver)
                r->driver->Apply(EaseValue(r->ease, static_cast<float>(r->elapsed / r->duration)),
                                 r->snapping);
            return Result::Running;
        }
        ++r->loopsDone;
        if (r->loops >= 0 && r->loopsDone >= std::max(1, r->loops)) {
            if (r->driver) r->driver->Apply(1.0f, r->snapping);
            leftover = std::max(0.0, r->elapsed - r->duration);
            return Result::Finished;
        }
        if (r->duration <= kEndTolerance) {
            // An endless tween of no length shows its end once per frame.
            if (r->driver) r->driver->Apply(1.0f, r->snapping);
            r->elapsed = 0.0;
            return Result::Running;
        }
        r->elapsed = std::max(0.0, r->elapsed - r->duration);
    }
}

TweenService::Result TweenService::AdvanceSequence(Member m, double dt, double& leftover) {
    double t = dt;
    for (;;) {
        Record* seq = Get(m);
        if (!seq) return Result::Ended;
        if (seq->currentStep >= seq->steps.size()) {
            leftover = t;
            return Result::Finished;
        }
        // Records stay in place until the outermost call returns, so this reference holds.
        Step& step = seq->steps[seq->currentStep];
        if (step.callback) {
            ++seq->currentStep;
            step.callback();
            continue;
        }
        bool allDone = true;
        bool finishedNow = false;
        double stepLeftover = std::numeric_limits<double>::max();
        for (const Member& member : step.tweens) {
            if (!Live(member)) continue;  // ended in an earlier frame
            double left = 0.0;
            Result result = Advance(member, t, left);
            if (!Live(m)) return Result::Ended;
            if (result == Result::Ended) {
                Release(m.index);
                return Result::Ended;
            }
            if (result == Result::Running) {
                allDone = false;
                continue;
            }
            Finish(member);
            if (!Live(m)) return Result::Ended;
            finishedNow = true;
            stepLeftover = std::min(stepLeftover, left);
        }
        if (!allDone) return Result::Running;
        if (finishedNow) t = stepLeftover;
        ++Get(m)->currentStep;
    }
}

void TweenService::Finish(Member m) {
    Record* r = Get(m);
    if (!r) return;
    std::function<void()> callback = std::move(r->onComplete);
    Release(m.index);
    if (callback) callback();
}

void TweenService::CompleteNow(Member m) {
    Record* r = Get(m);
    if (!r) return;
    if (!TargetAlive(*r)) {
        Release(m.index);
        return;
    }
    r->advanced = true;
    BeginIfNeeded(*r);
    if (!Live(m)) return;
    if (r->kind == Kind::Sequence) {
        while (Live(m) && r->currentStep < r->steps.size()) {
            Step& step = r->steps[r->currentStep++];
            if (step.callback) {
                step.callback();
                continue;
            }
            for (const Member& member : step.tweens) {
                CompleteNow(member);
                if (!Live(m)) return;
            }
        }
        if (!Live(m)) return;
    } else if (r->driver) {
        r->driver->Apply(1.0f, r->snapping);
        if (!Live(m)) return;
    }
    Finish(m);
}

void TweenService::Kill(const TweenHandle& handle, bool complete) {
    Record* r = Get(handle);
    if (!r) return;
    if (r->owner.serial != 0) {
        Log::Warning("A tween inside a sequence is controlled by its sequence; Kill ignored");
        return;
    }
    {
        DepthScope scope(depth_);
        Member m{handle.index_, handle.serial_};
        if (complete)
            CompleteNow(m);
        else
            Release(m.index);
    }
    if (depth_ == 0) FreeReleased();
}

void TweenService::KillTarget(const Object& target) {
    const ObjectId id = target.Id();
    if (id.IsNull()) return;
    const bool sceneObject = dynamic_cast<const GameObject*>(&target) != nullptr;
    {
        DepthScope scope(depth_);
        for (uint32_t i = 0; i < slotCount_; ++i) {
            const Record& r = Slot(i);
            if (r.serial == 0) continue;
            if (r.target == id || (sceneObject && r.targetObject == id))
                Release(TopLevel({i, r.serial}).index);
        }
    }
    if (depth_ == 0) FreeReleased();
}

void TweenService::KillAll() {
    {
        DepthScope scope(depth_);
        for (uint32_t i = 0; i < slotCount_; ++i) Release(i);
    }
    if (depth_ == 0) FreeReleased();
}

bool TweenService::AddToSequence(const TweenSequence& sequence, const TweenHandle& tween, bool join) {
    Record* seq = Get(sequence);
    Record* r = Get(tween);
    if (!seq || !r || seq->kind != Kind::Sequence) return false;
    if (seq->advanced) {
        Log::Error("A sequence takes no new steps once it has begun");
        return false;
    }
    Member member{tween.index_, tween.serial_};
    const Member top = TopLevel({sequence.index_, sequence.serial_});
    if (r->owner.serial != 0 || r->advanced || (top.index == member.index && top.serial == member.serial)) {
        Log::Error("A tween can be put into one sequence only, before it has advanced");
        return false;
    }
    r->owner = {sequence.index_, sequence.serial_};
    runningChanged_ = true;
    if (join && !seq->steps.empty() && !seq->steps.back().callback) {
        seq->steps.back().tweens.push_back(member);
    } else {
        Step step;
        step.tweens.push_back(member);
        seq->steps.push_back(std::move(step));
    }
    return true;
}

bool TweenService::AddStep(const TweenSequence& sequence, Step step) {
    Record* seq = Get(sequence);
    if (!seq || seq->kind != Kind::Sequence) return false;
    if (seq->advanced) {
        Log::Error("A sequence takes no new steps once it has begun");
        return false;
    }
    seq->steps.push_back(std::move(step));
    return true;
}

}  // namespace engine
