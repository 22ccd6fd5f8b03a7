/*
 * Carries one row of a save between SQLite and the game's values. FromColumns copies key, kind and
 * value out of a statement as they were stored, and Interpret turns them into a StoredValue, with
 * a note when the stored form is not the one the store writes. On the way back, BindValue writes a
 * game value in the store's own form, while BindRow writes a saved row as it was found. Interpret
 * and BindValue must agree on how a NaN is laid out in bytes.
 */
#include "engine/store/SavedRow.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/BitCast.h"
#include "engine/core/CharConv.h"

namespace engine {

namespace {

std::string Number(double value) {
    char text[40];
    // Seventeen significant digits tell any two doubles apart, and the longest such text fits the
    // buffer with room to spare.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Text as a log line may show it: printable, and not too long.
std::string Shown(const std::string& bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size() && i < 32; ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    return bytes.size() > 32 ? out + "..." : out;
}

std::string KindName(std::optional<int64_t> kind) {
    if (!kind) return "no kind";
    if (*kind == 0) return "kind 0 (a whole number)";
    if (*kind == 1) return "kind 1 (a float)";
    return "kind " + std::to_string(*kind) + " (not one the game writes)";
}

}  // namespace

SavedRow SavedRow::Of(std::string key, std::optional<int64_t> kind, Value value) {
    SavedRow row;
    row.key_ = std::move(key);
    row.kind_ = kind;
    row.value_ = std::move(value);
    return row;
}

// Gives nothing only for a NULL key. A negative `kindColumn` means the table has no kind, and the
// row's kind then stays empty.
std::optional<SavedRow> SavedRow::FromColumns(sqlite3_stmt* statement, int keyColumn, int kindColumn,
                                              int valueColumn) {
    if (sqlite3_column_type(statement, keyColumn) == SQLITE_NULL) return std::nullopt;
    SavedRow row;
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, keyColumn));
    // The length is asked for after the text, because reading the text may convert the key and
    // change its size. Using it also keeps zero bytes inside a key.
    row.key_.assign(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(statement, keyColumn)));
    if (kindColumn >= 0 && sqlite3_column_type(statement, kindColumn) == SQLITE_INTEGER)
        row.kind_ = sqlite3_column_int64(statement, kindColumn);
    else if (kindColumn >= 0 && sqlite3_column_type(statement, kindColumn) != SQLITE_NULL)
        row.kind_ = -1;  // a kind that is not a whole number is none the game writes
    switch (sqlite3_column_type(statement, valueColumn)) {
        case SQLITE_INTEGER:
            row.value_ = Value::Integer(sqlite3_column_int64(statement, valueColumn));
            break;
        case SQLITE_FLOAT:
            row.value_ = Value::Real(sqlite3_column_double(statement, valueColumn));
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const bool text = sqlite3_column_type(statement, valueColumn) == SQLITE_TEXT;
            const void* bytes = text ? sqlite3_column_text(statement, valueColumn)
                                     : sqlite3_column_blob(statement, valueColumn);
            // SQLite's pointer lasts only until the statement moves on, so the bytes are copied.
            // It is null for an empty blob, which leaves the copy empty.
            std::string copy;
            if (bytes)
                copy.assign(static_cast<const char*>(bytes),
                            static_cast<size_t>(sqlite3_column_bytes(statement, valueColumn)));
            row.value_ = text ? Value::Text(std::move(copy)) : Value::Blob(std::move(copy));
            break;
        }
        default:
            break;
    }
    return row;
}

// True when the last ".bad" is followed by nothing but digits, or by nothing at all: "speed.bad"
// and "speed.bad12" match, "speed.badly" does not.
bool SavedRow::IsAsideKey(const std::string& key) {
    size_t at = key.rfind(".bad");
    if (at == std::string::npos) return false;
    for (size_t i = at + 4; i < key.size(); ++i)
        if (key[i] < '0' || key[i] > '9') return false;
    return true;
}

// The value goes into the parameter right after `kindIndex`. Kind 0 marks a whole number, kind 1 a
// float.
void SavedRow::BindValue(sqlite3_stmt* statement, int kindIndex, const StoredValue& value) {
    bool converted = false;
    if (value.GetKind() == StoredValue::Kind::Int) {
        sqlite3_bind_int(statement, kindIndex, 0);
        sqlite3_bind_int(statement, kindIndex + 1, value.ReadInt(0, converted));
        return;
    }
    const float f = value.ReadFloat(0.0f, converted);
    sqlite3_bind_int(statement, kindIndex, 1);
    if (!std::isnan(f)) {
        // Widening a float to a double is exact, infinities included, so reading it back gives the
        // same float.
        sqlite3_bind_double(statement, kindIndex + 1, f);
        return;
    }
    // SQLite turns a bound NaN into NULL, so its bits go in as four bytes, lowest first:
    // 0x7FC00000 is stored as 00 00 C0 7F.
    const uint32_t bits = engine::BitCast<uint32_t>(f);
    const unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                    static_cast<unsigned char>(bits >> 16),
                                    static_cast<unsigned char>(bits >> 24)};
    sqlite3_bind_blob(statement, kindIndex + 1, bytes, sizeof bytes, SQLITE_TRANSIENT);
}

