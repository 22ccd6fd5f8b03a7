/*
 * Drives the pooling manager with one-object templates that the fixture writes as JSON into a
 * temporary folder and loads through a library attached to the test's world. Manager() turns file
 * names and maximum sizes into records and initializes the manager; the tests then take and
 * release scripts by class. The pooled scripts append their callbacks to one shared list, so a
 * test can compare the exact order of takes, returns and destructions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "game/core/ObjectPoolingManager.h"

namespace {

namespace fs = std::filesystem;

// Shared by all Coin and Gem objects, so SetUp clears it; otherwise calls from an earlier test
// would show up in the next one's comparison.
std::vector<std::string> gCalls;

class Coin : public engine::Behaviour, public game::IPoolable {
public:
    // The qualified call matters: a bare gameObject() here would call this override again without
    // end.
    engine::GameObject& gameObject() const override { return Behaviour::gameObject(); }
    void OnTakeFromPool(game::ObjectPool&) override { gCalls.push_back("take"); }
    void OnReturnToPool() override { gCalls.push_back("return"); }
    void OnDestroyPoolObject() override { gCalls.push_back("destroy"); }
};

// Derives from Coin so that a lookup accepting subclasses could hand out the wrong pool; the tests
// expect the two classes to be kept apart.
class Gem : public Coin {};

class Plain : public engine::Behaviour {};

class ObjectPoolingManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = engine::TypeRegistry::Instance();
        // The names must match the "type" values in the JSON written below.
        r.Register<Coin>("Coin");
        r.Register<Gem>("Gem");
        r.Register<Plain>("Plain");
        gCalls.clear();
        // The running test's name is part of the path, so tests of this fixture do not write into
        // or remove each other's folder.
        root =
            fs::temp_directory_path() /
            ("storeys-pool-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(root);
        Write("Coin.json", R"({"root": {"name": "Coin", "components": [{"type": "Coin"}]}})");
        Write("Gem.json", R"({"root": {"name": "Gem", "components": [{"type": "Gem"}]}})");
        Write("Plain.json", R"({"root": {"name": "Plain", "components": [{"type": "Plain"}]}})");
        library = std::make_shared<engine::DataLibrary>(root.string());
        library->Attach(world);
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

    // Records keep the order given, and the tests rely on it when they index poolObjects. They are
    // all in place before Initialize runs.
    game::ObjectPoolingManager& Manager(std::vector<std::pair<std::string, int>> records) {
        auto& m = world.CreateGameObject("Pools").AddComponent<game::ObjectPoolingManager>();
        for (auto& [file, max] : records) {
            game::ObjectPoolingManager::PoolObject record;
            record.poolObject = library->LoadTemplate(file);
            record.maxPoolSize = max;
            m.poolObjects.push_back(record);
        }
        return *m.Initialize();
    }

    fs::path root;
    engine::World world;
    std::shared_ptr<engine::DataLibrary> library;
};

TEST_F(ObjectPoolingManagerTest, LazyLastInFirstOutPoolsByExactClass) {
    auto& m = Manager({{"Coin.json", 100}, {"Gem.json", 100}, {"Coin.json", 100}});
    EXPECT_EQ(m.poolObjects[0].ActiveCount(), -1) << "no pool before first use";

    Coin* a = m.GetItem<Coin>();
    Coin* b = m.GetItem<Coin>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->gameObject().Parent(), &m.gameObject());
    EXPECT_EQ(m.poolObjects[0].ActiveCount(), 2) << "one object made per request, none in advance";
    EXPECT_EQ(m.poolObjects[2].ActiveCount(), -1) << "only the first record of a class is used";
    EXPECT_EQ(m.poolObjects[1].TypeName(), "Gem");

    m.Release<Coin>(*a);
    m.Release<Coin>(*b);
    EXPECT_FALSE(a->gameObject().ActiveSelf());
    EXPECT_EQ(m.GetItem<Coin>(), b) << "the last returned comes out first";
    EXPECT_TRUE(b->gameObject().ActiveSelf());
    EXPECT_EQ(m.GetItem<Plain>(), nullptr);
    Gem* g = m.GetItem<Gem>();
    EXPECT_NE(g, nullptr);
    // The refused Plain request leaves no entry. The takes are a and b, then b again and the gem,
    // with the two returns between them.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"take", "take", "return", "return", "take", "take"}));
}

TEST_F(ObjectPoolingManagerTest, ExtraIdleObjectsAreDiscardedAndDoubleReturnsIgnored) {
    auto& m = Manager({{"Coin.json", 2}});
    std::vector<Coin*> coins;
    for (int i = 0; i < 3; ++i) coins.push_back(m.GetItem<Coin>());
    gCalls.clear();
    for (Coin* c : coins) m.Release<Coin>(*c);
    // With a maximum of 2, the first two returns fill the pool. The third object still gets its
    // return call and is destroyed right after it.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"return", "return", "return", "destroy"}));
    EXPECT_EQ(m.poolObjects[0].InactiveCount(), 2);

    engine::ScopedLogCapture log;
    gCalls.clear();
    // This coin is already idle. Accepting it again would list one object twice, and two later
    // requests could then receive the same coin.
    m.Release<Coin>(*coins[0]);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
    EXPECT_EQ(m.poolObjects[0].InactiveCount(), 2);
}

TEST_F(ObjectPoolingManagerTest, ZeroMaximumAndTemplateWithoutPooledScriptAreReportedNotFatal) {
    // Opened before the manager is built, because the missing script is reported while it is being
    // set up.
    engine::ScopedLogCapture log;
    auto& m = Manager({{"Plain.json", 10}, {"Coin.json", 0}});
    EXPECT_TRUE(log->Contains("has no IPoolable script"));
    EXPECT_EQ(m.poolObjects[0].TypeName(), "Null");
    Coin* a = m.GetItem<Coin>();
    Coin* b = m.GetItem<Coin>();
    m.Release<Coin>(*a);
    m.Release<Coin>(*b);
    // A maximum of 0 still keeps one object: two are released and one stays idle. The setting is
    // reported once, however many objects pass through.
    EXPECT_EQ(m.poolObjects[1].InactiveCount(), 1);
    int reports = 0;
    for (const auto& t : log->Texts())
        if (t.find("maxPoolSize") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

TEST_F(ObjectPoolingManagerTest, AnObjectDestroyedWhileIdleIsForgotten) {
    auto& m = Manager({{"Coin.json", 10}});
    Coin* a = m.GetItem<Coin>();
    m.Release<Coin>(*a);
    // Destroyed behind the pool's back while idle. The next request has to pass over it and make a
    // live one, and the dead one must not stay in the active count.
    world.DestroyImmediate(a->gameObject());
    Coin* fresh = m.GetItem<Coin>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_EQ(m.poolObjects[0].ActiveCount(), 1);
}

}  // namespace
