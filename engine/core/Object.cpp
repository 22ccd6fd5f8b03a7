#include "engine/core/Object.h"

#include <typeinfo>
#include <vector>

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

struct Registry {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeList;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& reg = TheRegistry();
    uint32_t index;
    if (!reg.freeList.empty()) {
        index = reg.freeList.back();
        reg.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(reg.slots.size());
        reg.slots.push_back({});
    }
    Slot& slot = reg.slots[index];
    slot.generation += 1;
    if (slot.generation == 0) slot.generation = 1;
    slot.object = this;
    id_ = {index, slot.generation};
}

Object::~Object() {
    Unregister();
}

void Object::Unregister() {
    if (id_.IsNull()) return;
    Registry& reg = TheRegistry();
    Slot& slot = reg.slots[id_.index];
    slot.object = nullptr;
    reg.freeList.push_back(id_.index);
    id_ = {};
}

Object* Object::Find(ObjectId id) {
    if (id.IsNull()) return nullptr;
    Registry& reg = TheRegistry();
    if (id.index >= reg.slots.size()) return nullptr;
    const Slot& slot = reg.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::string Object::ToString() const {
    return typeid(*this).name();
}

}  // namespace engine
