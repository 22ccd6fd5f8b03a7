/*
 * Builds small worlds, runs the window loop for one frame at a time and judges the result by the
 * pixels of LastFrame or by the renderer's counts of triangles and draw calls. The camera stands
 * at z -10 and looks towards larger z, so a smaller z is nearer to the eye until a test moves it.
 * Where a faster way of drawing is tested, the same scene is drawn with and without it and the two
 * pictures are compared, with a small allowance for rounding. Pixel rows count from the bottom up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/render/GameWindow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"

namespace engine {
namespace {

// Draws small scenes into a hidden 64 x 64 window and reads the pixels back. A machine
// without GL fails here rather than skipping: the drawing is what is under test.
class SceneDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        WindowConfig config;
        config.width = 64;
        config.height = 64;
        config.offscreen = true;
        ASSERT_TRUE(window.Open(config, &error)) << error;
        GameObject& cam = world.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>();
    }
    // Screen is static and would otherwise carry this window's size into the next test.
    void TearDown() override { Screen::Reset(); }

    // The mesh stays the renderer's default. At 3 units wide and high, a box centred on the view
    // axis covers the middle pixel at each depth used here, so one pixel is enough to tell which
    // box is in front.
    GameObject& Box(const char* name, Vector3 position, Color color, GameObject* parent = nullptr) {
        GameObject& go = world.CreateGameObject(name, parent);
        go.transform().SetPosition(position);
        go.transform().SetLocalScale({3, 3, 1});
        go.AddComponent<MeshRenderer>().color = color;
        return go;
    }

    // The colour channel (0 red, 1 green, 2 blue) that dominates a pixel, or -1 for the sky.
    int Dominant(int x, int y) {
        // Every call steps the world and draws a new frame, so changes made just before it are in
        // the picture.
        window.Run(world, 1, 1.0f / 60);
        const auto& px = window.LastFrame();
        // Four bytes a pixel, row after row: in a frame 64 wide, pixel (32, 32) starts at byte (32
        // * 64 + 32) * 4 = 8320.
        size_t i = static_cast<size_t>((y * window.DrawableWidth() + x) * 4);
        int r = px[i], g = px[i + 1], b = px[i + 2];
        // A channel wins only if it is more than twice each of the others, so even shading does
        // not change the answer: 120, 40, 40 is red, while 120, 70, 40 gives -1.
        if (r > 2 * g && r > 2 * b) return 0;
        if (g > 2 * r && g > 2 * b) return 1;
        if (b > 2 * r && b > 2 * g) return 2;
        return -1;
    }

    World world;
    GameWindow window;
};

TEST_F(SceneDrawingTest, NearerObjectHidesFartherOneWhateverTheOrder) {
    // The nearest box is made between the two others, so painting in order of creation would end
    // in blue and painting in reverse would end in green; only a depth test gives red.
    Box("far", {0, 0, 3}, {0, 1, 0});
    Box("near", {0, 0, 0}, {1, 0, 0});
    Box("farthest", {0, 0, 6}, {0, 0, 1});
    EXPECT_EQ(Dominant(32, 32), 0);
}

TEST_F(SceneDrawingTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
    Box("back", {0, 0, 3}, {0, 1, 0});
    // Every red box is nearer than the green one, so a single one drawn by mistake would turn the
    // pixel red.
    GameObject& hidden = Box("inactive", {0, 0, 0}, {1, 0, 0});
    hidden.SetActive(false);
    GameObject& parent = world.CreateGameObject("parent");
    Box("child of inactive", {0, 0, -1}, {1, 0, 0}, &parent);
    // The child itself stays active; it must vanish because of its parent alone.
    parent.SetActive(false);
    Box("disabled", {0, 0, -2}, {1, 0, 0}).GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_EQ(Dominant(32, 32), 1);
}

TEST_F(SceneDrawingTest, WithoutCameraOnlyTheClearColourIsDrawn) {
    Box("box", {0, 0, 0}, {1, 0, 0});
    world.FindGameObject("Main Camera")->SetActive(false);
    // The red box is still active in the middle of the view, so -1 means that the world was not
    // drawn at all.
    EXPECT_EQ(Dominant(32, 32), -1);
}

TEST_F(SceneDrawingTest, OpenDoorShapeUncoversWhatIsBehind) {
    Box("wall", {0, 0, 3}, {0, 1, 0});
    GameObject& door = world.CreateGameObject("door");
    door.transform().SetLocalScale({3, 3, 1});
    auto& skinned = door.AddComponent<SkinnedMeshRenderer>();
    skinned.color = {1, 0, 0};
    skinned.blendShapes.push_back({"open", {0.1f, 1, 1}, {0.45f, 0, 0}, 0});
    EXPECT_EQ(Dominant(32, 32), 0);
    // Nothing but the weight changes between the two looks, so the green wall can only show
    // because the door's shape has moved off the middle.
    skinned.SetBlendShapeWeight(0, 100);
    EXPECT_EQ(Dominant(32, 32), 1);
}

TEST_F(SceneDrawingTest, ScreenImageLiesOnTopOfTheWorld) {
    Box("box", {0, 0, 0}, {1, 0, 0});
    GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = world.CreateGameObject("Panel", &canvas);
    auto& rect = panel.AddComponent<RectTransform>();
    // Centred on the window, 8 pixels reach from 28 to 36: row 32 lies inside the panel and row 39
    // outside it.
    rect.sizeDelta = {8, 8};
    rect.Resolve();
    panel.AddComponent<Image>().SetColor({0, 0, 1});
    EXPECT_EQ(Dominant(32, 32), 2);
    EXPECT_EQ(Dominant(32, 39), 0);  // beside the 8-pixel panel the box shows
}

TEST_F(SceneDrawingTest, TextAndWorldLabelsPutInkOnTheScreen) {
    GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& label = world.CreateGameObject("Counter", &canvas);
    auto& rect = label.AddComponent<RectTransform>();
    // The anchors give the label the upper half of the window, while the world text hangs below
    // the middle, so the two inks do not cover each other.
    rect.anchorMin = {0, 0.5f};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    rect.Resolve();
    auto& text = label.AddComponent<Text>();
    text.SetText("888");
    text.SetFontSize(20);
    text.SetColor({1, 0, 0});
    GameObject& tag = world.CreateGameObject("Price");
    tag.transform().SetPosition({0, -2.5f, 0});
    auto& price = tag.AddComponent<WorldText>();
    price.SetText("88");
    price.SetSize(2);
    price.SetColor({0, 0, 1});
    window.Run(world, 1, 1.0f / 60);
    int red = 0, blue = 0;
    const auto& px = window.LastFrame();
    for (size_t i = 0; i < px.size(); i += 4) {
        // Only nearly pure colours count, which leaves out glyph edges blended with what is behind
        // them.
        red += px[i] > 200 && px[i + 1] < 60 && px[i + 2] < 60;
        blue += px[i + 2] > 200 && px[i] < 60 && px[i + 1] < 60;
    }
    // The upper bound catches a label drawn as a filled block: the label's rectangle is half the
    // window, 2048 of 64 * 64 pixels, and a full one would reach the bound.
    const int half = window.DrawableWidth() * window.DrawableHeight() / 2;
    EXPECT_GT(red, 20);
    EXPECT_LT(red, half);
    EXPECT_GT(blue, 20);
    EXPECT_LT(blue, half);
}

// Closed shapes draw only their front faces: the face towards the camera must be the one
// kept, also for a mirrored placement, else the lit front gives way to the dark inside.
TEST_F(SceneDrawingTest, ClosedShapesShowTheirLitFrontFaces) {
    struct Case {
        const char* name;
        PrimitiveMesh mesh;
        Vector3 scale;
        bool mirroredParent;
    };
    // In the thin, wide box the front face is 60 by 60, which gives the normal its length of 3600;
    // squared for normalizing, that is 12,960,000, and the largest half float is 65504.
    const Case cases[] = {{"box", PrimitiveMesh::Box, {3, 3, 1}, false},
                          {"sphere", PrimitiveMesh::Sphere, {3, 3, 3}, false},
                          {"cylinder", PrimitiveMesh::Cylinder, {3, 1, 3}, false},
                          {"capsule", PrimitiveMesh::Capsule, {3, 1, 3}, false},
                          {"mirrored box", PrimitiveMesh::Box, {-3, 3, 1}, false},
                          // Its unnormalized normal is 3600 long, past what a half float squares.
                          {"thin, wide box", PrimitiveMesh::Box, {60, 60, 0.04f}, false},
                          {"box below a mirrored parent", PrimitiveMesh::Box, {3, 3, 1}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = world.CreateGameObject("parent");
        // A negative scale on one axis turns the winding of the triangles round. Here it comes
        // from the parent, so looking at the object's own scale would miss it.
        if (c.mirroredParent) parent.transform().SetLocalScale({1, 1, -1});
        GameObject& go = world.CreateGameObject(c.name, &parent);
        go.transform().SetLocalScale(c.scale);
        auto& renderer = go.AddComponent<MeshRenderer>();
        renderer.mesh = c.mesh;
        renderer.color = {1, 0, 0};
        window.Run(world, 1, 1.0f / 60);
        const auto& px = window.LastFrame();
        size_t i = static_cast<size_t>((32 * window.DrawableWidth() + 32) * 4);
        EXPECT_GT(px[i], 200);  // lit from the front; the inside would be ambient only (about 115)
        // The next case puts its shape in the same place, so this one has to be gone first.
        world.DestroyImmediate(parent);
    }
}

// Each label keeps its texture and draws into it again: a changed text must show, and two
// labels with the same style must not share what they show.
TEST_F(SceneDrawingTest, ChangedTextIsDrawnAgain) {
    GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    // An anchorY of 0.5 gives the upper half of the window and 0 the lower, so the ink of each
    // label can be counted apart.
    auto label = [&](const char* name, float anchorY) -> Text& {
        GameObject& go = world.CreateGameObject(name, &canvas);
        auto& rect = go.AddComponent<RectTransform>();
        rect.anchorMin = {0, anchorY};
        rect.anchorMax = {1, anchorY + 0.5f};
        rect.sizeDelta = {0, 0};
        rect.Resolve();
        auto& text = go.AddComponent<Text>();
        text.SetFontSize(20);
        text.SetColor({1, 0, 0});
        return text;
    };
    Text& top = label("top", 0.5f);
    Text& bottom = label("bottom", 0.0f);
    auto ink = [&](bool upper) {
        window.Run(world, 1, 1.0f / 60);
        const auto& px = window.LastFrame();
        int count = 0;
        const int h = window.DrawableHeight(), w = window.DrawableWidth();
        // In a window 64 high the upper half is rows 32 to 63, and the lower is rows 0 to 31.
        for (int y = upper ? h / 2 : 0; y < (upper ? h : h / 2); ++y)
            for (int x = 0; x < w; ++x) count += px[static_cast<size_t>((y * w + x) * 4)] > 200;
        return count;
    };
    top.SetText("1");
    bottom.SetText("1");
    // The same text in the same style must ink as many pixels in either half; this count is the
    // measure for all that follows.
    const int one = ink(true);
    EXPECT_EQ(ink(false), one);
    // Only the upper label changes. If both drew into one texture, the lower count would change
    // with it.
    top.SetText("8888");
    const int eights = ink(true);
    EXPECT_GT(eights, one * 3);
    EXPECT_EQ(ink(false), one);
    // Going back to the shorter text must leave nothing of the longer one behind in the texture
    // that is drawn into again.
    top.SetText("1");
    EXPECT_EQ(ink(true), one);
}

// A crowd of small meshes may be placed on the CPU and drawn in one plain call, handing the
// GL only the triangles that face the eye; the picture must be the one the instanced draw
// gives, placement, colour, lighting and mirroring included, for flat and round shapes.
TEST_F(SceneDrawingTest, MergedCrowdsLookLikeInstancedOnes) {
    const PrimitiveMesh shapes[] = {PrimitiveMesh::Box, PrimitiveMesh::Capsule, PrimitiveMesh::Sphere,
                                    PrimitiveMesh::Cylinder};
    // Four layers in depth, each a grid of 8 by 5 holding one shape. For i = 93 the column is 5,
    // the row 11 % 5 = 1 and the layer 2, so a sphere stands at (1.5, -1, 2).
    for (int i = 0; i < 160; ++i) {
        GameObject& go = world.CreateGameObject("bill");
        go.transform().SetPosition({static_cast<float>(i % 8) - 3.5f, static_cast<float>(i / 8 % 5) - 2.0f,
                                    static_cast<float>(i / 40)});
        go.transform().SetEulerAngles({static_cast<float>(i * 17), static_cast<float>(i * 29), 0});
        // Every third copy is mirrored by its negative x scale, so both windings occur within each
        // shape.
        go.transform().SetLocalScale({i % 3 == 0 ? -0.6f : 0.6f, 0.4f, 0.5f});
        auto& renderer = go.AddComponent<MeshRenderer>();
        renderer.mesh = shapes[i / 40];
        renderer.color = {static_cast<float>(i % 5) / 4.0f, 0.5f, 1.0f - static_cast<float>(i % 7) / 6.0f};
    }
    window.Renderer().SetMergeSmallMeshes(false);
    window.Run(world, 1, 1.0f / 60);
    // Copied, so that the next Run cannot change it. The triangle count below is also read before
    // that Run, as it belongs to the frame just drawn.
    const std::vector<uint8_t> instanced = window.LastFrame();
    const size_t allTriangles = window.Renderer().Triangles();
    window.Renderer().SetMergeSmallMeshes(true);
    window.Run(world, 1, 1.0f / 60);
    const std::vector<uint8_t>& merged = window.LastFrame();
    ASSERT_EQ(merged.size(), instanced.size());
    int differing = 0;
    // The bytes are widened to int before the subtraction, so the difference may be negative and
    // does not wrap. Up to 3 steps of 255 pass as rounding.
    for (size_t i = 0; i < merged.size(); ++i) differing += std::abs(merged[i] - instanced[i]) > 3;
    // A 64 x 64 frame has 16384 bytes, so at most 32 of them may differ by more.
    EXPECT_LE(differing, static_cast<int>(merged.size() / 500)) << "a few edge pixels may round differently";
    // About half the triangles of a closed shape face away from the eye; the limit of 70 percent
    // leaves room for shapes where fewer do.
    EXPECT_LT(window.Renderer().Triangles(), allTriangles * 7 / 10)
        << "the triangles facing away are left out";
}

// A merged crowd keeps its placed copies from frame to frame and places again only those that
// changed: after each change the picture is still the one the instanced drawing gives.
TEST_F(SceneDrawingTest, MergedCrowdsFollowChangesOfSingleCopies) {
    std::vector<GameObject*> boxes;
    // Six columns and four rows, 1.2 apart: boxes 0.9 wide leave gaps of 0.3, so a change to one
    // copy is not hidden by its neighbours.
    for (int i = 0; i < 24; ++i) {
        GameObject& go = world.CreateGameObject("box");
        go.transform().SetPosition(
            {static_cast<float>(i % 6) * 1.2f - 3.0f, static_cast<float>(i / 6) * 1.2f - 1.8f, 0});
        go.transform().SetLocalScale({0.9f, 0.9f, 0.9f});
        go.AddComponent<MeshRenderer>().color = {0.2f, 0.4f, 1.0f};
        boxes.push_back(&go);
    }
    // With a plain auto return type the frame is handed back by value, so a picture that is kept
    // survives the next Run.
    auto frame = [&](bool merge) {
        window.Renderer().SetMergeSmallMeshes(merge);
        window.Run(world, 1, 1.0f / 60);
        return window.LastFrame();
    };
    // Fills the kept copies before anything changes, so that the first change below already tests
    // an update and not a first build.
    frame(true);
    struct Change {
        const char* what;
        void (*apply)(std::vector<GameObject*>&);
    } changes[] = {
        {"one copy moves",
         [](std::vector<GameObject*>& b) {
             b[7]->transform().SetPosition({0.6f, 3.0f, -1});
         }},
        {"one copy turns",
         [](std::vector<GameObject*>& b) {
             b[3]->transform().SetEulerAngles({30, 45, 0});
         }},
        {"one copy changes colour",
         [](std::vector<GameObject*>& b) {
             b[14]->GetComponent<MeshRenderer>()->color = {1, 0, 0};
         }},
        {"one copy goes", [](std::vector<GameObject*>& b) { b[20]->SetActive(false); }},
        {"it comes back", [](std::vector<GameObject*>& b) { b[20]->SetActive(true); }},
        {"the first and the last move",
         [](std::vector<GameObject*>& b) {
             // Both ends of the list change in one frame, with 22 unchanged copies between them.
             b[0]->transform().SetPosition({-3.0f, 3.0f, 0});
             b[23]->transform().SetPosition({3.0f, -3.0f, 0});
         }},
        {"the eye goes up and looks down on them",
         [](std::vector<GameObject*>& b) {
             // No box changes here, only the eye. Triangles chosen as facing the old eye would
             // leave holes in the picture seen from the new one.
             Transform& eye = Camera::main()->transform();
             eye.SetPosition({2, 6, -8});
             eye.LookAt(b[9]->transform().Position());
         }},
        {"the eye goes round behind them",
         [](std::vector<GameObject*>& b) {
             // From z 9 the eye sees the sides that faced away at the start.
             Transform& eye = Camera::main()->transform();
             eye.SetPosition({-3, -2, 9});
             eye.LookAt(b[9]->transform().Position());
         }},
    };
    // The changes pile up, as the scene is not reset between rounds. Order matters: the copy that
    // comes back is the one switched off in the round before.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(boxes);
        // The merged frame comes first, so it is the one that meets the change while its kept
        // copies are out of date; the instanced frame of the same scene is the measure.
        const std::vector<uint8_t> merged = frame(true);
        const std::vector<uint8_t> instanced = frame(false);
        ASSERT_EQ(merged.size(), instanced.size());
        int differing = 0;
        for (size_t i = 0; i < merged.size(); ++i) differing += std::abs(merged[i] - instanced[i]) > 3;
        EXPECT_LE(differing, static_cast<int>(merged.size() / 500));
    }
}

// Objects wholly outside the view are not sent to be drawn; one whose centre is outside but
// which reaches into the view still shows.
TEST_F(SceneDrawingTest, ObjectsReachingIntoTheViewFromOutsideStillShow) {
    GameObject& wide = world.CreateGameObject("wide");
    wide.transform().SetPosition({-9, 0, 0});
    // Twelve wide around x -9, the bar reaches from -15 to -3: its centre is outside the view, but
    // its right end shows in pixel column 2.
    wide.transform().SetLocalScale({12, 2, 1});
    wide.AddComponent<MeshRenderer>().color = {1, 0, 0};
    EXPECT_EQ(Dominant(2, 32), 0);
    // Now the bar ends at x -24, so no part of it reaches the view.
    wide.transform().SetPosition({-30, 0, 0});
    EXPECT_EQ(Dominant(2, 32), -1);
}

// Screen quads with the same picture are drawn in one call; the later one must stay on top.
TEST_F(SceneDrawingTest, ScreenQuadsKeepTheirOrderWhenDrawnTogether) {
    GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto panel = [&](const char* name, float size, Color color) {
        GameObject& go = world.CreateGameObject(name, &canvas);
        auto& rect = go.AddComponent<RectTransform>();
        rect.sizeDelta = {size, size};
        rect.Resolve();
        go.AddComponent<Image>().SetColor(color);
    };
    panel("under", 16, {1, 0, 0});
    panel("over", 8, {0, 0, 1});
    EXPECT_EQ(Dominant(32, 32), 2);
    // Row 38 is inside the 16-pixel panel (24 to 40) but outside the 8-pixel one (28 to 36), so it
    // shows that the lower panel was drawn too.
    EXPECT_EQ(Dominant(32, 38), 0);
}

// Round shapes a few pixels across are drawn from coarser levels of detail: far fewer
// triangles, and the same picture but for edge pixels. A shape that fills the view stays full.
TEST_F(SceneDrawingTest, SmallRoundShapesAreDrawnCoarserWithTheSamePicture) {
    const PrimitiveMesh shapes[] = {PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder};
    for (int i = 0; i < 48; ++i) {
        GameObject& go = world.CreateGameObject("limb");
        go.transform().SetPosition({static_cast<float>(i % 8) - 3.5f, static_cast<float>(i / 8) - 2.5f, 0});
        go.transform().SetEulerAngles({static_cast<float>(i * 23), static_cast<float>(i * 31), 0});
        go.transform().SetLocalScale({0.7f, 0.5f, 0.7f});
        auto& renderer = go.AddComponent<MeshRenderer>();
        renderer.mesh = shapes[i % 3];
        renderer.color = {0.9f, 0.3f + 0.1f * static_cast<float>(i % 4), 0.2f};
    }
    // An allowed error of 0 gives the full picture to compare with. The pair holds a copy of the
    // frame, so both pictures can be kept.
    auto draw = [&](float error) {
        window.Renderer().SetMaxSilhouetteError(error);
        window.Run(world, 1, 1.0f / 60);
        return std::make_pair(window.LastFrame(), window.Renderer().Triangles());
    };
    const auto [full, fullTriangles] = draw(0.0f);
    const auto [coarse, coarseTriangles] = draw(0.5f);
    EXPECT_LT(coarseTriangles * 2, fullTriangles);
    ASSERT_EQ(coarse.size(), full.size());
    // A pixel may change only beside an edge of the full picture, where its neighbours differ.
    const int w = window.DrawableWidth(), h = window.DrawableHeight();
    // Only red, green and blue are compared, not alpha. The two offsets let it compare one pixel
    // across two frames or two pixels of one frame.
    auto differ = [](const std::vector<uint8_t>& a, size_t i, const std::vector<uint8_t>& b, size_t j) {
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(a[i + c] - b[j + c]) > 3) return true;
        return false;
    };
    int changed = 0, inside = 0;
    // The outermost pixels are skipped so that the neighbours looked up below stay within the
    // frame.
    for (int y = 1; y + 1 < h; ++y)
        for (int x = 1; x + 1 < w; ++x) {
            const auto at = static_cast<size_t>((y * w + x) * 4);
            if (!differ(full, at, coarse, at)) continue;
            ++changed;
            // A pixel is at an edge if one of its eight neighbours in the full picture differs
            // from it. The offset 0, 0 compares the pixel with itself and so adds nothing.
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    edge = edge || differ(full, at, full, static_cast<size_t>(((y + dy) * w + x + dx) * 4));
            inside += !edge;
        }
    // If no pixel had changed, the zero expected next would prove nothing.
    EXPECT_GT(changed, 0);
    EXPECT_EQ(inside, 0) << "of " << changed << " changed pixels";

    // The camera is a root as well and must stay active, so the roots are picked by name.
    for (GameObject* root : world.Roots())
        if (root->Name() == "limb") root->SetActive(false);
    GameObject& near = world.CreateGameObject("near");
    // The sphere is 3 across and its centre only 4 from the eye. At that size the allowed error
    // must make no difference, so both triangle counts have to agree.
    near.transform().SetPosition({0, 0, -6});
    near.transform().SetLocalScale({3, 3, 3});
    near.AddComponent<MeshRenderer>().mesh = PrimitiveMesh::Sphere;
    EXPECT_EQ(draw(0.5f).second, draw(0.0f).second);
}

TEST_F(SceneDrawingTest, ManyIdenticalObjectsShareOneDrawCall) {
    // Twenty columns and fifteen rows, 0.2 apart, of one mesh with its colour left at the default.
    for (int i = 0; i < 300; ++i) {
        GameObject& coin = world.CreateGameObject("coin");
        coin.transform().SetPosition(
            {static_cast<float>(i % 20) * 0.2f - 2, static_cast<float>(i / 20) * 0.2f - 1.5f, 0});
        coin.transform().SetLocalScale({0.1f, 0.1f, 0.1f});
        coin.AddComponent<MeshRenderer>().mesh = PrimitiveMesh::Cylinder;
    }
    window.Run(world, 1, 1.0f / 60);
    // The count is exact, so neither the coins nor anything else in the scene may cost a second
    // call.
    EXPECT_EQ(window.Renderer().DrawCalls(), 1);
}

}  // namespace
}  // namespace engine
