/*
 * Loads the JSON files of one data folder as scenes, templates and assets, and validates them.
 * Documents come through ReadDocument, which caches them and takes them from ReadAll's parsing
 * threads when those have run. Objects are then made by a SceneBuilder in a fixed order: build the
 * nodes, Resolve their references, then Finish, or Abort if the result is not wanted. Templates
 * and assets are shared by path after their first good load, while a scene is built anew each
 * time. Parsing threads work on the Parsing record alone; the library's own caches have no lock
 * and belong to the calling thread.
 */
#include "engine/data/DataLibrary.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/Hash64.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/core/World.h"
#include "engine/data/JsonReader.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::shared_ptr<DataLibrary>& DefaultSlot() {
    // A static inside the function is made on first use, so the slot is ready even for code that
    // runs before main.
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
    // On Linux fopen opens a folder without complaint and just the read fails, so this flag is
    // what tells a folder from an empty file.
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// Asset files hold the asset's class name beside its fields.
constexpr const char* kAssetKey = "asset";
}  // namespace

// Made on first use with the folder "data", relative to the working directory. After
// SetDefault(nullptr) the next call makes a fresh one. A reference from here lasts only as long as
// some shared_ptr holds that library, so SetDefault may end it.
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
    // Whole path parts are compared: "a/../b.json" is refused although it would end up inside the
    // folder, while a file named "..b.json" passes.
    return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

// An empty result means the path was refused; whether the file exists is not looked at.
std::string DataLibrary::FilePath(const std::string& relativePath) const {
    if (!SafeRelative(relativePath)) return {};
    return (fs::path(root_) / relativePath).string();
}

namespace {

// A file's bytes made into a document, or the one error that says why not.
struct Parsed {
    std::shared_ptr<const Json> document;
    DataError error;
};

// Fills either the document or the error, so callers test the document alone. It uses nothing of
// the library's state, which is what lets several threads run it at once.
Parsed Parse(const std::string& relativePath, const std::string& text) {
    Parsed p;
    auto doc = std::make_shared<Json>();
    JsonReader::Problem problem;
    if (!JsonReader::Parse(text, *doc, problem))
        p.error = {relativePath, problem.path, problem.message};
    else if (!doc->is_object())
        p.error = {relativePath, "", "the file must hold a JSON object"};
    else
        p.document = std::move(doc);
    return p;
}

}  // namespace

// The files ReadAll read, parsed on other threads; a file is taken from here the first time it
// is named, waiting for its parse if need be.
struct DataLibrary::Parsing {
    // files, texts, results and done share one index per file. The names, texts and order are
    // complete before the first thread starts and do not change while threads run, so they are
    // read without the lock; results and done are guarded by mutex.
    std::vector<std::string> files;
    std::vector<std::string> texts;
    std::vector<size_t> order;  // largest first, so that no thread starts on a big file last
    std::vector<Parsed> results;
    std::vector<char> done;
    // Used by the calling thread alone, so it needs no lock. Only files that are also in order may
    // stand here, or Take would wait for a parse that nobody does.
    std::map<std::string, size_t> waiting;  // not taken yet
    // The next position in order, not a file index. Each fetch_add gives a thread a place of its
    // own, so no file is parsed twice.
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable parsed;
    std::vector<std::thread> threads;

    void Work() {
        for (size_t k; !stop && (k = next.fetch_add(1)) < order.size();) {
            const size_t i = order[k];
            Parsed p = Parse(files[i], texts[i]);
            // The lock is taken after the parse, just to store the result, so that threads parse
            // side by side.
            std::lock_guard lock(mutex);
            results[i] = std::move(p);
            done[i] = 1;
            parsed.notify_all();
        }
    }
    // Moves the result out, so each file can be taken once; ReadDocument drops it from waiting
    // straight after.
    Parsed Take(size_t i) {
        std::unique_lock lock(mutex);
        parsed.wait(lock, [&] { return done[i] != 0; });
        return std::move(results[i]);
    }
    ~Parsing() {
        // Each thread finishes the file it is on and then sees stop, so a library dropped early
        // waits for one file per thread at most. The joins must come before the members that the
        // threads use are destroyed.
        stop = true;
        for (std::thread& t : threads) t.join();
    }
};

