#pragma once

#include <functional>
#include <memory>

namespace engine {

// A social-network SDK as the game uses it: initialize once with a completion callback, ask
// whether it is initialized, and log app activations.
class SocialNetworkBackend {
public:
    virtual ~SocialNetworkBackend() = default;
    // Calls `onInitialized` on the main thread once initialization has ended, well or not.
    virtual void Init(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
};

// The SDK of our own: nothing is sent anywhere. It initializes at once (the callback runs
// before Init returns) and counts what it was asked to do, for tests and the log.
class LocalSocialNetwork final : public SocialNetworkBackend {
public:
    void Init(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override { ++activations_; }

    int InitCount() const { return initCount_; }
    int Activations() const { return activations_; }

private:
    bool initialized_ = false;
    int initCount_ = 0;
    int activations_ = 0;
};

// The engine's social-network SDK; starts as a LocalSocialNetwork.
class SocialNetwork {
public:
    static void Init(std::function<void()> onInitialized);
    static bool IsInitialized();
    static void ActivateApp();

    // Installs a back end and returns the previous one; null installs a new LocalSocialNetwork.
    static std::shared_ptr<SocialNetworkBackend> SetBackend(std::shared_ptr<SocialNetworkBackend> backend);
};

}  // namespace engine
