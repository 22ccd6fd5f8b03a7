/*
 * Keeps tweens, intervals and sequences as pooled records and advances them once per frame.
 * OnPhase walks the top-level records; Advance handles the delay, loops and end of one record, and
 * AdvanceSequence calls it again for the members of the current step, handing on leftover time.
 * Release only marks a record dead by zeroing its serial; FreeReleased destroys its contents and
 * recycles the slot once `depth_` is back to 0. Sequence and completion code therefore tests Live
 * after calls that may have ended its record.
 */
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
    // Skips 0 when the counter wraps, because serial 0 marks a free slot and an empty handle.
    if (++serial == 0) ++serial;
    return serial;
}

// Keeps tween records alive while tween code runs callbacks.
class DepthScope {
public:
    explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
    // Counting down in the destructor restores the depth even when a callback throws; left raised,
    // it would keep released records from being freed.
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

TweenService::~TweenService() {
    // Drivers sit in raw bytes or behind a raw pointer, so destroying the blocks would not run
    // their destructors.
    for (uint32_t i = 0; i < slotCount_; ++i) Slot(i).DestroyDriver();
}

void TweenService::Record::DestroyDriver() {
    // Driver() depends on driverPlace, so the place is cleared only after both are read. With no
    // driver, the else branch deletes null, which does nothing.
    const DriverPlace place = driverPlace;
    TweenDriver* driver = Driver();
    driverPlace = DriverPlace::None;
    if (place == DriverPlace::Inline)
        driver->~TweenDriver();
    else
        delete driver;
}

TweenService* TweenService::Find() {
    World* world = World::CurrentOrNull();
    return world ? world->FindService<TweenService>() : nullptr;
}

// Grows by whole blocks: a count of 65 gives two blocks, room for 128 records. slotCount_ is
// untouched, as AddSlot hands the slots out later.
void TweenService::Reserve(size_t count) {
    while (blocks_.size() * kBlockSize < count) blocks_.push_back(std::make_unique<Block>());
    freeSlots_.reserve(count);
    released_.reserve(count);
    running_.reserve(count);
}

TweenService::Record* TweenService::Get(const TweenHandle& handle) {
    if (handle.serial_ == 0 || handle.index_ >= slotCount_) return nullptr;
    Record* r = &Slot(handle.index_);
    // A released slot has serial 0 and a reused one a new serial, so equality proves the handle
    // still names this record.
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
    if (slotCount_ == blocks_.size() * kBlockSize) blocks_.push_back(std::make_unique<Block>());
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
    // driverPlace, onComplete and steps are not reset here: FreeReleased cleared them in a reused
    // slot, and a new slot starts without them.
    Record& r = Slot(index);
    r.serial = NextSerial();
    r.direct = false;
    r.snapping = false;
    r.ease = kDefaultEase;
    r.duration = 0.0;
    r.elapsed = 0.0;
    r.target = {};
    Details& d = DetailsOf(index);
    d.kind = kind;
    d.started = false;
    // Only OnPhase tests this, so for a member of a sequence the first frame of the outermost
    // sequence counts.
    d.firstFrame = world_.FrameCount() + 1;
    d.owner = {0, 0};
    d.targetObject = {};
    d.delay = 0.0f;
    d.loops = 1;
    d.loopsDone = 0;
    d.advanced = false;
    d.currentStep = 0;
    ++live_;
    return {index, r.serial};
}

void TweenService::Release(uint32_t index) {
    Record& r = Slot(index);
    if (r.serial == 0) return;
    r.serial = 0;
    --live_;
    runningChanged_ = true;
    // A sequence takes its members with it, nested sequences included. Members that ended earlier
    // fail Live, which protects a new tween that now uses their slot.
    for (const Step& step : DetailsOf(index).steps)
        for (const Member& m : step.tweens)
            if (Live(m)) Release(m.index);
    // Queued after the loop: at depth 0 a member's Release runs FreeReleased, which would clear
    // the steps being read here.
    released_.push_back(index);
    if (depth_ == 0) FreeReleased();
}

void TweenService::FreeReleased() {
    // Resetting a record may destroy captures that release further tweens; loop until calm.
    while (!released_.empty()) {
        uint32_t index = released_.back();
        released_.pop_back();
        Slot(index).DestroyDriver();
        Details& d = DetailsOf(index);
        d.onComplete = nullptr;
        d.steps.clear();
        // Offered for reuse last, so that a destructor starting a new tween cannot be given this
        // slot half cleared.
        freeSlots_.push_back(index);
    }
}

bool TweenService::TargetAlive(const Record& r) const {
    // Sequences and intervals have no target and count as alive.
    return r.target.IsNull() || Object::Find(r.target) != nullptr;
}

// Climbs the owner links: for a tween in sequence A, itself inside sequence B, the result is B.
TweenService::Member TweenService::TopLevel(Member m) const {
    for (;;) {
        if (!Get(TweenHandle(m.index, m.serial))) return m;
        const Member owner = DetailsOf(m.index).owner;
        if (owner.serial == 0) return m;
        m = owner;
    }
}

TweenHandle TweenService::Start(Object& target, std::unique_ptr<TweenDriver> driver, float duration) {
    Member m = Allocate(Kind::Tween);
    Record& r = Slot(m.index);
    if (driver) r.SetHeapDriver(driver.release());
    return Run(m, target, duration);
}

TweenHandle TweenService::Run(Member m, Object& target, float duration) {
    Record& r = Slot(m.index);
    r.target = target.Id();
    if (auto* component = dynamic_cast<Component*>(&target))
        DetailsOf(m.index).targetObject = component->gameObject().Id();
    else
        DetailsOf(m.index).targetObject = target.Id();
    r.duration = std::max(0.0f, duration);
    running_.push_back({m, &r});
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
        // The count is fixed first, so tweens started by callbacks wait for the next frame. They
        // may also make the vector reallocate, hence indexes instead of iterators.
        const size_t n = running_.size();
        for (size_t i = 0; i < n; ++i) {
            const Member m = running_[i].member;
            Record& r = *running_[i].record;
            if (r.serial != m.serial) continue;
            // Most tweens are under way and stay so this frame: that case goes straight to the
            // driver; starts, ends, loops and sequences take the full path.
            if (r.direct) {
                const double elapsed = r.elapsed + dt;
                // If this fails, `elapsed` has not been stored yet, so Advance below can add dt
                // itself without counting it twice.
                if (elapsed + kEndTolerance < r.duration && Object::Find(r.target)) {
                    r.elapsed = elapsed;
                    const float t = static_cast<float>(elapsed / r.duration);
                    float eased = t * (2.0f - t);
                    if (r.ease != Ease::OutQuad) [[unlikely]]
                        eased = EaseValue(r.ease, t);
                    TweenDriver* heap = r.HeapDriver();  // unused for an inline driver
                    TweenDriver* driver = r.driverPlace == DriverPlace::Inline ? r.InlineDriver() : heap;
                    driver->Apply(eased, r.snapping);
                    continue;
                }
            }
            const Details& d = DetailsOf(m.index);
            // A tween that joined a sequence keeps its entry until the sweep below; advancing it
            // here too would give it dt twice.
            if (d.owner.serial != 0 || d.firstFrame > frame) continue;
            double leftover = 0.0;
            if (Advance(m, dt, leftover) == Result::Finished) Finish(m);
        }
    }
    if (runningChanged_) {
        runningChanged_ = false;
        // Sweeps only after the loop, whose indexes must stay valid, and keeps the start order of
        // the rest.
        std::erase_if(running_, [this](const Running& entry) {
            return entry.record->serial != entry.member.serial ||
                   DetailsOf(entry.member.index).owner.serial != 0;
        });
    }
    if (depth_ == 0) FreeReleased();
}

