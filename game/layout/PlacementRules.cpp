/*
 * Keeps the camera's view, the menu's button row and the board clear of the banner along the
 * screen's bottom edge. The banner's height in pixels feeds two paths: one shrinks the camera's
 * viewport, the other becomes a lift in canvas units that moves the row and narrows the board's
 * room. Every Apply starts from design constants or a freshly fitted viewport, not from its own
 * last result, so repeated calls do not accumulate.
 */
#include "game/layout/PlacementRules.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/ads/AdNetworkClient.hpp"
#include "game/layout/BoardLayout.hpp"
#include "game/layout/MenuLayout.hpp"
#include "game/layout/ShapeLayout.hpp"
#include "game/scenes/AspectCamera.hpp"

namespace game {

namespace {

// The banner is sized in density-independent pixels, as advert networks size it.
float BannerPixels(const engine::Screen& screen) {
    return static_cast<float>(AdNetworkClient::kBannerMaxSize.height) * screen.Density();
}

}  // namespace

// Rects are fractions of the screen with y counted upwards. The top edge stays put and the height
// shrinks until the content's bottom, less the gap, meets the banner's top. With a full view, a
// 1000-pixel screen, a canvas height of 2000, content bottom -788 and gap 12, below is 0.1; a
// 190-pixel banner gives (1000 - 190) / 0.9 = 900 pixels, so shown is 0.9.
engine::Rect ViewportAboveBanner(engine::Rect fitted, engine::Vec2i screen, float bannerPixels,
                                 float canvasHeight, float contentBottom, float gap) {
    const auto height = static_cast<float>(screen.y);
    if (height <= 0.0F || canvasHeight <= 0.0F || fitted.height <= 0.0F) {
        return fitted;
    }
    // The share of the viewport's height below the content's bottom and its gap.
    const float below = 0.5F + (contentBottom - gap) / canvasHeight;
    const float top = (fitted.y + fitted.height) * height;
    const float bottom = fitted.y * height;
    // The second test also keeps the division below from a zero or negative divisor.
    if (bottom + fitted.height * height * below >= bannerPixels || below >= 1.0F) {
        return fitted;
    }
    const float shown = std::max(0.0F, (top - bannerPixels) / (1.0F - below)) / height;
    const float scale = shown / fitted.height;
    // Width shrinks by the same factor to keep the aspect ratio, and x moves in by half the loss
    // to stay centred.
    const float width = fitted.width * scale;
    return {fitted.x + (fitted.width - width) * 0.5F, fitted.y + fitted.height - shown, width,
            shown};
}

void BannerViewClearance::Apply() {
    engine::Camera* view = camera.Get();
    const AspectCamera* aspect = aspectCamera.Get();
    if (view == nullptr || aspect == nullptr) {
        return;
    }
    const engine::Screen& screen = GetEngine().GetScreen();
    // Sideways the column beside the field keeps its own room above the banner.
    if (ShapeOf(screen.Size()) == ScreenShape::Sideways) {
        // Assigned even though no banner is considered, so that a viewport shrunk while upright is
        // undone.
        view->viewport = AspectCamera::FitViewport(aspect->aspect, screen.Size());
        return;
    }
    view->viewport =
        ViewportAboveBanner(AspectCamera::FitViewport(aspect->aspect, screen.Size()), screen.Size(),
                            BannerPixels(screen), BoardLayout::kCanvasSize.y,
                            BoardLayout::kPlayBottom, MenuLayout::kBannerGap);
}

// Canvas units to raise a row by, zero when it already clears the banner: a banner top at -880
// with gap 12 lifts a row bottom at -895 by 27.
float BannerLift(const engine::Canvas& canvas, float rowBottom, float gap) {
    const float height = BannerPixels(canvas.GetEngine().GetScreen());
    const float bannerTop = canvas.ScreenToCanvas({0.0F, height}).y;
    return std::max(0.0F, bannerTop + gap - rowBottom);
}

void BoardPlacement::Apply() {
    const engine::GameObject* ui = gameStaticUI.Get();
    const engine::Canvas* view = canvas.Get();
    const bool sideways = ShapeOf(GetEngine().GetScreen().Size()) == ScreenShape::Sideways;
    const bool playing = (ui != nullptr && ui->ActiveSelf()) || view == nullptr;
    // In the menu the parts stay stacked even sideways, because the whole node is scaled and moved
    // below.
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
        // Uses the same lift as the button row, so the spare button's room moves up with it.
        // Unlifted, the room runs from -563 to 344.
        roomBottom = MenuLayout::kSpareTop + lift + MenuLayout::kBoardGap;
        scale = (roomTop - roomBottom) / (kTop - kBottom);
    }
    // A room with no height left gives scale 0 instead of a mirrored board; menuScale must not be
    // negative.
    scale = std::clamp(scale, 0.0F, menuScale);
    // The board's own middle is off its origin, so its scaled offset is subtracted to centre it in
    // the room.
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
