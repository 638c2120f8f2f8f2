// The game's two scenes, built in code: "Game" (the first scene, never unloaded) and "Main" (the
// menu, loaded over it whenever no game is played).
#pragma once

#include <string_view>

namespace engine {
class SceneManager;
class World;
}  // namespace engine

namespace game {

inline constexpr std::string_view kFirstScene = "Game";

void BuildGameScene(engine::World& world);
void BuildMenuScene(engine::World& world);
// Where the menu's load is asked for: its buttons' pictures are wanted soon, so that the frames
// before the menu's build draw and upload them.
void PrepareMenuScene(engine::World& world);

// Registers both scenes under their names; load kFirstScene to start the game.
void RegisterGameScenes(engine::SceneManager& scenes);

}  // namespace game
