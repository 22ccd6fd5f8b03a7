#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/WorldService.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSequence.h"

namespace engine {

class Object;
class World;

// Runs every tween of one world, once per frame in FramePhase::Tweens, by that frame's delta
// time. The rules that game timings rely on:
// - A tween gets its first advance in the frame after the one it was made in (a tween made
//   between frames, in the next one), so its elapsed time is the engine time since it was made:
//   like a routine's wait, a tween of d seconds made at time t ends on the first frame whose
//   time has reached t + d.
// - Time left over when a delay, a loop or a sequence step ends goes on into what follows, so
//   chained steps add up exactly; a tween counts as ended within 1e-6 s of its duration.
// - The start value is read when the tween starts, i.e. at the end of its delay.
// - A tween's target is an engine object; the tween writes only while the target is alive and
//   ends silently (no completion callback) once it is destroyed.
// - Completion: the end value is written, the tween becomes inactive, then its callback runs.
//   A callback may start, kill or complete any tween, its own sequence included; a tween killed
//   by a callback never advances again, even later in the same frame. Records of ended tweens
//   are reused only after the outermost tween call returns, so code still running is safe.
// - KillTarget(scene object) ends the tweens whose target is that scene object or one of its
//   components (not its children); any sequence holding such a tween ends with it.
// Records are pooled: in a steady state a frame allocates nothing.
class TweenService : public WorldService {
public:
    explicit TweenService(World& world);
    ~TweenService() override;

    // The current world's service, or null when there is no world or it never had a tween.
    static TweenService* Find();

    void OnPhase(FramePhase phase) override;

    // A tween of `target` through `driver` lasting `duration` seconds (default ease, no delay).
    TweenHandle Start(Object& target, std::unique_ptr<TweenDriver> driver, float duration);
    // The same with a driver of type D made from `args`: a small one is kept inside the
    // tween's record (no allocation, and a frame reads one cache line for the tween).
    template <class D, class... Args>
    requires std::is_base_of_v<TweenDriver, D> TweenHandle Emplace(Object& target, float duration,
                                                                   Args&&... args);
    TweenSequence StartSequence();

    bool IsActive(const TweenHandle& handle) const;
    void Kill(const TweenHandle& handle, bool complete);
    void KillTarget(const Object& target);
    void KillAll();
    size_t ActiveCount() const { return live_; }
    // Makes room for `count` tweens at once without allocating during play.
    void Reserve(size_t count);

private:
    friend class TweenHandle;
    friend class TweenSequence;

    enum class Kind : uint8_t { Tween, Interval, Sequence };
    enum class Result : uint8_t { Running, Finished, Ended };  // Ended: killed or target gone

    struct Member {
        uint32_t index;
        uint32_t serial;
    };
    struct Step {
        std::vector<Member> tweens;
        std::function<void()> callback;
    };
    enum class DriverPlace : uint8_t { None, Inline, Heap };
    static constexpr size_t kInlineDriverSize = 32;
    static constexpr size_t kInlineDriverAlign = 8;

    // What a frame of a running tween reads, in one cache line, the driver included when it
    // is small; everything else is in the record's Details.
    struct alignas(64) Record {
        uint32_t serial = 0;  // 0 while the slot is free
        // Started, with a target and a driver, outside any sequence: a frame under way goes
        // straight to the driver.
        bool direct = false;
        bool snapping = false;
        Ease ease = kDefaultEase;
        DriverPlace driverPlace = DriverPlace::None;
        double duration = 0.0;
        double elapsed = 0.0;
        ObjectId target;
        // The driver itself, or the address of a large one.
        alignas(kInlineDriverAlign) std::byte driverBytes[kInlineDriverSize];

        TweenDriver* InlineDriver() { return std::launder(reinterpret_cast<TweenDriver*>(driverBytes)); }
        TweenDriver* HeapDriver() const {
            TweenDriver* driver;
            std::memcpy(&driver, driverBytes, sizeof driver);
            return driver;
        }
        void SetHeapDriver(TweenDriver* driver) {
            std::memcpy(driverBytes, &driver, sizeof driver);
            driverPlace = DriverPlace::Heap;
        }
        TweenDriver* Driver() {
            if (driverPlace == DriverPlace::Inline) return InlineDriver();
            return driverPlace == DriverPlace::Heap ? HeapDriver() : nullptr;
        }
        void DestroyDriver();
    };
    static_assert(sizeof(Record) == 64);

