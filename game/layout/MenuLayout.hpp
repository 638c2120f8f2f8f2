// The menu's places that the game scene also needs: where the menu's header ends and where its
// row of buttons (with the room above it for one more) sits, in canvas units from the centre.
#pragma once

#include "engine/core/Math.hpp"

namespace game {

struct MenuLayout {
    // The video offer and the sound button: the lowest row of the menu's header.
    static constexpr float kOfferRowY = 430.0F;
    static constexpr float kOfferRowHeight = 132.0F;
    static constexpr float kHeaderBottom = kOfferRowY - kOfferRowHeight * 0.5F;

    static constexpr engine::Vec3 kModeButtonRow{0.0F, -820.0F, 0.0F};
    // Sideways, in the column beside the board.
    static constexpr engine::Vec3 kSidewaysModeButtonRow{500.0F, -390.0F, 0.0F};
    // Three side by side over the width the spare button spans, kRowGap apart.
    static constexpr engine::Vec2 kModeButtonSize{300.0F, 150.0F};
    static constexpr float kModeButtonPitch = 330.0F;
    // One more wide button fits above the mode buttons.
    static constexpr engine::Vec2 kSpareButtonSize{960.0F, 132.0F};
    static constexpr float kRowGap = 30.0F;
    // Between the banner's strip and the row's bottom edge.
    static constexpr float kBannerGap = 12.0F;
    // Between the board and what lies above or below it.
    static constexpr float kBoardGap = 20.0F;

    static constexpr float kRowBottom = kModeButtonRow.y - kModeButtonSize.y * 0.5F;
    static constexpr float kSpareButtonCentre =
        (kModeButtonSize.y + kSpareButtonSize.y) * 0.5F + kRowGap;
    // The spare room's top edge while the row is at its designed height.
    static constexpr float kSpareTop =
        kModeButtonRow.y + kSpareButtonCentre + kSpareButtonSize.y * 0.5F;
};

}  // namespace game
