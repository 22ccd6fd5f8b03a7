/*
 * Checks that a painted picture is stored by kind and key and served from the cache folder
 * afterwards, with a counter in the paint function telling painting from reading.
 */
#include "engine/render/PaintCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/BuildCache.h"

namespace {

namespace fs = std::filesystem;

TEST(PaintCache, APictureIsPaintedOnceAndKeptAsPaintedUnderItsKey) {
    const fs::path folder = fs::temp_directory_path() / "storeys-paint-cache";
    // Pictures left by an interrupted run would be found and throw off the paint counts.
    fs::remove_all(folder);
    int painted = 0;
    auto paint = [&] {
        ++painted;
        engine::PaintCache::Picture p{3, 2, {}};
        // The paint count goes into the bytes, so a repainted picture would differ from the stored
        // one: the third painting starts with 3, a fourth with 4.
        for (int i = 0; i < 3 * 2 * 4; ++i) p.rgba.push_back(static_cast<uint8_t>(i * 7 + painted));
        return p;
    };
    const engine::PaintCache::Picture off = engine::PaintCache::Get("sprite", "coin|64", paint);
    EXPECT_EQ(painted, 1);
    engine::PaintCache::Get("sprite", "coin|64", paint);
    EXPECT_EQ(painted, 2) << "without a cache folder every call paints";

    engine::BuildCache::SetFolder(folder.string());
    const engine::PaintCache::Picture first = engine::PaintCache::Get("sprite", "coin|64", paint);
    const engine::PaintCache::Picture again = engine::PaintCache::Get("sprite", "coin|64", paint);
    EXPECT_EQ(painted, 3);
    EXPECT_EQ(again.width, 3);
    EXPECT_EQ(again.height, 2);
    EXPECT_EQ(again.rgba, first.rgba);
    engine::PaintCache::Get("sprite", "coin|65", paint);
    engine::PaintCache::Get("texture", "coin|64", paint);
    EXPECT_EQ(painted, 5) << "another key or kind is another picture";
    // The folder setting is static, so it is cleared before the folder is deleted.
    engine::BuildCache::SetFolder({});
    fs::remove_all(folder);
}

}  // namespace
