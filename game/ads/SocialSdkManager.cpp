#include "game/ads/SocialSdkManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/sdk/SocialSdk.hpp"

namespace game {

void SocialSdkManager::OnCreate() {
    engine::SocialSdk* sdk = GetEngine().Social();
    if (sdk == nullptr) {
        GetEngine().Log().LogWarning("social: no social SDK is installed; skipping its start-up");
        return;
    }
    if (sdk->IsInitialized()) {
        sdk->ActivateApp();
        return;
    }
    // The callbacks may come after this component is gone; they go through a reference.
    const engine::Ref<SocialSdkManager> self = RefAs<SocialSdkManager>();
    sdk->Initialize(
        [self] {
            if (SocialSdkManager* manager = self.Get()) {
                manager->InitCallback();
            }
        },
        [self](bool isGameShown) {
            if (SocialSdkManager* manager = self.Get()) {
                manager->OnHideGame(isGameShown);
            }
        });
}

void SocialSdkManager::InitCallback() {
    engine::SocialSdk* sdk = GetEngine().Social();
    if (sdk != nullptr && sdk->IsInitialized()) {
        sdk->ActivateApp();
        return;
    }
    // No retry: the game runs on without the SDK.
    GetEngine().Log().Log("social: the SDK failed to initialise");
}

void SocialSdkManager::OnHideGame(bool isGameShown) {
    GetEngine().GetTime().SetTimeScale(isGameShown ? 1.0F : 0.0F);
}

}  // namespace game
