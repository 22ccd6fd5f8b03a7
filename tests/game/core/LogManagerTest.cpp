/*
 * Checks how LogManager turns values into text and which entries it writes to the engine log.
 * Arguments are first converted to a Message, whose text forms are tested on their own. The calls
 * are then run one by one against a captured log, comparing severity, text and context object.
 * Logging can be switched off through Initialize, a static setting shared by the tests, so the
 * fixture switches it on again after each one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/LogManager.h"

using engine::LogType;
using game::LogManager;

namespace {

struct LogManagerFixture : ::testing::Test {
    engine::ScopedLogCapture log;
    void TearDown() override { LogManager::Initialize(true); }
};

}  // namespace

// Null pointers read "Null" whatever their type, and booleans are capitalised. Size alone doesn't
// decide when a float gets an exponent: 1e7 is written "1E+07", yet 16777216 is written out. Among
// the small values, 0.0001 stays plain and 0.00001 becomes "1E-05", with at least two exponent
// digits.
TEST(LogManagerMessage, TextForms) {
    struct Case {
        LogManager::Message message;
        const char* text;
    };
    const Case cases[] = {
        {nullptr, "Null"},
        {static_cast<const char*>(nullptr), "Null"},
        {"plain", "plain"},
        {std::string("owned"), "owned"},
        {true, "True"},
        {false, "False"},
        {0, "0"},
        {-1234567, "-1234567"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {1.5f, "1.5"},
        {2.0f, "2"},
        {0.1f, "0.1"},  // the float's own shortest digits, not 0.100000001
        {-0.25, "-0.25"},
        {1234567.0f, "1234567"},
        {16777216.0f, "16777216"},
        {1e7f, "1E+07"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.25e-7f, "1.25E-07"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.message.Text(), c.text);
}

TEST(LogManagerMessage, EngineObjectsUseTheirTextAndReadNullOnceDestroyed) {
    engine::World world;
    engine::GameObject& level = world.CreateGameObject("LevelManager");
    EXPECT_EQ(LogManager::Message(&level).Text(), level.ToString());
    EXPECT_EQ(LogManager::Message(level).Text(), level.ToString());
    engine::Handle<engine::GameObject> handle(level);
    // Destroyed at once and not at the end of a frame, so the handle is already stale on the next
    // line. Only the handle is used from here on, since level now refers to a destroyed object.
    world.DestroyImmediate(level);
    EXPECT_EQ(LogManager::Message(handle).Text(), "Null");
}

TEST_F(LogManagerFixture, EachCallWritesOneEntryWithItsSeverityTextAndContext) {
    engine::World world;
    engine::GameObject& owner = world.CreateGameObject("LevelManager");
    const engine::Object* context = &owner;
    struct Case {
        // Lambdas without captures convert to this plain function pointer, which is why the
        // context is passed in as an argument.
        void (*call)(const engine::Object*);
        LogType type;
        std::string text;
        bool withContext;
    };
    const std::string ownerText = owner.ToString();
    // An object in second place after a text is the message itself and leaves the entry without a
    // context: ("Careful", c) gives "Careful: " plus the object's text. After a tag and a message,
    // or a severity and a message, the object becomes the context. In the format row, {0,4} aligns
    // 7 to the right in four columns, {0,-3} aligns it to the left in three, and doubled braces
    // print as single ones.
    const Case cases[] = {
        {[](const engine::Object*) { LogManager::Log(nullptr); }, LogType::Log, "Null", false},
        {[](const engine::Object*) { LogManager::Log("Tag", 3); }, LogType::Log, "Tag: 3", false},
        {[](const engine::Object* c) { LogManager::Log("Tag", 1.5f, c); }, LogType::Log, "Tag: 1.5", true},
        {[](const engine::Object* c) { LogManager::LogWarning("Careful", c); }, LogType::Warning,
         "Careful: " + ownerText, false},
        {[](const engine::Object* c) { LogManager::LogWarning("W", "m", c); }, LogType::Warning, "W: m",
         true},
        {[](const engine::Object* c) { LogManager::LogError("Levels Missing !", c); }, LogType::Error,
         "Levels Missing !: " + ownerText, false},
        {[](const engine::Object* c) { LogManager::LogError("E", false, c); }, LogType::Error, "E: False",
         true},
        {[](const engine::Object*) { LogManager::Log(LogType::Assert, std::string("a")); }, LogType::Assert,
         "a", false},
        {[](const engine::Object* c) { LogManager::Log(LogType::Warning, 7, c); }, LogType::Warning, "7",
         true},
        {[](const engine::Object*) {
             // Wrapped in a Message so that the null is taken as the text to log and not as an
             // empty context pointer.
             LogManager::Log(LogType::Error, std::string("T"), LogManager::Message(nullptr));
         },
         LogType::Error, "T: Null", false},
        {[](const engine::Object* c) { LogManager::Log(LogType::Log, std::string("T"), "x", c); },
         LogType::Log, "T: x", true},
        {[](const engine::Object*) { LogManager::LogFormat(LogType::Warning, "{1} of {0}", 10, 2.5); },
         LogType::Warning, "2.5 of 10", false},
        {[](const engine::Object* c) { LogManager::LogFormat(LogType::Log, c, "[{0,4}|{0,-3}] {{0}}", 7); },
         LogType::Log, "[   7|7  ] {0}", true},
        {[](const engine::Object*) { LogManager::LogException(std::out_of_range("no item")); },
         LogType::Exception, "std::out_of_range: no item", false},
        {[](const engine::Object* c) { LogManager::LogException(std::runtime_error("disk"), c); },
         LogType::Exception, "std::runtime_error: disk", true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        log->entries.clear();
        cases[i].call(context);
        ASSERT_EQ(log->entries.size(), 1u);
        EXPECT_EQ(log->entries[0].type, cases[i].type);
        EXPECT_EQ(log->entries[0].text, cases[i].text);
        // An entry without a context carries the default id, so the rows marked false also prove
        // that no object slipped in.
        EXPECT_EQ(log->entries[0].context, cases[i].withContext ? owner.Id() : engine::ObjectId{});
    }

    // Switched off, nothing is written at any severity.
    LogManager::Initialize(false);
    log->entries.clear();
    for (const Case& c : cases) c.call(context);
    // This format asks for an argument that isn't there. While logging is off, even the error
    // about that must stay silent.
    LogManager::LogFormat(LogType::Error, "{5}");
    EXPECT_TRUE(log->entries.empty());

    LogManager::Initialize(true);
    LogManager::Log("back");
    EXPECT_EQ(log->Texts(), std::vector<std::string>{"back"});
}

// With one argument only index 0 exists, so {2} is out of range. The others have a name for an
// index, a brace never closed, a brace never opened and a width that isn't a number. The error
// replaces the requested entry, so the log holds one line, and it quotes the format so that the
// faulty call can be found.
TEST_F(LogManagerFixture, MalformedFormatGivesOneErrorNamingIt) {
    for (const char* format : {"{2}", "{x}", "open {0", "close }", "{0,wide}"}) {
        SCOPED_TRACE(format);
        log->entries.clear();
        LogManager::LogFormat(LogType::Log, format, 1);
        ASSERT_EQ(log->entries.size(), 1u);
        EXPECT_EQ(log->entries[0].type, LogType::Error);
        EXPECT_NE(log->entries[0].text.find(std::string("\"") + format + "\""), std::string::npos);
    }
}
