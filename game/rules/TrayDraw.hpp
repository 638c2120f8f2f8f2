// The tray's random generation as plain functions over a random generator: the bar of three
// colours a slot receives and the orientation a refill picks. The tray components and the stage
// checker both draw through these, so a seeded checker game meets the same pieces as the game.
// Each is offered over the engine's shared generator and over our own PCG32, which the daily
// puzzle draws from so that its pieces are the same on every device; both make the same draws.
#pragma once

#include <array>
#include <optional>

#include "engine/core/Random.hpp"
#include "game/rules/GameDefines.hpp"
#include "game/rules/Pcg32.hpp"
#include "game/rules/SelectPanelType.hpp"
#include "game/rules/TrayStageRules.hpp"

namespace game {

using TraySlotTypes = std::array<std::optional<SELECT_PANEL_TYPE>, TraySlotCount>;

// A bar of three colours through the centre in orientation `newType`, the other six cells blank.
// Unless permitteSameAsBefore, drawn again until it differs from `current` in one bar cell.
// `newType` is HORISONTAL or VERTICAL; MAX draws nothing and gives `current` back.
GameDefines::SelectPanels DrawBarPiece(engine::Random& random, SELECT_PANEL_TYPE newType,
                                       const GameDefines::SelectPanels& current,
                                       bool permitteSameAsBefore);
GameDefines::SelectPanels DrawBarPiece(Pcg32& random, SELECT_PANEL_TYPE newType,
                                       const GameDefines::SelectPanels& current,
                                       bool permitteSameAsBefore);

// The orientation for refilling slot `idx`, given every slot's orientation (none for a slot that
// never had a random piece): an orientation no other slot holds, else a random one. The random
// draw is made in every case.
SELECT_PANEL_TYPE DrawRefillType(engine::Random& random, const TraySlotTypes& slotTypes, int idx);
SELECT_PANEL_TYPE DrawRefillType(Pcg32& random, const TraySlotTypes& slotTypes, int idx);

}  // namespace game
