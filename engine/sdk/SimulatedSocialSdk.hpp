// The social-network SDK that ships: a simulation that completes its start-up at the next
// delivery after Initialize and records app activations in the debug log.
#pragma once

#include <functional>
#include <vector>

#include "engine/sdk/SocialSdk.hpp"

namespace engine {

class SimulatedSocialSdk final : public SocialSdk {
public:
    void OnInstalled(Engine& engine) override { engine_ = &engine; }
    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> onInitialized,
                    std::function<void(bool isGameShown)> onHideGame) override;
    // Writes "social: app activated" to the installing engine's debug log.
    void ActivateApp() override;
    void DeliverEvents(double unscaledNow) override;

    // For tests: start-ups that complete from now on fail (IsInitialized stays false, the
    // completion still comes).
    void SetFailInitialization(bool fail) { failInitialization_ = fail; }
    // Lets tests stand in for the SDK's own interface: the hide callback gets !covering at the
    // next delivery.
    void SetInterfaceCoversGame(bool covering);

    int ActivationCount() const { return activations_; }

private:
    Engine* engine_ = nullptr;  // none until installed
    std::vector<std::function<void()>> pendingCompletions_;
    // Bytes rather than vector<bool>, whose bit code the web build otherwise carries more of.
    std::vector<char> pendingGameShown_;
    std::function<void(bool)> onHideGame_;
    bool initialized_ = false;
    bool failInitialization_ = false;
    int activations_ = 0;
};

}  // namespace engine