// Expects key, kind and value as parameters 1, 2 and 3. A kind the save did give is written
// unchanged, even one the game does not use; a text, blob or missing value without a kind gets -1.
void SavedRow::BindRow(sqlite3_stmt* statement) const {
    sqlite3_bind_text(statement, 1, key_.data(), static_cast<int>(key_.size()), SQLITE_TRANSIENT);
    // The new table needs a kind: that of the value's own type, where the save gave none.
    const int64_t typeKind =
        value_.type == Value::Type::Integer ? 0 : (value_.type == Value::Type::Real ? 1 : -1);
    sqlite3_bind_int64(statement, 2, kind_.value_or(typeKind));
    const std::string& bytes = value_.bytes;
    switch (value_.type) {
        case Value::Type::Integer:
            sqlite3_bind_int64(statement, 3, value_.integer);
            break;
        case Value::Type::Real:
            sqlite3_bind_double(statement, 3, value_.real);
            break;
        case Value::Type::Text:
            sqlite3_bind_text(statement, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            break;
        case Value::Type::Blob:
            sqlite3_bind_blob(statement, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            break;
        case Value::Type::Null:
            sqlite3_bind_zeroblob(statement, 3, 0);
            break;  // the table takes no NULL
    }
}

SavedRow::Reading SavedRow::Interpret() const {
    std::string raw;
    std::optional<int64_t> integer;
    std::optional<double> real;
    const std::string& bytes = value_.bytes;
    switch (value_.type) {
        case Value::Type::Integer:
            raw = "the whole number " + std::to_string(value_.integer);
            integer = value_.integer;
            break;
        case Value::Type::Real:
            raw = "the real number " + Number(value_.real);
            real = value_.real;
            break;
        case Value::Type::Text: {
            raw = "the text '" + Shown(bytes) + "'";
            const char* end = bytes.data() + bytes.size();
            int64_t i = 0;
            double d = 0.0;
            if (bytes.empty()) break;
            // The whole text must be a number. "12" is an integer; "12.5" stops at the point and
            // is tried as a real, as is a number too big for 64 bits; "12abc" is neither.
            if (auto r = std::from_chars(bytes.data(), end, i); r.ec == std::errc() && r.ptr == end)
                integer = i;
            else if (auto q = engine::FromChars(bytes.data(), end, d); q.ec == std::errc() && q.ptr == end)
                real = d;
            break;
        }
        case Value::Type::Blob:
            if (bytes.size() == 4 && kind_ == 1) {  // a float by its bits: how a NaN is kept
                uint32_t bits = 0;
                // Rebuilds the bits from the highest byte down, the reverse of what BindValue
                // wrote.
                for (int b = 3; b >= 0; --b) bits = (bits << 8) | static_cast<unsigned char>(bytes[b]);
                return {StoredValue::OfFloat(engine::BitCast<float>(bits)), {}};
            }
            raw = "a blob of " + std::to_string(bytes.size()) + " bytes";
            break;
        case Value::Type::Null:
            raw = "no value";
            break;
    }
    const std::string held = "\"" + key_ + "\" holds " + raw + " as " + KindName(kind_);
    if (!integer && !real) return {StoredValue::OfUnreadable(), held + ", which is no number"};

    const bool known = !kind_ || *kind_ == 0 || *kind_ == 1;
    // Kind 0 or 1 decides the type; with no kind or an unknown one, the value's own form does. An
    // integer 3 under kind 1 is thus read as a float, under kind 5 as a whole number.
    const bool asInt = known && kind_ ? *kind_ == 0 : integer.has_value();
    bool odd = !known || value_.type == Value::Type::Text;  // stored in another form than the store writes
    StoredValue value;
    if (asInt) {
        constexpr int64_t lowest = std::numeric_limits<int>::min();
        constexpr int64_t highest = std::numeric_limits<int>::max();
        std::optional<int> nearest =
            integer ? std::optional(static_cast<int>(std::clamp(*integer, lowest, highest)))
                    : NearestInt(*real);
        if (!nearest) return {StoredValue::OfUnreadable(), held + ", which is no whole number"};
        // A note is due when the number was a real or had to be clamped: 3000000000 is read as
        // 2147483647.
        odd = odd || !integer || *nearest != *integer;
        value = StoredValue::OfInt(*nearest);
    } else {
        const double d = integer ? static_cast<double>(*integer) : *real;
        // Ordinary rounding to a float gets no note, so 0.1 passes silently, while a finite 1e39,
        // beyond the float range, is noted.
        odd = odd || integer || (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max());
        value = StoredValue::OfFloat(NearestFloat(d));
    }
    return {value, odd ? held + "; it is read as " + value.Describe() : std::string()};
}

}  // namespace engine
