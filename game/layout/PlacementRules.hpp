// Two placements that follow the screen and the state rather than fixed numbers: the board
// takes a smaller place while the menu is over it, and a row of buttons rises above the banner
// strip where the banner would reach it.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Canvas.hpp"

namespace game {

// On the board's root: at the canvas centre and unscaled while the game's own interface shows
// (the carry measures from there), else in the menu's place.
class BoardPlacement : public engine::ComponentOf<BoardPlacement> {
public:
    engine::ObjectHandle gameStaticUI;
    engine::Vec3 menuPosition;
    float menuScale = 1.0F;

    void Apply();

protected:
    void OnStart() override { Apply(); }
    void OnUpdate() override { Apply(); }
    void RemapReferences(const engine::ReferenceRemap& remap) override;
};

// On a row's node: at its designed height, or higher by as much as it takes for the row's
// bottom edge to clear the banner at the bottom of the screen.
class BannerClearance : public engine::ComponentOf<BannerClearance> {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Vec3 designPosition;
    // From the node's centre down to the row's bottom edge, canvas units.
    float bottomExtent = 0.0F;
    // Canvas units between the banner and the row.
    float gap = 0.0F;

    void Apply();

protected:
    void OnStart() override { Apply(); }
    void OnUpdate() override { Apply(); }
    void RemapReferences(const engine::ReferenceRemap& remap) override;
};

}  // namespace game
