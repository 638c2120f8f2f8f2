// Starts the social-network SDK at launch and reports the app's activation to it; while the
// SDK's own interface covers the screen, game time stands still.
#pragma once

#include "engine/core/Component.hpp"

namespace game {

class SocialSdkManager : public engine::ComponentOf<SocialSdkManager> {
public:
    // The SDK's completion callback.
    void InitCallback();
    // The SDK's hide callback: false while its interface covers the game.
    void OnHideGame(bool isGameShown);

protected:
    void OnCreate() override;
};

}  // namespace game
