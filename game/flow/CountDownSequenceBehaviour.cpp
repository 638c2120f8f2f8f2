/*
 * Has the puzzle prepare itself, plays the count-down sound and returns a routine that ends on the
 * next frame, which GameManager awaits before it enters PLAY.
 */
#include "game/flow/CountDownSequenceBehaviour.hpp"

#include "engine/core/Engine.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/sound/GameSounds.hpp"

namespace game {

engine::RoutineHandle CountDownSequenceBehaviour::StartCountDown() {
    if (PuzzleBehaviour* puzzle = puzzleBehaviour.Get()) {
        puzzle->OnCountdown();
    }
    GetEngine().Sound().Play(sound::CountDown);
    return StartRoutine(WaitOneFrame());
}

engine::Routine CountDownSequenceBehaviour::WaitOneFrame() {
    co_await engine::WaitForNextFrame{};
}

}  // namespace game
