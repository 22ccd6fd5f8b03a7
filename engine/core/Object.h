#pragma once

#include <string>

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

    // Resolves an id; null for a destroyed object.
    static Object* Find(ObjectId id);

protected:
    // Called by the world when the object is destroyed; its memory lives on until the
    // outermost engine call returns, so code still on the stack stays safe.
    void Unregister();
    friend class World;

private:
    ObjectId id_;
};

}  // namespace engine
