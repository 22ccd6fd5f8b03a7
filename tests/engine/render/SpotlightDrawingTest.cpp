#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/render/GameWindow.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpotlightMask.h"

namespace engine {
namespace {

// A full-screen black mask over a green image, with a 32 px circle cut out at (40, 24), in a
// hidden 64 x 64 window.
class SpotlightDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        WindowConfig config;
        config.width = 64;
        config.height = 64;
        config.offscreen = true;
        ASSERT_TRUE(window.Open(config, &error)) << error;
        auto atlas = std::make_shared<SpriteAtlas>();
        atlas->sprites.push_back({"circle", SpriteShape::Circle, Color::White(), 64, 64});

        GameObject& canvasObject = world.CreateGameObject("Canvas");
        canvasObject.AddComponent<RectTransform>();
        canvasObject.AddComponent<Canvas>();
        GameObject& below = Element("Below", &canvasObject, {32, 32}, {64, 64});
        below.AddComponent<Image>().SetColor({0, 1, 0, 1});

        GameObject& maskObject = Element("Mask", &canvasObject, {32, 32}, {64, 64});
        mask = &maskObject.AddComponent<SpotlightMask>();
        mask->SetColor({0, 0, 0, 1});
        GameObject& hole = Element("Cutout", &maskObject, {40, 24}, {32, 32});
        cutout = &hole.AddComponent<Image>();
        cutout->SetSprite(Sprite("circle", atlas));
        cutout->SetColor({1, 0, 0, 1});  // never drawn: red would show if it were
        cutout->SetRaycastTarget(false);
        mask->cutout = cutout;
    }
    void TearDown() override { Screen::Reset(); }

    GameObject& Element(const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
        GameObject& go = world.CreateGameObject(name, parent);
        auto& rt = go.AddComponent<RectTransform>();
        rt.SetSizeDelta(size);
        go.transform().SetPosition({centre.x, centre.y, 0});
        return go;
    }

    // Red, green and blue of a pixel (x from the left, y from the bottom) of a drawn frame.
    std::array<int, 3> Pixel(int x, int y) const {
        const auto& px = window.LastFrame();
        size_t i = static_cast<size_t>((y * window.DrawableWidth() + x) * 4);
        return {px[i], px[i + 1], px[i + 2]};
    }

    World world;
    GameWindow window;
    SpotlightMask* mask = nullptr;
    Image* cutout = nullptr;
};

TEST_F(SpotlightDrawingTest, DarkOutsideTheCutOutClearInsideAndTheCutOutItselfIsNotDrawn) {
    window.Run(world, 1, 1.0f / 60);
    const std::array<int, 3> black{0, 0, 0};
    const std::array<int, 3> green{0, 255, 0};
    for (auto [x, y] : {std::pair{4, 60}, std::pair{10, 24}, std::pair{40, 50}, std::pair{60, 4}})
        EXPECT_EQ(Pixel(x, y), black) << x << "," << y;
    for (auto [x, y] : {std::pair{40, 24}, std::pair{30, 24}, std::pair{40, 34}})
        EXPECT_EQ(Pixel(x, y), green) << x << "," << y;
    // The circle's corners are outside its shape: dark, not a square hole.
    EXPECT_EQ(Pixel(26, 10), black);

    // Growing the cut-out opens the whole screen.
    cutout->gameObject().transform().SetLocalScale({30, 30, 30});
    window.Run(world, 1, 1.0f / 60);
    for (auto [x, y] : {std::pair{1, 62}, std::pair{62, 62}, std::pair{1, 1}})
        EXPECT_EQ(Pixel(x, y), green) << x << "," << y;

    // Without an active cut-out the darkening is whole.
    cutout->gameObject().SetActive(false);
    window.Run(world, 1, 1.0f / 60);
    EXPECT_EQ(Pixel(40, 24), black);
}

// A hidden highlight keeps its cut-out grown over the whole screen: then nothing of the mask
// is drawn at all. A cut-out whose square covers the screen but whose circle leaves the
// corners out still darkens them.
TEST_F(SpotlightDrawingTest, OnlyACutOutOpaqueOverTheWholeMaskSavesItsDrawing) {
    const std::array<int, 3> black{0, 0, 0};
    const std::array<int, 3> green{0, 255, 0};
    GameObject& hole = cutout->gameObject();
    hole.transform().SetPosition({32, 32, 0});
    hole.transform().SetLocalScale({2.6f, 2.6f, 2.6f});  // an 83 px circle in the 64 px window
    window.Run(world, 1, 1.0f / 60);
    for (auto [x, y] : {std::pair{1, 1}, std::pair{62, 62}, std::pair{1, 62}, std::pair{62, 1}})
        EXPECT_EQ(Pixel(x, y), black) << x << "," << y;
    for (auto [x, y] : {std::pair{32, 1}, std::pair{1, 32}, std::pair{32, 32}, std::pair{62, 32}})
        EXPECT_EQ(Pixel(x, y), green) << x << "," << y;
    const int drawnWithMask = window.Renderer().DrawCalls();

    hole.transform().SetLocalScale({30, 30, 30});
    window.Run(world, 1, 1.0f / 60);
    for (auto [x, y] : {std::pair{1, 1}, std::pair{62, 62}, std::pair{32, 32}})
        EXPECT_EQ(Pixel(x, y), green) << x << "," << y;
    EXPECT_EQ(window.Renderer().DrawCalls(), drawnWithMask - 2) << "neither the cut-out nor the darkening";

    // Off-centre, the circle still covers the window; moved further, a corner shows again.
    hole.transform().SetPosition({32, 400, 0});
    window.Run(world, 1, 1.0f / 60);
    EXPECT_EQ(window.Renderer().DrawCalls(), drawnWithMask - 2);
    hole.transform().SetPosition({32, 520, 0});
    window.Run(world, 1, 1.0f / 60);
    EXPECT_EQ(Pixel(1, 1), black);
    EXPECT_EQ(Pixel(32, 62), green);
}

TEST_F(SpotlightDrawingTest, TouchesStopOnTheDarkPartOnlyAndNotAtAllWhenTheMaskIsNoTarget) {
    EventSystem& events = world.Service<EventSystem>();
    EXPECT_EQ(events.Raycast({4, 60}), &mask->gameObject());
    EXPECT_NE(events.Raycast({40, 24}), &mask->gameObject()) << "through the hole";
    EXPECT_EQ(events.Raycast({26, 10}), &mask->gameObject()) << "the circle's corner is no hole";
    mask->SetRaycastTarget(false);
    EXPECT_NE(events.Raycast({4, 60}), &mask->gameObject());
}

}  // namespace
}  // namespace engine