DataLibrary::DataLibrary(std::string root) : root_(std::move(root)) {}
// Defined here because destroying parsing_ needs the full definition of Parsing, which stands in
// this file.
DataLibrary::~DataLibrary() = default;

// Looks in turn at the cache, the background parses, their remembered errors and the disk. A file
// that failed its background parse gives the same error each time it is named, while one that
// fails when read from disk here is tried again next time. The path is the key as it is spelled,
// so "./a.json" and "a.json" are cached apart.
std::shared_ptr<const Json> DataLibrary::ReadDocument(const std::string& relativePath, DataErrors& errors) {
    auto it = documents_.find(relativePath);
    if (it != documents_.end()) return it->second;
    if (parsing_) {
        if (auto w = parsing_->waiting.find(relativePath); w != parsing_->waiting.end()) {
            Parsed p = parsing_->Take(w->second);
            // Dropped whether the parse went well or not; from now on documents_ or readErrors_
            // answers for this file.
            parsing_->waiting.erase(w);
            if (p.document) return documents_[relativePath] = std::move(p.document);
            readErrors_[relativePath] = p.error;
        }
    }
    if (auto bad = readErrors_.find(relativePath); bad != readErrors_.end()) {
        errors.push_back(bad->second);
        return nullptr;
    }
    if (!SafeRelative(relativePath)) {
        errors.push_back({relativePath, "", "a data file is named by a path inside the data folder"});
        return nullptr;
    }
    fs::path full = fs::path(root_) / relativePath;
    std::string text;
    if (!ReadFile(full, text)) {
        errors.push_back({relativePath, "", "cannot read " + full.string()});
        return nullptr;
    }
    Parsed p = Parse(relativePath, text);
    if (!p.document) {
        errors.push_back(std::move(p.error));
        return nullptr;
    }
    return documents_[relativePath] = std::move(p.document);
}

// Reads the texts on the calling thread, makes the content key from them and leaves the parsing to
// other threads. It works once per library: files added to the folder later are not noticed here,
// but ReadDocument still finds them on disk.
void DataLibrary::ReadAll() {
    if (parsing_) return;
    parsing_ = std::make_unique<Parsing>();
    Parsing& work = *parsing_;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec))
            work.files.push_back(it->path().lexically_relative(root_).generic_string());
        if (ec) break;
    }
    if (ec) {
        // After a failed walk nothing is waiting, so ReadDocument goes to the disk for each file,
        // and contentKey_ is left as it was.
        work.files.clear();
        return;
    }
    // A folder walk promises no order; sorting makes the same files give the same key on every
    // run.
    std::sort(work.files.begin(), work.files.end());
    work.texts.resize(work.files.size());
    Hash64 h;
    bool whole = true;
    for (size_t i = 0; i < work.files.size(); ++i) {
        const bool read = ReadFile(fs::path(root_) / work.files[i], work.texts[i]);
        whole = whole && read;
        // Names count as well as contents, so a rename changes the key. Files that are not JSON
        // count too, since the extension is looked at only afterwards.
        h.AddPiece(work.files[i]);
        h.AddPiece(work.texts[i]);
        // A file that cannot be read now is read again when it is named, and tells why then.
        if (read && fs::path(work.files[i]).extension() == ".json") {
            work.waiting.emplace(work.files[i], i);
            work.order.push_back(i);
        }
    }
    // Zero means that some file could not be read, so setting the lowest bit keeps a real key from
    // being zero: a hash of 0 becomes 1, and 6 becomes 7.
    contentKey_ = whole ? (h.Value() | 1) : 0;

    // Parsing is most of a start's loading time and every file parses on its own, so the files
    // are shared out to a few threads while the caller goes on.
    std::stable_sort(work.order.begin(), work.order.end(),
                     [&](size_t a, size_t b) { return work.texts[a].size() > work.texts[b].size(); });
    // Sized before a thread starts, because threads write by index and growing the vectors later
    // would move the slots under them.
    work.results.resize(work.files.size());
    work.done.assign(work.files.size(), 0);
    if (!ThreadsAvailable()) {
        // Without threads everything is parsed here before returning, so a later Take finds its
        // file done and does not wait.
        work.Work();
        return;
    }
    // hardware_concurrency() may return 0 when it cannot tell, hence the floor of one. Three files
    // on eight cores start three threads at most, and an empty folder starts none.
    const size_t threads = std::min<size_t>(
        {work.order.size(), kReadThreads, std::max(1u, std::thread::hardware_concurrency())});
    for (size_t t = 0; t < threads; ++t) work.threads.emplace_back([&work] { work.Work(); });
}

