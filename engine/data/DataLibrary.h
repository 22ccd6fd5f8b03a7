#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>

#include "engine/data/DataError.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/Template.h"

namespace engine {

class World;

// The designer data folder: scenes (files with "objects"), templates (files with "root") and
// assets (files with "asset" naming a registered asset type and "fields"). Files are read once
// and cached. Every problem is one DataError naming the file and the JSON path.
class DataLibrary {
public:
    explicit DataLibrary(std::string root);
    ~DataLibrary();

    // The library game code uses (set by the app and by tests).
    static DataLibrary& Default();
    static void SetDefault(std::shared_ptr<DataLibrary> library);

    const std::string& Root() const { return root_; }
    // The full path of a file named inside the data folder; empty when the name leads outside.
    std::string FilePath(const std::string& relativePath) const;

    // Builds a scene file into the world: its root objects are created, references resolved,
    // designer-edit calls made, then creation and enable calls run depth-first in file order.
    // Nothing is created when the file has errors.
    bool LoadScene(World& world, const std::string& relativePath, DataErrors* errors = nullptr);

    std::shared_ptr<const Template> LoadTemplate(const std::string& relativePath,
                                                 DataErrors* errors = nullptr);

    template <class T>
    std::shared_ptr<const T> LoadAsset(const std::string& relativePath, DataErrors* errors = nullptr) {
        return std::static_pointer_cast<const T>(LoadAssetOfType(relativePath, typeid(T), errors));
    }
    std::shared_ptr<const void> LoadAssetOfType(const std::string& relativePath, std::type_index type,
                                                DataErrors* errors);

    // Checks one file, or every .json file below the root, building each in a scratch world
    // without running any lifecycle call, the class checks included. Returns every error
    // found; ValidateAll also reports a unique value (DataCheck::Unique) used in two files.
    DataErrors ValidateFile(const std::string& relativePath);
    DataErrors ValidateAll();
    // Reads every file below the root at once and parses them on other threads while the caller
    // goes on (files are otherwise read when first named); a file is the same document, or gives
    // the same error when it is named, as one read then.
    void ReadAll();
    // A digest of every file's name and bytes as ReadAll found them: what ValidateAll found holds
    // for as long as this stays the same. 0 before ReadAll or when a file could not be read.
    uint64_t ContentKey() const { return contentKey_; }

    // Builds one object node of a document below `parent`; `place` runs before any lifecycle
    // call. Used by Template and World::Instantiate.
    GameObject* Build(World& world, const std::shared_ptr<const Json>& document, const std::string& file,
                      const Json::json_pointer& node, GameObject* parent, DataErrors* errors,
                      const std::function<void(GameObject&)>& place = {});
    // Lets World::Instantiate copy objects built from this library's data.
    void Attach(World& world);

private:
    static constexpr size_t kReadThreads = 8;
    struct Parsing;
    std::shared_ptr<const Json> ReadDocument(const std::string& relativePath, DataErrors& errors);
    bool SafeRelative(const std::string& relativePath) const;
    DataErrors ValidateDocument(const std::string& relativePath, const std::shared_ptr<const Json>& document,
                                std::vector<SceneBuilder::UniqueValue>* uniques);

    std::string root_;
    std::map<std::string, std::shared_ptr<const Json>> documents_;
    std::map<std::string, std::shared_ptr<const Template>> templates_;
    std::map<std::string, std::shared_ptr<const void>> assets_;
    std::set<std::string> loadingAssets_;          // being read now: met again, an asset refers to itself
    std::map<std::string, DataError> readErrors_;  // of files ReadAll parsed, told when named again
    std::unique_ptr<Parsing> parsing_;
    uint64_t contentKey_ = 0;
};

}  // namespace engine
