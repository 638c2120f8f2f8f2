// The game scene's buttons: a shuffle for each tray slot after a rewarded video, retry (also the
// stage result's Next/Retry), and back to the menu, the last two behind an interstitial unless the
// player earned a pause; a daily result's Share. One action at a time: taps are ignored while one
// runs. Shuffles belong to play only.
#pragma once

#include <tuple>
#include "engine/core/Component.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Text.hpp"

namespace game {

class AdsManager;
class GameManager;
class MultipleSceneManager;
class PuzzleBehaviour;
class SelectPanelSpace;

class GameUIManager : public engine::ComponentOf<GameUIManager> {
public:
    engine::Ref<AdsManager> adsManager;
    engine::Ref<MultipleSceneManager> multipleSceneManager;
    engine::Ref<GameManager> gameManager;
    bool gameUIIsBusy = false;
    engine::RoutineHandle uiAction;
    engine::Ref<SelectPanelSpace> selectPanelSpace;
    engine::ObjectHandle shuffleButtonBase;
    engine::Ref<PuzzleBehaviour> puzzleBehaviour;
    engine::Ref<engine::Text> shareText;

    void OnClickShuffleButton(int idx);
    void OnClickRetryButton();
    void OnClickToMenuButton();
    // A finished daily game's text and replay link, to the share sheet or the clipboard; the
    // button then says which.
    void OnClickShareButton();

    engine::Routine ShuffleAction(int idx);
    engine::Routine ShuffleButtonRewarded(int idx);
    engine::Routine RetryAction();
    engine::Routine RetryInterstitialClosed();
    engine::Routine ToMenuAction();
    engine::Routine ToMenuInterstitialClosed();
    // Another copy of the game took the game in play over: straight to the menu, which says so.
    engine::Routine ToMenuElsewhere();

protected:
    // Follows the state changes too, so the shuffle buttons go in the frame play ends.
    void OnStart() override;
    void OnUpdate() override;

private:
    bool Playing() const;
    // The shuffle buttons show only in play, while a rewarded video is ready.
    void UpdateShuffleButtons();
    void StartAction(engine::Routine action);
    // Retry starts another game: the one saved gives way, what it earned stored first. Back to
    // the menu keeps it for Continue.
    static void GiveUpGameInProgress();
    // Runs closed after an interstitial, or directly within the pause; clears the busy flag.
    engine::Routine AfterInterstitial(engine::Routine closed);

public:
    static constexpr auto references =
        std::make_tuple(&GameUIManager::adsManager, &GameUIManager::multipleSceneManager,
                        &GameUIManager::gameManager, &GameUIManager::selectPanelSpace,
                        &GameUIManager::shuffleButtonBase, &GameUIManager::puzzleBehaviour,
                        engine::OptionalReference{&GameUIManager::shareText});
};

}  // namespace game
