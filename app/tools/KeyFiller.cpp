/*
 * Finds the empty key fields of script components in JSON text and writes new keys into them. A
 * Scanner walks the text once and changes nothing: it records byte-range edits, which FillText
 * applies only after the whole document has been read. FillFolder does this for the .json files
 * below a folder and replaces a file only when it gained keys. Working on byte ranges instead of
 * writing the parsed data out again is what preserves comments and layout.
 */
#include "app/tools/KeyFiller.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/data/TypeRegistry.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// A replacement of `length` bytes at offset `at` of the original text; length 0 inserts. Recorded
// ranges don't overlap, because they cover either a whole string or null value or the empty spot
// right behind a type value.
struct Edit {
    size_t at;
    size_t length;
    std::string text;
};

// A JSON reader that keeps byte offsets, accepts the comments the data loader accepts and
// records where empty keys stand.
class Scanner {
public:
    // Keeps references, not copies: the text, the key maker and the edit list must outlive the
    // scanner, and the text must not change while it runs.
    Scanner(const std::string& text, const std::function<std::string()>& newKey, std::vector<Edit>& edits)
        : s_(text), newKey_(newKey), edits_(edits) {}

    bool Document(std::string& error) {
        Skip();
        bool ok = Value();
        Skip();
        if (ok && i_ != s_.size()) ok = Fail("text after the document");
        if (!ok) error = error_;
        return ok;
    }

private:
    struct Member {
        std::string key;
        size_t begin = 0, end = 0;  // the value's bytes
        bool isString = false;
        std::string text;  // decoded, for strings
    };

    // Keeps the first message, the one nearest the cause, and returns false so that callers can
    // write `return Fail(...)`.
    bool Fail(const std::string& what) {
        if (error_.empty()) error_ = what + " at byte " + std::to_string(i_);
        return false;
    }

    void Skip() {
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++i_;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '*') {
                // A block comment that isn't closed runs to the end of the text; the caller then
                // fails on whatever it still expected there.
                size_t close = s_.find("*/", i_ + 2);
                i_ = close == std::string::npos ? s_.size() : close + 2;
            } else {
                return;
            }
        }
    }

    bool String(std::string& out) {
        if (i_ >= s_.size() || s_[i_] != '"') return Fail("expected a string");
        ++i_;
        while (i_ < s_.size() && s_[i_] != '"') {
            char c = s_[i_++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) break;
            char e = s_[i_++];
            switch (e) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'u':
                    // Steps over the four hex digits without reading them. This can put the
                    // position beyond the end of the text, which the check after the loop reports
                    // as an unterminated string.
                    i_ += 4;
                    out += '?';  // any escaped character; only blankness matters here
                    break;
                default:
                    out += e;
            }
        }
        if (i_ >= s_.size()) return Fail("unterminated string");
        ++i_;
        return true;
    }

    // Expects the position on the first byte of the value and leaves it just behind the last one.
    // With `into`, the caller also learns the byte range, which for a string includes both quotes.
    bool Value(Member* into = nullptr) {
        if (i_ >= s_.size()) return Fail("expected a value");
        size_t begin = i_;
        bool ok;
        std::string text;
        char c = s_[i_];
        if (c == '{') {
            ok = Object();
        } else if (c == '[') {
            ok = Array();
        } else if (c == '"') {
            ok = String(text);
        } else {
            while (i_ < s_.size() && std::string_view(",]} \t\r\n/").find(s_[i_]) == std::string_view::npos)
                ++i_;
            ok = i_ > begin || Fail("expected a value");
        }
        if (into) {
            into->begin = begin;
            into->end = i_;
            into->isString = c == '"';
            into->text = std::move(text);
        }
        return ok;
    }

    bool Array() {
        ++i_;
        Skip();
        if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
        while (true) {
            Skip();
            // A trailing comma is refused: in `[1,]` the value after the comma would start at the
            // bracket and have no bytes.
            if (!Value()) return false;
            Skip();
            if (i_ < s_.size() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
            return Fail("expected ',' or ']'");
        }
    }

    bool Object() {
        ++i_;
        std::vector<Member> members;
        Skip();
        if (i_ < s_.size() && s_[i_] == '}') {
            ++i_;
            return true;
        }
        while (true) {
            Skip();
            Member m;
            if (!String(m.key)) return false;
            Skip();
            if (i_ >= s_.size() || s_[i_] != ':') return Fail("expected ':'");
            ++i_;
            Skip();
            // Nested objects are filled while their value is read, before the object around them,
            // so edits aren't recorded in the order of their offsets.
            if (!Value(&m)) return false;
            members.push_back(std::move(m));
            Skip();
            if (i_ < s_.size() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == '}') {
                ++i_;
                break;
            }
            return Fail("expected ',' or '}'");
        }
        // Waits for the closing brace because "type" may stand anywhere among the members, and a
        // field counts as missing only once all of them are known.
        FillKeys(members);
        return true;
    }

    static bool Blank(const std::string& text) {
        return text.find_first_not_of(" \t\r\n") == std::string::npos;
    }

    // A component object: {"type": "<class>", ...}; its empty key fields get new keys.
    void FillKeys(const std::vector<Member>& members) {
        auto type = std::find_if(members.begin(), members.end(),
                                 [](const Member& m) { return m.key == "type" && m.isString; });
        if (type == members.end()) return;
        const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type->text);
        // Objects of an unknown type, or of a type that isn't a script, are left as they are.
        if (!info || info->kind != engine::TypeInfo::Kind::Script) return;
        for (const std::string& field : info->keyFields) {
            auto m =
                std::find_if(members.begin(), members.end(), [&](const Member& x) { return x.key == field; });
            if (m == members.end()) {
                // A missing field goes right behind the type's value, so `{"type": "X"}` becomes
                // `{"type": "X", "id": "..."}` for a field named id. With the comma in front, the
                // result is valid whether or not other members follow.
                edits_.push_back({type->end, 0, ", \"" + field + "\": \"" + newKey_() + "\""});
            } else if ((m->isString && Blank(m->text)) ||
                       s_.compare(m->begin, m->end - m->begin, "null") == 0) {
                edits_.push_back({m->begin, m->end - m->begin, "\"" + newKey_() + "\""});
            }
        }
    }

    const std::string& s_;
    const std::function<std::string()>& newKey_;
    std::vector<Edit>& edits_;
    size_t i_ = 0;
    std::string error_;
};

}  // namespace

