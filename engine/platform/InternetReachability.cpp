/*
 * Answers reachability queries through one shared, replaceable back end, which starts as the
 * platform's default the first time either function needs it.
 */
#include "engine/platform/InternetReachability.h"

#include "engine/platform/Platform.h"

namespace engine {

namespace {

std::shared_ptr<ReachabilityBackend>& Backend() {
    static std::shared_ptr<ReachabilityBackend> backend = Platform::DefaultReachability();
    return backend;
}

}  // namespace

NetworkReachability InternetReachability::Get() {
    return Backend()->Reachability();
}

std::shared_ptr<ReachabilityBackend> InternetReachability::SetBackend(
    std::shared_ptr<ReachabilityBackend> backend) {
    std::shared_ptr<ReachabilityBackend> previous = std::move(Backend());
    // The move above left the slot null, so it is refilled here before Get dereferences it again.
    Backend() = backend ? std::move(backend) : Platform::DefaultReachability();
    return previous;
}

}  // namespace engine
