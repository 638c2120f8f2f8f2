// The menu's buttons: back to the home screen, the three mode buttons (which hand over to the game
// scene once per loaded menu), the records screen and its way back, the privacy-policy link, and
// the rewarded video that pauses the interstitials for three minutes, whose button counts that
// pause down once it runs. Shows the player's level and the daily streak, and starts the replay of
// a share link the game was opened with.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Text.hpp"
#include "game/rules/GameMode.hpp"
#include "game/save/SavedGame.hpp"
#include "game/shared/GameStart.hpp"
#include "game/shared/Translator.hpp"

namespace game {

class AdsManager;
class MenuManager;
class MultipleSceneManager;
class RecordsView;
class SceneLoader;

class MenuUIManager : public engine::ComponentOf<MenuUIManager> {
public:
    enum class URL_TYPE : std::int32_t { PRIVACY_POLICY = 0, MAX = 1 };
    // The link table, indexed by URL_TYPE; the address is a build setting.
    static const std::array<std::string, 1> URL;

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
    engine::ObjectHandle watchMovieConfirmWindow;
    engine::ObjectHandle movieButton;
    engine::Ref<engine::Text> movieText;
    engine::Ref<engine::Text> levelText;
    engine::ObjectHandle noticeText;
    // The endless high score, shown once there is one; the stage preview's caption.
    engine::ObjectHandle bestText;
    engine::Ref<engine::Text> stageCaption;
    // Shown while there is a saved game to continue; its label names the mode and the score.
    engine::ObjectHandle continueButton;
    engine::Ref<engine::Text> continueText;
    // The daily button's label, with the streak.
    engine::Ref<engine::Text> dailyText;
    // The records screen's texts, filled as it opens.
    engine::Ref<RecordsView> recordsView;
    // A replay the game was opened with, started at the menu's first update.
    std::optional<GameStart> launchReplay;
    // Read back when the menu starts.
    std::optional<SavedGame> continueGame;

    void OnClickToHomeButton();
    void OnClickStagemodeButton();
    void OnClickEndlessmodeButon();
    void OnClickDailymodeButton();
    void OnClickContinueButton();
    // The records screen, over the home screen until its back button or Escape.
    void OnClickRecordsButton();
    void OnClickLinkButton();
    // The game's own accessibility page, packaged with it.
    void OnClickAccessLinkButton();
    // Shows the next shipped language, saved as the player's choice; the screens are built
    // again in it once its file is there.
    void OnClickLanguageButton();
    void OnClickMovieButton();
    void OnClickWatchMovieYes();
    void OnClickWatchMovieNo();

    // The menu video's reward. It runs on the ad flows' component and uses nothing of the menu,
    // which may be unloaded by the time it runs.
    static engine::Routine InterStitialCutRewarded();

protected:
    void OnStart() override;
    void OnUpdate() override;

    // The continue button's label: "Continue", the mode and the score.
    static std::string ContinueLabel(Translator& tr, const SavedGame& game);

private:
    void StartNewGame(GAME_MODE mode);
    void StartGame(GameStart start);
    // Reads the link the game was opened with: a replay to start, or why it plays nothing.
    std::optional<std::string> TakeLaunchReplay();
    // The video offer while a video is ready, the time left while the pause it gave runs.
    void ShowVideoOffer();

public:
    static constexpr auto references = std::make_tuple(
        &MenuUIManager::adsManager, &MenuUIManager::menuManager,
        engine::OptionalReference{&MenuUIManager::multipleSceneManager},
        engine::OptionalReference{&MenuUIManager::sceneLoader},
        &MenuUIManager::watchMovieConfirmWindow, &MenuUIManager::movieButton,
        &MenuUIManager::movieText, &MenuUIManager::levelText, &MenuUIManager::noticeText,
        engine::OptionalReference{&MenuUIManager::bestText},
        engine::OptionalReference{&MenuUIManager::stageCaption}, &MenuUIManager::continueButton,
        &MenuUIManager::continueText, engine::OptionalReference{&MenuUIManager::dailyText},
        engine::OptionalReference{&MenuUIManager::recordsView});
};

}  // namespace game
