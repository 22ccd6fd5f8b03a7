/*
 * Keeps a game's key-value progress in a table in memory and mirrors each change into an SQLite
 * file. The constructor takes the file lock and then picks one of three paths: open the save for
 * writing, read it without writing, or salvage it into a new file; rows that were read end in
 * Adopt, which fills the table. Getters look only at that table, while setters and deletions go
 * through Change, which updates the table and then commits to the file. An open db_ means that
 * changes are written; when it is null the same calls work on memory alone. Changes whose commit
 * failed wait in unsaved_ and unsavedClear_ for the next change or the destructor.
 */
#include "engine/store/SqlitePreferencesStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/StorageSync.h"
#include "engine/store/SaveReader.h"
#include "engine/store/WalCheck.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Beyond this many, rows of the same sort are summed up in one line.
constexpr int kRowNotes = 5;

// The result has fifteen characters, well within the buffer, and no colons, so it can be part of a
// file name. It is only exact to the second, which is why MoveAside still looks for a name that is
// free.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

// Looks at the link itself rather than its target, so a dangling symbolic link counts as existing
// and its name is not taken for a free one. An error while looking counts as not existing.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Runs a statement that returns at most one text row (pragmas); the row lands in `row`.
int StepOnce(sqlite3* db, const char* sql, std::string* row = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW && row) {
        // The text belongs to the statement and is gone once that is finalized, so it is copied
        // here. A NULL column gives an empty string, and with no row at all `row` keeps what it
        // held.
        const unsigned char* text = sqlite3_column_text(statement, 0);
        *row = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW ? SQLITE_OK : (rc == SQLITE_DONE ? SQLITE_OK : rc);
}

// The low byte of an SQLite result is its primary code and the higher bits add detail.
// SQLITE_BUSY_SNAPSHOT, for example, is 517, and 517 & 0xff is 5, which is SQLITE_BUSY.
bool IsLockError(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

bool IsDamage(int rc) {
    return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT;
}

// A bare file name has an empty parent path, which stands for the current folder, hence the ".".
bool FolderWritable(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    return access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

// Writing needs the file and its folder (for the WAL and its index).
bool Writable(const std::string& path) {
    return access(path.c_str(), W_OK) == 0 && FolderWritable(path);
}

}  // namespace

SqlitePreferencesStore::SqlitePreferencesStore(std::string path)
    : path_(std::move(path)), values_("Preferences file \"" + path_ + "\"") {
    std::error_code ec;
    fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);

    // This has to come before the lock, which works on the same path and expects a file there.
    if (fs::is_directory(path_, ec)) {
        Log::Error("Preferences file \"" + path_ +
                   "\" is a folder, not a save file; it is left as it is and progress is kept in memory "
                   "for this run only");
        KeepInMemory();
        return;
    }
    const bool existed = Exists(path_);  // holding the file creates it
    // After this return db_ is null and the table is empty, so a caller that goes on regardless
    // gets defaults and changes that stay in memory.
    if (!Lock()) {
        inUseElsewhere_ = true;  // the caller says so: it decides whether this run goes on
        return;
    }
    if (std::string companion = CompanionInTheWay(); !companion.empty()) {
        const bool folderInTheWay = fs::is_directory(companion, ec);
        Log::Error("Preferences file \"" + companion + "\" is " +
                   (folderInTheWay ? "a folder" : "not a regular file") +
                   ", not a file of the save beside it, so the save cannot be written: it is read as it "
                   "stands and left untouched, and progress is kept in memory for this run only");
        // The empty reason tells OpenReadOnly that the error was logged just above, and also keeps
        // it from mending the file.
        OpenReadOnly({}, {}, folderInTheWay);
        return;
    }
    // The log is inspected before SQLite opens the save for writing, because recovery and
    // checkpointing can change or remove the log and with it the trace of dropped commits.
    const WalCheck wal = WalCheck::Inspect(path_ + "-wal");
    if (wal.DamagedTail()) Log::Debug("Preferences file \"" + path_ + "\": " + wal.Finding());
    // Only a file that was there before the lock is tested; a new one has no progress to read, and
    // its failures show up when it is opened.
    if (existed && !Writable(path_)) {
        OpenReadOnly("the file or its folder is read-only", wal.DroppedCommits() ? wal.Finding() : "", true);
        return;
    }
    // SQLite might well open such a save without complaint, just without the dropped transactions,
    // so it is mended without trying the normal opening first.
    if (wal.DroppedCommits()) {
        Mend(wal.Finding());
        return;
    }
    OpenResult first = OpenWaiting(path_);
    if (first.ok) {
        persistent_ = true;
        Adopt(SaveReader::Read(db_).rows);
        return;
    }
    if (first.readOnly) {
        OpenReadOnly(first.reason, {}, true);
        return;
    }
    // Neither case is one for Mend: a locked file is in use rather than damaged, and a file that
    // did not exist before holds nothing to salvage.
    if (first.locked || !existed) {
        Log::Error("Preferences file \"" + path_ + "\" could not be opened (" + first.reason +
                   "); progress is kept in memory for this run only");
        KeepInMemory();
        return;
    }
    Mend(first.reason);
}