void TweenService::BeginIfNeeded(Record& r, Details& d) {
    if (d.started) return;
    // Set before Begin, which runs the getter: a getter that completes this tween must not begin
    // it again.
    d.started = true;
    // A tween joins a sequence only before it starts, so this holds until the tween ends.
    r.direct = d.kind == Kind::Tween && r.driverPlace != DriverPlace::None && d.owner.serial == 0 &&
               !r.target.IsNull();
    r.elapsed = 0.0;
    if (TweenDriver* driver = r.Driver()) driver->Begin();
}

TweenService::Result TweenService::Advance(Member m, double dt, double& leftover) {
    Record* r = Get(m);
    if (!r) return Result::Ended;
    if (!TargetAlive(*r)) {
        Release(m.index);
        return Result::Ended;
    }
    Details& d = DetailsOf(m.index);
    d.advanced = true;
    double t = dt;
    if (!d.started) {
        // Before the start, `elapsed` counts the delay.
        if (r->elapsed + t + kEndTolerance < d.delay) {
            r->elapsed += t;
            return Result::Running;
        }
        // With a delay of 0.5, 0.4 already waited and a dt of 0.3, the tween starts with 0.2
        // already played.
        t = std::max(0.0, r->elapsed + t - d.delay);
        BeginIfNeeded(*r, d);
        if (!Live(m)) return Result::Ended;
    }
    if (d.kind == Kind::Sequence) return AdvanceSequence(m, t, leftover);

    r->elapsed += t;
    TweenDriver* driver = r->Driver();
    // Each turn closes one loop. With duration 1, three loops and `elapsed` 2.3, two turns leave
    // 0.3, shown as part of the third play. Only the last loop writes the exact end value.
    for (;;) {
        if (r->elapsed + kEndTolerance < r->duration) {
            if (driver)
                driver->Apply(EaseValue(r->ease, static_cast<float>(r->elapsed / r->duration)), r->snapping);
            return Result::Running;
        }
        ++d.loopsDone;
        if (d.loops >= 0 && d.loopsDone >= std::max(1, d.loops)) {
            if (driver) driver->Apply(1.0f, r->snapping);
            leftover = std::max(0.0, r->elapsed - r->duration);
            return Result::Finished;
        }
        // Subtracting a zero duration would keep this loop turning forever. A finite count passes
        // here too, so three loops of no length take three frames.
        if (r->duration <= kEndTolerance) {
            // An endless tween of no length shows its end once per frame.
            if (driver) driver->Apply(1.0f, r->snapping);
            r->elapsed = 0.0;
            return Result::Running;
        }
        r->elapsed = std::max(0.0, r->elapsed - r->duration);
    }
}

