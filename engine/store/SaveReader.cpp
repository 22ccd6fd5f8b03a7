/*
 * Gets the rows of the prefs table out of a save through SQLite, and falls back on the raw pages
 * for what SQLite cannot give. Read finds the table and its columns, scans by rowid with restarts
 * behind damage, then uses the indexes to look up rows the scan missed. AddFromPages must come
 * after Read on the same Result, since it works from the rows and losses recorded there. Prepared
 * statements share a per-thread count of progress calls, which the Statement wrapper sets back to
 * zero on each prepare and restart, so the time limit applies to a run and not to the connection.
 */
#include "engine/store/SaveReader.h"

#include "engine/store/PageScan.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace engine {

namespace {

// A foreign file's view can be made to run for ever; no statement here needs more than this.
constexpr long kMaxProgressCalls = 200000;  // of 1,000 virtual machine steps each
constexpr size_t kMaxRows = 1000000;
constexpr int kMaxResumes = 64;

// Per thread, because the handler is registered without a context pointer and connections on two
// threads must not use up each other's allowance.
thread_local long gProgressCalls = 0;

int StopRunaway(void*) {
    // A nonzero return makes SQLite interrupt the running statement; its step then fails like any
    // other error, and the scans treat it as damage.
    return ++gProgressCalls > kMaxProgressCalls;
}

// The path as a "file:" URI, so that no character of it is taken for a query or a fragment.
std::string UriPath(const std::string& path) {
    std::string absolute = std::filesystem::absolute(path).string();
    std::string out;
    for (unsigned char c : absolute) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminator. A percent sign in the
            // path is escaped too: "a b%.db" gives "a%20b%25.db".
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// Names come from the file itself, so a quote inside one is doubled to keep it from ending the
// identifier: a"b becomes "a""b".
std::string Quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Only `a` is folded, so `b` must be given in lower case. SQLite matches column names without
// regard to case, so "Key" has to count as "key".
bool SameName(const std::string& a, const char* b) {
    std::string lower;
    for (char c : a) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == b;
}

// One prepared statement, finalized when it goes.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) {
        // A failed prepare leaves the statement null: the bool test is then false, and finalizing
        // null does nothing.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr) != SQLITE_OK) s_ = nullptr;
        gProgressCalls = 0;
    }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return s_ != nullptr; }
    sqlite3_stmt* get() const { return s_; }
    int Step() const { return sqlite3_step(s_); }
    void Restart() const {
        // The reset must come before new values are bound, since SQLite refuses to bind to a
        // statement that is still under way.
        sqlite3_reset(s_);
        gProgressCalls = 0;
    }

private:
    sqlite3_stmt* s_ = nullptr;
};

