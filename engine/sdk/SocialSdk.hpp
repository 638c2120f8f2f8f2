// The social-network SDK as the game uses it: initialise with a completion and a hide callback,
// and report the app's activation. Callbacks come on the main thread between frames.
#pragma once

#include <functional>

namespace engine {

class Engine;

class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    // The engine that installed the SDK, whose log it writes to.
    virtual void OnInstalled(Engine& engine) { (void)engine; }

    virtual bool IsInitialized() const = 0;
    // onHideGame(false) when the SDK's own interface starts covering the game, true when it ends.
    virtual void Initialize(std::function<void()> onInitialized,
                            std::function<void(bool isGameShown)> onHideGame) = 0;
    virtual void ActivateApp() = 0;

    virtual void DeliverEvents(double unscaledNow) = 0;
};

}  // namespace engine
