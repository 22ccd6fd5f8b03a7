/*
 * Puts the preference stores through ordinary use and through the ways a save can go wrong: a
 * killed process, a file that cannot grow, damaged or foreign files, missing permissions and two
 * copies starting together. The memory and SQLite stores share one parameterised contract; the
 * plain SQLite tests then look at the file, the log and the store's own status together. Work that
 * needs another process, another user or a process-wide limit runs in a child, which answers
 * through a pipe or its exit code. When a save is reopened to check what it holds, the store that
 * wrote it is already closed or its process has ended. PlayerPrefs comes last, since it is a
 * global front for whichever store is set.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "SaveFixture.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqlitePreferencesStore.h"

namespace fs = std::filesystem;
using engine::PreferencesStore;
using namespace save_fixture;

namespace {

// Runs `body` in a child process as an unprivileged user, so that file modes hold even when
// the tests run as root. Returns what `body` found wrong; empty when all was well.
std::string RunAsNobody(const std::function<std::string()>& body) {
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        std::string found = "cannot leave root";
        // Changing ids needs root, so an ordinary user runs the body as it is. The group goes
        // first: once setuid has given up root, setgid would be refused.
        if (geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0)) found = body();
        ssize_t written = write(out[1], found.data(), found.size());
        // _exit ends the child here. Returning would let it carry on with the rest of the tests
        // beside the parent, and a normal exit would also run exit handlers and flush output
        // buffers copied by the fork.
        _exit(written == static_cast<ssize_t>(found.size()) ? 0 : 1);
    }
    // The parent's own copy of the write end must go, or the read loop below would wait forever
    // for an end of file.
    close(out[1]);
    std::string found;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        found.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    // The child is awaited after the pipe is drained: the other way round, a finding too long for
    // the pipe would block the child's write while the parent waits for its exit.
    waitpid(pid, &status, 0);
    // A child that crashed before writing leaves an empty string, which would read as success;
    // this suffix makes it a finding.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) found += " (the child failed)";
    return found;
}

// Both stores must behave alike; the SQLite one also after a reopen.
enum class StoreKind { Memory, Sqlite };

// The member order matters: folder is built before store, whose initialiser calls Make() and needs
// the path, and it outlives store at destruction.
struct StoreContract : ::testing::TestWithParam<StoreKind> {
    TempFolder folder;
    std::unique_ptr<PreferencesStore> store = Make();

    // For SQLite each call opens the same file, so calling it again after a reset is a reopen. A
    // second memory store would start empty, which is why the reopen check is skipped for it.
    std::unique_ptr<PreferencesStore> Make() {
        if (GetParam() == StoreKind::Memory) return std::make_unique<engine::MemoryPreferencesStore>();
        return std::make_unique<engine::SqlitePreferencesStore>(folder.File());
    }
};

}  // namespace

TEST_P(StoreContract, TypedValuesAndDefaults) {
    EXPECT_EQ(store->GetInt("Currency", 1000), 1000);
    EXPECT_FLOAT_EQ(store->GetFloat("Popularity", 5.0f), 5.0f);
    EXPECT_FALSE(store->HasKey("Currency"));

    // The smallest int is written as a subtraction because 2147483648 does not fit an int. It is a
    // power of two, so the float read further down can be compared exactly.
    store->SetInt("Currency", -2147483647 - 1);
    store->SetFloat("Popularity", 0.1f);
    EXPECT_EQ(store->GetInt("Currency", 0), -2147483647 - 1);
    EXPECT_EQ(store->GetFloat("Popularity", 0.0f), 0.1f);  // exact, not widened and rounded
    EXPECT_TRUE(store->HasKey("Currency"));

    // The other type reads as the nearest value of the asked type, said once per key.
    engine::ScopedLogCapture log;
    store->SetFloat("Income", 2.5f);
    EXPECT_EQ(store->GetInt("Income", 7), 2);  // halves to even
    EXPECT_EQ(store->GetInt("Income", 7), 2);
    EXPECT_EQ(store->GetFloat("Currency", 2.5f), -2147483648.0f);
    store->SetFloat("Broken", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store->GetInt("Broken", 7), 7);  // no whole number is nearest
    // Infinity is clamped to the largest int, whereas the NaN above gives back the caller's
    // default of 7.
    store->SetFloat("Huge", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetInt("Huge", 7), 2147483647);
    // Five reads above cross the types, but Income is read twice: one warning each for Income,
    // Currency, Broken and Huge makes 4.
    ASSERT_EQ(log->Count(engine::LogType::Warning), 4u);
    EXPECT_NE(log->entries[0].text.find("\"Income\" holds the float 2.5 and is read as the whole number 2"),
              std::string::npos)
        << log->entries[0].text;

    // A write of the other type replaces the value and its type.
    store->SetFloat("Currency", 3.5f);
    EXPECT_EQ(store->GetFloat("Currency", 0.0f), 3.5f);
    store->SetInt("Currency", 9);
    EXPECT_EQ(store->GetInt("Currency", 0), 9);

    store->DeleteKey("Currency");
    EXPECT_FALSE(store->HasKey("Currency"));
    EXPECT_TRUE(store->HasKey("Popularity"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("Popularity"));
}

TEST_P(StoreContract, FloatsAreKeptBitForBit) {
    const uint32_t patterns[] = {
        0x7fc00000u,               // the usual quiet NaN
        0xffc00001u,               // a negative NaN with a payload
        0x7f800001u,               // a signalling NaN
        0x7f800000u, 0xff800000u,  // the infinities
        0x80000000u,               // minus zero
        0x00000001u,               // the smallest subnormal
        0x7f7fffffu,               // the largest finite float
    };
    // The bits in decimal make the key, so each pattern has its own: 0x00000001 is kept under
    // "f1", 0x80000000 under "f2147483648".
    for (uint32_t bits : patterns) store->SetFloat("f" + std::to_string(bits), std::bit_cast<float>(bits));
    auto check = [&](const char* when) {
        // Compared as bits because float comparison misleads here: a NaN differs from itself, and
        // minus zero equals plus zero. The default 1.0f is none of the patterns, so a missing key
        // fails too.
        for (uint32_t bits : patterns)
            EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("f" + std::to_string(bits), 1.0f)), bits)
                << std::hex << bits << " " << when;
    };
    check("as written");
    if (GetParam() == StoreKind::Sqlite) {
        engine::ScopedLogCapture log;
        // Closed first on purpose: assigning Make() directly would open the second store while the
        // first still had the file open.
        store.reset();
        store = Make();
        check("after a reopen");
        EXPECT_TRUE(log->entries.empty());
    }
}

TEST_P(StoreContract, KeysAreDataNotQueryText) {
    // Pasted into a statement, the quote would end the text early and the rest would run as SQL.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    store->SetInt(hostile, 5);
    store->SetInt("0ab12", 1);
    EXPECT_EQ(store->GetInt(hostile, 0), 5);
    EXPECT_EQ(store->GetInt("0ab12", 0), 1);
    // The key must not have been cut at its quote and stored as a bare x.
    EXPECT_FALSE(store->HasKey("x"));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::Values(StoreKind::Memory, StoreKind::Sqlite));

TEST(SqlitePreferencesStore, ValuesSurviveAProcessRestart) {
    TempFolder folder;
    std::string file = (folder.path / "save" / "nested" / "prefs.db").string();  // folders are made
    // The store is destroyed when the lambda returns, so this is an orderly close; the next test
    // covers the abrupt one.
    ASSERT_TRUE(RunInChild([&] {
        engine::SqlitePreferencesStore store(file);
        store.SetInt("Currency", 4321);
        store.SetFloat("IncomeMultiplier", 1.25f);
        // Written and then deleted, so that the removal has to reach the file as well.
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
    }));
    engine::SqlitePreferencesStore reopened(file);
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.GetInt("Currency", 0), 4321);
    EXPECT_EQ(reopened.GetFloat("IncomeMultiplier", 0.0f), 1.25f);
    EXPECT_FALSE(reopened.HasKey("Gone"));
}

TEST(SqlitePreferencesStore, KillDuringABurstKeepsEveryAcknowledgedWrite) {
    TempFolder folder;
    const std::string file = folder.File();
    int ack[2];
    ASSERT_EQ(pipe(ack), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(ack[0]);
        engine::SqlitePreferencesStore store(file);
        // The loop has no end of its own; the parent's kill stops it. A number goes into the pipe
        // after both writes have returned, so each number read stands for values the store had
        // accepted.
        for (int i = 1;; ++i) {
            store.SetInt("Counter", i);
            store.SetFloat("Shadow", static_cast<float>(i));
            if (write(ack[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // Without this the second read loop would never see the end of the pipe, even with the child
    // dead.
    close(ack[1]);
    int last = 0;
    int value = 0;
    while (last < 300 && read(ack[0], &value, sizeof value) == sizeof value) last = value;
    // SIGKILL cannot be caught, so the child's store gets no destructor and no last flush.
    kill(pid, SIGKILL);
    // Writes acknowledged between our last read and the kill still count.
    while (read(ack[0], &value, sizeof value) == sizeof value) last = value;
    close(ack[0]);
    waitpid(pid, nullptr, 0);

    engine::ScopedLogCapture log;
    engine::SqlitePreferencesStore reopened(file);
    // Opening a file left by a killed process must log nothing: an interruption is no damage.
    EXPECT_TRUE(log->entries.empty());
    // At least, not equal: the kill may fall between a save and its acknowledgement. With 350 as
    // the last number read, Counter may already be 351 while Shadow is still 350.
    EXPECT_GE(reopened.GetInt("Counter", 0), last);
    EXPECT_GE(reopened.GetFloat("Shadow", 0.0f), static_cast<float>(last));
}

TEST(SqlitePreferencesStore, AFailedWriteReadsBackIsSaidOnceAndIsSavedWithTheNextChange) {
    TempFolder folder;
    const std::string file = folder.File();
    std::string found = ChildFindings([&]() -> std::string {
        // The default action of this signal would end the process before the store could see a
        // failed write.
        signal(SIGXFSZ, SIG_IGN);  // a file that may not grow fails its writes, as a full disk does
        rlimit unlimited{};
        getrlimit(RLIMIT_FSIZE, &unlimited);
        auto diskFull = [&](bool full) {
            rlimit limit = unlimited;
            // Just the soft limit drops to 0. The hard limit stays, so an unprivileged process may
            // raise the soft one again when the disk is "freed".
            limit.rlim_cur = full ? 0 : unlimited.rlim_max;
            setrlimit(RLIMIT_FSIZE, &limit);
        };
        engine::ScopedLogCapture log;
        {
            engine::SqlitePreferencesStore store(file);
            store.SetInt("Currency", 100);
            diskFull(true);
            store.SetInt("0UnlockArea", 1);
            store.SetInt("Currency", 50);
            store.DeleteKey("Gone");
            // Three changes have failed by now, yet one error is expected: a run of failures is
            // reported at its first, which is why the text names 0UnlockArea.
            if (log->Count(engine::LogType::Error) != 1)
                return "expected one error, got " + std::to_string(log->Count(engine::LogType::Error));
            const std::string said = log->entries[0].text;
            if (said.find("could not save \"0UnlockArea\"") == std::string::npos ||
                said.find("progress is not being saved") == std::string::npos)
                return "unclear: " + said;
            if (store.GetInt("0UnlockArea", 0) != 1 || store.GetInt("Currency", 0) != 50)
                return "reads do not give what the game set";
            // Two sets and one delete. Deleting Gone counts although the key was never set.
            if (store.UnsavedChanges() != 3) return "unsaved: " + std::to_string(store.UnsavedChanges());
            diskFull(false);
            // One successful write carries the waiting changes with it, so the count goes from 3
            // to 0.
            store.SetInt("Other", 3);
            if (store.UnsavedChanges() != 0 || !log->Contains("saving works again")) return "not saved again";
            // After the recovery a failure is news again and brings the error count to 2.
            diskFull(true);
            store.SetInt("Late", 9);
            if (log->Count(engine::LogType::Error) != 2) return "a new failure is not said";
        }
        // The block above has closed the store with Late still unsaved, which gives the third
        // error and its count of 1.
        if (log->Count(engine::LogType::Error) != 3 ||
            log->entries.back().text.find("1 change(s) could not be saved") == std::string::npos)
            return "changes lost at the close are not said: " + log->entries.back().text;
        return "";
    });
    EXPECT_EQ(found, "");
    engine::SqlitePreferencesStore reopened(file);
    // The values set while the disk was full are on file; Late, lost at the close, is not.
    EXPECT_EQ(reopened.GetInt("0UnlockArea", 0), 1);
    EXPECT_EQ(reopened.GetInt("Currency", 0), 50);
    EXPECT_EQ(reopened.GetInt("Other", 0), 3);
    EXPECT_FALSE(reopened.HasKey("Late"));
}

TEST(SqlitePreferencesStore, UnusableFileIsMovedAsideNotOverwritten) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The header is built with an explicit length of 16 to keep its closing zero byte; from the
    // literal alone the string would stop at 15.
    const Case cases[] = {
        {"garbage",
         std::string("this is not a database at all, just some bytes\n") + std::string(4096, '\x5a')},
        // A valid header with damaged pages behind it.
        {"damaged", std::string("SQLite format 3\0", 16) + std::string(8192, '\xff')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string file = folder.File();
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the store opens it.
        std::ofstream(file, std::ios::binary) << c.bytes;

        engine::ScopedLogCapture log;
        auto store = std::make_unique<engine::SqlitePreferencesStore>(file);
        store->SetInt("Currency", 77);

        const std::string aside = store->SetAsidePath();
        ASSERT_FALSE(aside.empty());
        // Searching backwards from position 0 can match there alone, so this tests for a prefix.
        EXPECT_EQ(aside.rfind(file + ".corrupt-", 0), 0u);
        std::ifstream kept(aside, std::ios::binary);
        std::string keptBytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(keptBytes, c.bytes);

        ASSERT_EQ(log->Count(engine::LogType::Error), 1u);
        const std::string& text = log->entries[0].text;
        EXPECT_NE(text.find('"' + file + '"'), std::string::npos) << text;
        EXPECT_NE(text.find('"' + aside + '"'), std::string::npos) << text;

        EXPECT_TRUE(store->IsPersistent());
        // The fresh file must open cleanly. The same capture is still running, so an unchanged
        // count of 1 means the reopen added no error.
        store.reset();
        engine::SqlitePreferencesStore reopened(file);
        EXPECT_EQ(reopened.GetInt("Currency", 0), 77);
        EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
    }
}

TEST(SqlitePreferencesStore, ForeignTableOfTheSameNameIsMovedAside) {
    TempFolder folder;
    const std::string file = folder.File();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // A sound database whose prefs table has other columns: SQLite opens it without complaint, so
    // the mismatch has to be noticed in the table itself.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('theirs');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    engine::ScopedLogCapture log;
    engine::SqlitePreferencesStore store(file);
    ASSERT_FALSE(store.SetAsidePath().empty());
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
    store.SetInt("Currency", 3);
    EXPECT_EQ(store.GetInt("Currency", 0), 3);

    ASSERT_EQ(sqlite3_open(store.SetAsidePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM prefs", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The text belongs to the statement and is gone after sqlite3_finalize, so it is compared
    // first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "theirs");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST(SqlitePreferencesStore, WithoutAUsableFolderItKeepsValuesInMemoryAndSaysSo) {
    TempFolder folder;
    const std::string blocker = folder.File("not-a-folder");
    std::ofstream(blocker) << "keep me";
    // The parent of this path is a regular file, so the folder cannot be made, not even by root;
    // no unprivileged child is needed.
    const std::string file = blocker + "/prefs.db";

    engine::ScopedLogCapture log;
    engine::SqlitePreferencesStore store(file);
    EXPECT_FALSE(store.IsPersistent());
    ASSERT_EQ(log->Count(engine::LogType::Error), 1u);
    EXPECT_NE(log->entries[0].text.find('"' + file + '"'), std::string::npos);
    store.SetInt("Currency", 12);
    EXPECT_EQ(store.GetInt("Currency", 0), 12);

    std::ifstream kept(blocker);
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "keep me");
}

TEST(SqlitePreferencesStore, ReadOnlySaveIsReadKeptUntouchedAndPlayedInMemory) {
    struct Case {
        const char* name;
        fs::perms folderMode;
        fs::perms fileMode;
        bool database;
        bool movedAside;           // only what is not a database, and only where the folder allows it
        bool newerFormat = false;  // a sound file that SQLite only reads (found by fuzzing)
    };
    const fs::perms all = fs::perms::all;
    const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms openFolder =
        readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // Renaming needs write permission on the folder, not on the file. So the read-only garbage in
    // an open folder is moved aside, while writable garbage in a closed folder has to stay.
    const Case cases[] = {
        {"read-only file", all, readable, true, false},
        {"read-only folder", openFolder, all, true, false},
        {"read-only folder, not a database", openFolder, all, false, false},
        {"read-only file, not a database", all, readable, false, true},
        {"file of a newer format", all, all, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // The unprivileged user must be able to pass through the outer folder to reach the save.
        fs::permissions(folder.path, openFolder | fs::perms::owner_write);
        fs::create_directory(folder.path / "save");
        const std::string file = (folder.path / "save" / "prefs.db").string();
        if (c.database) {
            engine::SqlitePreferencesStore save(file);
            save.SetInt("Currency", 4321);
            save.SetFloat("Popularity", 7.5f);
        } else {
            std::ofstream(file, std::ios::binary) << std::string(4096, '\x5a');
        }
        if (c.newerFormat) {
            // Opening for both reading and writing keeps the existing content; put then replaces a
            // single byte.
            std::fstream patch(file, std::ios::binary | std::ios::in | std::ios::out);
            patch.seekp(18);
            patch.put('\x03');  // the version needed to write the file
        }
        const std::string before = ReadAll(file);
        fs::permissions(file, c.fileMode);
        fs::permissions(folder.path / "save", c.folderMode);

        std::string found = RunAsNobody([&]() -> std::string {
            engine::ScopedLogCapture log;
            engine::SqlitePreferencesStore store(file);
            if (log->Count(engine::LogType::Error) != 1) return "expected one error";
            if (log->entries[0].text.find('"' + file + '"') == std::string::npos)
                return "the error names no file";
            // The first ! binds tighter than !=, so this compares "a path was set" with the
            // expected flag.
            if (!store.SetAsidePath().empty() != c.movedAside) return "moved aside: " + store.SetAsidePath();
            // A moved file leaves its name free for a new, writable save. The checks below concern
            // the old content, so this case ends here.
            if (c.movedAside) return store.IsPersistent() ? "" : "no new save was started";
            if (store.IsPersistent()) return "claims to write to a read-only save";
            if (c.database && store.GetInt("Currency", 0) != 4321) return "the saved progress was not read";
            if (c.database && store.GetFloat("Popularity", 0) != 7.5f)
                return "the saved progress was not read";
            // The change lives in memory for this run; the comparison after the child has ended
            // shows that it did not reach the file.
            store.SetInt("Currency", 5);
            if (store.GetInt("Currency", 0) != 5) return "the run's changes are not kept";
            return "";
        });
        EXPECT_EQ(found, "");
        fs::permissions(folder.path / "save", all);
        // Where the file was moved aside, its old name now holds the new save, so there is nothing
        // to compare.
        if (!c.movedAside) {
            EXPECT_EQ(ReadAll(file), before) << "the save is left untouched";
        }
    }
}

TEST(SqlitePreferencesStore, AFolderNamedLikeTheSaveIsAnErrorAndLeftAlone) {
    TempFolder folder;
    const std::string file = folder.File();
    fs::create_directory(file);
    std::ofstream(file + "/inside") << "keep me";

    engine::ScopedLogCapture log;
    engine::SqlitePreferencesStore store(file);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.SetAsidePath().empty());
    ASSERT_EQ(log->Count(engine::LogType::Error), 1u);
    EXPECT_NE(log->entries[0].text.find("is a folder"), std::string::npos) << log->entries[0].text;
    store.SetInt("Currency", 3);
    EXPECT_EQ(store.GetInt("Currency", 0), 3);
    EXPECT_EQ(ReadAll(file + "/inside"), "keep me");
    // The folder itself is the single entry: no renamed copy and no other file has appeared beside
    // it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);
}

TEST(SqlitePreferencesStore, TwoCopiesStartingAtOnceNeverLoseProgress) {
    // Each copy writes its own number: one that claims to save must find it on disk afterwards;
    // one that does not must have been told at once that the save is in use.
    enum Outcome { Saved = 10, ToldInUse = 11, LostToMemory = 12 };
    // How far two starts overlap varies with scheduling, so one pair would show little.
    for (int pair = 0; pair < 40; ++pair) {
        TempFolder folder;
        const std::string file = folder.File();
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        pid_t copies[2];
        for (int n = 0; n < 2; ++n) {
            copies[n] = fork();
            if (copies[n] == 0) {
                // No byte is ever sent: the pipe serves as a gate. Each copy gives up its
                // inherited write end, or its own read would never see the end of file that comes
                // when the parent closes the last one.
                close(start[1]);
                char go;
                if (read(start[0], &go, 1) < 0) _exit(1);
                engine::SqlitePreferencesStore store(file);
                if (store.InUseElsewhere()) _exit(ToldInUse);
                store.SetInt("Copy", n + 1);
                // _exit skips the store's destructor, so a copy that reports Saved must have its
                // value on disk without an orderly close.
                _exit(store.IsPersistent() && store.GetInt("Copy", 0) == n + 1 ? Saved : LostToMemory);
            }
        }
        close(start[0]);
        close(start[1]);  // both copies start now
        int saved = 0;
        for (pid_t copy : copies) {
            int status = 0;
            waitpid(copy, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            // The outcomes start at 10, which keeps them apart from the 1 of a failed read.
            int outcome = WEXITSTATUS(status);
            EXPECT_TRUE(outcome == Saved || outcome == ToldInUse)
                << "pair " << pair << ": outcome " << outcome;
            saved += outcome == Saved;
        }
        // Both may have saved, if one had finished before the other opened the file.
        EXPECT_GE(saved, 1);
        engine::SqlitePreferencesStore after(file);
        // Either number will do, 1 or 2, depending on who wrote last; the default 0 would mean the
        // progress is gone.
        EXPECT_NE(after.GetInt("Copy", 0), 0) << "pair " << pair;
    }
}

TEST(PlayerPrefs, UsesAMemoryStoreUntilOneIsSet) {
    // The store is global to the process, so the test begins by clearing whatever was set earlier.
    engine::PlayerPrefs::SetStore(nullptr);
    engine::PlayerPrefs::SetInt("Currency", 5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Currency"), 5);

    auto store = std::make_shared<engine::MemoryPreferencesStore>();
    store->SetFloat("Popularity", 6.5f);
    engine::PlayerPrefs::SetStore(store);
    // Setting a store carries nothing over: the 5 written above stays behind in the memory store.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Currency"));
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("Popularity"), 6.5f);
    engine::PlayerPrefs::SetInt("Currency", 9);
    // Read through the test's own pointer, which shows that PlayerPrefs works on this very object
    // and not on a copy.
    EXPECT_EQ(store->GetInt("Currency", 0), 9);
    engine::PlayerPrefs::DeleteAll();
    EXPECT_FALSE(store->HasKey("Popularity"));
    // Keeps this test's store from staying set for tests that run later.
    engine::PlayerPrefs::SetStore(nullptr);
}
