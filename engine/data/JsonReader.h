#pragma once

#include <string>

#include "engine/data/FieldCodec.h"

namespace engine {

// Reads the text of one designer data file. Unlike the plain JSON parser it never throws: a
// syntax error, a number too large for any type and nesting deeper than kMaxDepth each give one
// problem with the JSON path where it stands and the line and column.
class JsonReader {
public:
    // Deep enough for any designer file; shallow enough that building, copying and destroying
    // the tree recursively cannot exhaust the stack.
    static constexpr size_t kMaxDepth = 256;

    struct Problem {
        std::string path;  // JSON pointer of the value being read
        std::string message;
    };

    // True and the document in `out` when `text` is valid; otherwise false and the problem.
    static bool Parse(const std::string& text, Json& out, Problem& problem);
};

}  // namespace engine