// Lets World::Instantiate rebuild an object from its data node. The function captures nothing, as
// the node itself names its library, document, file and place, so attaching a world again is
// harmless and one world can hold objects from several libraries.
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
    // Resolve is called even when the node gave no object, so that its errors are reported
    // together with those of the build.
    bool ok = builder.Resolve() && go;
    if (!ok) {
        builder.Abort();
        if (errors) builder.TakeErrors(*errors);
        return nullptr;
    }
    // Runs before Finish, so the object is already in place when Finish completes the build.
    if (place) place(*go);
    builder.Finish();
    return dynamic_cast<GameObject*>(Object::Find(go->Id()));
}

bool DataLibrary::LoadScene(World& world, const std::string& relativePath, DataErrors* errors) {
    DataErrors local;
    DataErrors& out = errors ? *errors : local;
    auto doc = ReadDocument(relativePath, out);
    if (!doc) return false;
    // contains comes first because a const document must not be indexed by a key it lacks.
    if (!doc->contains("objects") || !(*doc)["objects"].is_array()) {
        out.push_back({relativePath, "/objects", "a scene needs a list \"objects\""});
        return false;
    }
    for (const auto& [key, value] : doc->items())
        if (key != "objects" && key != "name")
            out.push_back({relativePath, "/" + key, "unknown key '" + key + "' of a scene"});
    // Counts the whole list, so the caller's errors must be empty on entry for the scene to load.
    // The loop above goes on after a bad key, so a file with two unknown keys reports both.
    if (!out.empty()) return false;

    Attach(world);
    SceneBuilder builder(world, *this, doc, relativePath);
    // Every object is built before Resolve runs, so an object may refer to one that stands later
    // in the list.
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

// Checks just the top level of the file: a "root" object and nothing beside it. A failed load is
// not cached, so the next call tries again and reports again.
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
    // Checked ahead of the asset cache, because a cached asset comes back as an untyped pointer
    // and would otherwise be handed to a caller expecting another class. The class must match
    // exactly, and an unregistered wanted type matches nothing.
    if (info != wanted) {
        out.push_back({relativePath, "/asset",
                       "holds a " + className + " where a " +
                           (wanted ? wanted->name : std::string("unregistered class")) + " is expected"});
        return nullptr;
    }
    auto it = assets_.find(relativePath);
    if (it != assets_.end()) return it->second;
    // Finds circles: if asset A names B and B names A, the second request for A comes while A is
    // still in this set and not yet in assets_, so it ends in an error instead of endless
    // recursion.
    if (!loadingAssets_.insert(relativePath).second) {
        out.push_back({relativePath, "", "the asset refers to itself, directly or through other assets"});
        return nullptr;
    }
    // Takes the path out of the set on every way out, failures included; otherwise a later try
    // would be mistaken for a circle.
    struct Loaded {
        std::set<std::string>& loading;
        const std::string& path;
        ~Loaded() { loading.erase(path); }
    } loaded{loadingAssets_, relativePath};

    std::shared_ptr<void> asset = info->makeRecord();
    // Reading needs a world only for object references, which an asset cannot hold.
    std::unique_ptr<World> scratch;
    // Uses the running world if there is one. The scratch world is declared before the reader so
    // that it outlives it.
    World* world = World::CurrentOrNull();
    if (!world) {
        scratch = std::make_unique<World>();
        world = scratch.get();
    }
    SceneBuilder reader(*world, *this, doc, relativePath);
    // The class name is no field of the record, so it is removed, and from a copy, because the
    // document is shared and constant.
    Json fields = *doc;
    fields.erase(kAssetKey);
    // The class's own check runs only on fields that were read without fault, so it does not judge
    // half-filled values.
    if (reader.ReadFields(fields, asset.get(), *info, "")) reader.CheckRecord(asset.get(), *info, "");
    reader.Resolve();
    if (!reader.Errors().empty()) {
        reader.TakeErrors(out);
        return nullptr;
    }
    // Stored only once it is free of errors, and then shared: each later request for the path gets
    // this same record.
    assets_[relativePath] = asset;
    return asset;
}

