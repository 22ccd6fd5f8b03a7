#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/SavedRow.h"

struct sqlite3;

namespace engine {

// Reads every row of a save that can still be read, also from a damaged or foreign file: a
// scan that meets a damaged page goes on behind it, and rows the key index lists that no scan
// reached are looked up one by one. It only reads.
class SaveReader {
public:
    // A read-only connection for a file that may be damaged or foreign: its triggers and
    // functions do nothing, and a statement that runs too long is stopped. `immutable` reads
    // the file as it stands, without its log. Null (with `error`) when it cannot be opened.
    static sqlite3* Open(const std::string& path, bool immutable, std::string& error);

    struct Result {
        std::vector<SavedRow> rows;
        long lost = 0;                    // rows known to be there that could not be read
        bool lostUnknown = false;         // a part could not be read, and how much it held is not known
        std::string problem;              // what stood in the way, when anything did
        std::vector<int64_t> lostRowids;  // of the rows known to be lost, those whose row id is known
        long fromPages = 0;               // rows found by reading the file's pages as bytes
    };
    static Result Read(sqlite3* db);
    // When SQLite could not read everything, adds the rows still whole on the pages of the file
    // at `path` that it did not give (`PageScan`).
    static void AddFromPages(const std::string& path, Result& result);

    // What SQLite's integrity check finds wrong with the file, on one line ("integrity check:
    // Fragmentation of 1 bytes reported as 0 on page 4"); empty when nothing. `rc` gets
    // SQLite's code when the check itself could not run.
    static std::string IntegrityFinding(sqlite3* db, int& rc);

    // What in the schema the game does not make, if anything: a trigger, a view, another
    // table, other columns; empty when it is the game's. A save with such a schema counts as
    // damaged: a trigger could undo what the game writes.
    static std::string ForeignSchema(sqlite3* db);
};

}  // namespace engine
