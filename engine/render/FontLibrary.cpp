#include "engine/render/FontLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Libraries.h"

namespace engine {

namespace {

const char* const kFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                    "/usr/share/fonts/TTF", "/usr/local/share/fonts"};

// A label's picture is at most this many pixels each way: as wide as the widest screen the game
// is laid out for, and the largest texture every GL ES 3 takes (a larger one may be refused and
// then draws as a black bar).
constexpr int kMaxSide = 2048;
// Text beyond what could fill such a picture is not drawn at all.
constexpr size_t kMaxTextBytes = 4096;

// `text` cut to at most `bytes`, at the start of a UTF-8 character.
std::string Cut(const std::string& text, size_t bytes) {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xc0) == 0x80) --bytes;
    return text.substr(0, bytes);
}

}  // namespace

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

bool FontLibrary::Open(std::string* error) {
    for (const char* folder : kFontFolders) {
        std::filesystem::path regular = std::filesystem::path(folder) / "DejaVuSans.ttf";
        std::filesystem::path bold = std::filesystem::path(folder) / "DejaVuSans-Bold.ttf";
        std::error_code ec;
        // Both faces must sit in one folder, or the search goes on. The error_code overload turns
        // an unreadable folder into a miss instead of an exception.
        if (std::filesystem::exists(regular, ec) && std::filesystem::exists(bold, ec)) {
            regularPath_ = regular.string();
            boldPath_ = bold.string();
            break;
        }
    }
    if (regularPath_.empty()) {
        std::string searched;
        for (const char* folder : kFontFolders)
            searched += (searched.empty() ? "" : ", ") + std::string(folder);
        if (error)
            *error = "font DejaVuSans.ttf / DejaVuSans-Bold.ttf not found in " + searched +
                     " (install fonts-dejavu-core)";
        return false;
    }
    // SDL itself is needed as well: Render converts and frees surfaces with it, and TTF_GetError
    // is a macro for SDL_GetError.
    if (std::string why; !SdlTtfAvailable(&why) || !SdlAvailable(&why)) {
        if (error) *error = "SDL_ttf: " + why;
        return false;
    }
    // A repeated Open skips TTF_Init, so the destructor's single TTF_Quit balances it.
    if (!ttfStarted_ && TTF_Init() != 0) {
        if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    ttfStarted_ = true;
    return true;
}

_TTF_Font* FontLibrary::Font(int pixelSize, bool bold) {
    if (!ttfStarted_) return nullptr;
    // Clamped before the key is made, so sizes 2 and 4 share one font.
    pixelSize = pixelSize < 4 ? 4 : pixelSize;
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (!font) Log::Error(std::string("cannot open font: ") + TTF_GetError());
    // A failed open is stored as null too, so it is logged once per key and not retried.
    fonts_[key] = font;
    return font;
}

FontLibrary::Image FontLibrary::Render(const std::string& whole, int pixelSize, bool bold, LineAlign align) {
    Image out;
    TTF_Font* font = Font(pixelSize, bold);
    if (!font || whole.empty()) return out;
    const std::string text = Cut(whole, kMaxTextBytes);
    TTF_SetFontWrappedAlign(font, align == LineAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == LineAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                               : TTF_WRAPPED_ALIGN_RIGHT);
    // Wrapping at width 0 breaks lines at newlines only.
    SDL_Surface* raw = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!raw) return out;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    if (!surface) return out;
    // The top left of a picture too large: the start of the text.
    out.width = surface->w < kMaxSide ? surface->w : kMaxSide;
    out.height = surface->h < kMaxSide ? surface->h : kMaxSide;
    if ((out.width < surface->w || out.height < surface->h || text.size() < whole.size()) && !saidTooLarge_) {
        saidTooLarge_ = true;
        Log::Warning("A label of " + std::to_string(whole.size()) +
                     " bytes of text is more than a label shows (" + std::to_string(kMaxTextBytes) +
                     " bytes, " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide) +
                     " pixels); it is drawn cut to that, and so is every such label");
    }
    out.rgba.resize(static_cast<size_t>(out.width * out.height * 4));
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    const size_t row = static_cast<size_t>(out.width) * 4;
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(out.height - 1 - y) * row],
                    pixels + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch), row);
    SDL_FreeSurface(surface);
    return out;
}

}  // namespace engine
