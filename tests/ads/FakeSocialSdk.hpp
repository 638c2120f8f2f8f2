// A scripted social SDK: records start-ups and activations and keeps the callbacks, which the
// test calls itself between frames.
#pragma once

#include <functional>
#include <utility>

#include "engine/sdk/SocialSdk.hpp"

namespace ads_test {

class FakeSocialSdk final : public engine::SocialSdk {
public:
    bool IsInitialized() const override { return initialized; }
    void Initialize(std::function<void()> onInitialized,
                    std::function<void(bool isGameShown)> onHideGame) override {
        ++initializeCalls;
        completion = std::move(onInitialized);
        hide = std::move(onHideGame);
    }
    void ActivateApp() override { ++activations; }
    void DeliverEvents(double /*unscaledNow*/) override {}

    bool initialized = false;
    int initializeCalls = 0;
    int activations = 0;
    std::function<void()> completion;
    std::function<void(bool)> hide;
};

}  // namespace ads_test
