// The simulated social-network SDK: start-up completions and hide callbacks wait for the next
// delivery, so that they come between frames as a real SDK's do.
#include "engine/sdk/SimulatedSocialSdk.hpp"

#include <utility>

#include "engine/core/Engine.hpp"

namespace engine {

void SimulatedSocialSdk::Initialize(std::function<void()> onInitialized,
                                    std::function<void(bool isGameShown)> onHideGame) {
    pendingCompletions_.push_back(std::move(onInitialized));
    onHideGame_ = std::move(onHideGame);
}

void SimulatedSocialSdk::ActivateApp() {
    ++activations_;
    if (engine_ != nullptr) {
        engine_->Log().Log("social: app activated");
    }
}

void SimulatedSocialSdk::SetInterfaceCoversGame(bool covering) {
    pendingGameShown_.push_back(covering ? 0 : 1);
}

void SimulatedSocialSdk::DeliverEvents(double unscaledNow) {
    (void)unscaledNow;
    // What the callbacks start waits for the next delivery.
    const auto completions = std::exchange(pendingCompletions_, {});
    const auto gameShown = std::exchange(pendingGameShown_, {});
    if (!completions.empty()) {
        initialized_ = !failInitialization_;
    }
    for (const auto& completion : completions) {
        if (completion) {
            completion();
        }
    }
    const auto onHideGame = onHideGame_;
    for (const char shown : gameShown) {
        if (onHideGame) {
            onHideGame(shown != 0);
        }
    }
}

}  // namespace engine
