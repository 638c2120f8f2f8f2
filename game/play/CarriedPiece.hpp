// The carried copy of a tray piece, one state shared by the player's drag and the attract
// demonstration: the slot whose piece is carried, the copy made of it, the pick-up and the reset.
#pragma once

#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectHandle.hpp"

namespace game {

class SelectPanel;

struct CarriedPiece {
    // The slot object whose piece is carried, and that piece.
    engine::ObjectHandle originalHoldUI;
    engine::Ref<SelectPanel> originalHoldUIInfo;
    // The copy, present exactly while a piece is carried; its rect node, moved every frame; its
    // piece, used only to hide and show the copy's cells.
    engine::ObjectHandle holdUICopy;
    engine::ObjectHandle holdUICopyRTr;
    engine::Ref<SelectPanel> holdUICopyInfo;
    // The slot's size, and the distance between two neighbouring cells of its piece, both in the
    // slot's own units.
    engine::Vec2 traySize;
    float trayCellPitch = 0.0F;

    bool Holding() const { return static_cast<bool>(holdUICopy); }
    // Copies the slot object with its cells under space, at the slot's size, switches the copy's
    // own background image off, then hides the slot's cells: the copy was taken first, so it
    // shows the piece.
    void PickUp(engine::GameObject& slot, engine::ObjectHandle space);
    // Sizes the copy from the tray's size (growth 0) to the size at which its cells lie
    // fieldCellSize apart (growth 1), never below the tray's.
    void Grow(float growth, float fieldCellSize);
    // Destroys the copy (nothing happens when there is none) and forgets the whole carry.
    void DestroyHoldUICopy(engine::World& world);

    // All empty while nothing is carried.
    static constexpr auto references =
        std::make_tuple(engine::OptionalReference{&CarriedPiece::originalHoldUI},
                        engine::OptionalReference{&CarriedPiece::originalHoldUIInfo},
                        engine::OptionalReference{&CarriedPiece::holdUICopy},
                        engine::OptionalReference{&CarriedPiece::holdUICopyRTr},
                        engine::OptionalReference{&CarriedPiece::holdUICopyInfo});
};

}  // namespace game