// NULL becomes an empty string, and the text ends at its first zero byte, which is enough for
// schema names and messages.
std::string Text(sqlite3_stmt* s, int column) {
    const unsigned char* text = sqlite3_column_text(s, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

struct Columns {
    std::string key, kind, value;  // quoted names; kind empty when the table has none
};

// Reads a table by rowid, going on behind a damaged page.
class RowidScan {
public:
    RowidScan(sqlite3* db, const std::string& select, SaveReader::Result& result)
        : db_(db),
          scan_(db, "SELECT rowid, " + select + " FROM prefs WHERE rowid > ?1 ORDER BY rowid"),
          probe_(db, "SELECT rowid FROM prefs WHERE rowid > ?1 ORDER BY rowid LIMIT 1"),
          one_(db, "SELECT " + select + " FROM prefs WHERE rowid = ?1"),
          result_(result) {}

    // False when any of the three statements could not be prepared, as for a table WITHOUT ROWID;
    // Read then takes the plain select instead.
    bool Usable() const { return scan_ && probe_ && one_; }

    // Returns false when a damaged part was met.
    bool ScanAll(bool hasKind) {
        bool whole = true;
        int64_t after = std::numeric_limits<int64_t>::min();
        for (int resumes = 0; resumes <= kMaxResumes; ++resumes) {
            scan_.Restart();
            sqlite3_bind_int64(scan_.get(), 1, after);
            int rc;
            // The step comes before the row limit in the test, so a scan that stops at the limit
            // leaves SQLITE_ROW in rc and is not mistaken for one that reached the end.
            while ((rc = scan_.Step()) == SQLITE_ROW && rows_.size() < kMaxRows) {
                // Moved on before the row is judged, so that `after` is the last rowid SQLite
                // delivered and the search for a restart begins right there.
                after = sqlite3_column_int64(scan_.get(), 0);
                Take(after, scan_.get(), 1, hasKind);
            }
            if (rc == SQLITE_DONE) return whole;
            whole = false;
            result_.problem = sqlite3_errmsg(db_);
            std::optional<int64_t> resume = Resume(after);
            if (!resume || rows_.size() >= kMaxRows) break;
            after = *resume;
        }
        result_.lostUnknown = true;
        return false;
    }

    // Looks up, one by one, the rows that an index lists and no scan reached. True when the
    // index could be read to its end.
    bool FillFromIndex(const std::string& index, bool hasKind) {
        // INDEXED BY makes SQLite walk this very index, whose entries carry the rowid, so the
        // damaged table pages are not needed. An index that cannot serve the query, such as a
        // partial one, fails to prepare.
        Statement listed(db_, "SELECT rowid FROM prefs INDEXED BY " + Quoted(index));
        if (!listed) return false;
        std::vector<int64_t> missing;
        int rc;
        while ((rc = listed.Step()) == SQLITE_ROW) {
            int64_t rowid = sqlite3_column_int64(listed.get(), 0);
            if (!seen_.contains(rowid)) missing.push_back(rowid);
        }
        for (int64_t rowid : missing) {
            one_.Restart();
            sqlite3_bind_int64(one_.get(), 1, rowid);
            if (one_.Step() == SQLITE_ROW) {
                Take(rowid, one_.get(), 0, hasKind);
            } else if (seen_.insert(rowid).second) {
                // Counted only when the rowid is new to seen_, so a row that two indexes list is
                // lost once, not twice.
                ++result_.lost;
                result_.lostRowids.push_back(rowid);
            }
        }
        return rc == SQLITE_DONE;
    }

    void Finish() {
        // Moves the rows out in key order, so it is called once, after the scan and all index
        // lookups.
        for (auto& [key, row] : rows_) result_.rows.push_back(std::move(row.second));
    }

private:
    enum class Probe { Row, End, Damaged };

    Probe ProbeAfter(int64_t rowid) {
        probe_.Restart();
        sqlite3_bind_int64(probe_.get(), 1, rowid);
        int rc = probe_.Step();
        // Any result but a row or a clean end counts as damage, a statement stopped by the
        // progress limit included.
        return rc == SQLITE_ROW ? Probe::Row : (rc == SQLITE_DONE ? Probe::End : Probe::Damaged);
    }

    // The lowest bound above `damaged` from which a scan starts again, if any: farther and
    // farther steps until one passes the damage, then halving back towards it. Distances are
    // unsigned: rowids span the whole signed range, and their differences overflow it.
    std::optional<int64_t> Resume(int64_t damaged) {
        const int64_t top = std::numeric_limits<int64_t>::max();
        auto distance = [](int64_t from, int64_t to) { return uint64_t(to) - uint64_t(from); };
        auto advance = [](int64_t from, uint64_t by) { return int64_t(uint64_t(from) + by); };
        int64_t bad = damaged;
        int64_t good = 0;
        // Example: after rowid 100, bounds below 109 fail. The steps 1, 2, 4 and 8 probe 101, 103,
        // 107 and 115, and 115 works. The halving then tries 111, 109 and 108 and settles on 109.
        // The steps add up to the whole rowid range before `step` could wrap to zero, so `top` is
        // reached first.
        for (uint64_t step = 1;; step *= 2) {
            int64_t at = distance(bad, top) < step ? top : advance(bad, step);
            if (ProbeAfter(at) != Probe::Damaged) {
                good = at;
                break;
            }
            if (at == top) return std::nullopt;
            bad = at;
        }
        // Keeps `bad` as a bound whose probe failed and `good` as one whose probe did not, until
        // they are neighbours.
        while (distance(bad, good) > 1) {
            int64_t middle = advance(bad, distance(bad, good) / 2);
            (ProbeAfter(middle) == Probe::Damaged ? bad : good) = middle;
        }
        // A clean end behind the damage means there is no further row to restart for.
        if (ProbeAfter(good) == Probe::End) return std::nullopt;
        return good;
    }

    void Take(int64_t rowid, sqlite3_stmt* s, int first, bool hasKind) {
        // Noted before the row is judged, so one that is delivered but has no usable key is not
        // looked up again through an index.
        seen_.insert(rowid);
        std::optional<SavedRow> row = SavedRow::FromColumns(s, first, hasKind ? first + 1 : -1, first + 2);
        if (!row) {
            ++result_.lost;
            return;
        }
        // One key twice (a damaged index lets that happen): the later write wins.
        auto [it, added] = rows_.try_emplace(row->Key(), rowid, *row);
        // The rowids must be compared, because index lookups run after the scan and can bring a
        // lower one: with rowid 9 held, a late rowid 3 for the same key is dropped.
        if (!added && it->second.first < rowid) it->second = {rowid, *row};
    }

    sqlite3* db_;
    Statement scan_, probe_, one_;
    SaveReader::Result& result_;
    std::set<int64_t> seen_;
    std::map<std::string, std::pair<int64_t, SavedRow>> rows_;
};

}  // namespace

// The caller owns the connection and closes it.
sqlite3* SaveReader::Open(const std::string& path, bool immutable, std::string& error) {
    sqlite3* db = nullptr;
    std::string uri = "file:" + UriPath(path) + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails; its message has to be
        // copied before the close, and the close is still needed to free it.
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    // Without this, closing the last connection could copy the log into the database file.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_progress_handler(db, 1000, StopRunaway, nullptr);
    // Has SQLite check the cells of each page as it loads it, so damage shows up as an error early
    // and not as odd rows.
    sqlite3_exec(db, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
    return db;
}

// An empty return means a clean file only when `rc` is SQLITE_OK; it is also empty when the check
// could not run.
std::string SaveReader::IntegrityFinding(sqlite3* db, int& rc) {
    Statement check(db, "PRAGMA integrity_check(1)");
    rc = check ? check.Step() : sqlite3_errcode(db);
    if (rc != SQLITE_ROW) return {};
    rc = SQLITE_OK;
    const std::string found = Text(check.get(), 0);
    if (found == "ok") return {};
    std::string out;
    for (size_t from = 0; from < found.size();) {
        size_t end = std::min(found.find('\n', from), found.size());
        std::string line = found.substr(from, end - from);
        from = end + 1;
        // Drops the heading line and joins the rest, so a heading followed by "A" and "B" on their
        // own lines gives "A; B".
        if (!line.empty() && line.rfind("*** in database", 0) != 0) out += (out.empty() ? "" : "; ") + line;
    }
    return "integrity check: " + (out.empty() ? found : out);
}

void SaveReader::AddFromPages(const std::string& path, Result& result) {
    if (result.lost == 0 && !result.lostUnknown) return;
    std::set<std::string> have;
    for (const SavedRow& row : result.rows) have.insert(row.Key());
    std::set<int64_t> lost(result.lostRowids.begin(), result.lostRowids.end());
    for (PageScan::Found& found : PageScan::Rows(path)) {
        // A key that SQLite delivered keeps that value, whatever the pages hold for it.
        if (have.contains(found.row.Key())) continue;
        // Only a rowid on the lost list lowers the count: with 7 and 9 lost, finding 7 leaves one
        // lost. Other finds are added without touching it, and lostUnknown stays as it was.
        if (lost.erase(found.rowid) && result.lost > 0) --result.lost;
        result.rows.push_back(std::move(found.row));
        ++result.fromPages;
    }
    result.lostRowids.assign(lost.begin(), lost.end());
}

std::string SaveReader::ForeignSchema(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    // A failure to prepare returns SQLite's message, so a schema that cannot be parsed is reported
    // like a foreign one.
    if (sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_master", -1, &s, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db);
    std::string found;
    while (found.empty() && sqlite3_step(s) == SQLITE_ROW) {
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        // The autoindex is the one SQLite makes by itself for the table's primary key.
        const bool ours = (type == "table" && name == "prefs") ||
                          (type == "index" && name == "sqlite_autoindex_prefs_1") ||
                          name.rfind("sqlite_stat", 0) == 0;  // statistics of ANALYZE change nothing
        if (!ours) found = "the schema holds a " + type + " \"" + name + "\" that the game does not make";
    }
    sqlite3_finalize(s);
    if (!found.empty()) return found;
    if (sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", -1, &s,
                           nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db);
    std::string columns;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < 4; ++c) {
            const unsigned char* text = sqlite3_column_text(s, c);
            columns += std::string(text ? reinterpret_cast<const char*>(text) : "") + (c < 3 ? " " : ";");
        }
    }
    sqlite3_finalize(s);
    // One "name type notnull pk;" per column. The two spaces after "value" surround its empty
    // type. An empty list means there is no prefs table yet, which is accepted.
    if (columns.empty() || columns == "key TEXT 1 1;kind INTEGER 1 0;value  1 0;") return {};
    return "the table prefs has other columns than the game's";
}

SaveReader::Result SaveReader::Read(sqlite3* db) {
    Result result;
    auto unreadable = [&](const std::string& why) {
        result.lostUnknown = true;
        result.problem = why;
        return result;
    };
    std::string type;
    {
        Statement what(
            db,
            "SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE AND type IN ('table', "
            "'view')");
        if (!what) return unreadable(sqlite3_errmsg(db));
        int rc = what.Step();
        if (rc == SQLITE_DONE) return result;  // no table yet: no progress either
        if (rc != SQLITE_ROW) return unreadable(sqlite3_errmsg(db));
        type = Text(what.get(), 0);
    }

    Columns columns;
    {
        Statement info(db, "PRAGMA table_info(prefs)");
        if (!info) return unreadable(sqlite3_errmsg(db));
        int rc;
        while ((rc = info.Step()) == SQLITE_ROW) {
            std::string name = Text(info.get(), 1);
            if (SameName(name, "key")) columns.key = Quoted(name);
            if (SameName(name, "kind")) columns.kind = Quoted(name);
            if (SameName(name, "value")) columns.value = Quoted(name);
        }
        if (rc != SQLITE_DONE) return unreadable(sqlite3_errmsg(db));
    }
    if (columns.key.empty() || columns.value.empty()) {
        result.problem = "the prefs " + type + " has no key or no value column";
        // No row can be used without these columns, so all of them count as lost, if they can at
        // least be counted.
        Statement count(db, "SELECT count(*) FROM prefs");
        if (count && count.Step() == SQLITE_ROW)
            result.lost = sqlite3_column_int64(count.get(), 0);
        else
            result.lostUnknown = true;
        return result;
    }
    const bool hasKind = !columns.kind.empty();
    // NULL fills the place of a missing kind column, so the value is the third column in either
    // case.
    const std::string select = columns.key + ", " + (hasKind ? columns.kind : "NULL") + ", " + columns.value;

    if (type == "table") {
        RowidScan scan(db, select, result);
        if (scan.Usable()) {
            if (!scan.ScanAll(hasKind)) {
                // The key index lists every row: those the scan could not reach are looked up.
                Statement indexes(
                    db,
                    "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'prefs' "
                    "COLLATE NOCASE");
                bool listed = false;
                // The call stands left of the "or", so each index is tried even after one was read
                // to its end.
                while (indexes && indexes.Step() == SQLITE_ROW)
                    listed = scan.FillFromIndex(Text(indexes.get(), 0), hasKind) || listed;
                // An index read to its end names the rows that are missing, and those without a
                // readable row were counted one by one, so the loss is now known.
                if (listed) result.lostUnknown = false;
            }
            scan.Finish();
            return result;
        }
    }
    // A view, or a table without rowids: read in one go, as far as it goes.
    Statement all(db, "SELECT " + select + " FROM prefs");
    if (!all) return unreadable(sqlite3_errmsg(db));
    std::map<std::string, SavedRow> rows;
    int rc;
    while ((rc = all.Step()) == SQLITE_ROW && rows.size() < kMaxRows) {
        std::optional<SavedRow> row = SavedRow::FromColumns(all.get(), 0, hasKind ? 1 : -1, 2);
        if (row)
            rows.insert_or_assign(row->Key(), *row);
        else
            ++result.lost;
    }
    // Called for its effect on `result` only; the rows read so far are still returned.
    if (rc != SQLITE_DONE) unreadable(rc == SQLITE_ROW ? "too many rows" : sqlite3_errmsg(db));
    for (auto& [key, row] : rows) result.rows.push_back(std::move(row));
    return result;
}

}  // namespace engine
