/*
 * Turns JSON text into a tree while the parser runs, so that a failure can name the value it
 * happened in. The parser calls one handler per event; scalars go through Add, containers through
 * Open and Close, and both store their value with Place. The stack open_ holds the containers not
 * yet closed, and Path reads the current position from it. A handler that returns false stops the
 * parse, and Fail fills in the problem before it does.
 */
#include "engine/data/JsonReader.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Builds the tree from parser events, keeping the path of the value being read.
class TreeBuilder final : public nlohmann::json_sax<Json> {
public:
    TreeBuilder(const std::string& text, Json& root, JsonReader::Problem& problem)
        : text_(text), root_(root), problem_(problem) {}

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t&) override { return Add(value); }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return Fail(Path(), "binary values are not JSON"); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& key) override {
        open_.back().key = key;
        open_.back().hasKey = true;
        return true;
    }
    // An error class other than parse_error, such as the one for a number that overflows, carries
    // no position in its text, so Where adds it.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        std::string what = e.what();
        // The library's own prefix ("[json.exception.parse_error.101] ") says nothing to a designer.
        if (size_t end = what.find("] "); what.rfind("[json.exception.", 0) == 0 && end != std::string::npos)
            what = what.substr(end + 2);
        // Syntax errors say where they are; a number out of range does not.
        if (!dynamic_cast<const Json::parse_error*>(&e)) what = Where(position) + ": " + what;
        return Fail(Path(), "not valid JSON: " + what);
    }

private:
    struct Frame {
        Json* value;
        std::string key;  // of the member being read, in an object
        bool hasKey = false;
    };

    // Works one character at a time, so the tilde of an inserted escape is not escaped again:
    // "a/b~" becomes "a~1b~0".
    static std::string Escape(const std::string& token) {
        std::string out;
        for (char c : token) {
            if (c == '~')
                out += "~0";
            else if (c == '/')
                out += "~1";
            else
                out += c;
        }
        return out;
    }

    // An array's last element is the one being read while it is open itself; otherwise the
    // value being read is the next one.
    std::string Path() const {
        std::string path;
        for (size_t i = 0; i < open_.size(); ++i) {
            const Json& value = *open_[i].value;
            if (value.is_array()) {
                // With two elements stored and no inner container open, the value being read is
                // index 2. If the second element is itself the open container, it is already
                // counted in size(), so the index is 1.
                size_t index = value.size() - (i + 1 < open_.size() ? 1 : 0);
                path += "/" + std::to_string(index);
            } else if (open_[i].hasKey) {
                path += "/" + Escape(open_[i].key);
            } else {
                break;
            }
        }
        return path;
    }

    std::string Where(std::size_t position) const {
        position = std::min(position, text_.size());
        size_t line = 1 + static_cast<size_t>(std::count(text_.begin(), text_.begin() + position, '\n'));
        size_t lineStart = text_.rfind('\n', position == 0 ? 0 : position - 1);
        size_t column = lineStart == std::string::npos ? position : position - lineStart - 1;
        return "at line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    // The returned pointer stays valid while its container is open, because a parent gets its next
    // element only after the child has closed. A repeated key overwrites the earlier value, so the
    // last one wins.
    Json* Place(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& parent = open_.back();
        if (parent.value->is_array()) {
            parent.value->push_back(std::move(value));
            return &parent.value->back();
        }
        Json& slot = (*parent.value)[parent.key];
        slot = std::move(value);
        return &slot;
    }

    bool Add(Json&& value) {
        Place(std::move(value));
        return true;
    }

    bool Open(Json&& container) {
        // Tested before Place, so the container that would be level 257 is never stored.
        if (open_.size() >= JsonReader::kMaxDepth)
            return Fail(Path(), "nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels");
        open_.push_back({Place(std::move(container)), {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    bool Fail(std::string path, std::string message) {
        problem_ = {std::move(path), std::move(message)};
        return false;
    }

    const std::string& text_;
    Json& root_;
    JsonReader::Problem& problem_;
    std::vector<Frame> open_;
};

}  // namespace

// The last two arguments make the parser reject text after the document and skip comments. On
// failure the half-built tree is dropped, and out is null again.
bool JsonReader::Parse(const std::string& text, Json& out, Problem& problem) {
    out = Json();
    TreeBuilder builder(text, out, problem);
    // Every handler that stops the parse has set the problem first.
    if (Json::sax_parse(text, &builder, Json::input_format_t::json, true, true)) return true;
    out = Json();
    return false;
}

}  // namespace engine
