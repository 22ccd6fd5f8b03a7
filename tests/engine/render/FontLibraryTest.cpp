#include "engine/render/FontLibrary.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

int InkedColumns(const engine::FontLibrary::Image& image) {
    int inked = 0;
    for (int x = 0; x < image.width; ++x) {
        bool ink = false;
        for (int y = 0; y < image.height && !ink; ++y)
            ink = image.rgba[static_cast<size_t>((y * image.width + x) * 4 + 3)] > 0;
        inked += ink;
    }
    return inked;
}

// A label far longer than a texture may be is drawn as the start of its text, not refused by
// the GL as a whole (which showed as a black bar), and that is said once.
TEST(FontLibrary, ALabelTooLongForATextureIsDrawnCutAndSaidOnce) {
    engine::FontLibrary fonts;
    std::string error;
    ASSERT_TRUE(fonts.Open(&error)) << error;
    engine::ScopedLogCapture log;
    const engine::FontLibrary::Image price = fonts.Render("1250", 32, true);
    EXPECT_GT(price.width, 0);
    EXPECT_TRUE(log->entries.empty());

    for (const std::string& text :
         {std::string(100000, 'W'), std::string(3000, 'x') + "\n" + std::string(50, 'y'),
          std::string(5000, '\n') + "z"}) {
        const engine::FontLibrary::Image image =
            fonts.Render(text, 40, false, engine::FontLibrary::LineAlign::Left);
        EXPECT_LE(image.width, 2048);
        EXPECT_LE(image.height, 2048);
        EXPECT_EQ(image.rgba.size(), static_cast<size_t>(image.width * image.height * 4));
        if (text[0] == '\n') continue;
        EXPECT_GT(InkedColumns(image), image.width / 2) << "the start of the text shows";
    }
    ASSERT_EQ(log->Count(engine::LogType::Warning), 1u);
    EXPECT_NE(log->entries[0].text.find("100000 bytes"), std::string::npos) << log->entries[0].text;
}

}  // namespace
