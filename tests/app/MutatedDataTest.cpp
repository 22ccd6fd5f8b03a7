// Every shipped data file, broken in the ways careless edits and damaged disks break files:
// validate-data names every broken file and never crashes, and the game refuses broken data
// with status 1 without touching the save. And changed in its values (extreme numbers, removed
// fields and elements, swapped texts and flags): what validation lets through, the game plays
// without an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ValueMutations.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/Template.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "game/GameTypes.h"
#include "support/StoreysProgram.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// Binary mode keeps the bytes exactly as they are on disk, since the result is written back later
// and compared with other reads.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One damaged version of a file; kind says what was done and where, for the failure message.
struct Mutation {
    std::string kind;
    std::string text;
    bool breaks;  // false: the result may still be valid data; it must only not crash anything
};

// Every value of the document with its JSON pointer, depth-first.
void Walk(const Json& j, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
    // A parent is listed before its children, so the first entry is the root with its empty
    // pointer. Code that calls back() or parent_pointer() has to rule that entry out first.
    out.push_back(at);
    if (j.is_object())
        for (const auto& [key, value] : j.items()) Walk(value, at / key, out);
    if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i) Walk(j[i], at / i, out);
}

// Makes damaged copies of one JSON document. Some cut or patch the raw text, the others change one
// value in a copy of the parsed document and print it again. The places are picked at random from
// a fixed seed, so a failing mutation comes back on the next run.
class Mutator {
public:
    // The text has to be valid JSON. The walk needs the parsed document, so it runs in the body,
    // after the members are set.
    Mutator(const std::string& text, unsigned seed) : text_(text), doc_(Json::parse(text)), random_(seed) {
        Walk(doc_, Json::json_pointer(), values_);
    }

    std::vector<Mutation> All() {
        std::vector<Mutation> out;
        size_t end = text_.rfind('}');
        // Keeps at least one character and always loses the last closing brace. With that brace at
        // index 99, Pick(98) gives 0 to 97, so 1 to 98 characters remain.
        for (int i = 0; i < 3; ++i) out.push_back({"truncated", text_.substr(0, 1 + Pick(end - 1)), true});
        // The bytes go just after the first quote, so they land inside a string. C3 needs a
        // continuation byte, which 28 is not, and FF never occurs in UTF-8.
        size_t quote = text_.find('"');
        out.push_back(
            {"invalid UTF-8", text_.substr(0, quote + 1) + "\xc3\x28\xff" + text_.substr(quote + 1), true});
        Change(
            "nested 300 deep", true, Any(),
            [](Json& v) {
                // Starts from an empty array and wraps it 300 times. Any() leaves out the root, so
                // the nesting replaces a value inside the document.
                Json deep = Json::array();
                for (int i = 0; i < 300; ++i) deep = Json::array({deep});
                v = deep;
            },
            out);
        // Two rounds, because each call picks a fresh place: more fields get hit without trying
        // every one.
        for (int i = 0; i < 2; ++i) {
            Change(
                "number as text", true, Of(&Json::is_number), [](Json& v) { v = "text"; }, out);
            Change(
                "text as number", false, Of(&Json::is_string), [](Json& v) { v = 5; }, out);
            // The largest float is about 3.4e38, so this value fits a double but not a float.
            Change(
                "number past float range", true, Of(&Json::is_number), [](Json& v) { v = 3.5e38; }, out);
            // This is 2 to the 32nd, one more than an unsigned 32-bit integer holds. A float field
            // can still take it, so an error is not demanded.
            Change(
                "number past int range", false, Of(&Json::is_number), [](Json& v) { v = 4294967296ull; },
                out);
            // The extra -1 makes zero change too: 0 becomes -1 and 5 becomes -6. A value that was
            // already negative turns positive below -1, so -3 becomes 2.
            Change(
                "negative", false, Of(&Json::is_number), [](Json& v) { v = -v.get<double>() - 1; }, out);
            // The change function does nothing here, because the last argument makes Change erase
            // the member instead.
            Change(
                "field missing", false, Member(), [](Json&) {}, out, true);
        }
        Change(
            "unknown field", true, Of(&Json::is_object), [](Json& v) { v["zzUnknownField"] = 1; }, out);
        // The overflowing number cannot be built as JSON: it goes into the text.
        if (auto at = Of(&Json::is_number)) {
            Json copy = doc_;
            // A marker string holds the place until the document is printed. The replaced length
            // of 10 is its eight characters plus the two quotes, and 1e400 is beyond the range of
            // a double, which ends near 1.8e308.
            copy[*at] = "@@HUGE@@";
            std::string t = copy.dump(2);
            t.replace(t.find("\"@@HUGE@@\""), 10, "1e400");
            out.push_back({"number overflowing any type", t, true});
        }
        // A reference to an object that the file does not hold, or to a file that is not there.
        std::vector<std::string> ids;
        // The ids are gathered first, because a string counts as a reference to an object only if
        // it equals one of them.
        for (const auto& p : values_)
            if (!p.empty() && p.back() == "id" && doc_[p].is_string())
                ids.push_back(doc_[p].get<std::string>());
        std::vector<Json::json_pointer> references;
        for (const auto& p : values_) {
            // An id declares an object and does not refer to one, and a name may equal an id by
            // chance; changing either would not leave a reference dangling.
            if (p.empty() || p.back() == "id" || p.back() == "name" || !doc_[p].is_string()) continue;
            std::string s = doc_[p].get<std::string>();
            // The size test keeps compare in range and asks for at least one character before the
            // extension.
            bool file = s.size() > 5 && s.compare(s.size() - 5, 5, ".json") == 0;
            if (file || std::find(ids.begin(), ids.end(), s) != ids.end()) references.push_back(p);
        }
        if (!references.empty()) {
            Json copy = doc_;
            Json& v = copy[references[Pick(references.size())]];
            v = v.get<std::string>().find(".json") != std::string::npos ? "missing/Nowhere.json"
                                                                        : "missing-object";
            out.push_back({"dangling reference", copy.dump(2), true});
        }
        return out;
    }

private:
    using Test = bool (Json::*)() const noexcept;

