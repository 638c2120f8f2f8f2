/*
 * Drives a game from state to state: entering a state runs the action registered for it, and that
 * action usually starts a routine whose last step enters the next state. LOADING, COUNTDOWN and
 * PLAY each keep their routine in a handle, so that it can be stopped when the game is left early.
 * AWARE and RESULT start no routine here and last until something else changes the state. The way
 * back to AWARE or LOADING first goes through LeaveGame, which keeps an old game from pushing the
 * new state onward.
 */
#include "game/flow/GameManager.hpp"

#include <cstddef>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "game/flow/AwareSequenceBehaviour.hpp"
#include "game/flow/CountDownSequenceBehaviour.hpp"
#include "game/flow/PlaySequenceBehaviour.hpp"
#include "game/flow/ResultSequenceBehaviour.hpp"
#include "game/scenes/MultipleSceneManager.hpp"
#include "game/scenes/SceneLoader.hpp"
#include "game/shared/Defines.hpp"

namespace game {

void GameManager::OnStart() {
    // The machine and the scene composition keep these actions for good; they reach this
    // component through a checked reference.
    const engine::Ref<GameManager> self = RefAs<GameManager>();
    // Binds one member function to the checked reference; the reference is resolved at each call,
    // so an action that fires after this component is gone does nothing.
    const auto call = [self](void (GameManager::*step)()) {
        return [self, step] {
            if (GameManager* manager = self.Get()) {
                (manager->*step)();
            }
        };
    };
    if (MultipleSceneManager* scenes = multipleSceneManager.Get()) {
        scenes->AddLaunchInitializeGameFromMenuAct([self] {
            if (GameManager* manager = self.Get()) {
                manager->SetSequence(GAME_SEQUENCE::LOADING);
            }
        });
    }
    GameSequence* sequence = gameSequence.Get();
    if (sequence == nullptr) {
        return;
    }
    sequence->AddSwitchSequenceAction(GAME_SEQUENCE::AWARE, call(&GameManager::OnAware));
    sequence->AddSwitchSequenceAction(GAME_SEQUENCE::LOADING, call(&GameManager::OnLoad));
    sequence->AddSwitchSequenceAction(GAME_SEQUENCE::COUNTDOWN, call(&GameManager::OnCountdown));
    sequence->AddSwitchSequenceAction(GAME_SEQUENCE::PLAY, call(&GameManager::OnPlay));
    sequence->AddSwitchSequenceAction(GAME_SEQUENCE::RESULT, call(&GameManager::OnResult));
    sequence->AddChangeSequenceAction(call(&GameManager::OnChangeSequence));
    // Comes after the registrations, since entering AWARE must already find its actions to start
    // the demonstration and show the screen.
    SetSequence(GAME_SEQUENCE::AWARE);
}

void GameManager::SetSequence(GAME_SEQUENCE sequence) {
    if (GameSequence* machine = gameSequence.Get()) {
        machine->SequenceUpdate(sequence);
    }
}

void GameManager::OnAware() {
    LeaveGame();
    // LeaveGame does not cover the loading routine. Left running, it would take the menu into
    // COUNTDOWN when its wait ends.
    StopRoutine(load);
    if (AwareSequenceBehaviour* aware = awareSequenceBehaviour.Get()) {
        aware->LaunchAutoPlay();
    }
}

void GameManager::OnLoad() {
    LeaveGame();
    if (SceneLoader* loader = sceneLoader.Get()) {
        loader->VisibleNowLoading(true);
    }
    // The demonstration plays on the real field and tray, so it has to stop before a game uses
    // them.
    if (AwareSequenceBehaviour* aware = awareSequenceBehaviour.Get()) {
        aware->StopAutoPlay();
    }
    Restart(load, Load());
}

void GameManager::OnCountdown() {
    if (SceneLoader* loader = sceneLoader.Get()) {
        loader->InvisibleNowLoading();
    }
    Restart(countDown, CountDown());
}

void GameManager::OnPlay() {
    Restart(gameCount, GameCount());
}

void GameManager::OnResult() {
    if (PlaySequenceBehaviour* play = playSequenceBehaviour.Get()) {
        play->EndPlay();
    }
    if (ResultSequenceBehaviour* result = resultSequenceBehaviour.Get()) {
        result->OnResult();
    }
}

void GameManager::OnChangeSequence() {
    for (const engine::ObjectHandle& screen : sequenceUIObj) {
        if (engine::GameObject* object = screen.Get()) {
            object->SetActive(false);
        }
    }
    // Without a state machine the AWARE screen is shown. A value past the array, such as MAX (5),
    // leaves every screen hidden.
    const auto current =
        static_cast<std::size_t>(gameSequence ? gameSequence->GetSequence() : GAME_SEQUENCE::AWARE);
    if (current < sequenceUIObj.size()) {
        if (engine::GameObject* object = sequenceUIObj[current].Get()) {
            object->SetActive(true);
        }
    }
}

engine::Routine GameManager::Load() {
    co_await Defines::WaitFor_0_5_Seconds;
    SetSequence(GAME_SEQUENCE::COUNTDOWN);
}

// Without the behaviour there is nothing to await and PLAY follows at once. Entering PLAY restarts
// gameCount, not countDown, so this routine does not stop itself.
engine::Routine GameManager::CountDown() {
    if (CountDownSequenceBehaviour* behaviour = countDownSequenceBehaviour.Get()) {
        co_await behaviour->StartCountDown();
    }
    SetSequence(GAME_SEQUENCE::PLAY);
}

engine::Routine GameManager::GameCount() {
    if (PlaySequenceBehaviour* behaviour = playSequenceBehaviour.Get()) {
        co_await behaviour->OnPlay();
    }
    // The state may have changed by the time play ends, and a game that was left must not bring up
    // the result.
    if (gameSequence && gameSequence->GetSequence() == GAME_SEQUENCE::PLAY) {
        SetSequence(GAME_SEQUENCE::RESULT);
    }
}

void GameManager::LeaveGame() {
    // The waiter goes first: stopping the play routine it waits on would wake it.
    StopRoutine(gameCount);
    StopRoutine(countDown);
    if (PlaySequenceBehaviour* play = playSequenceBehaviour.Get()) {
        play->EndPlay();
    }
}

// Stopping the former routine keeps one per handle: if LOADING is entered twice in quick
// succession, a single COUNTDOWN follows.
void GameManager::Restart(engine::RoutineHandle& handle, engine::Routine routine) {
    if (handle) {
        StopRoutine(handle);
    }
    handle = StartRoutine(std::move(routine));
}

}  // namespace game
