// Keeps the menu scene on top of the game scene: at start-up it sets the screen policy and loads
// the menu; it runs the actions that start a game when the menu hands over, and brings the menu
// back when a game is left. Lives on "GameSystem" in the game scene for the whole run.
#pragma once

#include <functional>
#include <tuple>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "game/scenes/SceneLoader.hpp"

namespace game {

class MultipleSceneManager : public engine::ComponentOf<MultipleSceneManager> {
public:
    // Set in the scene.
    engine::ObjectHandle gameStaticUI;
    engine::Ref<SceneLoader> sceneLoader;
    // Run in the order registered; never emptied.
    std::vector<std::function<void()>> LaunchInitializeGameFromMenuAct;

    void AddLaunchInitializeGameFromMenuAct(std::function<void()> act);
    SceneLoader& GetSceneLoader();
    void ActiveMenu();
    void LaunchInitializeGameFromMenu();

protected:
    void OnCreate() override;

public:
    static constexpr auto references =
        std::make_tuple(&MultipleSceneManager::gameStaticUI, &MultipleSceneManager::sceneLoader);
};

}  // namespace game