    // The distribution includes both ends, hence n - 1. Zero is handled apart because n - 1 would
    // wrap around; the 0 returned then is not a valid index, so callers that index a list check
    // that it is not empty.
    size_t Pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

    // Returns nothing when no value fits, and Change then adds no mutation. A file without numbers
    // simply yields a shorter list.
    std::optional<Json::json_pointer> Choose(const std::function<bool(const Json::json_pointer&)>& fits) {
        std::vector<Json::json_pointer> candidates;
        for (const auto& p : values_)
            if (fits(p)) candidates.push_back(p);
        if (candidates.empty()) return std::nullopt;
        return candidates[Pick(candidates.size())];
    }
    std::optional<Json::json_pointer> Any() {
        return Choose([](const Json::json_pointer& p) { return !p.empty(); });
    }
    // The test is a pointer to one of the Json type checks, applied to the value at each pointer.
    // The root can be chosen too, which suits the unknown field.
    std::optional<Json::json_pointer> Of(Test test) {
        return Choose([&](const Json::json_pointer& p) { return (doc_[p].*test)(); });
    }
    // Array elements are left out, because Change erases by key and that works only on an object.
    std::optional<Json::json_pointer> Member() {
        return Choose(
            [&](const Json::json_pointer& p) { return !p.empty() && doc_[p.parent_pointer()].is_object(); });
    }

    // Each change is made to a new copy, so a mutation holds one fault and doc_ keeps matching the
    // pointers in values_.
    void Change(const std::string& kind, bool breaks, std::optional<Json::json_pointer> at,
                const std::function<void(Json&)>& change, std::vector<Mutation>& out, bool remove = false) {
        if (!at) return;
        Json copy = doc_;
        if (remove)
            copy[at->parent_pointer()].erase(at->back());
        else
            change(copy[*at]);
        out.push_back({kind + " at " + at->to_string(), copy.dump(2), breaks});
    }

    std::string text_;
    Json doc_;
    std::mt19937 random_;
    // Pointers into doc_, valid for as long as doc_ is not changed.
    std::vector<Json::json_pointer> values_;
};

using storeys::test::ProgramRun;

ProgramRun Storeys(const std::string& args) {
    return storeys::test::RunStoreys(args);
}

