/*
 * Turns a finished puzzle into a result screen and stored progress. OnResult picks one handler by
 * game mode; each handler switches the interface parts for its mode, stores what the game earned
 * and writes the texts, the stage and daily ones sharing ShowStageOutcome for the look and the
 * spoken result. The handlers only read the puzzle. The game in progress is released after the
 * handler returns, so the storing must stay inside the handlers.
 */
#include "game/flow/ResultSequenceBehaviour.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Platform.hpp"
#include "game/flow/MonthView.hpp"
#include "game/flow/PlaySequenceBehaviour.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/save/Records.hpp"
#include "game/save/SaveManager.hpp"
#include "game/shared/DailyToday.hpp"
#include "game/shared/GameParam.hpp"
#include "game/shared/Translator.hpp"
#include "game/sound/GameSounds.hpp"

namespace game {
namespace {

// Takes a handle that may be unset, as the optional references are, and then does nothing.
void SetActive(engine::ObjectHandle object, bool active) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* target = label.Get()) {
        target->text = std::move(text);
    }
}

// The stage result under its title: the final score, the target it beat or missed, the outcome.
std::string StageResult(Translator& tr, int score, int target, bool cleared) {
    return tr(texts::kStageScore, {{"score", score}}) + "\n" +
           tr(texts::kStageTarget, {{"target", target}}) + "\n" +
           tr(cleared ? texts::kStageCleared : texts::kStageStalemate);
}

}  // namespace

// Without a puzzle nothing is shown or stored, and the game in progress is not released either.
void ResultSequenceBehaviour::OnResult() {
    const PuzzleBehaviour* puzzle = puzzleBehaviour.Get();
    if (puzzle == nullptr) {
        return;
    }
    if (MonthView* month = monthView.Get()) {
        month->Close();
    }
    switch (GameParam::GetCurrentGameMode()) {
        case GAME_MODE::ENDLESS:
            ShowEndlessResult(*puzzle);
            break;
        case GAME_MODE::NORMAL:
            ShowStageResult(*puzzle);
            break;
        case GAME_MODE::DAILY:
            ShowDailyResult(*puzzle);
            break;
        // The enum's count, not a mode that can be played; it shows nothing.
        case GAME_MODE::MAX:
            break;
    }
    // After what the game earned is stored, so that a game closed in between is settled once.
    SaveManager::ReleaseGameInProgress();
}

void ResultSequenceBehaviour::ShowEndlessResult(const PuzzleBehaviour& puzzle) {
    SetActive(endlessModeUIBase, true);
    SetActive(stageUIBase, false);
    const float score = puzzle.GetScore();
    // The whole number is for the announcement and the text; the high score is saved from the
    // unrounded value.
    const long long points = std::llround(score);
    Translator& tr = Tr(GetEngine());
    Records records(GetEngine().Prefs());
    // An endless game has no target to reach, so it counts as played and never as won.
    records.CountGame(RecordMode::Endless, false);
    records.AddEndlessScore(puzzle.score, TodaysDate());
    GetEngine().GetPlatform().Announce(tr(texts::kAnnounceEndlessEnd, {{"score", points}}));
    // The return value decides the screen: true means this score is the new high score, so no
    // older best is loaded or shown beside it.
    if (SaveManager::SaveHighScore(score)) {
        GetEngine().Sound().Play(sound::HighScore);
        SetText(resultText,
                tr(texts::kEndlessScore, points, {{"score", FormatWholeNumber(score)}}) + "\n\n" +
                    tr(texts::kNewHighScore));
        return;
    }
    const float best = SaveManager::LoadHighScore();
    SetText(
        resultText,
        tr(texts::kEndlessScore, points, {{"score", FormatWholeNumber(score)}}) + "\n" +
            tr(texts::kYourHighScore, std::llround(best), {{"score", FormatWholeNumber(best)}}));
}

