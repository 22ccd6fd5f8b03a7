#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/SaveFileLock.h"
#include "engine/store/PreferencesStore.h"
#include "engine/store/SavedRow.h"
#include "engine/store/ValueTable.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The save file: one SQLite database in WAL mode, held by one copy of the game at a time.
//
// Every value is read from the file once, when it opens, and kept: a read is a lookup. Every
// change goes to the file before the call returns, as its own committed transaction, so
// killing the process at any moment keeps every change made before. A change that cannot be
// written (disk full, the file gone read-only) is still what the game reads back; it is said
// once that progress is not being saved, and every later change tries again to write all that
// is unsaved, in one transaction with itself.
//
// At start-up: a save that cannot be written (read-only file or folder, or a companion file in
// the way) is read and left untouched, and the run keeps its changes in memory. A damaged save
// (a failed integrity check, a schema the game does not make, committed transactions its log
// would drop) is renamed aside with a timestamp and a new one is made from every row that can
// still be read. Values stored in a form the game does not write are read as their nearest
// value, with a warning; a value that is no number is kept in the file under "<key>.bad" and
// reads as missing. Each of these cases logs one line naming the file.
class SqlitePreferencesStore final : public PreferencesStore {
public:
    // Opens or creates the file, creating its folder if needed. When no file can be used, the
    // store keeps its values in memory for this run and says so in the log; when another copy
    // of the game holds the file, it reads nothing and says nothing (`InUseElsewhere`).
    explicit SqlitePreferencesStore(std::string path);
    ~SqlitePreferencesStore() override;
    SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
    SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

    int GetInt(std::string_view key, int defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    void SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // The value under `key` with its type, as the game reads it; null when there is none.
    const StoredValue* Find(std::string_view key) const { return values_.Find(key); }

    const std::string& Path() const { return path_; }
    // Where a damaged file found at start-up was moved; empty when none was.
    const std::string& SetAsidePath() const { return setAsidePath_; }
    // False when the values live in memory only because no file could be used.
    bool IsPersistent() const { return persistent_; }
    // True when another process (another copy of the game) holds the file; nothing was read.
    bool InUseElsewhere() const { return inUseElsewhere_; }
    // True when the file could only be read: its values were copied into memory.
    bool IsReadOnly() const { return readOnly_; }
    // Changes the game made that are not in the file yet (writes failed).
    size_t UnsavedChanges() const { return unsaved_.size() + (unsavedClear_ ? 1 : 0); }

private:
    struct OpenResult {
        bool ok = false;
        bool locked = false;    // held by another process: the file is sound, leave it be
        bool readOnly = false;  // a sound database that SQLite will only read
        std::string reason;
    };

    // Holds the file against other processes; false when another one holds it already.
    bool Lock();
    void Unlock();
    // Opens `location` read-write, waiting a while for another process's brief lock.
    OpenResult OpenWaiting(const std::string& location);
    OpenResult OpenAt(const std::string& location);
    // A companion of the file (its log or the log's index) that is not a file, if any.
    std::string CompanionInTheWay() const;
    // Reads the file without writing to it and keeps its values in memory for this run. `why`
    // says what keeps it from being written, in the one error; empty when that was said before.
    // `logFinding`: what is wrong with the log, if anything. `throughLog`: read through the log
    // first (the file as it stands when that fails).
    void OpenReadOnly(const std::string& why, const std::string& logFinding, bool throughLog);
    // Renames a damaged file aside and makes a new one from what can still be read of it.
    void Mend(const std::string& reason);
    bool Prepare(const char* sql, sqlite3_stmt** statement);
    void Close();
    void KeepInMemory();
    // Moves the file and its WAL companions aside; returns the new name, empty on failure.
    std::string MoveAside(std::string& error);

    // Takes rows read from a file as the values the game reads. Rows that are no number are
    // renamed to "<key>.bad" in the file when it can be written.
    void Adopt(const std::vector<SavedRow>& rows);
    // Writes rows read from a damaged file into the new one, as they were.
    bool Copy(const std::vector<SavedRow>& rows, std::string& error);

    // Takes a change the game made (a value, none for a deletion; `all`: every key deleted)
    // and writes it, with every change not saved before.
    void Change(std::string_view key, std::optional<StoredValue> value, bool all);
    void Remember(std::string_view key, const std::optional<StoredValue>& value, bool all);
    bool Write(std::string_view key, const std::optional<StoredValue>& value);
    bool WriteUnsaved();
    // Runs `writes` (false when one failed) in one transaction and commits it: the one place
    // where the file changes. False, with SQLite's reason, when it was rolled back.
    template <class Writes>
    bool Transaction(Writes writes, std::string& error);
    bool Run(sqlite3_stmt* statement);

    std::string path_;
    std::string setAsidePath_;
    bool persistent_ = false;
    bool inUseElsewhere_ = false;
    bool readOnly_ = false;
    SaveFileLock lock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;

    ValueTable values_;
    // Changes not in the file yet: a value, or none for a deleted key; and whether every key
    // is to go first.
    std::map<std::string, std::optional<StoredValue>, std::less<>> unsaved_;
    bool unsavedClear_ = false;
    bool failing_ = false;  // the last commit failed, and that was said
};

}  // namespace engine