// The shipped files, sorted, with their relative paths.
std::vector<std::string> ShippedFiles() {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(STOREYS_SOURCE_DATA_DIR))
        if (e.is_regular_file() && e.path().extension() == ".json")
            files.push_back(fs::relative(e.path(), STOREYS_SOURCE_DATA_DIR).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

// Changes of values tried per shipped file: some thousands in all. Each change validation lets
// through is played in-process, about a tenth of a second in the debug and the sanitizer builds.
constexpr int kValueChanges = 40;
// Frames each accepted change is played: the level, its shops and the first customers start.
constexpr int kPlayedFrames = 30;

// The error lines of the main scene played from `folder` for a moment, with `file` (when it is
// a template) also built on its own, so that what the scene builds only later starts as well.
std::vector<std::string> Play(const fs::path& folder, const std::string& file) {
    engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
    engine::Screen::Reset();
    engine::Random::InitState(1);
    engine::ScopedLogCapture log;
    {
        engine::World world;
        auto library = std::make_shared<engine::DataLibrary>(folder.string());
        engine::DataLibrary::SetDefault(library);
        library->Attach(world);
        engine::DataErrors errors;
        if (!library->LoadScene(world, "scenes/Main.json", &errors)) {
            for (const engine::DataError& e : errors) engine::Log::Error(e.ToString());
        } else {
            engine::DataErrors none;
            if (auto made = library->LoadTemplate(file, &none)) made->Instantiate(world);
            for (int i = 0; i < kPlayedFrames; ++i) world.Step(1.0f / 60.0f);
        }
    }
    engine::DataLibrary::SetDefault(nullptr);
    engine::PlayerPrefs::SetStore(nullptr);
    return log->Texts(engine::LogType::Error);
}

// Whether validation refuses `file` on its own, or (with an empty name) the whole folder as
// validate-data checks it.
bool Refused(const fs::path& folder, const std::string& file) {
    engine::ScopedLogCapture quiet;
    engine::DataLibrary library(folder.string());
    return !(file.empty() ? library.ValidateAll() : library.ValidateFile(file)).empty();
}

// One shipped file at a time, each in a copy of the data folder of its own, so that the files
// are tried side by side.
class MutatedDataTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        game::RegisterAllTypes();
        files = ShippedFiles();
        file = GetParam();
        index = static_cast<unsigned>(std::find(files.begin(), files.end(), file) - files.begin());
        std::string tag = file;
        std::replace_if(
            tag.begin(), tag.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '-');
        dir = fs::temp_directory_path() / ("storeys-mutated-" + std::to_string(getpid()) + "-" + tag);
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(STOREYS_SOURCE_DATA_DIR, dir / "data", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    std::vector<std::string> files;
    std::string file;
    unsigned index = 0;
};

TEST_P(MutatedDataTest, ValidationNamesTheBrokenFileAndNeverCrashes) {
    // The broken file is checked on its own and inside a file that names it, as validate-data
    // builds them. A template is placed in a scene of its own: the files that name it (the
    // buildings) place it the same way, only among thousands of other objects, and a shop
    // template named by every building would cost a building's build per mutation. Another
    // file is checked inside the smallest file that names it.
    std::vector<std::string> readers{file};
    const Json parsed = Json::parse(ReadAll(dir / "data" / file));
    if (parsed.is_object() && parsed.contains("root")) {
        const std::string scene = "mutated-file-placed.json";
        std::ofstream(dir / "data" / scene) << Json{{"objects", Json::array({{{"template", file}}})}}.dump();
        readers.push_back(scene);
    } else {
        std::string smallest;
        for (const std::string& other : files)
            if (other != file && ReadAll(dir / "data" / other).find(file) != std::string::npos &&
                (smallest.empty() ||
                 fs::file_size(dir / "data" / other) < fs::file_size(dir / "data" / smallest)))
                smallest = other;
        if (!smallest.empty()) readers.push_back(smallest);
    }
    const fs::path path = dir / "data" / file;
    const std::string original = ReadAll(path);
    int broken = 0;
    for (const Mutation& m : Mutator(original, index).All()) {
        SCOPED_TRACE(m.kind);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << m.text;
        engine::ScopedLogCapture quiet;
        engine::DataLibrary library((dir / "data").string());
        engine::DataErrors errors;
        for (const std::string& reader : readers) {
            engine::DataErrors e = library.ValidateFile(reader);
            errors.insert(errors.end(), e.begin(), e.end());
        }
        if (!m.breaks) continue;
        ++broken;
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const engine::DataError& e) {
            return e.file == file;
        })) << (errors.empty() ? std::string("no error") : errors[0].ToString());
    }
    EXPECT_GE(broken, 3) << "every file is at least cut short three times";
}

