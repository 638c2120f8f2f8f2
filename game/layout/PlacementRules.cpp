#include "game/layout/PlacementRules.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/ads/AdNetworkClient.hpp"
#include "game/layout/BoardLayout.hpp"
#include "game/layout/MenuLayout.hpp"
#include "game/layout/ShapeLayout.hpp"

namespace game {

float BannerLift(const engine::Canvas& canvas, float rowBottom, float gap) {
    const auto height = static_cast<float>(AdNetworkClient::kBannerMaxSize.height);
    const float bannerTop = canvas.ScreenToCanvas({0.0F, height}).y;
    return std::max(0.0F, bannerTop + gap - rowBottom);
}

void BoardPlacement::Apply() {
    const engine::GameObject* ui = gameStaticUI.Get();
    const engine::Canvas* view = canvas.Get();
    const bool sideways = ShapeOf(GetEngine().GetScreen().Size()) == ScreenShape::Sideways;
    const bool playing = (ui != nullptr && ui->ActiveSelf()) || view == nullptr;
    const bool apart = sideways && playing;
    if (engine::GameObject* node = field.Get()) {
        node->SetLocalPosition(apart ? BoardLayout::kSidewaysFieldCentre
                                     : BoardLayout::kFieldCentre);
    }
    if (engine::GameObject* node = tray.Get()) {
        node->SetLocalPosition(apart ? BoardLayout::kSidewaysTrayCentre : BoardLayout::kTrayCentre);
    }
    if (playing) {
        Object().SetLocalScale({1.0F, 1.0F, 1.0F});
        Object().SetLocalPosition({});
        return;
    }
    constexpr float kTop = BoardLayout::kFieldCentre.y + BoardLayout::kCellSize * 3.0F;
    constexpr float kBottom = BoardLayout::kTrayCentre.y - BoardLayout::kSlotSize * 0.5F;
    constexpr float kWidth = BoardLayout::kSlotPitch * 2.0F + BoardLayout::kSlotSize;
    float roomTop = MenuLayout::kHeaderBottom - MenuLayout::kBoardGap;
    float roomBottom = 0.0F;
    float centreX = 0.0F;
    float scale = 0.0F;
    if (sideways) {
        // The left half, from the top down to the banner's strip.
        const float half = BoardLayout::kSidewaysCanvasSize.y * 0.5F;
        const float lift = BannerLift(*view, -half, MenuLayout::kBannerGap);
        roomTop = half - MenuLayout::kBoardGap;
        roomBottom = -half + lift + MenuLayout::kBoardGap;
        centreX = -BoardLayout::kColumnX;
        const float roomWidth =
            BoardLayout::kSidewaysCanvasSize.x * 0.5F - 2.0F * MenuLayout::kBoardGap;
        scale = std::min((roomTop - roomBottom) / (kTop - kBottom), roomWidth / kWidth);
    } else {
        const float lift = BannerLift(*view, MenuLayout::kRowBottom, MenuLayout::kBannerGap);
        roomBottom = MenuLayout::kSpareTop + lift + MenuLayout::kBoardGap;
        scale = (roomTop - roomBottom) / (kTop - kBottom);
    }
    scale = std::clamp(scale, 0.0F, menuScale);
    const float middle = (roomTop + roomBottom) * 0.5F - (kTop + kBottom) * 0.5F * scale;
    Object().SetLocalScale({scale, scale, scale});
    Object().SetLocalPosition({centreX, middle, 0.0F});
}

void BannerClearance::Apply() {
    engine::Vec3 at = designPosition;
    if (const engine::Canvas* view = canvas.Get()) {
        at.y += BannerLift(*view, designPosition.y - bottomExtent, gap);
    }
    Object().SetLocalPosition(at);
}

}  // namespace game
