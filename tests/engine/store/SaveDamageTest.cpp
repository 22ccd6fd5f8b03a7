// The save under damage: each case breaks a sound save in one way, opens it, and checks what
// survived and what the log said.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "engine/core/Log.h"
#include "engine/store/SqlitePreferencesStore.h"

using namespace save_fixture;
using engine::LogType;

namespace {

// Alters save files by byte, by SQL or through the file system and checks how
// SqlitePreferencesStore opens the result. MakeSave supplies the sound save, and log capture
// starts before the store is constructed, so lines logged during opening are caught. PagesOfRows
// and ExpectMended serve the flip and truncation cases: the first maps rows to pages, the second
// uses that map to decide which rows may be lost. The last two tests also leave writes in SQLite's
// write-ahead log, by ending a child process before its store closes.
constexpr int kPage = 4096;

// Toggles one bit, numbered 0 to 7 from the lowest. The position wraps at the end, so the string
// must not be empty. Flipping bit 4 of page type 13 gives 29, which is no b-tree page type in
// SQLite's format.
void Flip(std::string& bytes, size_t at, int bit = 0) {
    bytes[at % bytes.size()] = static_cast<char>(bytes[at % bytes.size()] ^ (1 << bit));
}

std::string Joined(const engine::CapturingLogHandler& log) {
    std::string out;
    for (const engine::LogEntry& e : log.entries)
        out += std::string(engine::LogTypeName(e.type)) + ": " + e.text + "\n";
    return out;
}

// The page of the sound file that holds each key's row.
std::map<std::string, size_t> PagesOfRows(const std::string& sound, const Save& save) {
    std::map<std::string, size_t> pages;
    for (size_t page = 0; page * kPage < sound.size(); ++page) {
        const std::string bytes = sound.substr(page * kPage, kPage);
        // A b-tree page starts with its type byte, and 13 marks a table leaf; on the first page it
        // comes after the 100-byte file header. Index leaves repeat the keys, so without this
        // filter a key could be mapped to an index page instead of the page with its row.
        if (bytes[page == 0 ? 100 : 0] != 13) continue;  // table leaves only
        // Keys are stored as plain text, so a substring search finds them. The padding keys have
        // equal length (0pad-1000 to 0pad-1399 for 400 of them), so none matches inside another.
        for (const auto& [key, value] : save.ints)
            if (bytes.find(key) != std::string::npos) pages[key] = page;
        if (bytes.find("Popularity") != std::string::npos) pages["Popularity"] = page;
    }
    return pages;
}

// Opens a damaged copy of the save. Every row on a page the damage left alone must be there
// with its value; of the rows on damaged pages, one at most may read otherwise (the one whose
// bytes the damage changed), the rest are kept or lost. The damaged file must be kept aside as
// it was, and the log must say what was kept.
void ExpectMended(const std::string& damaged, const Save& save, const std::map<std::string, size_t>& pageOf,
                  const std::set<size_t>& damagedPages, const std::string& label) {
    SCOPED_TRACE(label);
    TempFolder folder;
    const std::string file = folder.File();
    WriteAll(file, damaged);
    engine::ScopedLogCapture log;
    engine::SqlitePreferencesStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    int changed = 0;
    // `same` comes from a read that falls back to -1, a value MakeSave never stores, so a lost row
    // is not `same`. On a damaged page `present` then separates a lost row, which is allowed, from
    // an altered one, which is counted. The lookup with at() throws if PagesOfRows did not find
    // the key.
    auto check = [&](const std::string& key, bool same, bool present) {
        if (damagedPages.contains(pageOf.at(key))) {
            changed += present && !same;
        } else {
            EXPECT_TRUE(same) << key << " lies on a sound page\n" << Joined(*log);
        }
    };
    for (const auto& [key, value] : save.ints) check(key, store.GetInt(key, -1) == value, store.HasKey(key));
    check("Popularity", store.GetFloat("Popularity", -1.0f) == save.popularity, store.HasKey("Popularity"));
    EXPECT_LE(changed, 1) << Joined(*log);

    if (store.SetAsidePath().empty()) {
        // Damage SQLite cannot see (a byte no page uses, or the value of a row): nothing to say.
        EXPECT_EQ(log->Count(LogType::Error), 0u) << Joined(*log);
        return;
    }
    EXPECT_EQ(ReadAll(store.SetAsidePath()), damaged) << "the damaged file is kept as it was";
    // This must be an ASSERT: it leaves the function when there is no error line, and the next
    // statement takes the first one.
    ASSERT_GE(log->Count(LogType::Error), 1u);
    const std::string said = log->Texts(LogType::Error)[0];
    EXPECT_NE(said.find("is damaged"), std::string::npos) << said;
    EXPECT_NE(said.find("moved to \"" + store.SetAsidePath() + "\""), std::string::npos) << said;
    // Either wording will do, because the rows that survive depend on the damage: a file cut to
    // 100 bytes has no whole page left, while one flipped bit may cost very little.
    const bool counted = said.find("could still be read") != std::string::npos ||
                         said.find("nothing in it could be read") != std::string::npos;
    EXPECT_TRUE(counted) << said;
}

}  // namespace

