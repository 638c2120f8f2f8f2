// The menu's buttons: back to the home screen and the two mode buttons, which hand over to the
// game scene once per loaded menu; shows the player's level.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/ui/Text.hpp"
#include "game/flow/GameMode.hpp"

namespace game {

class AdsManager;
class MenuManager;
class MultipleSceneManager;
class SceneLoader;

class MenuUIManager : public engine::ComponentOf<MenuUIManager> {
public:
    // Found at start-up on the game scene's "AdsManager" object.
    engine::Ref<AdsManager> adsManager;
    // Set in the scene.
    engine::Ref<MenuManager> menuManager;
    // Set once a mode button was accepted; the menu is on its way out after that.
    bool selectButtonPushed = false;
    // Found when a mode button is accepted.
    engine::Ref<MultipleSceneManager> multipleSceneManager;
    engine::Ref<SceneLoader> sceneLoader;
    // Set in the scene.
    engine::Ref<engine::Text> levelText;

    void OnClickToHomeButton();
    void OnClickStagemodeButton();
    void OnClickEndlessmodeButon();

protected:
    void OnStart() override;
    void RemapReferences(const engine::ReferenceRemap& remap) override;

private:
    void StartGame(GAME_MODE mode);
};

}  // namespace game
