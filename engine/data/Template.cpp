/*
 * Makes object copies from a shared JSON document and answers questions about its root without
 * building it. Both ways of instantiating hand the document's "/root" node to the library's Build
 * and log the errors it collects. The script search reads the JSON directly, trying the root's own
 * components first and then the template the root names, file by file.
 */
#include "engine/data/Template.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {
// Templates made from templates: deeper than any designer goes, and a cycle ends here.
constexpr int kMaxTemplateDepth = 16;
}  // namespace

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
    GameObject* go = library_->Build(world, document_, file_, Json::json_pointer("/root"), parent, &errors,
                                     [&](GameObject& root) {
                                         root.transform().SetPosition(position);
                                         root.transform().SetRotation(rotation);
                                     });
    for (const DataError& e : errors) Log::Error(e.ToString());
    return go;
}

bool Template::RootHasScript(const std::function<bool(const Component&)>& test) const {
    return RootHasScript(test, 0);
}

bool Template::RootHasScript(const std::function<bool(const Component&)>& test, int depth) const {
    // Checked first because at() throws on a missing key; a document without a root simply has no
    // script.
    if (!document_->contains("root")) return false;
    const Json& root = document_->at("root");
    if (root.contains("components") && root["components"].is_array()) {
        for (const Json& c : root["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
            const TypeInfo* info = TypeRegistry::Instance().Find(c["type"].get<std::string>());
            // Records and assets leave makeScript empty, and calling an empty std::function
            // throws.
            if (!info || !info->makeScript) continue;
            // The probe is default-constructed with no designer fields read, so `test` can judge
            // only its class and defaults. It dies with this statement, so `test` must not keep a
            // reference.
            if (std::unique_ptr<Component> probe = info->makeScript(); test(*probe)) return true;
        }
    }
    if (root.contains("template") && root["template"].is_string()) {
        DataErrors ignored;  // a template that cannot be read is its own error where it is named
        // The first document has depth 0, so a chain is searched through depth 16; a base named
        // there counts as no match, which ends a cycle such as A naming B and B naming A.
        if (auto base = library_->LoadTemplate(root["template"].get<std::string>(), &ignored))
            return depth < kMaxTemplateDepth && base->RootHasScript(test, depth + 1);
    }
    return false;
}

}  // namespace engine
