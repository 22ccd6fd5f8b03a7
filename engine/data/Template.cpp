/*
 * Turns a stored data document into live objects: both overloads hand its "/root" node to
 * DataLibrary::Build and return the object that comes back. Errors are gathered in a local list
 * and only logged, so the caller sees just the pointer.
 */
#include "engine/data/Template.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"

namespace engine {

// The library is held as a bare pointer and must outlive the template.
Template::Template(std::shared_ptr<const Json> document, std::string file, DataLibrary& library)
    : document_(std::move(document)), file_(std::move(file)), library_(&library) {}

GameObject* Template::Instantiate(World& world, GameObject* parent) const {
    DataErrors errors;
    GameObject* go = library_->Build(world, document_, file_, Json::json_pointer("/root"), parent, &errors);
    for (const DataError& e : errors) Log::Error(e.ToString());
    return go;
}

GameObject* Template::Instantiate(World& world, const Vector3& position, const Quaternion& rotation,
                                  GameObject* parent) const {
    DataErrors errors;
    // Build gets the placement as a callback because the creation and enable calls have already
    // run when it returns.
    GameObject* go = library_->Build(world, document_, file_, Json::json_pointer("/root"), parent, &errors,
                                     [&](GameObject& root) {
                                         root.transform().SetPosition(position);
                                         root.transform().SetRotation(rotation);
                                     });
    for (const DataError& e : errors) Log::Error(e.ToString());
    return go;
}

}  // namespace engine
