#pragma once

#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace save_fixture {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "storeys-prefs-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempFolder() {
        std::error_code ec;
        fs::permissions(path, fs::perms::all, ec);
        fs::remove_all(path, ec);
    }
    std::string File(const std::string& name = "prefs.db") const { return (path / name).string(); }
};

inline std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs `body` in a child process and waits for it; true when it exited with 0.
inline bool RunInChild(const std::function<void()>& body) {
    pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `body` in a child process; returns what it found wrong (empty when all was well).
inline std::string ChildFindings(const std::function<std::string()>& body) {
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        std::string found = body();
        ssize_t written = write(out[1], found.data(), found.size());
        _exit(written == static_cast<ssize_t>(found.size()) ? 0 : 1);
    }
    close(out[1]);
    std::string found;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        found.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) found += " (the child failed)";
    return found;
}

// Runs SQL on a file with a plain connection, as a player's tool would; true when it all ran.
inline bool Sql(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// What a plain SQLite lookup of `key` in the file gives now (kind and value as text), if it
// gives anything: what a player with the sqlite3 tool would still find.
inline std::optional<std::pair<int, std::string>> Lookup(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    std::optional<std::pair<int, std::string>> found;
    std::string uri = "file:" + file + "?mode=ro";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &s, nullptr) ==
            SQLITE_OK) {
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(s, 1);
            found = std::pair(sqlite3_column_int(s, 0),
                              std::string(text ? reinterpret_cast<const char*>(text) : ""));
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return found;
}

// A save a little way into the game, like the one the README's screenshot starts from, with
// `padding` more flags so that its table spans several pages.
struct Save {
    std::vector<std::pair<std::string, int>> ints;
    float popularity = 20.0f;
};

inline Save MakeSave(const std::string& file, int padding) {
    Save save;
    save.ints = {{"StoreTutorial", 1}, {"StairTutorial", 1}, {"DragTutorial", 1}, {"Currency", 12500}};
    for (int i = 0; i < padding; ++i) save.ints.emplace_back("0pad-" + std::to_string(1000 + i), i % 2);
    std::string sql =
        "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
        "value NOT NULL); BEGIN;";
    for (const auto& [key, value] : save.ints)
        sql += "INSERT INTO prefs VALUES ('" + key + "', 0, " + std::to_string(value) + ");";
    sql += "INSERT INTO prefs VALUES ('Popularity', 1, 20.0); COMMIT;";
    Sql(file, sql);
    return save;
}

}  // namespace save_fixture
