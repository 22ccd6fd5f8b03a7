/*
 * Checks that UI described in JSON turns into working objects, and that mistakes in it are
 * reported with the file and the path to the faulty spot. The fixture registers the types and the
 * bindable methods, then writes a small atlas into a temporary folder; its tests add their own
 * files there and open a new DataLibrary on that folder. One test goes from data through layout to
 * a click, and two pass broken data to ValidateFile and compare the single error it gives. The
 * last test stands outside the fixture and loads the atlas from the source data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/WorldSprite.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class Menu : public Behaviour {
public:
    // Counts calls, so a test can tell one click from none or from two.
    int plays = 0;
    void OnPlay() { ++plays; }
};

// Has a method with the same name as Menu's, so "OnPlay" alone does not say which class a binding
// means.
class Other : public Behaviour {
public:
    void OnPlay() {}
};

// The canvas test looks up "panel" and expects its rounded-rect shape. The bad-data test asks for
// "coins", one letter away from "coin", and must find nothing.
constexpr const char* kAtlas = R"({"asset": "SpriteAtlas", "sprites": [
    {"name": "panel", "shape": "rounded-rect", "color": [1, 1, 1]},
    {"name": "coin", "shape": "coin", "color": [1, 0.8, 0], "width": 32, "height": 32}]})";

class UiDataTest : public ::testing::Test {
protected:
    // The types have to be registered before a library reads a template that names them. Screen
    // holds static state, so it is reset first: the positions expected below depend on its size.
    void SetUp() override {
        Screen::Reset();
        RegisterUiTypes();
        TypeRegistry::Instance().Register<Menu>("Menu");
        TypeRegistry::Instance().Register<Other>("Other");
        UiEvents::RegisterMethod<Menu>("OnPlay", &Menu::OnPlay);
        UiEvents::RegisterMethod<Other>("OnPlay", &Other::OnPlay);
        // The test's name is part of the folder name, so tests of this fixture run in parallel
        // processes do not overwrite each other's files. The folder is removed before use in case
        // an aborted run left one behind.
        root = fs::temp_directory_path() /
               ("storeys-ui-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        Write("ui/Sprites.json", kAtlas);
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a library opens it.
        std::ofstream(root / rel) << text;
    }
    // Checks a one-file template whose root holds a Menu and `components`, with a plain child.
    DataErrors ValidateWithComponents(const std::string& components) {
        // Menu takes index 0, so the component under test is at /root/components/1, the prefix of
        // the paths expected below. The root's id "menu" gives bindings a target that does
        // resolve.
        Write("T.json", R"({"root": {"id": "menu", "name": "Menu", "components": [{"type": "Menu"}, )" +
                            components + R"(], "children": [{"id": "plain", "name": "Plain"}]}})");
        return DataLibrary(root.string()).ValidateFile("T.json");
    }

    World world;
    fs::path root;
};

TEST_F(UiDataTest, CanvasFromDataIsLaidOutAndItsButtonCallsTheBoundMethod) {
    Write("Canvas.json",
          R"({"root": {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
        "children": [
          {"id": "menu", "name": "Menu", "components": [{"type": "Menu"},
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
           "children": [
             {"name": "Play", "active": false, "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                 "anchoredPosition": [0, 150], "sizeDelta": [240, 90]},
                {"type": "Image", "sprite": "panel", "color": [0.2, 0.7, 0.3]},
                {"type": "Button", "onClick": [{"target": "menu", "method": "OnPlay"}]}],
              "children": [{"name": "Label", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Text", "text": "PLAY", "fontSize": 40, "alignment": "middle-center",
                 "raycastTarget": false}]}]}]}]}})");
    DataLibrary library(root.string());
    DataErrors errors;
    auto tmpl = library.LoadTemplate("Canvas.json", &errors);
    // The message is built only when the assertion fails, so errors.front() is not touched after a
    // successful load.
    ASSERT_TRUE(tmpl) << errors.front().ToString();
    GameObject* canvas = tmpl->Instantiate(world);
    ASSERT_NE(canvas, nullptr);
    // Menu stretches over the whole canvas, and Play is anchored to the middle of its bottom edge.
    // On a canvas 540 wide that gives x = 0.5 * 540 + 0 = 270 and y = 0 + 150 = 150. Label
    // stretches over Play with a zero sizeDelta, so it takes Play's 240 by 90.
    GameObject* play = canvas->FindChild("Menu")->FindChild("Play");
    // Laid out when built, although it is inactive and has not woken up yet.
    EXPECT_EQ(play->transform().Position(), (Vector3{270, 150, 0}));
    EXPECT_EQ(play->FindChild("Label")->GetComponent<RectTransform>()->Size(), (Vector2{240, 90}));
    auto* image = play->GetComponent<Image>();
    ASSERT_NE(image->sprite().Definition(), nullptr);
    EXPECT_EQ(image->sprite().Definition()->shape, SpriteShape::RoundedRect);
    // The data names no target graphic, so the button has to pick up the Image on its own object.
    EXPECT_EQ(play->GetComponent<Button>()->targetGraphic.Get(), image);

    // The data sets Play inactive, so it must be switched on before it can take the pointer.
    play->SetActive(true);
    auto& events = world.Service<EventSystem>();
    // Down and up share pointer 0 and the same point, the button's centre, which makes one click.
    // Label covers the same area, but its raycastTarget is false, so it does not take the press
    // from the button.
    events.PointerDown(0, {270, 150});
    events.PointerUp(0, {270, 150});
    EXPECT_EQ(canvas->FindChild("Menu")->GetComponent<Menu>()->plays, 1);
}

TEST_F(UiDataTest, BadUiDataNamesTheFileAndPath) {
    struct Case {
        const char* name;
        std::string components;
        std::string file, path, words;
    };
    // Each row holds one mistake. A wrong value is reported at its own field, but a missing method
    // has no field to point at, so the path stops at the binding, /onClick/0. The misspelt "methd"
    // sits beside a correct "method", so the unknown field is the only error.
    const Case cases[] = {
        {"unknown method", R"({"type": "Button", "onClick": [{"target": "menu", "method": "OnPlayy"}]})",
         "T.json", "/root/components/1/onClick/0/method", "unknown method 'OnPlayy'"},
        {"target without the script",
         R"({"type": "Button", "onClick": [{"target": "self", "method": "OnPlay"}]})", "T.json",
         "/root/components/1/onClick/0/target", "no object with the id 'self'"},
        {"binding without a method", R"({"type": "Button", "onClick": [{"target": "menu"}]})", "T.json",
         "/root/components/1/onClick/0", "\"method\""},
        {"binding with a misspelt field",
         R"({"type": "Button", "onClick": [{"target": "menu", "method": "OnPlay", "methd": "OnPlay"}]})",
         "T.json", "/root/components/1/onClick/0/methd", "unknown field 'methd'"},
        {"unknown sprite", R"({"type": "Image", "sprite": "coins"})", "T.json", "/root/components/1/sprite",
         "unknown sprite 'coins'"},
        {"world sprite", R"({"type": "WorldSprite", "sprite": 3})", "T.json", "/root/components/1/sprite",
         "expected a text"},
        {"alignment", R"({"type": "Text", "alignment": "centre"})", "T.json", "/root/components/1/alignment",
         "unknown text alignment 'centre'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataErrors errors = ValidateWithComponents(c.components);
        // One mistake must give one error, with no follow-on errors. This is an ASSERT because
        // errors[0] is read next; a failure ends the whole test, not just this case.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0].ToString());
        EXPECT_EQ(errors[0].file, c.file);
        EXPECT_EQ(errors[0].path, c.path);
        // Only a fragment is compared, so the wording around it may change.
        EXPECT_NE(errors[0].message.find(c.words), std::string::npos) << errors[0].message;
    }
}

TEST_F(UiDataTest, BrokenAtlasEntriesAreRefused) {
    struct Case {
        const char* name;
        std::string sprites;
        std::string path, words;
    };
    // A repeated name is blamed on the second entry, hence index 1. A bad size is reported at the
    // entry itself rather than at its width.
    const Case cases[] = {
        {"repeated name", R"([{"name": "a"}, {"name": "a"}])", "/sprites/1/name", "used twice"},
        {"no name", R"([{"shape": "circle"}])", "/sprites/0/name", "needs a name"},
        {"unknown shape", R"([{"name": "a", "shape": "hexagon"}])", "/sprites/0/shape",
         "unknown sprite shape"},
        {"size", R"([{"name": "a", "width": 0}])", "/sprites/0", "from 1 to 1024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the atlas that SetUp wrote. The library is created after the write, so it
        // cannot hold the previous case's content.
        Write("ui/Sprites.json", R"({"asset": "SpriteAtlas", "sprites": )" + c.sprites + "}");
        DataLibrary library(root.string());
        DataErrors errors = library.ValidateFile("ui/Sprites.json");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, "ui/Sprites.json");
        EXPECT_EQ(errors[0].path, c.path);
        EXPECT_NE(errors[0].message.find(c.words), std::string::npos) << errors[0].message;
    }
}

TEST(UiAtlasTest, TheGamesAtlasLoads) {
    // There is no fixture here, so the test registers the types itself and also works when run
    // alone.
    RegisterUiTypes();
    DataLibrary library(STOREYS_SOURCE_DATA_DIR);
    DataErrors errors;
    auto atlas = library.LoadAsset<SpriteAtlas>(SpriteAtlas::DefaultPath, &errors);
    ASSERT_TRUE(atlas) << errors.front().ToString();
    // EXPECT lets the loop go on, so one run lists every missing sprite.
    for (const char* name : {"hand", "coin", "circle", "panel", "arrow"})
        EXPECT_NE(atlas->Find(name), nullptr) << name;
}

}  // namespace
}  // namespace engine
