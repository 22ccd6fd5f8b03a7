#pragma once

#include <optional>
#include <string>

namespace engine {

// Unicode text operations, from the platform's own Unicode tables: ICU on the desktop, the
// browser's string functions in the browser build.
class Unicode {
public:
    // The canonical decomposition (NFD) of UTF-8 text with every non-spacing mark (category Mn)
    // left out. An invalid byte becomes U+FFFD. Nothing, with `error` set, when the platform
    // cannot normalise.
    static std::optional<std::string> DecomposedWithoutMarks(const std::string& text, std::string* error);
};

}  // namespace engine
