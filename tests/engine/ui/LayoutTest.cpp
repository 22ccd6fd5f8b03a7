#include <gtest/gtest.h>

#include "UiTestScene.h"

namespace engine {
namespace {

using test::UiScene;

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST(LayoutTest, AnchorsPlaceElementsInScreenPixels) {
    UiScene ui;
    ExpectRect(ui.canvas->GetComponent<RectTransform>()->CurrentRect(), 0, 0, 540, 960);
    EXPECT_EQ(ui.canvas->transform().Position(), (Vector3{270, 480, 0}));

    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, offset, sizeDelta, pivot;
        Rect expected;
    };
    const Case cases[] = {
        // Centred 100 x 50 box.
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, {220, 455, 100, 50}},
        // Pinned to the top edge, 20 px down, pivot at its own top.
        {"top", {0.5f, 1}, {0.5f, 1}, {0, -20}, {200, 80}, {0.5f, 1}, {170, 860, 200, 80}},
        // Bottom-left corner, pivot bottom-left, 10 px in.
        {"corner", {0, 0}, {0, 0}, {10, 10}, {64, 64}, {0, 0}, {10, 10, 64, 64}},
        // Stretched over the width, 100 px high at the bottom, 16 px margins.
        {"band", {0, 0}, {1, 0}, {0, 60}, {-32, 100}, {0.5f, 0.5f}, {16, 10, 508, 100}},
        // Full screen.
        {"stretch", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0, 540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = ui.world.CreateGameObject(c.name, ui.canvas);
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.anchoredPosition = c.offset;
        rt.sizeDelta = c.sizeDelta;
        rt.pivot = c.pivot;
        rt.Resolve();
        ExpectRect(rt.CurrentRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        // The transform's position is the pivot point in pixels.
        Vector3 p = go.transform().Position();
        EXPECT_NEAR(p.x, c.expected.x + c.expected.width * c.pivot.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expected.y + c.expected.height * c.pivot.y, 1e-3f);
    }
}

TEST(LayoutTest, ChildrenAnchorToTheirParentElement) {
    UiScene ui;
    GameObject& panel = ui.Element("panel", nullptr, {0, 0}, {300, 200});  // 120..420 x 380..580
    GameObject& child = ui.Element("child", &panel, {-10, -10}, {40, 40}, {1, 1});
    ExpectRect(child.GetComponent<RectTransform>()->CurrentRect(), 390, 550, 40, 40);
    // Moving the parent carries the child; resizing it lays the child out again.
    panel.GetComponent<RectTransform>()->SetAnchoredPosition({0, 100});
    ExpectRect(child.GetComponent<RectTransform>()->CurrentRect(), 390, 650, 40, 40);
    panel.GetComponent<RectTransform>()->SetSizeDelta({400, 200});
    ExpectRect(child.GetComponent<RectTransform>()->CurrentRect(), 440, 650, 40, 40);
}

TEST(LayoutTest, ScreenResizeLaysOutAgainButFramesDoNot) {
    UiScene ui;
    GameObject& top = ui.Element("counter", nullptr, {0, -50}, {200, 60}, {0.5f, 1});
    GameObject& hidden = ui.Element("hidden", nullptr, {20, 20}, {40, 40}, {0, 0});
    hidden.SetActive(false);
    ui.world.Step(0.02f);
    EXPECT_EQ(top.transform().Position(), (Vector3{270, 910, 0}));

    // Game code moves the element in pixels; later frames leave it there.
    top.transform().SetPosition({100, 100, 0});
    ui.world.Step(0.02f);
    ui.world.Step(0.02f);
    EXPECT_EQ(top.transform().Position(), (Vector3{100, 100, 0}));

    Screen::SetSize(1080, 1920);
    ui.world.Step(0.02f);
    EXPECT_EQ(top.transform().Position(), (Vector3{540, 1870, 0}));
    ExpectRect(ui.canvas->GetComponent<RectTransform>()->CurrentRect(), 0, 0, 1080, 1920);
    // Inactive elements follow too, so they are right when shown.
    EXPECT_EQ(hidden.transform().Position(), (Vector3{20, 20, 0}));
    EXPECT_EQ(ui.canvas->GetComponent<Canvas>()->RectSize(), (Vector2{1080, 1920}));
}

TEST(LayoutTest, AReferenceResolutionScalesTheLayoutAsOneToTheScreen) {
    UiScene ui;
    ui.canvas->GetComponent<Canvas>()->referenceResolution = {540, 960};
    // Centred 24 units below the top edge; a child centred 10 units in from the panel's right edge.
    GameObject& panel = ui.Element("panel", nullptr, {0, -24}, {220, 64}, {0.5f, 1});
    GameObject& child = ui.Element("child", &panel, {-10, 0}, {40, 40}, {1, 0.5f});
    struct Case {
        int width, height;
        float scale;  // the smaller of the two ratios to 540 x 960, so that the whole layout fits
    };
    for (const Case c : {Case{540, 960, 1.0f}, Case{1080, 1920, 2.0f}, Case{1280, 720, 0.75f},
                         Case{360, 640, 2.0f / 3}, Case{720, 1560, 4.0f / 3}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Screen::SetSize(c.width, c.height);
        ui.world.Step(0.02f);
        const auto w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        EXPECT_NEAR(ui.canvas->GetComponent<Canvas>()->ScaleFactor(), c.scale, 1e-5f);
        ExpectRect(panel.GetComponent<RectTransform>()->CurrentRect(), w / 2 - 110 * c.scale,
                   h - 56 * c.scale, 220 * c.scale, 64 * c.scale);
        ExpectRect(child.GetComponent<RectTransform>()->ScreenRect(), w / 2 + 80 * c.scale, h - 44 * c.scale,
                   40 * c.scale, 40 * c.scale);
        // Sizes stay in layout units, so text drawn at its size times the drawn/laid-out ratio
        // grows with the rest.
        EXPECT_EQ(child.GetComponent<RectTransform>()->Size(), (Vector2{40, 40}));
        const Vector2 units = ui.canvas->GetComponent<Canvas>()->RectSize();
        EXPECT_NEAR(units.x, w / c.scale, 1e-2f);
        EXPECT_NEAR(units.y, h / c.scale, 1e-2f);
    }
}

TEST(LayoutTest, DisabledCanvasCatchesUpWhenEnabled) {
    UiScene ui;
    GameObject& top = ui.Element("top", nullptr, {0, 0}, {10, 10}, {0.5f, 1});
    ui.canvas->SetActive(false);
    Screen::SetSize(600, 800);
    ui.world.Step(0.02f);
    EXPECT_EQ(top.transform().Position(), (Vector3{270, 960, 0}));
    ui.canvas->SetActive(true);
    EXPECT_EQ(top.transform().Position(), (Vector3{300, 800, 0}));
}

}  // namespace
}  // namespace engine