SqlitePreferencesStore::~SqlitePreferencesStore() {
    // One last try for changes whose commit failed. Those written at the time are not in the
    // count, and a run kept in memory has no db_ to write to.
    if (db_ && UnsavedChanges() > 0) {
        std::string error;
        if (!Transaction([this] { return WriteUnsaved(); }, error))
            Log::Error("Preferences file \"" + path_ + "\": " + std::to_string(UnsavedChanges()) +
                       " change(s) could not be saved (" + error + ") and are lost");
    }
    // The database is closed while the lock is still held, so that SQLite finishes its work on the
    // log before another process can take the file.
    Close();
    Unlock();
}

bool SqlitePreferencesStore::Lock() {
    return lock_.Acquire(path_);
}

void SqlitePreferencesStore::Unlock() {
    lock_.Release();
}

// Follows links, so a link to a regular file is accepted, and a companion that does not exist is
// no obstacle. The first one in the way is returned, the log before its index.
std::string SqlitePreferencesStore::CompanionInTheWay() const {
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ec;
        fs::file_status status = fs::status(path_ + suffix, ec);
        if (!ec && fs::exists(status) && !fs::is_regular_file(status)) return path_ + suffix;
    }
    return {};
}

void SqlitePreferencesStore::OpenReadOnly(const std::string& why, const std::string& logFinding,
                                          bool throughLog) {
    enum class Outcome { Read, Damaged, Unopened };
    std::string reason;
    SaveReader::Result read;
    const bool said = why.empty();
    // One try at reading the save. Unopened covers both a failed opening and a check that could
    // not run for a reason other than damage, and leaves `read` alone; a damaged save is still
    // read for the rows it can give. The message is copied before the connection closes, since it
    // belongs to that connection.
    auto attempt = [&](bool immutable) {
        sqlite3* source = SaveReader::Open(path_, immutable, reason);
        if (!source) return Outcome::Unopened;
        Outcome outcome = Outcome::Read;
        int rc = SQLITE_OK;
        if (std::string found = SaveReader::IntegrityFinding(source, rc); rc != SQLITE_OK) {
            outcome = IsDamage(rc) ? Outcome::Damaged : Outcome::Unopened;
            reason = sqlite3_errmsg(source);
        } else if (!found.empty()) {
            outcome = Outcome::Damaged;
            reason = found;
        } else if (std::string foreign = SaveReader::ForeignSchema(source); !foreign.empty()) {
            outcome = Outcome::Damaged;
            reason = foreign;
        }
        if (outcome != Outcome::Unopened) read = SaveReader::Read(source);
        sqlite3_close(source);
        return outcome;
    };
    Outcome outcome = throughLog ? attempt(false) : Outcome::Unopened;
    // Without a usable log (or a folder that can hold its index), the file alone is read as it stands.
    if (outcome == Outcome::Unopened) outcome = attempt(true);
    // Renaming needs write access to the folder, not to the file, so a damaged read-only file in a
    // writable folder can still be replaced.
    if (outcome == Outcome::Damaged && !said && FolderWritable(path_)) {
        Mend(reason);
        return;
    }
    if (outcome == Outcome::Damaged) SaveReader::AddFromPages(path_, read);
    // Closing first leaves db_ null, which makes Adopt keep unreadable values under their own keys
    // instead of trying to rename them in the file.
    KeepInMemory();
    Adopt(read.rows);
    if (said) {
        readOnly_ = outcome != Outcome::Unopened;
        return;
    }
    const std::string also = logFinding.empty() ? "" : "; " + logFinding;
    if (outcome == Outcome::Read) {
        readOnly_ = true;
        Log::Error("Preferences file \"" + path_ + "\" cannot be written (" + why + also +
                   "); its progress was read, the file is left untouched and this run keeps changes in "
                   "memory only");
        return;
    }
    if (outcome == Outcome::Damaged) {
        readOnly_ = true;
        Log::Error("Preferences file \"" + path_ + "\" cannot be written (" + why + ") and is damaged (" +
                   reason + also + "); the " + std::to_string(read.rows.size()) +
                   " value(s) that could be read are used, the file is left untouched and progress is kept "
                   "in memory for this run only");
        return;
    }
    Log::Error("Preferences file \"" + path_ + "\" cannot be written and could not be read (" + reason +
               "); it is left untouched and progress is kept in memory for this run only");
}

