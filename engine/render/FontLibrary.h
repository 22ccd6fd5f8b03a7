#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace engine {

// Text drawn with the DejaVu fonts found on the system at run time.
class FontLibrary {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;  // white text, coverage in alpha, rows bottom-up
    };

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Finds the regular and bold faces; false with one error naming the folders searched.
    bool Open(std::string* error);
    enum class LineAlign { Left, Center, Right };

    // Text rendered at `pixelSize`, lines broken at newlines; empty (width 0) for empty text. A
    // text too long for one picture is drawn cut to its start, said once in a warning.
    Image Render(const std::string& text, int pixelSize, bool bold, LineAlign align = LineAlign::Center);

private:
    _TTF_Font* Font(int pixelSize, bool bold);

    std::string regularPath_;
    std::string boldPath_;
    std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
    bool ttfStarted_ = false;
    bool saidTooLarge_ = false;
};

}  // namespace engine
