/*
 * Routes the engine's social-network calls to one replaceable back end, created as a
 * LocalSocialNetwork on first use. Nothing locks the shared pointer, so swapping it and calling
 * through it belong on one thread.
 */
#include "engine/platform/SocialNetwork.h"

namespace engine {

namespace {

std::shared_ptr<SocialNetworkBackend>& Backend() {
    static std::shared_ptr<SocialNetworkBackend> backend = std::make_shared<LocalSocialNetwork>();
    return backend;
}

}  // namespace

void LocalSocialNetwork::Init(std::function<void()> onInitialized) {
    ++initCount_;
    // Set before the callback runs, so that IsInitialized() is already true inside it.
    initialized_ = true;
    if (onInitialized) onInitialized();
}

void SocialNetwork::Init(std::function<void()> onInitialized) {
    // A copy: the callback may install another back end.
    std::shared_ptr<SocialNetworkBackend> backend = Backend();
    backend->Init(std::move(onInitialized));
}

bool SocialNetwork::IsInitialized() {
    return Backend()->IsInitialized();
}

void SocialNetwork::ActivateApp() {
    Backend()->ActivateApp();
}

std::shared_ptr<SocialNetworkBackend> SocialNetwork::SetBackend(
    std::shared_ptr<SocialNetworkBackend> backend) {
    // The move leaves the slot null until the next statement fills it.
    std::shared_ptr<SocialNetworkBackend> previous = std::move(Backend());
    Backend() = backend ? std::move(backend) : std::make_shared<LocalSocialNetwork>();
    return previous;
}

}  // namespace engine