TEST(SaveDamage, FlippedBytesAndTruncationsKeepEveryRowOnAnUndamagedPage) {
    TempFolder folder;
    const Save save = MakeSave(folder.File(), 400);
    const std::string sound = ReadAll(folder.File());
    // The offsets below are tied to this layout, so the test stops if a change to MakeSave, the
    // padding or SQLite's page size moves the pages.
    ASSERT_EQ(sound.size(), 7u * kPage);  // schema, table root, index root, two table and two index leaves

    struct Case {
        const char* name;
        size_t at;
        int bit;
    };
    // Offsets follow SQLite's page layout. In a leaf, the low byte of the cell count is at 4 and
    // the two-byte cell pointers start at 8, so 8 + 2 * 5 is the high byte of the sixth pointer,
    // and bit 3 there moves it by 8 * 256 = 2048 bytes. In the table root, byte 8 is the top byte
    // of the right-most child's page number, so bit 2 sends it far past the end of the file.
    const Case flips[] = {
        {"the page type of the first table leaf", 3 * kPage, 4},
        {"the cell count of the first table leaf", 3 * kPage + 4, 0},
        {"a cell pointer of the first table leaf", 3 * kPage + 8 + 2 * 5, 3},
        {"a record in the second table leaf", 4 * kPage + 2000, 1},
        {"the child pointer of the table root", 1 * kPage + 8, 2},
        {"the page type of the second table leaf", 4 * kPage, 4},
        {"an index leaf", 5 * kPage + 1000, 0},
        {"the schema's text", kPage - 40, 5},
    };
    const std::map<std::string, size_t> pageOf = PagesOfRows(sound, save);
    for (const Case& c : flips) {
        std::string damaged = sound;
        Flip(damaged, c.at, c.bit);
        ExpectMended(damaged, save, pageOf, {c.at / kPage}, c.name);
    }
    // A page cut part way counts as damaged, since the division rounds down. With 4 * 4096 + 512
    // bytes, pages 4, 5 and 6 are gone and rows on page 3 must survive; with one byte missing,
    // only page 6 is.
    for (size_t size : {size_t(100), size_t(kPage), size_t(4 * kPage + 512), sound.size() - 1}) {
        std::set<size_t> gone;
        for (size_t page = size / kPage; page * kPage < sound.size(); ++page) gone.insert(page);
        ExpectMended(sound.substr(0, size), save, pageOf, gone,
                     "truncated to " + std::to_string(size) + " bytes");
    }

    // One flipped bit at random places, as a player's failing card would.
    std::mt19937 random(1);
    // The fixed seed repeats the same 32 flips on every run. The position and the bit are drawn in
    // separate statements, which keeps the order of the draws fixed.
    for (int n = 0; n < 32; ++n) {
        std::string damaged = sound;
        size_t at = random() % sound.size();
        Flip(damaged, at, static_cast<int>(random() % 8));
        ExpectMended(damaged, save, pageOf, {at / kPage},
                     "random flip " + std::to_string(n) + " at byte " + std::to_string(at));
    }
}

