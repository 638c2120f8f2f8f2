// The game scene with the menu scene loaded on top of it.
#include "game/scenes/MultipleSceneManager.hpp"

#include <cstddef>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "game/scenes/Scene.hpp"

namespace game {
namespace {
constexpr int kTargetFrameRate = 60;
}  // namespace

void MultipleSceneManager::OnCreate() {
    engine::Screen& screen = GetEngine().GetScreen();
    screen.SetSleepTimeout(engine::Screen::kNeverSleep);
    screen.SetTargetFrameRate(kTargetFrameRate);
    // The first menu load shows no indicator; its launch only hides it.
    if (sceneLoader) {
        sceneLoader->LoadAndLaunc(std::vector<SCENE>{SCENE::MAIN});
    }
}

void MultipleSceneManager::AddLaunchInitializeGameFromMenuAct(std::function<void()> act) {
    LaunchInitializeGameFromMenuAct.push_back(std::move(act));
}

SceneLoader& MultipleSceneManager::GetSceneLoader() {
    return *sceneLoader;
}

void MultipleSceneManager::ActiveMenu() {
    if (sceneLoader) {
        sceneLoader->VisibleNowLoading(false);
        sceneLoader->SceneLoad(SCENE::MAIN);
    }
    if (gameStaticUI) {
        gameStaticUI->SetActive(false);
    }
}

void MultipleSceneManager::LaunchInitializeGameFromMenu() {
    for (std::size_t i = 0; i < LaunchInitializeGameFromMenuAct.size(); ++i) {
        LaunchInitializeGameFromMenuAct[i]();
    }
    if (gameStaticUI) {
        gameStaticUI->SetActive(true);
    }
}

}  // namespace game
