#include "engine/platform/OpenAlLibrary.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/platform/SdlTtfLibrary.h"

// In the browser build SDL2, SDL2_ttf and OpenAL are linked into the page: they are always there.
namespace engine {

bool SdlAvailable(std::string*) {
    return true;
}

bool SdlTtfAvailable(std::string*) {
    return true;
}

bool OpenAlAvailable(std::string*) {
    return true;
}

}  // namespace engine
