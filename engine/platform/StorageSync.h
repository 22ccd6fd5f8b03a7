#pragma once

namespace engine {

// Tells the platform when a save file has a new committed write. On the desktop the write is
// on disk when it commits, and nothing more happens; in a browser the files live in the page's
// memory and the platform copies them to its persistent storage (IndexedDB), writes that come
// while a copy is under way going together into one more copy.
class StorageSync {
public:
    static void Committed();
};

}  // namespace engine
