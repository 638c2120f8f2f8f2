#include "game/layout/PlacementRules.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/ads/AdNetworkClient.hpp"
#include "game/layout/BoardLayout.hpp"
#include "game/layout/MenuLayout.hpp"

namespace game {

float BannerLift(const engine::Canvas& canvas, float rowBottom, float gap) {
    // The banner is sized in density-independent pixels, as advert networks size it.
    const float height = static_cast<float>(AdNetworkClient::kBannerMaxSize.height) *
                         canvas.GetEngine().GetScreen().Density();
    const float bannerTop = canvas.ScreenToCanvas({0.0F, height}).y;
    return std::max(0.0F, bannerTop + gap - rowBottom);
}

void BoardPlacement::Apply() {
    const engine::GameObject* ui = gameStaticUI.Get();
    const engine::Canvas* view = canvas.Get();
    if ((ui != nullptr && ui->ActiveSelf()) || view == nullptr) {
        Object().SetLocalScale({1.0F, 1.0F, 1.0F});
        Object().SetLocalPosition({});
        return;
    }
    constexpr float kTop = BoardLayout::kFieldCentre.y + BoardLayout::kCellSize * 3.0F;
    constexpr float kBottom = BoardLayout::kTrayCentre.y - BoardLayout::kSlotSize * 0.5F;
    const float lift = BannerLift(*view, MenuLayout::kRowBottom, MenuLayout::kBannerGap);
    const float roomTop = MenuLayout::kHeaderBottom - MenuLayout::kBoardGap;
    const float roomBottom = MenuLayout::kSpareTop + lift + MenuLayout::kBoardGap;
    const float scale = std::clamp((roomTop - roomBottom) / (kTop - kBottom), 0.0F, menuScale);
    const float middle = (roomTop + roomBottom) * 0.5F - (kTop + kBottom) * 0.5F * scale;
    Object().SetLocalScale({scale, scale, scale});
    Object().SetLocalPosition({0.0F, middle, 0.0F});
}

void BannerClearance::Apply() {
    engine::Vec3 at = designPosition;
    if (const engine::Canvas* view = canvas.Get()) {
        at.y += BannerLift(*view, designPosition.y - bottomExtent, gap);
    }
    Object().SetLocalPosition(at);
}

}  // namespace game
