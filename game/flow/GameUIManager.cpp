/*
 * Runs the buttons around a game: shuffle, retry, back to the menu and share. Apart from sharing,
 * each works as a routine begun by StartAction, which sets gameUIIsBusy; clicks are ignored until
 * the routine clears that flag at its end. Retry and menu pass through AfterInterstitial, which
 * may show an advertisement before the closing routine moves the state machine to LOADING or
 * AWARE. The per-frame update keeps the shuffle buttons current and takes the player to the menu
 * when the game continues elsewhere.
 */
#include "game/flow/GameUIManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Platform.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/board/StagePanel.hpp"
#include "game/flow/GameManager.hpp"
#include "game/flow/GameSequence.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/play/SelectPanelSpace.hpp"
#include "game/rules/DailyReplay.hpp"
#include "game/rules/DailyShare.hpp"
#include "game/save/SaveManager.hpp"
#include "game/scenes/MultipleSceneManager.hpp"
#include "game/shared/GameContext.hpp"
#include "game/shared/GameParam.hpp"
#include "game/shared/Texts.hpp"
#include "game/shared/Translator.hpp"

namespace game {

// A missing manager or state machine counts as not playing, which hides the shuffle buttons and
// blocks their clicks.
bool GameUIManager::Playing() const {
    const GameManager* manager = gameManager.Get();
    const GameSequence* sequence = manager != nullptr ? manager->gameSequence.Get() : nullptr;
    return sequence != nullptr && sequence->GetSequence() == GAME_SEQUENCE::PLAY;
}

void GameUIManager::OnStart() {
    GameManager* manager = gameManager.Get();
    if (GameSequence* sequence = manager != nullptr ? manager->gameSequence.Get() : nullptr) {
        // The update on a state change makes the buttons follow at once instead of at the next
        // frame. The action holds a checked reference because the state machine keeps it.
        sequence->AddChangeSequenceAction([self = RefAs<GameUIManager>()] {
            if (GameUIManager* buttons = self.Get()) {
                buttons->UpdateShuffleButtons();
            }
        });
    }
}

void GameUIManager::OnUpdate() {
    UpdateShuffleButtons();
    PuzzleBehaviour* puzzle = puzzleBehaviour.Get();
    // While another action is busy the request stays set and is tested again on the next frame.
    // Once taken, it is cleared so that the move to the menu starts a single time.
    if (puzzle != nullptr && puzzle->ContinuesElsewhere() && Playing() && !gameUIIsBusy) {
        puzzle->continuesElsewhere = false;
        GameContext::Of(GetEngine()).gameContinuesElsewhere = true;
        StartAction(ToMenuElsewhere());
    }
}

void GameUIManager::UpdateShuffleButtons() {
    if (engine::GameObject* base = shuffleButtonBase.Get()) {
        const AdsManager* ads = adsManager.Get();
        base->SetActive(Playing() && ads != nullptr && ads->RewardVideoCanShow());
    }
}

// The flag is set before the routine starts, so that one finishing at once could still leave it
// false. Every routine passed here must clear the flag at its end, or the buttons stop responding.
void GameUIManager::StartAction(engine::Routine action) {
    StopRoutine(uiAction);
    gameUIIsBusy = true;
    uiAction = StartRoutine(std::move(action));
}

void GameUIManager::OnClickShuffleButton(int idx) {
    const PuzzleBehaviour* puzzle = puzzleBehaviour.Get();
    // A video spent outside play would shuffle a tray nobody plays.
    if (gameUIIsBusy || !Playing() ||
        (puzzle != nullptr && (puzzle->PanelHoldNow() || puzzle->Replaying()))) {
        return;
    }
    StartAction(ShuffleAction(idx));
}

void GameUIManager::OnClickRetryButton() {
    if (gameUIIsBusy) {
        return;
    }
    // The game is given up before any advertisement, so closing the app during it does not leave
    // the game to be continued. RetryInterstitialClosed repeats this just before LOADING.
    GiveUpGameInProgress();
    StartAction(RetryAction());
}

void GameUIManager::OnClickToMenuButton() {
    if (gameUIIsBusy) {
        return;
    }
    // The game stays saved, for the menu's Continue, as it does when the app is closed.
    GameParam::DropGameStart();
    StartAction(ToMenuAction());
}

void GameUIManager::OnClickShareButton() {
    const PuzzleBehaviour* puzzle = puzzleBehaviour.Get();
    // Sharing needs a daily game that has ended, as the text carries its final score, field and
    // moves.
    if (puzzle == nullptr || !puzzle->daily || !puzzle->GetGameEnd()) {
        return;
    }
    const std::optional<std::string> code = EncodeReplay({puzzle->daily->date, puzzle->dailyMoves});
    const StagePanel* field = puzzle->stagePanel.Get();
    // Without a replay code there is no link to build, so nothing is shared and the label keeps
    // its text.
    if (!code || field == nullptr) {
        return;
    }
    engine::Platform& platform = GetEngine().GetPlatform();
    const DailyShare share{puzzle->daily->date, puzzle->score,
                           puzzle->targetScore, puzzle->GetScoreReached(),
                           field->fieldPanels,  ReplayLink(platform.PageAddress(), *code)};
    const engine::ShareOutcome outcome = platform.ShareText(DailyShareText(share));
    if (engine::Text* label = shareText.Get()) {
        label->text =
            Tr(GetEngine())(outcome == engine::ShareOutcome::Shared   ? texts::kShared
                            : outcome == engine::ShareOutcome::Copied ? texts::kCopied
                                                                      : texts::kCannotShare);
    }
}

void GameUIManager::GiveUpGameInProgress() {
    SaveManager::GiveUpGameInProgress(SaveManager::Whose::OwnOnly);
    GameParam::DropGameStart();
}

// The rewarded routine is handed to the advertisement call, not run here. The busy flag is cleared
// once that call is over, or immediately when there is no AdsManager.
engine::Routine GameUIManager::ShuffleAction(int idx) {
    if (AdsManager* ads = adsManager.Get()) {
        co_await StartRoutine(ads->ShowRwardVideo({}, {}, {}, ShuffleButtonRewarded(idx), {}));
    }
    gameUIIsBusy = false;
}

engine::Routine GameUIManager::ShuffleButtonRewarded(int idx) {
    if (SelectPanelSpace* space = selectPanelSpace.Get()) {
        space->ShuffleDesignatedIdx(idx);
    }
    // A reward that comes after the game was left must not bring its saved form back.
    if (PuzzleBehaviour* puzzle = puzzleBehaviour.Get(); puzzle != nullptr && Playing()) {
        // The save comes last, after the shuffle has been noted and the tray's fits have been
        // updated.
        puzzle->NoteShuffle(idx);
        puzzle->UpdateTrayFits();
        puzzle->SaveGameInProgress();
    }
    // This wait is also what makes the function a coroutine; without any co_await or co_return it
    // would not compile as a Routine.
    co_await engine::WaitForNextFrame{};
}

engine::Routine GameUIManager::RetryAction() {
    return AfterInterstitial(RetryInterstitialClosed());
}

engine::Routine GameUIManager::ToMenuAction() {
    return AfterInterstitial(ToMenuInterstitialClosed());
}

// Runs closed on one of two paths: handed to the interstitial when the stored stop time has
// passed, or started directly. With a stop time of 12:00, a click at 12:00 shows no advertisement
// and one at 12:01 may. Buttons stay blocked until the chosen path ends.
engine::Routine GameUIManager::AfterInterstitial(engine::Routine closed) {
    const engine::LocalDateTime stop = SaveManager::LoadInterstitialStopTime();
    const engine::LocalDateTime now = GetEngine().GetPlatform().LocalNow();
    AdsManager* ads = adsManager.Get();
    if (stop < now && ads != nullptr) {
        co_await StartRoutine(ads->ShowInterstitial({}, {}, std::move(closed)));
    } else {
        co_await StartRoutine(std::move(closed));
    }
    gameUIIsBusy = false;
}

engine::Routine GameUIManager::RetryInterstitialClosed() {
    GiveUpGameInProgress();
    if (GameManager* manager = gameManager.Get()) {
        manager->gameSequence->SequenceUpdate(GAME_SEQUENCE::LOADING);
    }
    co_await engine::WaitForNextFrame{};
}

// Goes to the menu without an interstitial and without giving up the saved game. It clears the
// busy flag itself because the routine it awaits leaves that to its caller.
engine::Routine GameUIManager::ToMenuElsewhere() {
    co_await StartRoutine(ToMenuInterstitialClosed());
    gameUIIsBusy = false;
}

engine::Routine GameUIManager::ToMenuInterstitialClosed() {
    GameParam::DropGameStart();
    if (GameManager* manager = gameManager.Get()) {
        // Entering AWARE makes GameManager end play and restart the demonstration before the menu
        // is activated.
        manager->gameSequence->SequenceUpdate(GAME_SEQUENCE::AWARE);
    }
    if (MultipleSceneManager* scenes = multipleSceneManager.Get()) {
        scenes->ActiveMenu();
    }
    co_await engine::WaitForNextFrame{};
}

}  // namespace game
