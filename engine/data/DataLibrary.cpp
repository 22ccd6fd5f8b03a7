#include "engine/data/DataLibrary.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <set>
#include <thread>

#include "engine/core/Hash64.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonReader.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::shared_ptr<DataLibrary>& DefaultSlot() {
    static std::shared_ptr<DataLibrary> library;
    return library;
}

// Reads a whole file without exceptions: a folder or a read error is simply false.
bool ReadFile(const fs::path& path, std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// Asset files hold the asset's class name beside its fields.
constexpr const char* kAssetKey = "asset";
}  // namespace

DataLibrary::DataLibrary(std::string root) : root_(std::move(root)) {}

DataLibrary& DataLibrary::Default() {
    auto& slot = DefaultSlot();
    if (!slot) slot = std::make_shared<DataLibrary>("data");
    return *slot;
}

void DataLibrary::SetDefault(std::shared_ptr<DataLibrary> library) {
    DefaultSlot() = std::move(library);
}

bool DataLibrary::SafeRelative(const std::string& relativePath) const {
    // Data files name each other only inside the data folder.
    fs::path p(relativePath);
    if (relativePath.empty() || p.is_absolute()) return false;
    return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

std::string DataLibrary::FilePath(const std::string& relativePath) const {
    if (!SafeRelative(relativePath)) return {};
    return (fs::path(root_) / relativePath).string();
}

DataLibrary::ReadResult DataLibrary::ReadAndParse(const std::string& relativePath) const {
    ReadResult r;
    fs::path full = fs::path(root_) / relativePath;
    r.read = ReadFile(full, r.text);
    if (!r.read) {
        r.error = {relativePath, "", "cannot read " + full.string()};
        return r;
    }
    auto doc = std::make_shared<Json>();
    JsonReader::Problem problem;
    if (!JsonReader::Parse(r.text, *doc, problem)) {
        r.error = {relativePath, problem.path, problem.message};
    } else if (!doc->is_object()) {
        r.error = {relativePath, "", "the file must hold a JSON object"};
    } else {
        r.document = std::move(doc);
    }
    return r;
}

std::shared_ptr<const Json> DataLibrary::ReadDocument(const std::string& relativePath, DataErrors& errors) {
    auto it = documents_.find(relativePath);
    if (it != documents_.end()) return it->second;
    if (auto bad = readErrors_.find(relativePath); bad != readErrors_.end()) {
        errors.push_back(bad->second);
        return nullptr;
    }
    if (!SafeRelative(relativePath)) {
        errors.push_back({relativePath, "", "a data file is named by a path inside the data folder"});
        return nullptr;
    }
    ReadResult r = ReadAndParse(relativePath);
    if (!r.document) {
        errors.push_back(std::move(r.error));
        return nullptr;
    }
    documents_[relativePath] = r.document;
    return r.document;
}

void DataLibrary::ReadAll() {
    if (readAll_) return;
    readAll_ = true;
    std::error_code ec;
    std::vector<std::string> files;
    std::vector<uintmax_t> sizes;
    for (auto it = fs::recursive_directory_iterator(root_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            files.push_back(it->path().lexically_relative(root_).generic_string());
            sizes.push_back(it->file_size(ec));
        }
        if (ec) break;
    }
    if (ec) return;
    std::vector<size_t> byName(files.size());
    for (size_t i = 0; i < files.size(); ++i) byName[i] = i;
    std::sort(byName.begin(), byName.end(), [&](size_t a, size_t b) { return files[a] < files[b]; });
    // The largest files go first, so that the last thread to finish does not start on one.
    std::vector<size_t> bySize = byName;
    std::stable_sort(bySize.begin(), bySize.end(), [&](size_t a, size_t b) { return sizes[a] > sizes[b]; });

    // Parsing is most of a start's loading time and every file parses on its own, so the files
    // are shared out to a few threads; what they find is put in place in file order.
    std::vector<ReadResult> results(files.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k; (k = next.fetch_add(1)) < files.size();) {
            const size_t i = bySize[k];
            if (fs::path(files[i]).extension() == ".json")
                results[i] = ReadAndParse(files[i]);
            else
                results[i].read = ReadFile(fs::path(root_) / files[i], results[i].text);
        }
    };
    const size_t threads =
        std::min<size_t>({files.size(), kReadThreads, std::max(1u, std::thread::hardware_concurrency())});
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();

    Hash64 h;
    bool whole = true;
    for (size_t i : byName) {
        ReadResult& r = results[i];
        if (r.document)
            documents_.emplace(files[i], std::move(r.document));
        else if (!r.error.file.empty())
            readErrors_.emplace(files[i], std::move(r.error));
        whole = whole && r.read;
        h.AddPiece(files[i]);
        h.AddPiece(r.text);
    }
    contentKey_ = whole ? (h.Value() | 1) : 0;
}

