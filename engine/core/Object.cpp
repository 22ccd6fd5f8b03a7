/*
 * Gives each object a slot in a shared table and frees it on Unregister or destruction, whichever
 * comes first.
 */
#include "engine/core/Object.h"

#include <typeinfo>

namespace engine {

Object::Object() {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.generation += 1;
    // After wrap-around the generation skips 0, which marks a null id.
    if (slot.generation == 0) slot.generation = 1;
    slot.object = this;
    id_ = {index, slot.generation};
}

Object::~Object() {
    Unregister();
}

void Object::Unregister() {
    // A second call returns here, so a slot enters the free list once per object.
    if (id_.IsNull()) return;
    slots_[id_.index].object = nullptr;
    freeSlots_.push_back(id_.index);
    id_ = {};
}

std::string Object::ToString() const {
    return typeid(*this).name();
}

}  // namespace engine