// The first key found decides the kind, in the order "objects", "root", "asset". uniques is filled
// for scenes and templates that get as far as being built; for an asset it is left as it came.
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
        // Checks the outline first, so that the builder below is given a root that is an object.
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
            // dump() prints whatever JSON stands there, so "asset": 5 is reported as class 5
            // although it is not a string.
            errors.push_back({relativePath, "/asset", "unknown asset class " + (*doc)[kAssetKey].dump()});
        } else {
            // Asks for the class that the file itself names, so the test for a wrong class passes
            // and what remains are faults in the fields.
            LoadAssetOfType(relativePath, info->type, &errors);
        }
    } else {
        errors.push_back({relativePath, "",
                          "neither a scene (\"objects\"), a template (\"root\") nor an asset (\"asset\")"});
    }
    return errors;
}

// Looks at one file by itself: the unique values are not collected, so a value repeated in another
// file shows up only in ValidateAll.
DataErrors DataLibrary::ValidateFile(const std::string& relativePath) {
    DataErrors errors;
    auto doc = ReadDocument(relativePath, errors);
    if (!doc) return errors;
    return ValidateDocument(relativePath, doc, nullptr);
}

DataErrors DataLibrary::ValidateAll() {
    // Starts the background parsing first, so later files are parsed while earlier ones are being
    // checked.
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
    // Sorted so that the place counted as first for a unique value, and the order of the errors,
    // are the same on each run.
    std::sort(files.begin(), files.end());
    // Unique values across files: the first place a value stands wins; a value declared in a
    // template is the same place in every file that builds it.
    std::vector<SceneBuilder::UniqueValue> first;
    for (const std::string& f : files) {
        DataErrors e;
        std::vector<SceneBuilder::UniqueValue> uniques;
        // On a failed read e keeps the reason. On success it is still empty, so replacing it with
        // the validation's errors loses nothing.
        if (auto doc = ReadDocument(f, e)) e = ValidateDocument(f, doc, &uniques);
        errors.insert(errors.end(), e.begin(), e.end());
        for (const SceneBuilder::UniqueValue& u : uniques) {
            // If a.json and b.json both declare value "x" in one space, b.json gets the error,
            // which is built from the place in a.json. If both place the same template, file and
            // path are equal and nothing is reported.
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
    // Keeps the first of equal errors and so the order in which they were found; two errors are
    // equal when file, path and message all match.
    for (DataError& e : errors) {
        bool dup = std::any_of(unique.begin(), unique.end(), [&](const DataError& u) {
            return u.file == e.file && u.path == e.path && u.message == e.message;
        });
        if (!dup) unique.push_back(std::move(e));
    }
    return unique;
}

}  // namespace engine
