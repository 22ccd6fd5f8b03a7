/*
 * Checks that colour and anchor tweens on UI elements and world text reach their targets, and that
 * killing one object's tweens freezes its colour while the others finish.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/WorldText.h"

namespace engine {
namespace {

using test::UiScene;

TEST(UiTweensTest, ColourAndAnchorTweensAndKillByObject) {
    UiScene ui;
    Image& image = ui.ImageElement("icon", nullptr, {0, 0}, {50, 50}, {0, 0});
    Text& text = ui.Element("label", nullptr, {0, 0}, {50, 50}).AddComponent<Text>();
    WorldText& tag = ui.world.CreateGameObject("tag").AddComponent<WorldText>();

    DOColor(image, Color::Red(), 0.4f);
    DOColor(tag, Color::Red(), 0.4f);
    DOAnchorPos(*image.rectTransform(), {100, 200}, 0.4f);
    // Linear easing makes the midpoint predictable: after 0.2 of the 0.4 seconds, alpha has gone
    // from 1 to 0.5.
    TweenHandle textTween = DOColor(text, Color{0, 0, 0, 0}, 0.4f).SetEase(Ease::Linear);
    ui.world.Step(0.2f);
    EXPECT_NEAR(text.color().a, 0.5f, 1e-4f);
    // Killing the scene object's tweens stops the text's colour where it is.
    Tween::Kill(text.gameObject());
    EXPECT_FALSE(textTween.IsActive());
    ui.world.Step(0.2f);
    // In total 0.5 seconds have now passed, more than the 0.4 second duration, so the tweens left
    // running have ended.
    ui.world.Step(0.1f);
    EXPECT_NEAR(text.color().a, 0.5f, 1e-4f);
    EXPECT_EQ(image.color(), Color::Red());
    EXPECT_EQ(tag.color(), Color::Red());
    EXPECT_EQ(image.rectTransform()->anchoredPosition, (Vector2{100, 200}));
    EXPECT_EQ(image.transform().Position(), (Vector3{100, 200, 0}));
}

}  // namespace
}  // namespace engine
