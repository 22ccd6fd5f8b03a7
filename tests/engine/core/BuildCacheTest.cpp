/*
 * Results are stored under a kind and a key, then looked up again after the key, the file or the
 * folder has been changed. BuildCache is used through static calls, so SetUp points it at a
 * temporary folder and TearDown switches it off before deleting that folder. A lookup that finds
 * nothing usable reports no result, and the caller is expected to cope as if nothing had been
 * stored.
 */
#include "engine/core/BuildCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

class BuildCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() /
            ("storeys-cache-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        // The cache gets a subfolder, so a name that climbs out of it would still land inside the
        // test's own folder, where it can be looked for.
        engine::BuildCache::SetFolder((folder / "cache").string());
    }
    void TearDown() override {
        engine::BuildCache::SetFolder({});
        fs::remove_all(folder);
    }

    fs::path File(const std::string& kind) const { return folder / "cache" / (kind + ".cache"); }
    std::string Read(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void Write(const fs::path& path, const std::string& bytes) const {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    fs::path folder;
};

TEST_F(BuildCacheTest, AResultIsFoundOnlyUnderItsKeyAndTheLatestStoreWins) {
    // The explicit length of 9 keeps the zero byte and what follows it; without it the string
    // would end after "mesh".
    const std::string bytes("mesh\0data", 9);
    ASSERT_TRUE(engine::BuildCache::Store("navmesh-0", 42, bytes));
    EXPECT_EQ(engine::BuildCache::Find("navmesh-0", 42), bytes);
    EXPECT_FALSE(engine::BuildCache::Find("navmesh-0", 43));
    EXPECT_FALSE(engine::BuildCache::Find("navmesh-1", 42));

    ASSERT_TRUE(engine::BuildCache::Store("navmesh-0", 43, ""));
    // An empty result is still a result and differs from finding none.
    EXPECT_EQ(engine::BuildCache::Find("navmesh-0", 43), "");
    // A kind has one file, so storing key 43 replaced what was kept for key 42.
    EXPECT_FALSE(engine::BuildCache::Find("navmesh-0", 42));
    for (const auto& entry : fs::directory_iterator(folder / "cache"))
        EXPECT_EQ(entry.path().extension(), ".cache") << "no temporary file is left: " << entry.path();
}

TEST_F(BuildCacheTest, ADamagedOrForeignFileIsAsIfNothingWasKept) {
    const std::string bytes = "0123456789abcdef";
    // The file is magic(8) program(8) key(8) size(8) digest(8), then the bytes.
    const std::pair<const char*, std::function<void(std::string&)>> damages[] = {
        {"cut short", [](std::string& f) { f.resize(f.size() - 3); }},
        {"longer", [](std::string& f) { f += "x"; }},
        {"a byte of the result changed", [](std::string& f) { f[45] ^= 1; }},
        {"stored by another program", [](std::string& f) { f[8] ^= 1; }},
        {"another format", [](std::string& f) { f[7] = '0'; }},
        {"empty", [](std::string& f) { f.clear(); }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        // A good file is stored again each round, so the damages do not add up.
        ASSERT_TRUE(engine::BuildCache::Store("kind", 7, bytes));
        std::string file = Read(File("kind"));
        damage(file);
        Write(File("kind"), file);
        EXPECT_FALSE(engine::BuildCache::Find("kind", 7));
    }
}

TEST_F(BuildCacheTest, NothingIsKeptWithoutAFolderOrUnderAKindThatIsNotAPlainName) {
    for (const char* kind : {"", "../escape", "Upper", "a/b", "dots.in.name"}) {
        EXPECT_FALSE(engine::BuildCache::Store(kind, 1, "x")) << kind;
        EXPECT_FALSE(engine::BuildCache::Find(kind, 1)) << kind;
    }
    // This is where "../escape" would have ended up, one level above the cache folder.
    EXPECT_FALSE(fs::exists(folder / "escape.cache"));

    engine::BuildCache::SetFolder({});
    EXPECT_FALSE(engine::BuildCache::Store("kind", 1, "x"));
    EXPECT_FALSE(engine::BuildCache::Find("kind", 1));
    // SetUp only named the folder, so its absence shows that none of the refused calls created it.
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(BuildCacheTest, AFolderThatCannotBeMadeKeepsNothingAndSaysSo) {
    // The outer folder does not exist yet and is needed to hold the file that blocks the cache
    // folder.
    fs::create_directories(folder);
    Write(folder / "cache", "a file where the folder should be");
    EXPECT_FALSE(engine::BuildCache::Store("kind", 1, "x"));
    EXPECT_FALSE(engine::BuildCache::Find("kind", 1));
}

}  // namespace
