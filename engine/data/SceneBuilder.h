#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class DataLibrary;
class GameObject;
class World;

// Where a scene object came from: the node of a data file, so that World::Instantiate can
// build the same object again.
class DataNodeSource final : public ObjectSource {
public:
    DataNodeSource(DataLibrary& library, std::shared_ptr<const Json> document, std::string file,
                   Json::json_pointer node)
        : library(&library), document(std::move(document)), file(std::move(file)), node(std::move(node)) {}

    DataLibrary* library;
    std::shared_ptr<const Json> document;
    std::string file;
    Json::json_pointer node;
};

// Builds object trees from one data file. Objects stay in construction (no lifecycle calls)
// until Finish(), so that references and placement are complete before anything wakes up.
class SceneBuilder final : public LoadContext {
public:
    // A value that a class check declared unique (DataCheck::Unique), and where it stands.
    struct UniqueValue {
        std::string space;
        std::string value;
        std::string file;
        std::string path;
    };
    // "the <space> '<value>' is also used at <file>:<path>" for a value met again elsewhere.
    static std::string AlsoUsedMessage(const UniqueValue& first);

    // How far an object may be placed from its parent, and how much it may scale it, each way
    // on each axis: far beyond any building or screen the game lays out, well inside what a
    // float keeps exact enough to draw and walk on.
    static constexpr float kMaxPosition = 10000.0f;
    static constexpr float kMaxScale = 1000.0f;

    SceneBuilder(World& world, DataLibrary& library, std::shared_ptr<const Json> document, std::string file);

    // Builds the node below `parent`; null on errors (the partial tree is removed by Abort).
    GameObject* BuildNode(const Json::json_pointer& node, GameObject* parent);
    // Resolves references, then runs the class checks of every component built. False when
    // any error was reported.
    bool Resolve();
    // Designer-edit calls, then creation and enable calls for every built root.
    void Finish();
    // Removes everything built; no lifecycle call has run.
    void Abort();

    // Builds for validation (a scratch world): the class checks are told so (DataCheck::Validating).
    void SetValidating(bool validating) { validating_ = validating; }

    const DataErrors& Errors() const { return errors_; }
    void TakeErrors(DataErrors& into);
    // The unique values of everything built, nested templates included.
    const std::vector<UniqueValue>& Uniques() const { return uniques_; }
    // Runs the class checks of a record or asset read by ReadFields.
    void CheckRecord(const void* self, const TypeInfo& info, const std::string& path);

    void Error(const std::string& path, const std::string& message) override;
    void ResolveObject(const std::string& path, const std::string& id,
                       std::function<void(GameObject*)> resolve) override;
    std::shared_ptr<const void> LoadAsset(const std::string& path, const std::string& relativePath,
                                          const std::type_info& type) override;
    std::shared_ptr<const Template> LoadTemplate(const std::string& path,
                                                 const std::string& relativePath) override;
    std::string DataFilePath(const std::string& path, const std::string& relativePath) override;
    bool ReadRecord(const Json& j, void* out, const std::type_info& type, const std::string& path) override;
    bool HasRecord(const std::type_info& type) const override;
    // Reads designer fields into a record or asset of the given registered type.
    bool ReadFields(const Json& j, void* out, const TypeInfo& info, const std::string& path);

private:
    // Moves the errors of loading a referenced file into this build's errors.
    void AdoptLoadErrors(const std::string& path, const std::string& relativePath, bool loaded,
                         const char* what, DataErrors& errors);
    struct Checked {
        ObjectId id;
        const TypeInfo* info;
        std::string path;
    };
    void RunChecks(const void* self, const TypeInfo& info, const std::string& path);
    // Adds a unique value; a second one of the same space and value is an error.
    void AddUnique(UniqueValue value);
    struct Pending {
        std::string path;
        std::string id;
        std::function<void(GameObject*)> resolve;
    };

    GameObject* BuildObject(const Json& node, const std::string& path, const Json::json_pointer& pointer,
                            GameObject* parent);
    GameObject* BuildTemplateInstance(const Json& node, const std::string& path, GameObject* parent);
    void ApplyPlacement(const Json& node, const std::string& path, GameObject& go);
    // An error at `path/<axis>` when a part of `v` lies beyond `limit` either way.
    bool InRange(const Vector3& v, float limit, const std::string& path);
    void AddComponents(const Json& list, const std::string& path, GameObject& go);

    World& world_;
    DataLibrary& library_;
    bool validating_ = false;
    std::shared_ptr<const Json> document_;
    std::string file_;
    DataErrors errors_;
    std::unordered_map<std::string, ObjectId> ids_;
    std::vector<Pending> pending_;
    std::vector<ObjectId> roots_;
    std::vector<Checked> checked_;
    std::vector<UniqueValue> uniques_;
    // The files whose objects are being built, outermost first: a template met again here
    // would place itself without end.
    std::vector<std::string> placing_;
};

}  // namespace engine
