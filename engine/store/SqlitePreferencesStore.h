#pragma once

#include <string>

#include "engine/platform/SaveFileLock.h"
#include "engine/store/PreferencesStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The save file: one SQLite database in WAL mode. Every write is its own committed
// transaction before the call returns, so killing the process at any moment keeps the last
// written value. The file is held by one copy of the game at a time. A save that cannot be
// written (read-only file or folder) is read and left untouched: the run keeps its changes
// in memory. Only a file that is not a usable database is renamed aside (with a timestamp)
// and a new one started. Each of these cases logs one error naming the file.
class SqlitePreferencesStore final : public PreferencesStore {
public:
    // Opens or creates the file, creating its folder if needed. When no file can be used, the
    // store keeps its values in memory for this run and says so in the log.
    explicit SqlitePreferencesStore(std::string path);
    ~SqlitePreferencesStore() override;
    SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
    SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

    int GetInt(const std::string& key, int defaultValue) override;
    void SetInt(const std::string& key, int value) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    void SetFloat(const std::string& key, float value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    const std::string& Path() const { return path_; }
    // Where an unusable file found at start-up was moved; empty when none was.
    const std::string& SetAsidePath() const { return setAsidePath_; }
    // False when the values live in memory only because no file could be used.
    bool IsPersistent() const { return persistent_; }
    // True when another process (another copy of the game) holds the file; nothing was read.
    bool InUseElsewhere() const { return inUseElsewhere_; }
    // True when the file could only be read: its values were copied into memory.
    bool IsReadOnly() const { return readOnly_; }

private:
    enum class Kind { Int = 0, Float = 1 };
    struct OpenResult {
        bool ok = false;
        bool locked = false;    // held by another process: the file is sound, leave it be
        bool readOnly = false;  // a sound database that SQLite will only read
        std::string reason;
    };

    enum class Copy { Done, NotADatabase, Unreadable };

    // Holds the file against other processes; false when another one holds it already.
    bool Lock();
    void Unlock();
    // Opens `location` read-write, waiting a while for another process's brief lock.
    OpenResult OpenWaiting(const std::string& location);
    OpenResult OpenAt(const std::string& location);
    // Opens the file without writing anything to it and copies its values into memory.
    Copy CopyIntoMemory(bool immutable, std::string& reason);
    void OpenReadOnly(const std::string& why);
    // The usual way for a file that is not a usable database: renamed aside, a new one made.
    void ReplaceUnusable(const std::string& reason);
    bool Prepare(const char* sql, sqlite3_stmt** statement);
    void Close();
    void OpenInMemory();
    // Moves the file and its WAL companions aside; returns the new name, empty on failure.
    std::string MoveAside(std::string& error);

    // Finds `key` whatever its type.
    bool Lookup(const std::string& key, int& kind, double& value);
    // Reads the stored value of `key` if it has `kind`.
    bool Read(const std::string& key, Kind kind, double& value);
    void Write(const std::string& key, Kind kind, double value);
    void Run(sqlite3_stmt* statement, const std::string& key, const char* what);
    void ReportFailure(const char* what, const std::string& key);

    std::string path_;
    std::string setAsidePath_;
    bool persistent_ = false;
    bool inUseElsewhere_ = false;
    bool readOnly_ = false;
    SaveFileLock lock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
