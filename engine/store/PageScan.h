#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/SavedRow.h"

namespace engine {

// The last way to read a damaged save: its pages read as bytes, without SQLite, so that rows
// still whole on their page are found also when the schema, an inner page of the table or the
// file's header is damaged (with the log's committed pages laid over the file's, as SQLite
// would). A row is a record of three columns, text, whole number and value, on a table leaf
// page that is not on the free list. Pages freed by SQLite are zeroed where it deletes
// securely; where it does not, a value the game wrote over can be found again, but always with
// a lower row id than the value that replaced it.
class PageScan {
public:
    struct Found {
        int64_t rowid = 0;
        SavedRow row;
    };
    // Every such row of the save at `path`, at most one per key: the one written last.
    static std::vector<Found> Rows(const std::string& path);
};

}  // namespace engine