TEST_P(MutatedDataTest, TheProgramsRefuseItBrokenWithStatusOneAndLeaveTheSaveAlone) {
    const fs::path save = dir / "save";
    {
        engine::SqlitePreferencesStore store((save / "prefs.db").string());
        store.SetInt("Currency", 4321);
    }
    const std::string saved = ReadAll(save / "prefs.db");
    const std::string content = " --content-dir '" + (dir / "data").string() + "'";
    const fs::path path = dir / "data" / file;
    const std::string original = ReadAll(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << original.substr(0, original.size() / 2);

    ProgramRun check = Storeys("validate-data '" + (dir / "data").string() + "'");
    EXPECT_EQ(check.status, 1) << check.output;
    EXPECT_FALSE(check.signalled);
    EXPECT_NE(check.output.find("storeys: " + file + ": "), std::string::npos) << check.output;

    ProgramRun game = Storeys("--headless --seconds 1 --data-dir '" + save.string() + "'" + content);
    EXPECT_EQ(game.status, 1) << game.output;
    EXPECT_NE(game.output.find("storeys: " + file + ": "), std::string::npos) << game.output;
    EXPECT_EQ(game.output.find("Game State"), std::string::npos) << "nothing was played";
    EXPECT_EQ(ReadAll(save / "prefs.db"), saved);
    EXPECT_EQ(std::distance(fs::directory_iterator(save), fs::directory_iterator()), 1)
        << "no file was added";
}

TEST_P(MutatedDataTest, WhatValidationLetsThroughIsPlayedWithoutAnError) {
    const fs::path data = dir / "data";
    // Held for the whole test: the library made for each change takes the documents of the
    // files that did not change from it instead of parsing them again.
    engine::DataLibrary unchanged(data.string());
    unchanged.ReadAll();
    const std::vector<std::string> baseline = Play(data, file);
    const std::set<std::string> expected(baseline.begin(), baseline.end());
    const std::string original = ReadAll(data / file);
    mutations::ValueMutator mutator(Json::parse(original), index + 1);
    int played = 0;
    bool programRan = false;
    for (int n = 0; n < kValueChanges; ++n) {
        mutations::Change change = mutator.Next();
        const std::string changed = change.document.dump(2);
        std::ofstream(data / file, std::ios::binary | std::ios::trunc) << changed;
        // The changed file on its own first: most of what validation refuses is refused there.
        if (Refused(data, file)) continue;
        const std::string where = file + " change " + std::to_string(n) + " (seed " +
                                  std::to_string(index + 1) + "), " + change.what +
                                  ": validation lets it through";
        ++played;
        std::vector<std::string> found;
        for (const std::string& error : Play(data, file))
            if (!expected.contains(error)) found.push_back(error);
        if (found.empty() && programRan) continue;
        // What validate-data refuses as a whole is no finding.
        if (Refused(data, "")) continue;
        for (const std::string& error : found) ADD_FAILURE() << where << ", and the game logs: " << error;
        if (programRan) continue;
        // The first change played is played by the program too, as a player would start it.
        programRan = true;
        const fs::path save = dir / ("save-" + std::to_string(n));
        ProgramRun check = Storeys("validate-data '" + data.string() + "'");
        ProgramRun game = Storeys("--headless --seconds 0.5 --seed 1 --data-dir '" + save.string() +
                                  "' --content-dir '" + data.string() + "'");
        EXPECT_EQ(check.status, 0) << where << "\n" << check.output;
        EXPECT_EQ(game.status, 0) << where << "\n" << game.output;
        EXPECT_EQ(game.output.find("[Error]"), std::string::npos) << where << "\n" << game.output;
    }
    std::ofstream(data / file, std::ios::binary | std::ios::trunc) << original;
    RecordProperty("played", played);
}

INSTANTIATE_TEST_SUITE_P(ShippedData, MutatedDataTest, ::testing::ValuesIn(ShippedFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