// Salvages first and moves afterwards, so that each later failure can still fall back on the rows
// already in memory. The order is read, rename, lock the new file, open it, copy the rows, adopt
// them.
void SqlitePreferencesStore::Mend(const std::string& reason) {
    SaveReader::Result salvage;
    std::string readError;
    if (sqlite3* source = SaveReader::Open(path_, false, readError)) {
        salvage = SaveReader::Read(source);
        sqlite3_close(source);
    } else {
        // With no connection there is no way to count what was lost; the page scan below may still
        // find rows.
        salvage.lostUnknown = true;
        salvage.problem = readError;
    }
    SaveReader::AddFromPages(path_, salvage);
    const std::string damaged = "Preferences file \"" + path_ + "\" is damaged (" + reason + ")";
    const std::string kept = std::to_string(salvage.rows.size()) + " value(s)";

    std::string moveError;
    std::string aside = MoveAside(moveError);
    if (aside.empty()) {
        Log::Error(damaged + " and could not be moved aside (" + moveError + "); it is left untouched, the " +
                   kept + " that could be read are used and progress is kept in memory for this run only");
        KeepInMemory();
        Adopt(salvage.rows);
        return;
    }
    setAsidePath_ = aside;
    const std::string moved = damaged + "; it was moved to \"" + aside + "\"";
    // The lock went with the old file; the new one is held in its place.
    Unlock();
    if (!Lock()) {
        inUseElsewhere_ = true;
        Log::Error(
            moved +
            ", and another copy of the game started a new one; this one keeps progress in memory only");
        KeepInMemory();
        Adopt(salvage.rows);
        return;
    }
    OpenResult fresh = OpenWaiting(path_);
    std::string copyError;
    // Copy runs only when the new file opened. If either fails, the rows are adopted with db_
    // closed, and the old file stays under its new name.
    if (!fresh.ok || !Copy(salvage.rows, copyError)) {
        Log::Error(moved + ", but a new one could not be made (" + (fresh.ok ? copyError : fresh.reason) +
                   "); the " + kept +
                   " that could be read are used and progress is kept in memory for this run only");
        KeepInMemory();
        Adopt(salvage.rows);
        return;
    }
    persistent_ = true;
    std::string what;
    // "No values" is claimed only when nothing was found and nothing is known to be lost. Zero
    // rows with lost at 3, or with an unknown loss, is reported as unreadable instead.
    if (salvage.rows.empty() && salvage.lost == 0 && !salvage.lostUnknown) {
        what = "it held no values, and a new one was started";
    } else if (salvage.rows.empty()) {
        what = "nothing in it could be read (" + salvage.problem + "), and a new one was started";
    } else {
        what = "a new one was made from the " + kept + " that could still be read";
        if (salvage.fromPages > 0)
            what += " (" + std::to_string(salvage.fromPages) + " of them read from its pages as bytes)";
        if (salvage.lost > 0) what += "; " + std::to_string(salvage.lost) + " could not be read";
        if (salvage.lostUnknown)
            what += "; a part of it could not be read (" + salvage.problem +
                    ") and how many values it held is not known";
    }
    Log::Error(moved + ", and " + what);
    // Adopt comes after Copy because it renames unreadable rows inside the new file, so they have
    // to be there already.
    Adopt(salvage.rows);
}

