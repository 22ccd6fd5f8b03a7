/*
 * Turns nodes of one parsed JSON document into live objects in a World. BuildNode creates an
 * object tree and fills its placement and component fields, while references by id, class checks
 * and errors are gathered in the builder. Resolve must follow, since it connects those references,
 * runs the checks and returns false if the builder holds an error. The caller then ends with
 * Finish, which starts the objects' lifecycle, or Abort, which destroys them. A template is built
 * by a nested SceneBuilder with its own ids, whose errors and unique values pass to the outer one.
 */
#include "engine/data/SceneBuilder.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// The keys accepted on a plain object and on a template instance alike. A new key must be added
// here as well as read below, or it is reported as unknown.
const char* const kObjectKeys[] = {"id",       "name",  "tag",        "layer",    "active",  "position",
                                   "rotation", "scale", "components", "children", "template"};

bool IsObjectKey(const std::string& key) {
    for (const char* k : kObjectKeys)
        if (key == k) return true;
    return false;
}

// Depth-first, an object's own behaviours before those of its children. It gathers ids, not
// pointers, so Finish can skip a behaviour that an earlier call destroyed.
void CollectBehaviours(GameObject& go, std::vector<ObjectId>& out) {
    for (const auto& c : go.Components())
        if (dynamic_cast<Behaviour*>(c.get())) out.push_back(c->Id());
    for (size_t i = 0; i < go.ChildCount(); ++i) CollectBehaviours(*go.Child(i), out);
}

}  // namespace

// The chain of files being placed starts with this file, so a template that leads back to it is
// caught. It is copied from file_ because the parameter has been moved from by then, which
// requires file_ to be declared before placing_.
SceneBuilder::SceneBuilder(World& world, DataLibrary& library, std::shared_ptr<const Json> document,
                           std::string file)
    : world_(world),
      library_(library),
      document_(std::move(document)),
      file_(std::move(file)),
      placing_{file_} {}

void SceneBuilder::Error(const std::string& path, const std::string& message) {
    errors_.push_back({file_, path, message});
}

// Moves the errors out and leaves the list empty. Call it after Resolve: Resolve judges success by
// this same list and would miss build errors taken earlier.
void SceneBuilder::TakeErrors(DataErrors& into) {
    for (auto& e : errors_) into.push_back(std::move(e));
    errors_.clear();
}

// Remembers the id of each tree it builds, for Finish and Abort. A non-null result does not mean
// the data was good, because most errors leave the object standing and show up when Resolve
// returns false.
GameObject* SceneBuilder::BuildNode(const Json::json_pointer& node, GameObject* parent) {
    if (!document_->contains(node)) {
        Error(node.to_string(), "no such object node");
        return nullptr;
    }
    GameObject* go = BuildObject(document_->at(node), node.to_string(), node, parent);
    if (go) roots_.push_back(go->Id());
    return go;
}

GameObject* SceneBuilder::BuildObject(const Json& node, const std::string& path,
                                      const Json::json_pointer& pointer, GameObject* parent) {
    if (!node.is_object()) {
        Error(path, "expected an object, found " + JsonTypeName(node));
        return nullptr;
    }
    // Must come before the key check and the creation below: a template instance gets its object
    // from the nested builder and has stricter rules for its keys.
    if (node.contains("template")) return BuildTemplateInstance(node, path, parent);

    for (const auto& [key, value] : node.items())
        if (!IsObjectKey(key)) Error(path + "/" + key, "unknown key '" + key + "' of a scene object");

    std::string name = "GameObject";
    if (node.contains("name")) FieldCodec<std::string>::Read(node["name"], name, *this, path + "/name");
    GameObject& go = world_.CreateGameObject(name, parent);
    // Opens construction at the top of a tree; a child below a parent already in construction is
    // covered by it. This comes before any component is added, and Finish closes it through the
    // root.
    if (!parent || !parent->InConstruction()) world_.BeginConstruction(go);
    // The pointer names this node in this document. For a template instance the nested builder
    // sets it, so the source is the template's /root node, not the node that placed it.
    go.SetSource(std::make_shared<DataNodeSource>(library_, document_, file_, pointer));
    ApplyPlacement(node, path, go);

    if (node.contains("components")) AddComponents(node["components"], path + "/components", go);
    if (node.contains("children")) {
        const Json& children = node["children"];
        if (!children.is_array()) {
            Error(path + "/children", "expected a list, found " + JsonTypeName(children));
        } else {
            // A child that fails is skipped and its siblings are still built, so one pass can
            // report errors in several of them. The pointer and the text path advance together:
            // the third child of /objects/0 is /objects/0/children/2 in both.
            for (size_t i = 0; i < children.size(); ++i) {
                std::string childPath = path + "/children/" + std::to_string(i);
                BuildObject(children[i], childPath, pointer / "children" / i, &go);
            }
        }
    }
    return &go;
}