TEST(SaveDamage, OddValuesAndForeignSchemasLoseNothing) {
    const int kMax = std::numeric_limits<int>::max();
    const int kMin = std::numeric_limits<int>::min();
    const float kMaxFloat = std::numeric_limits<float>::max();
    struct Case {
        const char* name;
        std::string sql;  // what is done to the save
        // Out-of-range numbers are expected at the nearest limit: 1099511627776 reads as the int
        // maximum. A value that is no number reads as missing, so the expected 1000 is the default
        // passed to GetInt below, not something stored.
        int currency;     // what the game then reads
        float popularity;
        LogType said;  // what the log says about it, once
        const char* text;
        bool mended;             // moved aside and made again from its rows
        bool keptAside = false;  // the original value is kept under "Currency.bad"
    };
    const Case cases[] = {
        {"a whole number beyond the int range",
         "UPDATE prefs SET value = 1099511627776 WHERE key = 'Currency'", kMax, 20.0f, LogType::Warning,
         "holds the whole number 1099511627776 as kind 0", false},
        {"a huge real as a whole number", "UPDATE prefs SET value = 1e300 WHERE key = 'Currency'", kMax,
         20.0f, LogType::Warning, "holds the real number 1.0000000000000001e+300", false},
        {"a hugely negative real", "UPDATE prefs SET value = -1e300 WHERE key = 'Currency'", kMin, 20.0f,
         LogType::Warning, "is read as the whole number -2147483648", false},
        {"a float beyond the float range", "UPDATE prefs SET value = 1e300 WHERE key = 'Popularity'", 12500,
         kMaxFloat, LogType::Warning, "is read as the float 3.40282347e+38", false},
        {"a kind the game does not write", "UPDATE prefs SET kind = 7 WHERE key = 'Currency'", 12500, 20.0f,
         LogType::Warning, "as kind 7 (not one the game writes); it is read as the whole number 12500",
         false},
        {"a whole number stored as a float",
         "UPDATE prefs SET kind = 1, value = 12500.0 WHERE key = 'Currency'", 12500, 20.0f, LogType::Warning,
         "holds the float 12500 and is read as the whole number 12500", false},
        {"a number written as text", "UPDATE prefs SET value = '12500' WHERE key = 'Currency'", 12500, 20.0f,
         LogType::Warning, "holds the text '12500' as kind 0", false},
        {"text that is no number", "UPDATE prefs SET value = 'lots' WHERE key = 'Currency'", 1000, 20.0f,
         LogType::Error,
         "holds the text 'lots' as kind 0 (a whole number), which is no number; it reads as missing "
         "and is kept in the file as \"Currency.bad\"",
         false, true},
        {"a blob", "UPDATE prefs SET value = x'00ff' WHERE key = 'Currency'", 1000, 20.0f, LogType::Error,
         "holds a blob of 2 bytes", false, true},
        {"no number, where one was set aside before",
         "UPDATE prefs SET value = 'lots' WHERE key = 'Currency'; INSERT INTO prefs VALUES ('Currency.bad', "
         "0, 'few')",
         1000, 20.0f, LogType::Error, "is kept in the file as \"Currency.bad2\"", false, true},
        {"a table without the kind column",
         "CREATE TABLE old (key TEXT, value); INSERT INTO old SELECT key, value FROM prefs; DROP TABLE "
         "prefs; "
         "ALTER TABLE old RENAME TO prefs",
         12500, 20.0f, LogType::Error, "the table prefs has other columns than the game's", true},
        {"a view in the table's place",
         "ALTER TABLE prefs RENAME TO old; CREATE VIEW prefs AS SELECT * FROM old", 12500, 20.0f,
         LogType::Error, "the schema holds a table \"old\" that the game does not make", true},
        {"a trigger that wipes the table",
         "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END", 12500, 20.0f,
         LogType::Error, "the schema holds a trigger \"wipe\"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string file = folder.File();
        const Save save = MakeSave(file, 0);
        // Runs on a plain connection that is closed again before the store opens. The ASSERT
        // matters because a statement that failed would leave a sound or half-changed save and the
        // case would test something else.
        ASSERT_TRUE(Sql(file, c.sql));
        {
            engine::ScopedLogCapture log;
            engine::SqlitePreferencesStore store(file);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_EQ(!store.SetAsidePath().empty(), c.mended);
            EXPECT_EQ(store.GetInt("Currency", 1000), c.currency);
            EXPECT_EQ(store.GetFloat("Popularity", 5.0f), c.popularity);
            for (const auto& [key, value] : save.ints) {
                if (key == "Currency") continue;
                EXPECT_EQ(store.GetInt(key, -1), value) << key;
            }
            std::vector<std::string> lines = log->Texts(c.said);
            // Together with the count of all entries below, this demands a single line in total.
            // It is checked after the reads, so a message repeated on reading would fail too.
            ASSERT_EQ(lines.size(), 1u) << Joined(*log);
            EXPECT_NE(lines[0].find(c.text), std::string::npos) << lines[0];
            EXPECT_EQ(log->entries.size(), 1u) << Joined(*log);
            // The game goes on: its writes must not be undone, nor destroy what was kept aside.
            store.SetInt("Currency", 5);
            // A key the save never had, so the table must take new rows as well as changed ones.
            // If the trigger "wipe" were still there, an insert would empty the table and the
            // reopened store would not find these values.
            store.SetInt("Stand", 1);
        }
        engine::ScopedLogCapture log;
        engine::SqlitePreferencesStore reopened(file);
        // Only errors are ruled out on reopening. A warning may return, as this test never
        // rewrites the out-of-range Popularity.
        EXPECT_EQ(log->Count(LogType::Error), 0u) << Joined(*log);
        EXPECT_EQ(reopened.GetInt("Currency", 0), 5);
        EXPECT_EQ(reopened.GetInt("Stand", 0), 1);
        EXPECT_EQ(reopened.HasKey("Currency.bad"), c.keptAside);
        if (c.keptAside) {
            // The row set aside must still carry the kind it had, 0, when looked up without the
            // store.
            EXPECT_EQ(Lookup(file, "Currency.bad")->first, 0);
        }
    }
}

TEST(SaveDamage, ALogInTheWayIsNamedAndTheSaveLeftAlone) {
    struct Case {
        const char* name;
        const char* companion;
        bool folder;   // else a named pipe
        int currency;  // what the save holds: the last write sits in the log where it can be read
    };
    const Case cases[] = {
        {"the log is a folder", "-wal", true, 12500},
        {"the log is a pipe", "-wal", false, 12500},
        {"the log's index is a folder", "-shm", true, 777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string file = folder.File();
        MakeSave(file, 0);
        // MakeSave already stores 12500. The third case needs a newer value that exists only in
        // the log, so that reading 777 proves the log was read although its index is blocked.
        if (c.currency != 12500) {
            ASSERT_TRUE(RunInChild([&] {
                engine::SqlitePreferencesStore store(file);
                store.SetInt("Currency", c.currency);
                _exit(0);  // before it closes: the write stays in the log
            }));
        }
        const std::string companion = file + c.companion;
        // Where the companion does not exist this does nothing. In the third case it removes only
        // the index; the log with 777 stays.
        fs::remove(companion);
        if (c.folder) {
            fs::create_directory(companion);
        } else {
            ASSERT_EQ(mkfifo(companion.c_str(), 0600), 0);
        }
        const std::string before = ReadAll(file);
        // Counted after the obstacle is in place. An equal count at the end means the store left
        // no extra file behind, such as a copy set aside.
        const auto files = std::distance(fs::directory_iterator(folder.path), fs::directory_iterator());
        engine::ScopedLogCapture log;
        {
            engine::SqlitePreferencesStore store(file);
            EXPECT_FALSE(store.IsPersistent());
            EXPECT_TRUE(store.IsReadOnly());
            EXPECT_TRUE(store.SetAsidePath().empty());
            EXPECT_EQ(store.GetInt("Currency", 0), c.currency);
            // The write must be visible to later reads of this store, yet the file is compared
            // byte for byte after the store is destroyed, so closing must not write it out either.
            store.SetInt("Currency", 7);
            EXPECT_EQ(store.GetInt("Currency", 0), 7);
        }
        ASSERT_EQ(log->entries.size(), 1u) << Joined(*log);
        const std::string said = log->entries[0].text;
        EXPECT_NE(said.find("\"" + companion + "\" is " + (c.folder ? "a folder" : "not a regular file")),
                  std::string::npos)
            << said;
        EXPECT_EQ(ReadAll(file), before);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), files);
    }
}