SqlitePreferencesStore::OpenResult SqlitePreferencesStore::OpenWaiting(const std::string& location) {
    // Switching to WAL answers "locked" at once, without the busy timeout: wait here instead.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        OpenResult result = OpenAt(location);
        if (!result.locked || std::chrono::steady_clock::now() >= giveUp) return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

SqlitePreferencesStore::OpenResult SqlitePreferencesStore::OpenAt(const std::string& location) {
    OpenResult result;
    int rc = sqlite3_open_v2(location.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Takes the message before Close, which drops the connection it belongs to. SQLite usually
    // hands out a connection even when opening fails, so it has to be closed here too; without
    // one, the text comes from the code alone.
    auto fail = [&](int code) {
        result.locked = IsLockError(code);
        result.reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        Close();
        return result;
    };
    if (rc != SQLITE_OK) return fail(rc);
    // Both settings are made before any statement reads the schema: the first stops the schema
    // from using functions and virtual tables not marked as harmless, the second blocks SQL that
    // could deliberately corrupt the file.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Another copy of the game writing at the same moment is waited for, not mistaken for damage.
    sqlite3_busy_timeout(db_, 2000);

    // Set first, so that switching a new file to WAL does not sync it as a rollback journal would.
    if ((rc = StepOnce(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    std::string mode;
    if ((rc = StepOnce(db_, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
    const std::string found = SaveReader::IntegrityFinding(db_, rc);
    if (rc != SQLITE_OK) return fail(rc);
    // The result has neither `locked` nor `readOnly` set, which is how the constructor tells
    // damage in an existing file from the other failures.
    if (!found.empty()) {
        result.reason = found;
        Close();
        return result;
    }
    // The table is made before the schema is checked, so a new file passes the same test as an old
    // one, and before the statements are prepared, since preparing them looks up its name.
    rc = StepOnce(db_,
                  "CREATE TABLE IF NOT EXISTS prefs ("
                  "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)");
    if (rc != SQLITE_OK) return fail(rc);
    if (std::string foreign = SaveReader::ForeignSchema(db_); !foreign.empty()) {
        result.reason = foreign;
        Close();
        return result;
    }
    if (!Prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", &upsert_) ||
        !Prepare("DELETE FROM prefs WHERE key = ?1", &delete_) ||
        !Prepare("DELETE FROM prefs", &deleteAll_) || !Prepare("BEGIN IMMEDIATE", &begin_) ||
        !Prepare("COMMIT", &commit_) || !Prepare("ROLLBACK", &rollback_))
        return fail(sqlite3_errcode(db_));
    // Some sound files are only ever read (a newer file format, for one): find out now, with a
    // write that is rolled back, rather than at the first lost write.
    rc = StepOnce(db_, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        rc = StepOnce(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES ('', 0, 0)");
        // Read before the ROLLBACK, which would replace the message with its own outcome. The
        // rollback's code counts only when the insert itself went well.
        std::string why = sqlite3_errmsg(db_);
        int ended = StepOnce(db_, "ROLLBACK");
        if (rc == SQLITE_OK) rc = ended;
        result.reason = why;
    }
    if ((rc & 0xff) == SQLITE_READONLY) {
        result.readOnly = true;
        Close();
        return result;
    }
    if (rc != SQLITE_OK) return fail(rc);
    result.ok = true;
    return result;
}

// The flag tells SQLite that the statement will be kept and reused for long. If one of several
// fails, Close finalizes those that were made.
bool SqlitePreferencesStore::Prepare(const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
}

// The statements go first, because sqlite3_close refuses a connection that still has any.
// Finalizing or closing null does nothing, so this can be called again or after a partial opening.
void SqlitePreferencesStore::Close() {
    for (sqlite3_stmt** s : {&upsert_, &delete_, &deleteAll_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

// The table keeps its values; with db_ null, Change stops after updating it.
void SqlitePreferencesStore::KeepInMemory() {
    Close();
    persistent_ = false;
}

std::string SqlitePreferencesStore::MoveAside(std::string& error) {
    std::string base = path_ + ".corrupt-" + UtcStamp();
    std::string aside = base;
    // The name has to be free for the file and both companions, as the three move together. If the
    // plain name is taken, "-1" is added, then "-2" and so on.
    for (int n = 1; Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-shm"); ++n)
        aside = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // A leftover log of the old file must not be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        // The suffix stays at the end of the new name, where SQLite looks for the log when the
        // moved file is opened.
        if (Exists(path_ + suffix)) fs::rename(path_ + suffix, aside + suffix, ec);
    }
    return aside;
}

void SqlitePreferencesStore::Adopt(const std::vector<SavedRow>& rows) {
    std::vector<std::string> notes;       // warnings: values read as their nearest value
    std::vector<std::string> unreadable;  // errors: values that are no number
    std::vector<std::pair<std::string, std::string>> renames;
    std::set<std::string, std::less<>> taken;
    // Every key is gathered before any new name is chosen, so that a name cannot clash with a row
    // further on. If "gold" is unreadable and "gold.bad" is already a key, "gold" becomes
    // "gold.bad2".
    for (const SavedRow& row : rows) taken.insert(row.Key());
    for (const SavedRow& row : rows) {
        SavedRow::Reading reading = row.Interpret();
        if (SavedRow::IsAsideKey(row.Key())) {
            values_.Set(row.Key(), reading.value);  // said when it was set aside
            continue;
        }
        if (reading.value.GetKind() != StoredValue::Kind::Unreadable) {
            values_.Set(row.Key(), reading.value);
            if (!reading.note.empty()) notes.push_back(reading.note);
            continue;
        }
        if (!db_) {
            values_.Set(row.Key(), reading.value);
            unreadable.push_back(reading.note + "; it reads as missing and is left in the file as it is");
            continue;
        }
        std::string aside = row.Key() + ".bad";
        for (int n = 2; taken.contains(aside); ++n) aside = row.Key() + ".bad" + std::to_string(n);
        taken.insert(aside);
        values_.Set(aside, reading.value);
        renames.emplace_back(row.Key(), aside);
        unreadable.push_back(reading.note + "; it reads as missing and is kept in the file as \"" + aside +
                             "\"");
    }
    if (!renames.empty()) {
        sqlite3_stmt* rename = nullptr;
        std::string error;
        bool done =
            sqlite3_prepare_v2(db_, "UPDATE prefs SET key = ?2 WHERE key = ?1", -1, &rename, nullptr) ==
                SQLITE_OK &&
            Transaction(
                [&] {
                    for (const auto& [from, to] : renames) {
                        // SQLITE_STATIC makes SQLite use the strings in place. They live in
                        // `renames`, and Run drops the bindings before the next pair is bound.
                        sqlite3_bind_text(rename, 1, from.data(), static_cast<int>(from.size()),
                                          SQLITE_STATIC);
                        sqlite3_bind_text(rename, 2, to.data(), static_cast<int>(to.size()), SQLITE_STATIC);
                        if (!Run(rename)) return false;
                    }
                    return true;
                },
                error);
        sqlite3_finalize(rename);
        // The transaction was rolled back, so the file still has the old keys; the table is put
        // back to match it.
        if (!done) {
            for (const auto& [from, to] : renames) {
                values_.Erase(to);
                values_.Set(from, StoredValue::OfUnreadable());
            }
            unreadable.push_back("the values above could not be set aside (" + error +
                                 "); they stay in the file as they are until the game writes them");
        }
    }
    auto say = [this](const std::vector<std::string>& lines, LogType type) {
        // With eight lines, five are logged in full and a sixth says that 3 more are like them.
        for (size_t i = 0; i < lines.size() && i < kRowNotes; ++i)
            Log::Write(type, "Preferences file \"" + path_ + "\": " + lines[i]);
        if (lines.size() > kRowNotes)
            Log::Write(type, "Preferences file \"" + path_ + "\": and " +
                                 std::to_string(lines.size() - kRowNotes) + " more value(s) like these");
    };
    say(unreadable, LogType::Error);
    say(notes, LogType::Warning);
}

// Binds the rows raw, kind included, so a value that cannot be interpreted survives too. It is all
// or nothing, and if a key occurs twice the later row replaces the earlier one.
bool SqlitePreferencesStore::Copy(const std::vector<SavedRow>& rows, std::string& error) {
    return Transaction(
        [&] {
            for (const SavedRow& row : rows) {
                row.BindRow(upsert_);
                if (!Run(upsert_)) return false;
            }
            return true;
        },
        error);
}

// Stops at the first step that fails, so nothing is committed unless every write succeeded, and
// StorageSync is told only after the commit.
template <class Writes>
bool SqlitePreferencesStore::Transaction(Writes writes, std::string& error) {
    if (Run(begin_) && writes() && Run(commit_)) {
        StorageSync::Committed();
        return true;
    }
    // The reason is read before the rollback, which would overwrite it. Autocommit is back on when
    // BEGIN failed or SQLite has already rolled back by itself, as it may on a full disk; a
    // ROLLBACK would then be an error.
    error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) Run(rollback_);
    return false;
}

// For statements that return no rows. The reset makes the statement ready for reuse after success
// or failure, and clearing the bindings drops pointers into the caller's strings.
bool SqlitePreferencesStore::Run(sqlite3_stmt* statement) {
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

bool SqlitePreferencesStore::Write(std::string_view key, const std::optional<StoredValue>& value) {
    sqlite3_stmt* statement = value ? upsert_ : delete_;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) SavedRow::BindValue(statement, 2, *value);
    return Run(statement);
}

// The clear runs first because the entries in unsaved_ were made after it. Nothing is forgotten
// here: the caller empties the lists after the commit, so a rollback loses none of them.
bool SqlitePreferencesStore::WriteUnsaved() {
    if (unsavedClear_ && !Run(deleteAll_)) return false;
    for (const auto& [key, value] : unsaved_)
        if (!Write(key, value)) return false;
    return true;
}

void SqlitePreferencesStore::Change(std::string_view key, std::optional<StoredValue> value, bool all) {
    if (all) {
        values_.Clear();
    } else if (value) {
        values_.Set(key, *value);
    } else {
        values_.Erase(key);
    }
    // A run kept in memory ends here, without an entry in unsaved_, so UnsavedChanges stays 0.
    if (!db_) return;
    std::string error;
    if (!failing_) {
        // The usual case: this change alone, as its own transaction.
        if (Transaction([&] { return all ? Run(deleteAll_) : Write(key, value); }, error)) return;
        failing_ = true;
        Log::Error(
            "Preferences file \"" + path_ + "\": could not save " +
            (all ? std::string("the deletion of every key") : "\"" + std::string(key) + "\"") + " (" + error +
            "); progress is not being saved: the game goes on with what it set and tries again at every "
            "change");
        Remember(key, value, all);
        return;
    }
    // Remembered before the attempt, so that the new change is part of the same transaction. If
    // that fails again, the return is silent, as the error was logged when failing_ was set.
    Remember(key, value, all);
    if (!Transaction([this] { return WriteUnsaved(); }, error)) return;
    // The count has to be read before the lists are emptied, and it includes the present change:
    // if "a" failed and "b" now succeeds, it says 2.
    Log::Info("Preferences file \"" + path_ + "\": saving works again; the " +
              std::to_string(UnsavedChanges()) + " change(s) not saved before are saved now");
    unsaved_.clear();
    unsavedClear_ = false;
    failing_ = false;
}

// Keeps only the net effect for each key: a=1 and then a=2 leaves one entry, a=2. A deletion stays
// as an entry without a value, since the file may still hold the key. Deleting everything drops
// the older entries and sets the flag; setting b=3 after that gives a count of 2.
void SqlitePreferencesStore::Remember(std::string_view key, const std::optional<StoredValue>& value,
                                      bool all) {
    if (all) {
        unsaved_.clear();
        unsavedClear_ = true;
    } else if (auto it = unsaved_.find(key); it != unsaved_.end()) {
        it->second = value;
    } else {
        unsaved_.emplace(std::string(key), value);
    }
}

int SqlitePreferencesStore::GetInt(std::string_view key, int defaultValue) {
    return values_.GetInt(key, defaultValue);
}

// The old value is not compared, so with a working file, setting the same number again is another
// transaction.
void SqlitePreferencesStore::SetInt(std::string_view key, int value) {
    Change(key, StoredValue::OfInt(value), false);
}

float SqlitePreferencesStore::GetFloat(std::string_view key, float defaultValue) {
    return values_.GetFloat(key, defaultValue);
}

void SqlitePreferencesStore::SetFloat(std::string_view key, float value) {
    Change(key, StoredValue::OfFloat(value), false);
}

bool SqlitePreferencesStore::HasKey(std::string_view key) {
    return values_.Contains(key);
}

void SqlitePreferencesStore::DeleteKey(std::string_view key) {
    Change(key, std::nullopt, false);
}

// The key is ignored when `all` is true, so an empty one is passed.
void SqlitePreferencesStore::DeleteAll() {
    Change({}, std::nullopt, true);
}

}  // namespace engine