void DataLibrary::Attach(World& world) {
    world.SetInstantiator([](World& w, const ObjectSource& source, GameObject* parent) -> GameObject* {
        auto* node = dynamic_cast<const DataNodeSource*>(&source);
        if (!node) return nullptr;
        DataErrors errors;
        GameObject* go = node->library->Build(w, node->document, node->file, node->node, parent, &errors);
        for (const DataError& e : errors) Log::Error(e.ToString());
        return go;
    });
}

GameObject* DataLibrary::Build(World& world, const std::shared_ptr<const Json>& document,
                               const std::string& file, const Json::json_pointer& node, GameObject* parent,
                               DataErrors* errors, const std::function<void(GameObject&)>& place) {
    Attach(world);
    SceneBuilder builder(world, *this, document, file);
    GameObject* go = builder.BuildNode(node, parent);
    bool ok = builder.Resolve() && go;
    if (!ok) {
        builder.Abort();
        if (errors) builder.TakeErrors(*errors);
        return nullptr;
    }
    if (place) place(*go);
    builder.Finish();
    return dynamic_cast<GameObject*>(Object::Find(go->Id()));
}

bool DataLibrary::LoadScene(World& world, const std::string& relativePath, DataErrors* errors) {
    DataErrors local;
    DataErrors& out = errors ? *errors : local;
    auto doc = ReadDocument(relativePath, out);
    if (!doc) return false;
    if (!doc->contains("objects") || !(*doc)["objects"].is_array()) {
        out.push_back({relativePath, "/objects", "a scene needs a list \"objects\""});
        return false;
    }
    for (const auto& [key, value] : doc->items())
        if (key != "objects" && key != "name")
            out.push_back({relativePath, "/" + key, "unknown key '" + key + "' of a scene"});
    if (!out.empty()) return false;

    Attach(world);
    SceneBuilder builder(world, *this, doc, relativePath);
    for (size_t i = 0; i < (*doc)["objects"].size(); ++i)
        builder.BuildNode(Json::json_pointer("/objects") / i, nullptr);
    if (!builder.Resolve()) {
        builder.Abort();
        builder.TakeErrors(out);
        return false;
    }
    builder.Finish();
    return true;
}

std::shared_ptr<const Template> DataLibrary::LoadTemplate(const std::string& relativePath,
                                                          DataErrors* errors) {
    auto it = templates_.find(relativePath);
    if (it != templates_.end()) return it->second;
    DataErrors local;
    DataErrors& out = errors ? *errors : local;
    auto doc = ReadDocument(relativePath, out);
    if (!doc) return nullptr;
    if (!doc->contains("root") || !(*doc)["root"].is_object()) {
        out.push_back({relativePath, "", "a template needs an object \"root\""});
        return nullptr;
    }
    for (const auto& [key, value] : doc->items())
        if (key != "root") {
            out.push_back({relativePath, "/" + key, "unknown key '" + key + "' of a template"});
            return nullptr;
        }
    auto tmpl = std::make_shared<const Template>(doc, relativePath, *this);
    templates_[relativePath] = tmpl;
    return tmpl;
}

std::shared_ptr<const void> DataLibrary::LoadAssetOfType(const std::string& relativePath,
                                                         std::type_index type, DataErrors* errors) {
    DataErrors local;
    DataErrors& out = errors ? *errors : local;
    auto doc = ReadDocument(relativePath, out);
    if (!doc) return nullptr;
    if (!doc->contains(kAssetKey) || !(*doc)[kAssetKey].is_string()) {
        out.push_back({relativePath, "/asset", "an asset file needs \"asset\" naming its class"});
        return nullptr;
    }
    std::string className = (*doc)[kAssetKey].get<std::string>();
    const TypeInfo* info = TypeRegistry::Instance().Find(className);
    if (!info || info->kind != TypeInfo::Kind::Asset) {
        out.push_back({relativePath, "/asset", "unknown asset class '" + className + "'"});
        return nullptr;
    }
    const TypeInfo* wanted = TypeRegistry::Instance().Find(type);
    if (info != wanted) {
        out.push_back({relativePath, "/asset",
                       "holds a " + className + " where a " +
                           (wanted ? wanted->name : std::string("unregistered class")) + " is expected"});
        return nullptr;
    }
    auto it = assets_.find(relativePath);
    if (it != assets_.end()) return it->second;
    if (!loadingAssets_.insert(relativePath).second) {
        out.push_back({relativePath, "", "the asset refers to itself, directly or through other assets"});
        return nullptr;
    }
    struct Loaded {
        std::set<std::string>& loading;
        const std::string& path;
        ~Loaded() { loading.erase(path); }
    } loaded{loadingAssets_, relativePath};

    std::shared_ptr<void> asset = info->makeRecord();
    // Reading needs a world only for object references, which an asset cannot hold.
    std::unique_ptr<World> scratch;
    World* world = World::CurrentOrNull();
    if (!world) {
        scratch = std::make_unique<World>();
        world = scratch.get();
    }
    SceneBuilder reader(*world, *this, doc, relativePath);
    Json fields = *doc;
    fields.erase(kAssetKey);
    if (reader.ReadFields(fields, asset.get(), *info, "")) reader.CheckRecord(asset.get(), *info, "");
    reader.Resolve();
    if (!reader.Errors().empty()) {
        reader.TakeErrors(out);
        return nullptr;
    }
    assets_[relativePath] = asset;
    return asset;
}