std::string NewGuid() {
    static std::mt19937_64 generator{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    uint64_t hi = generator(), lo = generator();
    // Clears the top four bits of the third group and sets them to 4: a group abcd becomes 4bcd.
    hi = (hi & ~0xF000ull) | 0x4000ull;              // version 4
    // Sets the top two bits to 10, so the fourth group starts with 8, 9, a or b.
    lo = (lo & ~(0xC0ull << 56)) | (0x80ull << 56);  // variant 10
    // 32 hex digits, 4 dashes and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return text;
}

bool KeyFiller::FillText(std::string& text, int& keys, std::string& error) {
    std::vector<Edit> edits;
    Scanner scanner(text, newKey_, edits);
    // On failure the text and `keys` are untouched, even if edits had already been recorded before
    // the error.
    if (!scanner.Document(error)) return false;
    // Applied from the back, since a replacement shifts what lies behind it: with edits at 20 and
    // 50, doing 50 first leaves offset 20 valid.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at > b.at; });
    for (const Edit& e : edits) text.replace(e.at, e.length, e.text);
    keys = static_cast<int>(edits.size());
    return true;
}

KeyFiller::Result KeyFiller::FillFolder(const std::string& folder) {
    Result result;
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // A listing that breaks off is reported, but the files found up to then are still filled.
    if (ec) result.errors.push_back({folder, "", "cannot list the folder: " + ec.message()});
    // Directory order isn't specified; sorting gives the same order of results on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        std::string name = fs::relative(path, folder).generic_string();
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        if (!in) {
            result.errors.push_back({name, "", "cannot read the file"});
            continue;
        }
        std::string text = buffer.str();
        int keys = 0;
        std::string error;
        if (!FillText(text, keys, error)) {
            // validate-data reports the broken file; nothing is written to it.
            continue;
        }
        if (keys == 0) continue;
        // Written beside the file and moved over it, so a failed write leaves the old file whole.
        fs::path temp = path;
        // Appended to the full name, as in a.json.fill-keys, so a leftover doesn't end in .json
        // and a later run won't pick it up. Being in the same folder keeps the rename within one
        // file system.
        temp += ".fill-keys";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << text;
            // Closed before the test, because a full disk may show only when the buffer is
            // flushed.
            out.close();
            if (!out) {
                result.errors.push_back({name, "", "cannot write the file"});
                fs::remove(temp, ec);
                continue;
            }
        }
        fs::rename(temp, path, ec);
        if (ec) {
            result.errors.push_back({name, "", "cannot replace the file: " + ec.message()});
            fs::remove(temp, ec);
            continue;
        }
        result.filled.push_back({name, keys});
    }
    return result;
}

}  // namespace app
