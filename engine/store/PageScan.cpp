/*
 * Recovers saved rows from the raw bytes of a SQLite file by visiting its pages in number order
 * instead of following the table's tree. Rows settles the page size, lets committed pages from the
 * write-ahead log stand in for those in the file, leaves out the free list and passes each cell of
 * a table leaf to Record. Record accepts only a payload shaped like a three-column row, which is
 * how other tables' rows are told apart. A cell that does not fit is passed over and the scan goes
 * on.
 */
#include "engine/store/PageScan.h"

#include <cstring>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/BitCast.h"
#include "engine/store/WalCheck.h"

namespace engine {

namespace {

constexpr uint8_t kTableLeaf = 13;

uint32_t BigEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// Bytes with their bounds: every read of a damaged page is checked.
struct Span {
    const uint8_t* data;
    size_t size;

    // SQLite's variable-length integer at `at`; advances `at`. False past the end.
    bool Varint(size_t& at, uint64_t& value) const {
        // Seven bits come from each byte while its top bit is set, so 0x81 0x00 reads as 128. A
        // ninth byte gives all eight of its bits, which fills 64.
        value = 0;
        for (int i = 0; i < 9; ++i) {
            if (at >= size) return false;
            uint8_t b = data[at++];
            if (i == 8) {
                value = (value << 8) | b;
                return true;
            }
            value = (value << 7) | (b & 0x7f);
            if (!(b & 0x80)) return true;
        }
        return true;
    }
};

// The size in the record of a value of serial type `type`.
size_t ValueSize(uint64_t type) {
    static const size_t sizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    // Types 0, 8 and 9 take no bytes because the type itself is the value: null, 0 or 1. From 12
    // up the length is coded in the type, so 23 is a text of (23 - 12) / 2 = 5 bytes.
    if (type < 10) return sizes[type];
    return type >= 12 ? static_cast<size_t>((type - 12) / 2) : 0;
}

int64_t SignedInteger(const uint8_t* p, size_t size) {
    // Starting from all ones extends the sign of a short negative number: the single byte 0xFE
    // becomes -2. The first byte is read whatever the size, so callers pass at least one.
    uint64_t v = (p[0] & 0x80) ? ~uint64_t(0) : 0;
    for (size_t i = 0; i < size; ++i) v = (v << 8) | p[i];
    return static_cast<int64_t>(v);
}

// A record of three columns (text key, whole-number kind, value), if the payload is one.
std::optional<SavedRow> Record(Span payload) {
    size_t at = 0;
    uint64_t headerSize = 0;
    if (!payload.Varint(at, headerSize) || headerSize > payload.size || headerSize < 2) return std::nullopt;
    uint64_t types[3];
    for (uint64_t& type : types)
        if (at >= headerSize || !payload.Varint(at, type) || type == 10 || type == 11) return std::nullopt;
    if (at != headerSize) return std::nullopt;  // more than three columns: another table's row
    const bool textKey = types[0] >= 13 && types[0] % 2 == 1;
    // Null and floating-point (7) kinds are refused here, leaving the integer types.
    const bool integerKind = (types[1] >= 1 && types[1] <= 6) || types[1] == 8 || types[1] == 9;
    if (!textKey || !integerKind) return std::nullopt;
    size_t offsets[3];
    size_t end = at;
    for (int c = 0; c < 3; ++c) {
        offsets[c] = end;
        end += ValueSize(types[c]);
    }
    if (end > payload.size) return std::nullopt;
    const uint8_t* p = payload.data;
    std::string key(reinterpret_cast<const char*>(p + offsets[0]), ValueSize(types[0]));
    int64_t kind = types[1] >= 8 ? static_cast<int64_t>(types[1] - 8)
                                 : SignedInteger(p + offsets[1], ValueSize(types[1]));
    const uint64_t t = types[2];
    const uint8_t* v = p + offsets[2];
    if (t == 0) return SavedRow::Of(std::move(key), kind, SavedRow::Value{});
    if (t == 8 || t == 9) return SavedRow::Of(std::move(key), kind, SavedRow::Value::Integer(int64_t(t - 8)));
    if (t <= 6)
        return SavedRow::Of(std::move(key), kind, SavedRow::Value::Integer(SignedInteger(v, ValueSize(t))));
    if (t == 7) {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | v[i];
        return SavedRow::Of(std::move(key), kind, SavedRow::Value::Real(engine::BitCast<double>(bits)));
    }
    // Types 10 and 11 were refused above, so what remains is 12 or more: odd for text, even for a
    // blob.
    std::string bytes(reinterpret_cast<const char*>(v), ValueSize(t));
    return SavedRow::Of(
        std::move(key), kind,
        t % 2 ? SavedRow::Value::Text(std::move(bytes)) : SavedRow::Value::Blob(std::move(bytes)));
}

// Pages on the free list, as far as the header and the list's trunk pages can be trusted.
std::set<uint32_t> FreePages(const std::string& file, uint32_t pageSize) {
    std::set<uint32_t> free;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(file.data());
    const uint32_t pages = static_cast<uint32_t>(file.size() / pageSize);
    uint32_t trunk = file.size() >= 100 ? BigEndian(bytes + 32, 4) : 0;
    // A page already in the set ends the walk, so a damaged list that loops back on itself cannot
    // run forever.
    while (trunk >= 1 && trunk <= pages && free.insert(trunk).second) {
        const uint8_t* page = bytes + size_t(trunk - 1) * pageSize;
        uint32_t leaves = BigEndian(page + 4, 4);
        // A trunk page holds the next trunk's number, a leaf count and then the leaf numbers; the
        // count is not trusted beyond the end of the page.
        for (uint32_t i = 0; i < leaves && 8 + 4 * (i + 1) <= pageSize; ++i)
            free.insert(BigEndian(page + 8 + 4 * i, 4));
        trunk = BigEndian(page, 4);
    }
    return free;
}

}  // namespace

std::vector<PageScan::Found> PageScan::Rows(const std::string& path) {
    std::string file;
    {
        // A file that cannot be opened leaves the string empty, and then only the log can supply
        // pages.
        std::ifstream in(path, std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The page size from the header, or the usual one when the header is damaged.
    uint32_t pageSize =
        file.size() >= 100 ? BigEndian(reinterpret_cast<const uint8_t*>(file.data()) + 16, 2) : 0;
    // The two-byte field cannot hold 65536, so the format writes it as 1.
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) pageSize = 4096;
    const uint32_t reserved = file.size() >= 100 ? static_cast<uint8_t>(file[20]) : 0;
    // At least 480 bytes stay usable whatever the header claims: a 512-byte page with 40 reserved
    // gives 480, not 472.
    const uint32_t usable = pageSize - std::min(reserved, pageSize - 480);

    uint32_t logPageSize = 0;
    std::map<uint32_t, std::string> logged = WalCheck::CommittedPages(path + "-wal", logPageSize);
    // Logged pages of another size cannot stand in for the file's, as offsets are worked out from
    // one page size.
    if (logPageSize != pageSize) logged.clear();
    uint32_t pages = static_cast<uint32_t>(file.size() / pageSize);
    // The log may hold pages past the file's end; numbers found in neither place are skipped
    // below.
    if (!logged.empty()) pages = std::max(pages, logged.rbegin()->first);
    const std::set<uint32_t> free = FreePages(file, pageSize);

    std::map<std::string, Found> rows;
    for (uint32_t number = 1; number <= pages; ++number) {
        if (free.contains(number)) continue;
        auto inLog = logged.find(number);
        const uint8_t* page =
            inLog != logged.end()
                ? reinterpret_cast<const uint8_t*>(inLog->second.data())
                : (size_t(number) * pageSize <= file.size()
                       ? reinterpret_cast<const uint8_t*>(file.data()) + size_t(number - 1) * pageSize
                       : nullptr);
        if (!page) continue;
        // Page 1 starts with the 100-byte file header. Only the page header and cell pointers
        // shift by it; cell offsets still count from the page's start.
        const size_t header = number == 1 ? 100 : 0;
        if (page[header] != kTableLeaf) continue;
        const uint32_t cells = BigEndian(page + header + 3, 2);
        const Span span{page, usable};
        for (uint32_t c = 0; c < cells && header + 8 + 2 * (c + 1) <= usable; ++c) {
            size_t at = BigEndian(page + header + 8 + 2 * c, 2);
            uint64_t size = 0;
            uint64_t rowid = 0;
            // An offset inside the page header is damage; one past the end fails in Varint.
            if (at < header + 8 || !span.Varint(at, size) || !span.Varint(at, rowid)) continue;
            if (size > usable - 35 || at + size > usable)
                continue;  // spills onto overflow pages: not one of ours
            std::optional<SavedRow> row = Record(Span{page + at, static_cast<size_t>(size)});
            if (!row) continue;
            Found found{static_cast<int64_t>(rowid), std::move(*row)};
            // The map gets a copy, so `found` is still whole if it must replace an older row. On
            // equal rowids the first one met stays.
            auto [it, added] = rows.try_emplace(found.row.Key(), found);
            if (!added && it->second.rowid < found.rowid) it->second = std::move(found);
        }
    }
    std::vector<Found> out;
    for (auto& [key, found] : rows) out.push_back(std::move(found));
    return out;
}

}  // namespace engine
