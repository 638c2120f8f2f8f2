#include "game/flow/ResultSequenceBehaviour.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Platform.hpp"
#include "game/flow/PlaySequenceBehaviour.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/save/SaveManager.hpp"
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
    switch (GameParam::GetCurrentGameMode()) {
        case GAME_MODE::ENDLESS:
            ShowEndlessResult(*puzzle);
            break;
        case GAME_MODE::NORMAL:
            ShowStageResult(*puzzle);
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
