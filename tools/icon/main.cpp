// storeys_icon OUTDIR SIZE...: writes OUTDIR/<SIZE>x<SIZE>/apps/storeys.png for each size.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "tools/icon/IconPainter.h"

// Handles the sizes one after another, so files for earlier sizes are already written when a later
// one is rejected. Returns 2 for bad arguments and 1 when a folder or file cannot be written.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: storeys_icon OUTDIR SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        std::string text = argv[i];
        int size = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
        // Parsing must consume the whole text: "48px" yields 48 but stops early and is refused, as
        // is an empty argument.
        if (ec != std::errc() || end != text.data() + text.size() || size < 1 || size > 4096) {
            std::fprintf(stderr, "storeys_icon: a size is a whole number from 1 to 4096, not '%s'\n",
                         argv[i]);
            return 2;
        }
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::path folder = std::filesystem::path(argv[1]) / name / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        std::string file = (folder / "storeys.png").string();
        // A folder error skips the painting altogether. The painted pixels are a temporary that
        // lives until the write call has returned; each row takes size * 4 bytes.
        if (error ||
            !stbi_write_png(file.c_str(), size, size, 4, tools::IconPainter::Paint(size).data(), size * 4)) {
            std::fprintf(stderr, "storeys_icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