TweenService::Result TweenService::AdvanceSequence(Member m, double dt, double& leftover) {
    double t = dt;
    for (;;) {
        if (!Live(m)) return Result::Ended;
        Details& seq = DetailsOf(m.index);
        if (seq.currentStep >= seq.steps.size()) {
            leftover = t;
            return Result::Finished;
        }
        // Records stay in place until the outermost call returns, so this reference holds.
        Step& step = seq.steps[seq.currentStep];
        if (step.callback) {
            // Moved on before the call, so a callback that completes its own sequence does not run
            // itself again.
            ++seq.currentStep;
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
            // The step ends with its last member, the one with the least time left: of 0.3 and
            // 0.1, the next step gets 0.1.
            stepLeftover = std::min(stepLeftover, left);
        }
        if (!allDone) return Result::Running;
        if (finishedNow) t = stepLeftover;
        ++DetailsOf(m.index).currentStep;
    }
}

void TweenService::Finish(Member m) {
    if (!Live(m)) return;
    // Taken out before Release, so the callback sees its tween inactive and cannot be destroyed
    // with the record while it runs.
    std::function<void()> callback = std::move(DetailsOf(m.index).onComplete);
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
    Details& d = DetailsOf(m.index);
    d.advanced = true;
    // Also needed during the delay: the driver must have read its start value before Apply.
    BeginIfNeeded(*r, d);
    if (!Live(m)) return;
    if (d.kind == Kind::Sequence) {
        // A callback may complete this sequence itself; the nested call then takes the remaining
        // steps, and Live ends this loop.
        while (Live(m) && d.currentStep < d.steps.size()) {
            Step& step = d.steps[d.currentStep++];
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
    } else if (TweenDriver* driver = r->Driver()) {
        // Ignores the loops left, so an endless tween can be completed too.
        driver->Apply(1.0f, r->snapping);
        if (!Live(m)) return;
    }
    Finish(m);
}

void TweenService::Kill(const TweenHandle& handle, bool complete) {
    Record* r = Get(handle);
    if (!r) return;
    if (DetailsOf(handle.index_).owner.serial != 0) {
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
    // The scope has closed by now. Inside a callback the depth is still above 0, and the outermost
    // call does the freeing.
    if (depth_ == 0) FreeReleased();
}

void TweenService::KillTarget(const Object& target) {
    const ObjectId id = target.Id();
    // A null id would match every sequence and interval, since their target is null.
    if (id.IsNull()) return;
    const bool sceneObject = dynamic_cast<const GameObject*>(&target) != nullptr;
    {
        DepthScope scope(depth_);
        for (uint32_t i = 0; i < slotCount_; ++i) {
            const Record& r = Slot(i);
            if (r.serial == 0) continue;
            // Releasing the outermost sequence also ends its other members, whose slots this loop
            // then skips by their zero serial.
            if (r.target == id || (sceneObject && DetailsOf(i).targetObject == id))
                Release(TopLevel({i, r.serial}).index);
        }
    }
    if (depth_ == 0) FreeReleased();
}

void TweenService::KillAll() {
    {
        DepthScope scope(depth_);
        // Free slots, and members already released with their sequence, return at once.
        for (uint32_t i = 0; i < slotCount_; ++i) Release(i);
    }
    if (depth_ == 0) FreeReleased();
}

bool TweenService::AddToSequence(const TweenSequence& sequence, const TweenHandle& tween, bool join) {
    if (!Get(sequence) || !Get(tween)) return false;
    Details& seq = DetailsOf(sequence.index_);
    if (seq.kind != Kind::Sequence) return false;
    if (seq.advanced) {
        Log::Error("A sequence takes no new steps once it has begun");
        return false;
    }
    Member member{tween.index_, tween.serial_};
    // Putting a sequence into itself or into one nested in it would close the owner links to a
    // ring, and TopLevel would never return.
    const Member top = TopLevel({sequence.index_, sequence.serial_});
    Details& d = DetailsOf(tween.index_);
    if (d.owner.serial != 0 || d.advanced || (top.index == member.index && top.serial == member.serial)) {
        Log::Error("A tween can be put into one sequence only, before it has advanced");
        return false;
    }
    d.owner = {sequence.index_, sequence.serial_};
    runningChanged_ = true;
    // With no step yet, or after a callback, there is no tween to run beside, so Join opens a new
    // step like Append.
    if (join && !seq.steps.empty() && !seq.steps.back().callback) {
        seq.steps.back().tweens.push_back(member);
    } else {
        Step step;
        step.tweens.push_back(member);
        seq.steps.push_back(std::move(step));
    }
    return true;
}

// Meant for callback steps: it sets no owner, so a tween inside `step` would be advanced by both
// the sequence and OnPhase.
bool TweenService::AddStep(const TweenSequence& sequence, Step step) {
    if (!Get(sequence)) return false;
    Details& d = DetailsOf(sequence.index_);
    if (d.kind != Kind::Sequence) return false;
    if (d.advanced) {
        Log::Error("A sequence takes no new steps once it has begun");
        return false;
    }
    d.steps.push_back(std::move(step));
    return true;
}

}  // namespace engine
