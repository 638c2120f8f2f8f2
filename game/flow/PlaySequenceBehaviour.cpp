#include "game/flow/PlaySequenceBehaviour.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

#include "game/play/PuzzleBehaviour.hpp"
#include "game/save/SaveManager.hpp"
#include "game/shared/Defines.hpp"
#include "game/shared/GameParam.hpp"
#include "game/shared/Phrases.hpp"
#include "game/shared/Translator.hpp"

namespace game {

std::string FormatWholeNumber(float value) {
    // 2^63 is exact in a float; lround of anything at or past it is undefined.
    constexpr float kLimit = 9223372036854775808.0F;
    // Written as a negated less-than so that NaN, for which every comparison is false, also ends
    // up here.
    if (!(std::abs(value) < kLimit)) {
        return "0";
    }
    // Halves round away from zero.
    return std::to_string(std::llround(value));
}

std::string FormatLevel(Translator& tr, int level) {
    return tr(texts::kLevel, {{"level", static_cast<long long>(level) + 1}});
}

engine::RoutineHandle PlaySequenceBehaviour::OnPlay() {
    StopRoutine(gameContinue);
    StopRoutine(scoreFollower);
    if (PuzzleBehaviour* puzzle = puzzleBehaviour.Get()) {
        puzzle->OnPlay();
        // A continued game shows its score at once.
        shownScore_ = countFrom_ = countTo_ = puzzle->GetScore();
        countElapsed_ = kCountSeconds;
        hadDropped_ = SaveManager::LoadHasDropped();
        UpdateHint(*puzzle);
    }
    if (engine::GameObject* best = bestText.Get()) {
        const long long highScore = std::llround(SaveManager::LoadHighScore());
        const bool shown = GameParam::GetCurrentGameMode() == GAME_MODE::ENDLESS && highScore > 0;
        best->SetActive(shown);
        if (auto* text = best->GetComponent<engine::Text>(); text != nullptr && shown) {
            text->text = Tr(GetEngine())(texts::kBest, {{"score", highScore}});
        }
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
        UpdateHint(*puzzle);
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

void PlaySequenceBehaviour::OnUpdate() {
    if (countElapsed_ >= kCountSeconds) {
        return;
    }
    countElapsed_ = std::min(kCountSeconds, countElapsed_ + GetEngine().GetTime().DeltaTime());
    const float progress = countElapsed_ / kCountSeconds;
    shownScore_ = countFrom_ + (countTo_ - countFrom_) * progress;
    if (const PuzzleBehaviour* puzzle = puzzleBehaviour.Get()) {
        WriteScoreText(*puzzle);
    }
}

void PlaySequenceBehaviour::UpdateScoreText(const PuzzleBehaviour& puzzle) {
    if (puzzle.GetScore() != countTo_) {
        countFrom_ = shownScore_;
        countTo_ = puzzle.GetScore();
        countElapsed_ = 0.0F;
    }
    WriteScoreText(puzzle);
}

void PlaySequenceBehaviour::UpdateHint(const PuzzleBehaviour& puzzle) {
    if (!hadDropped_ && puzzle.GetDrops() > 0) {
        hadDropped_ = true;
        SaveManager::SaveHasDropped();
    }
    if (engine::GameObject* hint = hintText.Get();
        hint != nullptr && hint->ActiveSelf() == hadDropped_) {
        hint->SetActive(!hadDropped_);
        if (auto* text = hint->GetComponent<engine::Text>()) {
            text->text = Tr(GetEngine())(texts::kDragHint);
        }
    }
}

void PlaySequenceBehaviour::WriteScoreText(const PuzzleBehaviour& puzzle) {
    engine::Text* text = scoreText.Get();
    if (text == nullptr) {
        return;
    }
    const std::string score = FormatWholeNumber(shownScore_);
    if (GameParam::GetCurrentGameMode() == GAME_MODE::ENDLESS) {
        text->text = score;
        return;
    }
    // A daily game has no level: it names its day. The level a stage game is played at: a
    // clear raises the stored one before the score goes.
    const std::string header =
        puzzle.daily ? DailyHeader(Tr(GetEngine()), puzzle.daily->date.month,
                                   puzzle.daily->date.day, !puzzle.start.replay.empty())
                     : FormatLevel(Tr(GetEngine()), puzzle.start.level);
    text->text = header + "\n" + score + "/" +
                 FormatWholeNumber(static_cast<float>(puzzle.GetTargetScore()));
}

}  // namespace game
