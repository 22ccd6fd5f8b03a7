/*
 * Feeds hand-made labels with chosen pixel rectangles to the label checks, so no data files are
 * needed. WorldText and Picture fill in just the fields the tests rely on; the tests then adjust
 * owner, kind or text where a case needs it. The screen is reached through static calls, so each
 * test resets it before it builds its world.
 */
#include "app/tools/LabelChecks.h"

#include <gtest/gtest.h>

#include "app/tools/SceneOcclusion.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"

namespace {

app::Label WorldText(engine::GameObject& object, engine::Rect ink) {
    app::Label label;
    label.text = object.Name();
    label.object = &object;
    label.owner = &object;
    label.ink = ink;
    label.capHeight = 20.0f;
    return label;
}

app::Label Picture(engine::GameObject& object, engine::Rect ink, float alpha, bool wholeScreen) {
    app::Label label;
    label.kind = app::Label::Kind::ScreenImage;
    label.object = &object;
    label.owner = &object;
    label.ink = ink;
    label.alpha = alpha;
    label.wholeScreen = wholeScreen;
    return label;
}

// The level-end screen dims the whole scene: what lies under it, world labels too, is out of
// play until it closes; a backdrop one can see through is not.
TEST(LabelChecksTest, ADimmingBackdropPutsTheSceneOutOfPlay) {
    engine::Screen::Reset();
    engine::World world;
    const app::SceneOcclusion occlusion(world);
    // The two texts overlap on purpose, by 60 x 20 pixels: x from 120 to 180 and y from 410 to
    // 430. The Shine below covers part of both, so there is something to find as soon as the scene
    // counts as in play.
    std::vector<app::Label> labels{WorldText(world.CreateGameObject("PRICE"), {100, 400, 80, 30}),
                                   WorldText(world.CreateGameObject("SIGN"), {120, 410, 80, 30})};
    const std::vector<bool> counted{true, true};
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height())};
    for (const float alpha : {0.55f, 0.1f}) {
        SCOPED_TRACE(alpha);
        const std::vector<app::Label> ui{
            Picture(world.CreateGameObject("Backdrop"), screen, alpha, true),
            Picture(world.CreateGameObject("Shine"), {90, 390, 60, 60}, 1, false)};
        const std::vector<app::LabelFinding> found =
            app::LabelChecks::Check(labels, counted, ui, occlusion, {0, 0, -10});
        // The 0.3 merely tells this test's two alphas apart; it is not the limit the checks use.
        // The message may index found[0] because gtest evaluates it only when the expectation
        // fails, which means the list is not empty.
        if (alpha > 0.3f) {
            EXPECT_TRUE(found.empty()) << found[0].label << ": " << found[0].problem;
            continue;
        }
        bool under = false, overlap = false;
        for (const app::LabelFinding& f : found) {
            under = under || f.kind == "under";
            overlap = overlap || f.kind == "overlap";
        }
        EXPECT_TRUE(under && overlap) << found.size() << " findings";
    }
}

// A badge's icon may lie on the picture behind it that holds it whole, as on a parent; not on a
// sibling it sticks out of, on one drawn in front of it, or on its text.
TEST(LabelChecksTest, APictureOfAWidgetMayLieOnThePictureThatBacksIt) {
    engine::Screen::Reset();
    engine::World world;
    engine::GameObject& badge = world.CreateGameObject("Badge");
    struct Case {
        const char* name;
        engine::Rect back, front;
        bool textInFront;
        bool flagged;
    };
    // The first rectangle is drawn behind the second. The back picture spans x 100 to 460, so an
    // icon at 200 to 360 lies inside it, while one at 380 to 540 sticks out by 80. The third case
    // swaps the sizes, and the fourth puts a text where a picture would pass.
    const Case cases[] = {
        {"icon inside its shine", {100, 400, 360, 360}, {200, 500, 160, 160}, false, false},
        {"icon sticking out of it", {100, 400, 360, 360}, {380, 500, 160, 160}, false, true},
        {"shine drawn in front", {200, 500, 160, 160}, {100, 400, 360, 360}, false, true},
        {"text inside a sibling picture", {100, 400, 360, 360}, {200, 500, 160, 40}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<app::Label> ui{Picture(world.CreateGameObject("Back"), c.back, 1, false),
                                   Picture(world.CreateGameObject("Front"), c.front, 1, false)};
        // Replaces the owner set by Picture, making both labels parts of one badge instead of two
        // separate widgets.
        for (app::Label& label : ui) label.owner = &badge;
        if (c.textInFront) {
            ui[1].kind = app::Label::Kind::ScreenText;
            ui[1].text = "STAR";
            ui[1].capHeight = 20.0f;
        }
        bool overlap = false;
        for (const app::LabelFinding& f : app::LabelChecks::CheckScreen(ui))
            overlap = overlap || f.kind == "overlap";
        EXPECT_EQ(overlap, c.flagged);
    }
}

}  // namespace
