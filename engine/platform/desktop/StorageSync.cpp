/*
 * Does nothing on a commit; the browser build copies its save here.
 */
#include "engine/platform/StorageSync.h"

namespace engine {

void StorageSync::Committed() {}

}  // namespace engine
