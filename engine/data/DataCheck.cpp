/*
 * Accepts a GUID by length first, then position by position: hyphens at 8, 13, 18 and 23,
 * lowercase hex elsewhere.
 */
#include "engine/data/DataCheck.h"

namespace engine {

bool IsGuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace engine