DataErrors DataLibrary::ValidateDocument(const std::string& relativePath,
                                         const std::shared_ptr<const Json>& doc,
                                         std::vector<SceneBuilder::UniqueValue>* uniques) {
    DataErrors errors;
    if (doc->contains("objects")) {
        // A scratch world: objects are built but never woken, then thrown away.
        World scratch;
        SceneBuilder builder(scratch, *this, doc, relativePath);
        if (!(*doc)["objects"].is_array()) {
            errors.push_back({relativePath, "/objects", "a scene needs a list \"objects\""});
            return errors;
        }
        for (const auto& [key, value] : doc->items())
            if (key != "objects" && key != "name")
                errors.push_back({relativePath, "/" + key, "unknown key '" + key + "' of a scene"});
        for (size_t i = 0; i < (*doc)["objects"].size(); ++i)
            builder.BuildNode(Json::json_pointer("/objects") / i, nullptr);
        builder.Resolve();
        builder.Abort();
        builder.TakeErrors(errors);
        if (uniques) *uniques = builder.Uniques();
    } else if (doc->contains("root")) {
        if (!LoadTemplate(relativePath, &errors)) return errors;
        World scratch;
        SceneBuilder builder(scratch, *this, doc, relativePath);
        builder.BuildNode(Json::json_pointer("/root"), nullptr);
        builder.Resolve();
        builder.Abort();
        builder.TakeErrors(errors);
        if (uniques) *uniques = builder.Uniques();
    } else if (doc->contains(kAssetKey)) {
        const TypeInfo* info = (*doc)[kAssetKey].is_string()
                                   ? TypeRegistry::Instance().Find((*doc)[kAssetKey].get<std::string>())
                                   : nullptr;
        if (!info || info->kind != TypeInfo::Kind::Asset) {
            errors.push_back({relativePath, "/asset", "unknown asset class " + (*doc)[kAssetKey].dump()});
        } else {
            LoadAssetOfType(relativePath, info->type, &errors);
        }
    } else {
        errors.push_back({relativePath, "",
                          "neither a scene (\"objects\"), a template (\"root\") nor an asset (\"asset\")"});
    }
    return errors;
}

DataErrors DataLibrary::ValidateFile(const std::string& relativePath) {
    DataErrors errors;
    auto doc = ReadDocument(relativePath, errors);
    if (!doc) return errors;
    return ValidateDocument(relativePath, doc, nullptr);
}

DataErrors DataLibrary::ValidateAll() {
    ReadAll();
    DataErrors errors;
    std::error_code ec;
    if (!fs::is_directory(root_, ec)) {
        errors.push_back({root_, "", "not a folder"});
        return errors;
    }
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(it->path().lexically_relative(root_).generic_string());
    }
    std::sort(files.begin(), files.end());
    // Unique values across files: the first place a value stands wins; a value declared in a
    // template is the same place in every file that builds it.
    std::vector<SceneBuilder::UniqueValue> first;
    for (const std::string& f : files) {
        DataErrors e;
        std::vector<SceneBuilder::UniqueValue> uniques;
        if (auto doc = ReadDocument(f, e)) e = ValidateDocument(f, doc, &uniques);
        errors.insert(errors.end(), e.begin(), e.end());
        for (const SceneBuilder::UniqueValue& u : uniques) {
            auto seen = std::find_if(first.begin(), first.end(), [&](const SceneBuilder::UniqueValue& x) {
                return x.space == u.space && x.value == u.value;
            });
            if (seen == first.end())
                first.push_back(u);
            else if (seen->file != u.file || seen->path != u.path)
                errors.push_back({u.file, u.path, SceneBuilder::AlsoUsedMessage(*seen)});
        }
    }
    // The same fault seen through two files (a template and a level placing it) shows once.
    DataErrors unique;
    for (DataError& e : errors) {
        bool dup = std::any_of(unique.begin(), unique.end(), [&](const DataError& u) {
            return u.file == e.file && u.path == e.path && u.message == e.message;
        });
        if (!dup) unique.push_back(std::move(e));
    }
    return unique;
}

}  // namespace engine