TEST(SaveDamage, ADamagedLogIsToldApartFromACutShortWrite) {
    TempFolder made;
    const std::string original = made.File();
    MakeSave(original, 0);
    const int written[] = {50000, 30000, 77777};
    // Killed before it could close: the three writes stay in the log, each its own transaction.
    ASSERT_TRUE(RunInChild([&] {
        engine::SqlitePreferencesStore store(original);
        for (int value : written) store.SetInt("Currency", value);
        _exit(0);
    }));
    const std::string db = ReadAll(original);
    const std::string wal = ReadAll(original + "-wal");
    // SQLite's log is a 32-byte header followed by frames, each a 24-byte header and one page
    // image, here 4120 bytes in all.
    const size_t frameSize = 24 + kPage;
    const size_t frames = (wal.size() - 32) / frameSize;
    std::vector<int> transactionOf;  // of each frame
    for (size_t f = 0, t = 0; f < frames; ++f) {
        transactionOf.push_back(static_cast<int>(t));
        const unsigned char* header = reinterpret_cast<const unsigned char*>(wal.data()) + 32 + f * frameSize;
        // Bytes 4 to 7 of a frame header hold the database size in pages on a commit frame and
        // zero on others. The counter goes up after the frame is recorded, so a commit frame
        // belongs to the transaction it ends.
        if (header[4] | header[5] | header[6] | header[7]) ++t;  // a commit frame
    }
    ASSERT_EQ(transactionOf.back(), 2);

    struct Case {
        std::string name;
        size_t at;
        int currency;  // what SQLite keeps of the log
        bool reported;
    };
    std::vector<Case> cases = {{"the log's header", 12, 12500, true}};
    for (size_t f = 0; f < frames; ++f) {
        // SQLite replays the log up to the last commit before the first bad frame. Damage in
        // transaction 0 leaves the 12500 of the main file, in transaction 1 it leaves 50000, and
        // in transaction 2 it leaves 30000.
        const int before = transactionOf[f] == 0 ? 12500 : written[transactionOf[f] - 1];
        // The last frame written: damage there looks like a write cut short by a kill.
        const bool last = f + 1 == frames;
        // One offset for each part of a frame: the page number, the salt that ties the frame to
        // this log, and the page image.
        for (size_t offset : {size_t(2), size_t(10), size_t(24 + 300)})
            cases.push_back({"frame " + std::to_string(f) + " byte " + std::to_string(offset),
                             32 + f * frameSize + offset, before, !last});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string file = folder.File();
        std::string damagedLog = wal;
        Flip(damagedLog, c.at, 1);
        WriteAll(file, db);
        // The log must bear the database's name plus "-wal" for SQLite to find it. No "-shm" index
        // is copied, so SQLite has to rebuild it by reading the log, which is when frame checksums
        // are checked.
        WriteAll(file + "-wal", damagedLog);
        engine::ScopedLogCapture log;
        engine::SqlitePreferencesStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("Currency", 0), c.currency) << Joined(*log);
        EXPECT_EQ(store.GetInt("StoreTutorial", 0), 1);
        if (!c.reported) {
            EXPECT_TRUE(store.SetAsidePath().empty());
            EXPECT_EQ(log->Count(LogType::Error), 0u) << Joined(*log);
            continue;
        }
        ASSERT_EQ(log->Count(LogType::Error), 1u) << Joined(*log);
        const std::string said = log->Texts(LogType::Error)[0];
        EXPECT_NE(said.find("its log \"" + file + "-wal\""), std::string::npos) << said;
        ASSERT_FALSE(store.SetAsidePath().empty());
        // The main file must match its bytes from before the opening, so nothing from the log may
        // have been merged into it before it was moved. The pair stays together under matching
        // names.
        EXPECT_EQ(ReadAll(store.SetAsidePath()), db);
        EXPECT_EQ(ReadAll(store.SetAsidePath() + "-wal"), damagedLog) << "the damaged log is kept as it was";
    }
}
