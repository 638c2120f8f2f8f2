#include "game/flow/MenuUIManager.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/flow/GameParam.hpp"
#include "game/flow/MenuManager.hpp"
#include "game/save/SaveManager.hpp"
#include "game/scenes/MultipleSceneManager.hpp"
#include "game/scenes/SceneLoader.hpp"

namespace game {

void MenuUIManager::OnStart() {
    const engine::ObjectHandle ads = engine::Engine::Current().Scenes().FindObject("AdsManager");
    if (ads) {
        if (auto* component = ads->GetComponent<AdsManager>()) {
            adsManager = component->RefAs<AdsManager>();
        }
    }
    // The banner goes up here once the ad flows exist.
    if (engine::Text* text = levelText.Get()) {
        text->text = "lv" + std::to_string(SaveManager::LoadLevel() + 1);
    }
}

void MenuUIManager::OnClickToHomeButton() {
    MenuManager* manager = menuManager.Get();
    if (manager == nullptr) {
        return;
    }
    if (MenuSequence* sequence = manager->menuSequence.Get()) {
        sequence->SequenceUpdate(MENU_SEQUENCE::HOME);
    }
}

void MenuUIManager::OnClickStagemodeButton() {
    StartGame(GAME_MODE::NORMAL);
}

void MenuUIManager::OnClickEndlessmodeButon() {
    StartGame(GAME_MODE::ENDLESS);
}

void MenuUIManager::StartGame(GAME_MODE mode) {
    if (selectButtonPushed) {
        return;
    }
    selectButtonPushed = true;
    const engine::ObjectHandle system = engine::Engine::Current().Scenes().FindObject("GameSystem");
    auto* scenes = system ? system->GetComponent<MultipleSceneManager>() : nullptr;
    if (scenes == nullptr) {
        return;
    }
    multipleSceneManager = scenes->RefAs<MultipleSceneManager>();
    sceneLoader = scenes->GetSceneLoader().RefAs<SceneLoader>();
    GameParam::SetCurrentGameMode(mode);
    sceneLoader->SceneUnload(SCENE::MAIN);
    multipleSceneManager->LaunchInitializeGameFromMenu();
}

void MenuUIManager::RemapReferences(const engine::ReferenceRemap& remap) {
    remap(adsManager);
    remap(menuManager);
    remap(multipleSceneManager);
    remap(sceneLoader);
    remap(levelText);
}

}  // namespace game
