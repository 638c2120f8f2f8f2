// The game scene's controller: wires the game state machine so that entering each state starts
// its work and shows its screen object, and moves on by itself from LOADING through COUNTDOWN
// and PLAY to RESULT.
#pragma once

#include <array>
#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/core/Routine.hpp"
#include "game/flow/GameSequence.hpp"

namespace game {

class SceneLoader;
class MultipleSceneManager;
class AwareSequenceBehaviour;
class CountDownSequenceBehaviour;
class PlaySequenceBehaviour;
class ResultSequenceBehaviour;

class GameManager : public engine::ComponentOf<GameManager> {
public:
    // Set in the scene.
    engine::Ref<SceneLoader> sceneLoader;
    engine::Ref<MultipleSceneManager> multipleSceneManager;
    engine::Ref<GameSequence> gameSequence;
    // One screen object per state, index = GAME_SEQUENCE value.
    std::array<engine::ObjectHandle, 5> sequenceUIObj;
    engine::Ref<AwareSequenceBehaviour> awareSequenceBehaviour;
    engine::Ref<CountDownSequenceBehaviour> countDownSequenceBehaviour;
    engine::Ref<PlaySequenceBehaviour> playSequenceBehaviour;
    engine::Ref<ResultSequenceBehaviour> resultSequenceBehaviour;
    // The running routine of each self-ending state.
    engine::RoutineHandle load;
    engine::RoutineHandle gameCount;
    engine::RoutineHandle countDown;

    void SetSequence(GAME_SEQUENCE sequence);
    void OnAware();
    void OnLoad();
    void OnCountdown();
    void OnPlay();
    void OnResult();
    // Shows only the current state's screen object.
    void OnChangeSequence();

    engine::Routine Load();
    engine::Routine CountDown();
    engine::Routine GameCount();

protected:
    // Registers the actions, then enters AWARE.
    void OnStart() override;

private:
    void Restart(engine::RoutineHandle& handle, engine::Routine routine);
    // Retry and back to the menu leave the game in whatever state it is: its pending
    // count-down and end go with it, and nothing stays carried.
    void LeaveGame();

public:
    static constexpr auto references = std::make_tuple(
        &GameManager::sceneLoader, &GameManager::multipleSceneManager, &GameManager::gameSequence,
        &GameManager::sequenceUIObj, &GameManager::awareSequenceBehaviour,
        &GameManager::countDownSequenceBehaviour, &GameManager::playSequenceBehaviour,
        &GameManager::resultSequenceBehaviour);
};

}  // namespace game
