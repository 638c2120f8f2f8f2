// The menu scene's records screen: the player's records over a cover that hides the
// demonstration, and a back button in the row the mode buttons keep above the banner.
#pragma once

#include "engine/core/ObjectHandle.hpp"

namespace engine {
class Canvas;
class World;
}  // namespace engine

namespace game {

class MenuUIManager;
class ShapeLayout;

// Builds the screen under `canvas`, hidden, with its view set on `menu`; returns the screen's node.
engine::ObjectHandle BuildRecordsScreen(engine::World& world, engine::Canvas& canvas,
                                        MenuUIManager& menu, ShapeLayout& layout);

}  // namespace game