    struct Details {
        Kind kind = Kind::Tween;
        bool started = false;
        bool advanced = false;
        uint64_t firstFrame = 0;  // the frame of its first advance
        Member owner{0, 0};       // the sequence that drives this record, if any
        ObjectId targetObject;    // the scene object of the target
        float delay = 0.0f;
        int loops = 1;
        int loopsDone = 0;
        std::function<void()> onComplete;
        std::vector<Step> steps;
        size_t currentStep = 0;
    };

    Record* Get(const TweenHandle& handle);
    const Record* Get(const TweenHandle& handle) const;
    Record* Get(Member m) { return Get(TweenHandle(m.index, m.serial)); }
    Member Allocate(Kind kind);
    TweenHandle Run(Member m, Object& target, float duration);
    void Release(uint32_t index);
    void FreeReleased();
    bool Live(Member m) const;
    bool TargetAlive(const Record& r) const;
    // Advances a record by dt; on Finished, `leftover` is the time past its end.
    Result Advance(Member m, double dt, double& leftover);
    Result AdvanceSequence(Member m, double dt, double& leftover);
    // Ends a finished record: end value written before, here it goes inactive and calls back.
    void Finish(Member m);
    // Jumps to the end (running every remaining callback) unless the target is gone.
    void CompleteNow(Member m);
    void BeginIfNeeded(Record& r, Details& d);
    bool AddToSequence(const TweenSequence& sequence, const TweenHandle& tween, bool join);
    bool AddStep(const TweenSequence& sequence, Step step);
    Member TopLevel(Member m) const;

    World& world_;
    // Records live in fixed blocks, so they keep their address (code running a callback may
    // hold one while others are made) and tweens made together lie together.
    static constexpr uint32_t kBlockSize = 64;
    struct Block {
        Record records[kBlockSize];
        Details details[kBlockSize];
    };
    Record& Slot(uint32_t index) { return blocks_[index / kBlockSize]->records[index % kBlockSize]; }
    const Record& Slot(uint32_t index) const {
        return blocks_[index / kBlockSize]->records[index % kBlockSize];
    }
    Details& DetailsOf(uint32_t index) { return blocks_[index / kBlockSize]->details[index % kBlockSize]; }
    const Details& DetailsOf(uint32_t index) const {
        return blocks_[index / kBlockSize]->details[index % kBlockSize];
    }
    uint32_t AddSlot();
    std::vector<std::unique_ptr<Block>> blocks_;
    uint32_t slotCount_ = 0;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> released_;
    struct Running {
        Member member;
        Record* record;  // records never move
    };
    std::vector<Running> running_;  // top-level records in start order
    size_t live_ = 0;
    int depth_ = 0;                // nesting of tween calls that may run callbacks
    bool runningChanged_ = false;  // a running record ended or joined a sequence
};

template <class D, class... Args>
requires std::is_base_of_v<TweenDriver, D> TweenHandle TweenService::Emplace(Object& target, float duration,
                                                                             Args&&... args) {
    const Member m = Allocate(Kind::Tween);
    Record& r = Slot(m.index);
    try {
        if constexpr (sizeof(D) <= kInlineDriverSize && alignof(D) <= kInlineDriverAlign) {
            // InlineDriver() reads these bytes as the base class: D must start with it.
            [[maybe_unused]] TweenDriver* driver = ::new (r.driverBytes) D(std::forward<Args>(args)...);
            assert(static_cast<void*>(driver) == static_cast<void*>(r.driverBytes));
            r.driverPlace = DriverPlace::Inline;
        } else {
            r.SetHeapDriver(new D(std::forward<Args>(args)...));
        }
    } catch (...) {
        Release(m.index);
        throw;
    }
    return Run(m, target, duration);
}

}  // namespace engine