// Both limits are inclusive, and the test is written so that NaN fails it too. Reporting stops at
// the first bad part: with a limit of 10, (0, 20, 30) gives one error, at path/1.
bool SceneBuilder::InRange(const Vector3& v, float limit, const std::string& path) {
    const float parts[] = {v.x, v.y, v.z};
    for (int i = 0; i < 3; ++i) {
        if (parts[i] >= -limit && parts[i] <= limit) continue;
        Error(path + "/" + std::to_string(i), OutOfRange(parts[i], -limit, limit));
        return false;
    }
    return true;
}

// Serves plain objects and, as overrides, the root of a finished template instance. An absent key
// leaves the object's present value alone, and a value that fails to read or is out of range is
// reported and not applied.
void SceneBuilder::ApplyPlacement(const Json& node, const std::string& path, GameObject& go) {
    if (node.contains("id")) {
        std::string id;
        if (FieldCodec<std::string>::Read(node["id"], id, *this, path + "/id")) {
            // The first object keeps the id, so references to a repeated id still resolve to that
            // one while the error makes the load fail.
            if (ids_.count(id)) {
                Error(path + "/id", "the id '" + id + "' is used twice in this file");
            } else {
                ids_[id] = go.Id();
            }
        }
    }
    if (node.contains("name")) {
        std::string name;
        if (FieldCodec<std::string>::Read(node["name"], name, *this, path + "/name")) go.SetName(name);
    }
    if (node.contains("tag")) {
        std::string tag;
        if (FieldCodec<std::string>::Read(node["tag"], tag, *this, path + "/tag")) go.SetTag(tag);
    }
    if (node.contains("layer")) {
        int layer = 0;
        if (FieldCodec<int>::Read(node["layer"], layer, *this, path + "/layer")) {
            if (layer < 0 || layer > 31) {
                Error(path + "/layer", "a layer is from 0 to 31, not " + std::to_string(layer));
            } else {
                go.SetLayer(layer);
            }
        }
    }
    Vector3 v;
    if (node.contains("position") &&
        FieldCodec<Vector3>::Read(node["position"], v, *this, path + "/position") &&
        InRange(v, kMaxPosition, path + "/position"))
        go.transform().SetLocalPosition(v);
    Quaternion q;
    if (node.contains("rotation") &&
        FieldCodec<Quaternion>::Read(node["rotation"], q, *this, path + "/rotation"))
        go.transform().SetLocalRotation(q);
    if (node.contains("scale") && FieldCodec<Vector3>::Read(node["scale"], v, *this, path + "/scale") &&
        InRange(v, kMaxScale, path + "/scale"))
        go.transform().SetLocalScale(v);
    bool active = true;
    if (node.contains("active") && FieldCodec<bool>::Read(node["active"], active, *this, path + "/active"))
        go.SetActive(active);
}

// Builds the template's root with a nested builder, then lays this node's placement over it. The
// id given here goes into this builder's ids, so this file can refer to the instance's root but
// not to objects inside the template by their ids.
GameObject* SceneBuilder::BuildTemplateInstance(const Json& node, const std::string& path,
                                                GameObject* parent) {
    for (const auto& [key, value] : node.items()) {
        if (key == "components" || key == "children")
            Error(path + "/" + key, "an object made from a template takes only placement overrides");
        else if (!IsObjectKey(key))
            Error(path + "/" + key, "unknown key '" + key + "' of a scene object");
    }
    std::string rel;
    if (!FieldCodec<std::string>::Read(node["template"], rel, *this, path + "/template")) return nullptr;
    std::shared_ptr<const Template> tmpl = LoadTemplate(path + "/template", rel);
    if (!tmpl) return nullptr;
    // Stops endless recursion. If a.json places b.json and b.json places a.json, the builder for
    // b.json holds the chain a.json, b.json and finds a.json in it.
    if (std::find(placing_.begin(), placing_.end(), tmpl->File()) != placing_.end()) {
        Error(path + "/template", "the template '" + rel + "' would contain itself");
        return nullptr;
    }

    // The template's own ids live in its own file; its references resolve there.
    // The outer build finishes or aborts the whole tree, nested objects included.
    SceneBuilder nested(world_, library_, tmpl->Document(), tmpl->File());
    nested.SetValidating(validating_);
    // Replaces the chain the nested constructor made, which is why the template's own file has to
    // be added again on the next line.
    nested.placing_ = placing_;
    nested.placing_.push_back(tmpl->File());
    GameObject* go = nested.BuildNode(Json::json_pointer("/root"), parent);
    // Runs even when no root was built, and before the errors are taken, since its result depends
    // on them.
    bool ok = nested.Resolve();
    nested.TakeErrors(errors_);
    if (!go || !ok) {
        // The outer builder gets null and so does not record this root; it has to be destroyed
        // here. The errors taken above also make the outer Resolve return false.
        nested.Abort();
        return nullptr;
    }
    for (UniqueValue& u : nested.uniques_) AddUnique(std::move(u));
    // Comes after the nested Resolve, so the template's component checks have already run, before
    // these overrides apply.
    ApplyPlacement(node, path, *go);
    return go;
}

