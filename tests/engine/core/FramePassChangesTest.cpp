#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

// The frame passes list only scripts enabled on active objects; these cases switch scripts
// off and on in the middle of a pass and check that each one still gets its turn, in add
// order, exactly when a walk over every script would have given it one.
namespace {

std::vector<std::string> gCalls;

class Logger : public engine::Behaviour {
public:
    std::string name;
    void Start() override { gCalls.push_back(name + ".Start"); }
    void Update() override { gCalls.push_back(name); }
};

// Runs its action in its Update of the second frame, between the scripts before and after it.
class Switcher : public engine::Behaviour {
public:
    std::function<void()> action;
    int frame = 0;
    void Update() override {
        gCalls.push_back("s");
        if (++frame == 2 && action) action();
    }
};

struct Scene {
    engine::World world;
    engine::GameObject& before = world.CreateGameObject("before");
    Logger& x = Add(before, "x");
    Switcher& switcher = world.CreateGameObject("switcher").AddComponent<Switcher>();
    engine::GameObject& after = world.CreateGameObject("after");
    Logger& y = Add(after, "y");
    Logger& z = Add(world.CreateGameObject("last"), "z");

    static Logger& Add(engine::GameObject& go, const std::string& name) {
        auto& logger = go.AddComponent<Logger>();
        logger.name = name;
        return logger;
    }
};

struct Case {
    const char* what;
    std::function<void(Scene&)> setup;   // before the first frame
    std::function<void(Scene&)> action;  // in the switcher's Update of the second frame
    std::vector<std::string> secondFrame;
    std::vector<std::string> thirdFrame;
};

TEST(FramePassChangesTest, ScriptsSwitchedDuringAPassKeepTheirTurn) {
    const std::vector<std::string> all{"x", "s", "y", "z"};
    const std::vector<Case> cases{
        {"one ahead switched off",
         nullptr,
         [](Scene& s) { s.y.SetEnabled(false); },
         {"x", "s", "z"},
         {"x", "s", "z"}},
        {"one ahead switched off and on", nullptr,
         [](Scene& s) {
             s.y.SetEnabled(false);
             s.y.SetEnabled(true);
         },
         all, all},
        {"one behind switched off and on", nullptr,
         [](Scene& s) {
             s.x.SetEnabled(false);
             s.x.SetEnabled(true);
         },
         all, all},
        {"a started one ahead switched on",
         [](Scene& s) {
             s.world.Step(0.1f);
             s.y.SetEnabled(false);
         },
         [](Scene& s) { s.y.SetEnabled(true); }, all, all},
        {"a started one behind switched on",
         [](Scene& s) {
             s.world.Step(0.1f);
             s.x.SetEnabled(false);
         },
         [](Scene& s) { s.x.SetEnabled(true); },
         {"s", "y", "z"},
         all},
        // Long enough off for the passes to sweep the entry away: it is inserted again.
        {"a started one ahead switched on after a long time off",
         [](Scene& s) {
             s.world.Step(0.1f);
             s.y.SetEnabled(false);
             for (int i = 0; i < 40; ++i) s.world.Step(0.1f);
         },
         [](Scene& s) { s.y.SetEnabled(true); }, all, all},
        {"a started one behind switched on after a long time off",
         [](Scene& s) {
             s.world.Step(0.1f);
             s.x.SetEnabled(false);
             for (int i = 0; i < 40; ++i) s.world.Step(0.1f);
         },
         [](Scene& s) { s.x.SetEnabled(true); },
         {"s", "y", "z"},
         all},
        {"a never started one ahead switched on",
         [](Scene& s) { s.y.SetEnabled(false); },
         [](Scene& s) { s.y.SetEnabled(true); },
         {"x", "s", "z"},
         {"y.Start", "x", "s", "y", "z"}},
        {"an object ahead deactivated and activated", nullptr,
         [](Scene& s) {
             s.after.SetActive(false);
             s.after.SetActive(true);
         },
         all, all},
        // Passes follow the order scripts were added in, not the scene's.
        {"an object ahead re-parented below an inactive one and back", nullptr,
         [](Scene& s) {
             engine::GameObject& off = s.world.CreateGameObject("off");
             off.SetActive(false);
             s.after.SetParent(&off);
             s.after.SetParent(nullptr);
         },
         all, all},
        {"an object ahead destroyed now",
         nullptr,
         [](Scene& s) { s.world.DestroyImmediate(s.after); },
         {"x", "s", "z"},
         {"x", "s", "z"}},
        {"a script added",
         nullptr,
         [](Scene& s) { Scene::Add(s.before, "new"); },
         all,
         {"new.Start", "x", "s", "y", "z", "new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        if (c.setup) c.setup(scene);
        scene.switcher.frame = 0;
        scene.switcher.action = [&] { c.action(scene); };
        scene.world.Step(0.1f);
        gCalls.clear();
        scene.world.Step(0.1f);
        EXPECT_EQ(gCalls, c.secondFrame);
        gCalls.clear();
        scene.world.Step(0.1f);
        EXPECT_EQ(gCalls, c.thirdFrame);
        gCalls.clear();
    }
}

}  // namespace
