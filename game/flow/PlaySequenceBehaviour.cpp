#include "game/flow/PlaySequenceBehaviour.hpp"

#include <cmath>

#include "game/play/PuzzleBehaviour.hpp"
#include "game/shared/Defines.hpp"
#include "game/shared/GameParam.hpp"

namespace game {

std::string FormatWholeNumber(float value) {
    // 2^63 is exact in a float; lround of anything at or past it is undefined.
    constexpr float kLimit = 9223372036854775808.0F;
    if (!(std::abs(value) < kLimit)) {
        return "0";
    }
    // Halves round away from zero.
    return std::to_string(std::llround(value));
}

std::string FormatLevel(int level) {
    return "lv" + std::to_string(static_cast<long long>(level) + 1);
}

engine::RoutineHandle PlaySequenceBehaviour::OnPlay() {
    StopRoutine(gameContinue);
    StopRoutine(scoreFollower);
    if (PuzzleBehaviour* puzzle = puzzleBehaviour.Get()) {
        puzzle->OnPlay();
    }
    gameContinue = StartRoutine(GameContinue());
    return gameContinue;
}

void PlaySequenceBehaviour::EndPlay() {
    StopRoutine(gameContinue);
    StopRoutine(scoreFollower);
    if (PuzzleBehaviour* puzzle = puzzleBehaviour.Get()) {
        puzzle->EndCarry();
    }
}

engine::Routine PlaySequenceBehaviour::GameContinue() {
    while (const PuzzleBehaviour* puzzle = puzzleBehaviour.Get()) {
        // Before the end check: the drop that ends the game has scored, and the result that
        // follows must not stand beside the score from before it.
        UpdateScoreText(*puzzle);
        if (puzzle->GetStalemate() || puzzle->GetScoreReached()) {
            // A drop in the second before the result still scores.
            scoreFollower = StartRoutine(FollowScore());
            co_await Defines::WaitFor_1_0_Seconds;
            StopRoutine(scoreFollower);
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
}

engine::Routine PlaySequenceBehaviour::FollowScore() {
    while (const PuzzleBehaviour* puzzle = puzzleBehaviour.Get()) {
        UpdateScoreText(*puzzle);
        co_await engine::WaitForNextFrame{};
    }
}

void PlaySequenceBehaviour::UpdateScoreText(const PuzzleBehaviour& puzzle) {
    engine::Text* text = scoreText.Get();
    if (text == nullptr) {
        return;
    }
    const std::string score = FormatWholeNumber(puzzle.GetScore());
    if (GameParam::GetCurrentGameMode() == GAME_MODE::ENDLESS) {
        text->text = score;
        return;
    }
    // The level the game is played at: a clear raises the stored one before the score goes.
    text->text = FormatLevel(puzzle.start.level) + "\n" + score + "/" +
                 FormatWholeNumber(static_cast<float>(puzzle.GetTargetScore()));
}

}  // namespace game
