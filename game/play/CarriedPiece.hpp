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

    bool Holding() const { return static_cast<bool>(holdUICopy); }
    // Copies the slot object with its cells under space, switches the copy's own background image
    // off and sizes it to 200 x 200 canvas units, then hides the slot's cells: the copy was taken
    // first, so it shows the piece.
    void PickUp(engine::GameObject& slot, engine::ObjectHandle space);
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
