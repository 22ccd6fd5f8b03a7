#include "engine/platform/Libraries.h"

// In the browser build SDL2 and SDL2_ttf are linked into the page: they are always there.
namespace engine {

bool SdlAvailable(std::string*) {
    return true;
}

bool SdlTtfAvailable(std::string*) {
    return true;
}

}  // namespace engine
