/*
 * Has the browser strip the marks, then copies the result into a string before freeing the
 * browser's buffer.
 */
#include <cstdlib>

#include "engine/platform/Unicode.h"
#include "engine/platform/web/BrowserCalls.h"

namespace engine {

std::optional<std::string> Unicode::DecomposedWithoutMarks(const std::string& text, std::string*) {
    char* plain = storeys_decomposed_without_marks(text.c_str());
    std::string out(plain);
    std::free(plain);
    return out;
}

}  // namespace engine
