#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/SpritePainter.h"

namespace engine {
namespace {

int Alpha(const SpritePixels& p, int x, int y) {
    return p.At(x, y)[3];
}

TEST(SpritePainterTest, ShapesCoverWhereTheyShould) {
    struct Case {
        SpriteShape shape;
        bool centre, corner;  // opaque at the middle / at the top-left corner
    };
    const Case cases[] = {
        {SpriteShape::Solid, true, true},  {SpriteShape::Circle, true, false},
        {SpriteShape::Ring, false, false}, {SpriteShape::RoundedRect, true, false},
        {SpriteShape::Coin, true, false},  {SpriteShape::Star, true, false},
        {SpriteShape::Cross, true, false}, {SpriteShape::Shine, true, false},
        {SpriteShape::Gear, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SpriteShapeName(c.shape));
        SpritePixels p = DrawSprite({"s", c.shape, Color::White(), 32, 32});
        ASSERT_EQ(p.rgba.size(), 32u * 32u * 4u);
        EXPECT_EQ(Alpha(p, 16, 16) == 255, c.centre);
        EXPECT_EQ(Alpha(p, 0, 0), c.corner ? 255 : 0);
    }
}

TEST(SpritePainterTest, ArrowAndHandPointUp) {
    // Rows run from the top: the arrow's tip and the hand's finger are narrow at the top and
    // the shapes are wide lower down.
    for (SpriteShape shape : {SpriteShape::Arrow, SpriteShape::Hand}) {
        SCOPED_TRACE(SpriteShapeName(shape));
        SpritePixels p = DrawSprite({"s", shape, Color::White(), 64, 64});
        auto width = [&](int y) {
            int n = 0;
            for (int x = 0; x < 64; ++x) n += Alpha(p, x, y) > 128;
            return n;
        };
        int widest = 0;
        for (int y = 0; y < 64; ++y) widest = std::max(widest, width(y));
        EXPECT_GT(width(4), 0);
        EXPECT_LT(width(4), widest * 0.4f);
        EXPECT_GT(width(60), 0);  // and it reaches down to the bottom
    }
}

TEST(SpritePainterTest, ColourAndShadeAndSoftEdges) {
    SpritePixels coin = DrawSprite({"coin", SpriteShape::Coin, Color{1, 0.5f, 0, 0.8f}, 64, 64});
    const uint8_t* centre = coin.At(40, 32);  // off the centre mark
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 128);
    EXPECT_EQ(centre[2], 0);
    EXPECT_EQ(centre[3], 204);
    // The rim is a darker shade of the same colour.
    EXPECT_LT(coin.At(61, 32)[0], 255);
    EXPECT_GT(coin.At(61, 32)[0], 0);
    // Edge pixels are partly covered.
    SpritePixels circle = DrawSprite({"c", SpriteShape::Circle, Color::White(), 64, 64});
    int partial = 0;
    for (uint8_t a : {circle.At(9, 9)[3], circle.At(10, 10)[3], circle.At(11, 11)[3]})
        partial += a > 0 && a < 255;
    EXPECT_GT(partial, 0);
}

}  // namespace
}  // namespace engine
