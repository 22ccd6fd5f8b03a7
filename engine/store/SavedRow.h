#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/store/StoredValue.h"

struct sqlite3_stmt;

namespace engine {

// One row of a save as SQLite gives it, before it is taken for a value. The store writes a
// whole number as kind 0 with an integer value, a float as kind 1 with a real value, or with
// its four bytes (little-endian) as a blob when it is a NaN, which SQLite would store as NULL.
class SavedRow {
public:
    // A value as the file holds it.
    struct Value {
        enum class Type : uint8_t { Null, Integer, Real, Text, Blob } type = Type::Null;
        int64_t integer = 0;
        double real = 0.0;
        std::string bytes;  // text or blob

        static Value Integer(int64_t v) { return {Type::Integer, v, 0.0, {}}; }
        static Value Real(double v) { return {Type::Real, 0, v, {}}; }
        static Value Text(std::string v) { return {Type::Text, 0, 0.0, std::move(v)}; }
        static Value Blob(std::string v) { return {Type::Blob, 0, 0.0, std::move(v)}; }
    };

    // A row from its parts; `kind` none when the save did not say.
    static SavedRow Of(std::string key, std::optional<int64_t> kind, Value value);
    // Reads the key, kind and value columns of the current row of `statement`; `kindColumn`
    // below 0 when the save has no kind column.
    static std::optional<SavedRow> FromColumns(sqlite3_stmt* statement, int keyColumn, int kindColumn,
                                               int valueColumn);
    // Binds the kind and the value of `value` to parameters `kindIndex` and `kindIndex + 1`.
    static void BindValue(sqlite3_stmt* statement, int kindIndex, const StoredValue& value);

    // Binds this row as it was read, kind and all, to parameters 1 (key), 2 (kind), 3 (value).
    void BindRow(sqlite3_stmt* statement) const;

    struct Reading {
        StoredValue value;
        std::string note;  // empty, or why the row reads as it does (converted, clamped, unreadable)
    };
    // The value the game reads. A value stored in another form than the store writes reads as
    // its nearest value of its kind (or, for a kind the store does not write, of its own type),
    // with a note; one that is no number is unreadable, with a note saying what it holds.
    Reading Interpret() const;

    // Keys under which the store keeps a value that is no number: "<key>.bad", "<key>.bad2", ...
    static bool IsAsideKey(const std::string& key);

    const std::string& Key() const { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }

private:
    std::string key_;
    std::optional<int64_t> kind_;  // none: the save did not say
    Value value_;
};

}  // namespace engine
