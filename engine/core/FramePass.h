#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectId.h"

namespace engine {

// One of the world's frame passes (Start, Update or LateUpdate): the scripts enabled on active
// objects that may still need it, in the order they were added to the world. A script knows the
// passes that list it by one bit each of its `listed` flags.
class FramePass {
public:
    explicit FramePass(uint8_t bit) : bit_(bit) {}
    FramePass(const FramePass&) = delete;
    FramePass& operator=(const FramePass&) = delete;

    // Lists the script of add order `order` unless its flags say it is listed already.
    void Join(uint64_t order, ObjectId id, uint8_t& listed);
    // Takes it out; false when it was not listed.
    bool Leave(uint64_t order, uint8_t& listed);
    // Calls `call(object)` for every listed script added before `end`, in add order; a call that
    // returns false takes its script out (and clears its bit in `listedOf(object)`). Calls may
    // join and leave scripts. True when a script was taken out.
    template <class Call, class Listed>
    bool Run(uint64_t end, Call call, Listed listedOf);
    // Drops the entries of scripts that left or were destroyed.
    void Compact();

private:
    struct Entry {
        uint64_t order;  // the script's place in add order
        ObjectId id;     // null once the script left the pass
    };
    std::vector<Entry>::iterator Find(uint64_t order);

    std::vector<Entry> entries_;
    size_t cursor_ = 0;  // the entry being called while the pass runs
    bool running_ = false;
    const uint8_t bit_;
};

// Ids were given to behaviours only, so a live id is the script it was given to. Scripts added
// to the world during the pass come after every entry it covers.
template <class Call, class Listed>
bool FramePass::Run(uint64_t end, Call call, Listed listedOf) {
    bool left = false;
    running_ = true;
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
        const Entry entry = entries_[cursor_];
        if (entry.order >= end) break;
        Object* o = Object::Find(entry.id);
        if (!o) continue;
        // The call may add scripts and so move the entries; the cursor follows this one.
        if (call(*o)) continue;
        entries_[cursor_].id = {};
        listedOf(*o) &= static_cast<uint8_t>(~bit_);
        left = true;
    }
    running_ = false;
    return left;
}

}  // namespace engine