// A bad entry or field is reported and skipped, and the rest of the list is still read.
void SceneBuilder::AddComponents(const Json& list, const std::string& path, GameObject& go) {
    if (!list.is_array()) {
        Error(path, "expected a list, found " + JsonTypeName(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        std::string cpath = path + "/" + std::to_string(i);
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Error(cpath, "a component needs a \"type\" naming its class");
            continue;
        }
        std::string type = c["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Instance().Find(type);
        if (!info || info->kind != TypeInfo::Kind::Script) {
            Error(cpath + "/type", "unknown class '" + type + "'");
            continue;
        }
        // The component is attached first and its fields are read straight into it. Handle fields
        // keep their own address until Resolve fills them, so the component must not move in
        // between.
        Component& component = go.AddComponent(info->makeScript());
        // Checks wait for Resolve, when the references are filled in. The id is kept so that a
        // component destroyed meanwhile is skipped.
        if (!info->checks.empty()) checked_.push_back({component.Id(), info, cpath});
        for (const auto& [key, value] : c.items()) {
            if (key == "type") continue;
            std::string fpath = cpath + "/" + key;
            // Handled before the field lookup, so a class's own field named "enabled" or "type"
            // cannot be set from data.
            if (key == "enabled") {
                bool enabled = true;
                auto* b = dynamic_cast<Behaviour*>(&component);
                if (!b) {
                    Error(fpath, type + " has no enabled flag");
                } else if (FieldCodec<bool>::Read(value, enabled, *this, fpath)) {
                    b->SetEnabled(enabled);
                }
                continue;
            }
            const FieldInfo* field = info->FindField(key);
            if (!field) {
                Error(fpath, "unknown field '" + key + "' of " + type);
                continue;
            }
            field->read(&component, value, *this, fpath);
        }
    }
}

// Only queued here, because the id may belong to an object that stands later in the file.
void SceneBuilder::ResolveObject(const std::string& path, const std::string& id,
                                 std::function<void(GameObject*)> resolve) {
    pending_.push_back({path, id, std::move(resolve)});
}

// References come first and class checks second, so a check sees connected handles. The result
// also covers errors left from building, not just those found here.
bool SceneBuilder::Resolve() {
    // Resolving may report errors, which must not add references, so a plain loop is safe.
    std::vector<Pending> pending;
    // Emptying the queue by swapping means a second call does not resolve the same references
    // again.
    pending.swap(pending_);
    for (Pending& p : pending) {
        auto it = ids_.find(p.id);
        GameObject* go = it == ids_.end() ? nullptr : dynamic_cast<GameObject*>(Object::Find(it->second));
        if (!go) Error(p.path, "no object with the id '" + p.id + "' in this file");
        p.resolve(go);
    }
    std::vector<Checked> checked;
    checked.swap(checked_);
    for (const Checked& c : checked)
        if (auto* component = dynamic_cast<const Component*>(Object::Find(c.id)))
            RunChecks(component, *c.info, c.path);
    return errors_.empty();
}

void SceneBuilder::CheckRecord(const void* self, const TypeInfo& info, const std::string& path) {
    RunChecks(self, info, path);
}

// Each check reports through this builder. Unique values are marked with file_, so one declared
// inside a template carries the template's file and path even after it moves to the outer builder.
void SceneBuilder::RunChecks(const void* self, const TypeInfo& info, const std::string& path) {
    DataCheck check(
        path, [this](const std::string& p, const std::string& message) { Error(p, message); },
        [this](const std::string& space, const std::string& p, const std::string& value) {
            AddUnique({space, value, file_, p});
        },
        validating_);
    for (const auto& run : info.checks) run(self, check);
}

std::string SceneBuilder::AlsoUsedMessage(const UniqueValue& first) {
    return "the " + first.space + " '" + first.value + "' is also used at " + first.file + ":" + first.path;
}

// Keeps the first use of a value and reports later ones. If s.json places t.json twice, the second
// copy's value has the same file and path as the first, so the message says it is placed more than
// once in s.json. A clash between two different places names the first one instead.
void SceneBuilder::AddUnique(UniqueValue value) {
    for (const UniqueValue& u : uniques_) {
        if (u.space != value.space || u.value != value.value) continue;
        // Pushed directly because Error would stamp file_ on it, while the value may come from a
        // template's file.
        if (u.file == value.file && u.path == value.path)
            errors_.push_back(
                {value.file, value.path,
                 "the " + value.space + " '" + value.value + "' is placed more than once in " + file_});
        else
            errors_.push_back({value.file, value.path, AlsoUsedMessage(u)});
        return;
    }
    uniques_.push_back(std::move(value));
}

// Collects all behaviours first, then calls OnValidate on each while the trees are still in
// construction, and then ends construction root by root. Ids are looked up again at each step
// since these calls may destroy objects. Template instances are reached through the trees, so
// nested builders need no Finish.
void SceneBuilder::Finish() {
    std::vector<ObjectId> behaviours;
    for (ObjectId id : roots_)
        if (auto* go = dynamic_cast<GameObject*>(Object::Find(id))) CollectBehaviours(*go, behaviours);
    for (ObjectId id : behaviours)
        if (auto* b = dynamic_cast<Behaviour*>(Object::Find(id))) b->OnValidate();
    for (ObjectId id : roots_)
        if (auto* go = dynamic_cast<GameObject*>(Object::Find(id))) world_.EndConstruction(*go);
    roots_.clear();
}

// Destroys the trees built so far but keeps the errors for TakeErrors. After Finish it does
// nothing, as the roots are already cleared.
void SceneBuilder::Abort() {
    for (ObjectId id : roots_)
        if (Object* o = Object::Find(id)) world_.DestroyImmediate(*o);
    roots_.clear();
}

std::shared_ptr<const void> SceneBuilder::LoadAsset(const std::string& path, const std::string& relativePath,
                                                    const std::type_info& type) {
    DataErrors errors;
    auto asset = library_.LoadAssetOfType(relativePath, type, &errors);
    AdoptLoadErrors(path, relativePath, asset != nullptr, "asset", errors);
    return asset;
}

std::shared_ptr<const Template> SceneBuilder::LoadTemplate(const std::string& path,
                                                           const std::string& relativePath) {
    DataErrors errors;
    auto tmpl = library_.LoadTemplate(relativePath, &errors);
    AdoptLoadErrors(path, relativePath, tmpl != nullptr, "template", errors);
    return tmpl;
}

std::string SceneBuilder::DataFilePath(const std::string& path, const std::string& relativePath) {
    std::string full = library_.FilePath(relativePath);
    if (full.empty()) Error(path, "'" + relativePath + "' is not a file inside the data folder");
    return full;
}

// Brings a referenced file's errors into this builder. If a.json names b.json at
// /objects/0/template, an error of b.json with an empty path moves to that place in a.json, while
// one at /root/tag keeps its own file and path.
void SceneBuilder::AdoptLoadErrors(const std::string& path, const std::string& relativePath, bool loaded,
                                   const char* what, DataErrors& errors) {
    // A failed load that gave no reason still has to leave an error, or Resolve could return true.
    if (!loaded && errors.empty())
        Error(path, std::string("cannot load the ") + what + " '" + relativePath + "'");
    for (auto& e : errors) {
        // A whole-file error of the referenced file is shown where the reference stands.
        if (e.path.empty() && e.file == relativePath) {
            Error(path, e.message);
        } else {
            errors_.push_back(std::move(e));
        }
    }
}

// Must accept the same kinds as ReadRecord: a registered type that is not a script.
bool SceneBuilder::HasRecord(const std::type_info& type) const {
    const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(type));
    return info && info->kind != TypeInfo::Kind::Script;
}

bool SceneBuilder::ReadRecord(const Json& j, void* out, const std::type_info& type, const std::string& path) {
    const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(type));
    if (!info || info->kind == TypeInfo::Kind::Script) {
        Error(path, "the field's type " + SimpleTypeName(type) + " cannot be read from data");
        return false;
    }
    return ReadFields(j, out, *info, path);
}

// Writes into `out` in place, which must point to an object of the type `info` describes. Absent
// fields keep their values, and fields read before a failure stay written.
bool SceneBuilder::ReadFields(const Json& j, void* out, const TypeInfo& info, const std::string& path) {
    if (!j.is_object()) {
        Error(path, "expected an object (" + info.name + "), found " + JsonTypeName(j));
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        const FieldInfo* field = info.FindField(key);
        if (!field) {
            Error(path + "/" + key, "unknown field '" + key + "' of " + info.name);
            ok = false;
            continue;
        }
        // The read stands before `&& ok` so that later fields are still read, and their errors
        // reported, after one has failed.
        ok = field->read(out, value, *this, path + "/" + key) && ok;
    }
    return ok;
}

}  // namespace engine
