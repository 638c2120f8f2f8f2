// The carried copy of a tray piece, shared by the player's drag and the attract demonstration.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectHandle.hpp"

namespace game {

// Copies the slot object with its cells under space, switches the copy's own background image
// off and sizes it to 200 x 200 canvas units; the cells follow that size.
engine::ObjectHandle MakeCarriedCopy(engine::GameObject& slot, engine::ObjectHandle space);

}  // namespace game
