#include "engine/core/FramePass.h"

#include <algorithm>

namespace engine {

std::vector<FramePass::Entry>::iterator FramePass::Find(uint64_t order) {
    return std::lower_bound(entries_.begin(), entries_.end(), order,
                            [](const Entry& e, uint64_t o) { return e.order < o; });
}

// A script that left and comes back before the entries are swept takes its old entry again;
// otherwise it is inserted at its place in add order. Either way a pass under way reaches it if
// its place is still ahead, as it would have had it never left.
void FramePass::Join(uint64_t order, ObjectId id, uint8_t& listed) {
    if (listed & bit_) return;
    listed |= bit_;
    auto it = Find(order);
    if (it != entries_.end() && it->order == order) {
        it->id = id;
        return;
    }
    const size_t at = static_cast<size_t>(it - entries_.begin());
    entries_.insert(it, {order, id});
    if (running_ && at <= cursor_) ++cursor_;
}

bool FramePass::Leave(uint64_t order, uint8_t& listed) {
    if (!(listed & bit_)) return false;
    listed &= static_cast<uint8_t>(~bit_);
    auto it = Find(order);
    if (it != entries_.end() && it->order == order) it->id = {};
    return true;
}

void FramePass::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return Object::Find(e.id) == nullptr; });
}

}  // namespace engine
