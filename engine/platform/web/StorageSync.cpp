/*
 * Asks the page to copy the save folder after a commit.
 */
#include "engine/platform/StorageSync.h"

#include "engine/platform/web/BrowserCalls.h"

namespace engine {

void StorageSync::Committed() {
    storeys_sync_save();
}

}  // namespace engine
