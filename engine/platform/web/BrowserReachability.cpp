/*
 * Asks the browser afresh at each call and maps its yes or no to two values.
 */
#include "engine/platform/web/BrowserReachability.h"

#include "engine/platform/web/BrowserCalls.h"

namespace engine {

NetworkReachability BrowserReachability::Reachability() {
    return storeys_online() ? NetworkReachability::ReachableViaLocalAreaNetwork
                            : NetworkReachability::NotReachable;
}

}  // namespace engine
