#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

// Base of every engine object that others may refer to (scene objects and their components).
// Registering in the constructor and leaving in Unregister() is what makes handles go null.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // False once the object was destroyed (at once or at the flush point).
    bool IsAlive() const { return !id_.IsNull(); }

    // Text form used by logs: the scene object's name and the class.
    virtual std::string ToString() const;

    // Resolves an id; null for a destroyed object. Inline: handles and frame passes call it
    // for every reference on every frame.
    static Object* Find(ObjectId id) {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return id.generation != 0 && slot.generation == id.generation ? slot.object : nullptr;
    }

protected:
    // Called by the world when the object is destroyed; its memory lives on until the
    // outermost engine call returns, so code still on the stack stays safe.
    void Unregister();
    friend class World;

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    static inline std::vector<Slot> slots_;
    static inline std::vector<uint32_t> freeSlots_;

    ObjectId id_;
};

}  // namespace engine
