#include "game/layout/PlacementRules.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "game/ads/AdNetworkClient.hpp"

namespace game {

void BoardPlacement::Apply() {
    const engine::GameObject* ui = gameStaticUI.Get();
    const bool inGame = ui != nullptr && ui->ActiveSelf();
    const float scale = inGame ? 1.0F : menuScale;
    Object().SetLocalScale({scale, scale, scale});
    Object().SetLocalPosition(inGame ? engine::Vec3{} : menuPosition);
}

void BoardPlacement::RemapReferences(const engine::ReferenceRemap& remap) {
    remap(gameStaticUI);
}

void BannerClearance::Apply() {
    engine::Vec3 at = designPosition;
    if (const engine::Canvas* view = canvas.Get()) {
        // The strip is reserved whether or not a banner has come yet, so the row never jumps.
        const auto height = static_cast<float>(AdNetworkClient::kBannerMaxSize.height);
        const float bannerTop = view->ScreenToCanvas({0.0F, height}).y;
        at.y = std::max(at.y, bannerTop + gap + bottomExtent);
    }
    Object().SetLocalPosition(at);
}

void BannerClearance::RemapReferences(const engine::ReferenceRemap& remap) {
    remap(canvas);
}

}  // namespace game