// The retry button and the daily buttons are set both ways here and in ShowDailyResult, because
// the two modes share one screen and either may have been shown last.
void ResultSequenceBehaviour::ShowStageResult(const PuzzleBehaviour& puzzle) {
    SetActive(endlessModeUIBase, false);
    SetActive(stageUIBase, true);
    SetActive(stageRetryButton, true);
    SetActive(dailyButtons, false);
    // Only a game that has ended is counted, as a win when the target was reached.
    if (puzzle.GetGameEnd()) {
        Records records(GetEngine().Prefs());
        records.CountGame(RecordMode::Stage, puzzle.GetScoreReached());
        if (puzzle.GetScoreReached()) {
            // Uses the stage the game was started with, which raising the stored level below does
            // not change.
            records.AddClearedStage(puzzle.start.stageIdx);
        }
    }
    // A clear wins over a stalemate set by the same drop.
    if (puzzle.GetScoreReached()) {
        GetEngine().Sound().Play(sound::StageClear);
        ShowStageOutcome(true);
        SetText(stageEndScreenTitleText, Tr(GetEngine())(texts::kClearTitle));
        // Moves the stored level on by one, so this must run once per clear. A failure leaves it
        // alone, and its button reads retry instead of next.
        SaveManager::AddLevel(1);
        SetText(stageEndButtonText, Tr(GetEngine())(texts::kNext));
        SetText(resultText, StageResult(Tr(GetEngine()), puzzle.score, puzzle.targetScore, true));
    } else if (puzzle.GetStalemate()) {
        GetEngine().Sound().Play(sound::Stalemate);
        ShowStageOutcome(false);
        SetText(stageEndScreenTitleText, Tr(GetEngine())(texts::kFailTitle));
        SetText(stageEndButtonText, Tr(GetEngine())(texts::kRetry));
        SetText(resultText, StageResult(Tr(GetEngine()), puzzle.score, puzzle.targetScore, false));
    }
}

void ResultSequenceBehaviour::ShowDailyResult(const PuzzleBehaviour& puzzle) {
    SetActive(endlessModeUIBase, false);
    SetActive(stageUIBase, true);
    SetActive(stageRetryButton, false);
    SetActive(dailyButtons, true);
    SetText(shareText, Tr(GetEngine())(texts::kShare));
    // The screen is already switched to the daily layout, but a game that has not ended is neither
    // counted nor given an outcome.
    if (!puzzle.GetGameEnd()) {
        return;
    }
    const bool cleared = puzzle.GetScoreReached();
    // A game started with a replay has been played before: it still gets sound and result, but
    // changes no records.
    const bool replayed = !puzzle.start.replay.empty();
    Records records(GetEngine().Prefs());
    if (!replayed) {
        records.CountGame(RecordMode::Daily, cleared);
    }
    // A daily game without a date is counted above but credited to no day.
    if (puzzle.start.dailyDate && !replayed) {
        // Refused, and so credited nothing, for a day before the last one played.
        records.AddDailyGame(*puzzle.start.dailyDate, puzzle.score, cleared);
    }
    GetEngine().Sound().Play(cleared ? sound::StageClear : sound::Stalemate);
    ShowStageOutcome(cleared);
    Translator& tr = Tr(GetEngine());
    // A replay's title does not tell the outcome; the colours, the mark and the last line of the
    // result text still do.
    SetText(stageEndScreenTitleText, tr(replayed  ? texts::kReplayed
                                        : cleared ? texts::kClearTitle
                                                  : texts::kFailTitle));
    SetText(resultText, StageResult(tr, puzzle.score, puzzle.targetScore, cleared));
}

// Announces the outcome and dresses the screen for it, leaving the texts to the caller. A clear is
// announced by its title alone, a failure by its title followed by the reason.
void ResultSequenceBehaviour::ShowStageOutcome(bool cleared) {
    Translator& tr = Tr(GetEngine());
    GetEngine().GetPlatform().Announce(cleared ? tr(texts::kClearTitle)
                                               : tr(texts::kFailTitle) + " " +
                                                     tr(texts::kStageStalemate));
    const engine::Color colour = cleared ? clearColour : failColour;
    if (engine::Text* title = stageEndScreenTitleText.Get()) {
        title->color = colour;
    }
    // The mark and button are optional in the scene, so each is changed only if present.
    if (engine::Image* mark = stageEndTitleImage.Get()) {
        mark->sprite = cleared ? clearTitleSprite : failTitleSprite;
        mark->color = colour;
    }
    if (engine::Image* button = stageEndButtonImage.Get()) {
        button->color = colour;
    }
}

}  // namespace game
