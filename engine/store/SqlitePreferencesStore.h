#pragma once

#include <string>

#include "engine/store/PreferencesStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The save file: one SQLite database in WAL mode. Every write is its own committed
// transaction before the call returns, so killing the process at any moment keeps the last
// written value. A file that is not a usable database is never written over: it is renamed
// aside with a timestamp and a new file is started, with one error in the log naming both.
class SqlitePreferencesStore final : public PreferencesStore {
public:
    // Opens or creates the file, creating its folder if needed. When even a fresh file cannot
    // be made, the store keeps its values in memory for this run and says so in the log.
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

private:
    enum class Kind { Int = 0, Float = 1 };
    struct OpenResult {
        bool ok = false;
        bool locked = false;  // held by another process: the file is sound, leave it be
        std::string reason;
    };

    OpenResult OpenAt(const std::string& location);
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
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
