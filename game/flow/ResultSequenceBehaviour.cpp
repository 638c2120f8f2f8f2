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
#include "game/shared/Texts.hpp"
#include "game/sound/GameSounds.hpp"

namespace game {
namespace {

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

}  // namespace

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
    Records records(GetEngine().Prefs());
    records.CountGame(RecordMode::Endless, false);
    records.AddEndlessScore(puzzle.score, TodaysDate());
    GetEngine().GetPlatform().Announce(texts::AnnounceEndlessEnd(std::llround(score)));
    if (SaveManager::SaveHighScore(score)) {
        GetEngine().Sound().Play(sound::HighScore);
        SetText(resultText, FormatWholeNumber(score) + " point.\n\nHigh score.\nCongratulations!");
        return;
    }
    SetText(resultText, FormatWholeNumber(score) + " point.\nYour high score\nis\n" +
                            FormatWholeNumber(SaveManager::LoadHighScore()) + " point.");
}

void ResultSequenceBehaviour::ShowStageResult(const PuzzleBehaviour& puzzle) {
    SetActive(endlessModeUIBase, false);
    SetActive(stageUIBase, true);
    SetActive(stageRetryButton, true);
    SetActive(dailyButtons, false);
    if (puzzle.GetGameEnd()) {
        Records records(GetEngine().Prefs());
        records.CountGame(RecordMode::Stage, puzzle.GetScoreReached());
        if (puzzle.GetScoreReached()) {
            records.AddClearedStage(puzzle.start.stageIdx);
        }
    }
    // A clear wins over a stalemate set by the same drop.
    if (puzzle.GetScoreReached()) {
        GetEngine().Sound().Play(sound::StageClear);
        ShowStageOutcome(true);
        SetText(stageEndScreenTitleText, "Clear!");
        SaveManager::AddLevel(1);
        SetText(stageEndButtonText, "Next");
        SetText(resultText, texts::StageResult(puzzle.score, puzzle.targetScore, true));
    } else if (puzzle.GetStalemate()) {
        GetEngine().Sound().Play(sound::Stalemate);
        ShowStageOutcome(false);
        SetText(stageEndScreenTitleText, "Fail...");
        SetText(stageEndButtonText, "Retry");
        SetText(resultText, texts::StageResult(puzzle.score, puzzle.targetScore, false));
    }
}

void ResultSequenceBehaviour::ShowDailyResult(const PuzzleBehaviour& puzzle) {
    SetActive(endlessModeUIBase, false);
    SetActive(stageUIBase, true);
    SetActive(stageRetryButton, false);
    SetActive(dailyButtons, true);
    SetText(shareText, std::string(texts::kShare));
    if (!puzzle.GetGameEnd()) {
        return;
    }
    const bool cleared = puzzle.GetScoreReached();
    const bool replayed = !puzzle.start.replay.empty();
    Records records(GetEngine().Prefs());
    if (!replayed) {
        records.CountGame(RecordMode::Daily, cleared);
    }
    if (puzzle.start.dailyDate && !replayed) {
        // Refused, and so credited nothing, for a day before the last one played.
        records.AddDailyGame(*puzzle.start.dailyDate, puzzle.score, cleared);
    }
    GetEngine().Sound().Play(cleared ? sound::StageClear : sound::Stalemate);
    ShowStageOutcome(cleared);
    SetText(stageEndScreenTitleText, replayed  ? std::string(texts::kReplayed)
                                     : cleared ? "Clear!"
                                               : "Fail...");
    SetText(resultText, texts::StageResult(puzzle.score, puzzle.targetScore, cleared));
}

void ResultSequenceBehaviour::ShowStageOutcome(bool cleared) {
    GetEngine().GetPlatform().Announce(cleared ? texts::kAnnounceClear : texts::kAnnounceStalemate);
    const engine::Color colour = cleared ? clearColour : failColour;
    if (engine::Text* title = stageEndScreenTitleText.Get()) {
        title->color = colour;
    }
    if (engine::Image* mark = stageEndTitleImage.Get()) {
        mark->sprite = cleared ? clearTitleSprite : failTitleSprite;
        mark->color = colour;
    }
    if (engine::Image* button = stageEndButtonImage.Get()) {
        button->color = colour;
    }
}

}  // namespace game
