// The drag loop, the drop and the end-of-game checks.
#include "game/play/PuzzleBehaviour.hpp"
#include "game/board/StageTableManager.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/board/StagePanel.hpp"
#include "game/play/PuzzleInputManager.hpp"
#include "game/play/SelectPanel.hpp"
#include "game/play/SelectPanelSpace.hpp"
#include "game/rules/FieldRules.hpp"
#include "game/rules/GameDefines.hpp"
#include "game/rules/ScoreLimit.hpp"
#include "game/save/SaveManager.hpp"
#include "game/shared/GameParam.hpp"
#include "game/sound/GameSounds.hpp"

namespace game {

void PuzzleBehaviour::Initialize() {
    targetScore = GameDefines::GetTargetScore(SaveManager::LoadLevel());
}

void PuzzleBehaviour::OnUpdate() {
    engine::ObjectHandle pressedSlot;
    engine::ObjectHandle hoveredCell;
    bool released = false;
    PuzzleInputManager* input = puzzleInputManager.Get();
    if (input == nullptr) {
        return;
    }
    const engine::Vec2 position =
        input->MouseInput(pressedSlot, hoveredCell, PanelHoldNow(), released);
    if (engine::GameObject* slot = pressedSlot.Get()) {
        PickUp(*slot);
    }
    if (PanelHoldNow()) {
        Carry(position, hoveredCell);
    }
    if (released) {
        Drop(hoveredCell);
    }
}

void PuzzleBehaviour::PickUp(engine::GameObject& slot) {
    if (slot.GetRef<SelectPanel>()) {
        carried.PickUp(slot, holdUICopySpace);
        GetEngine().Sound().Play(sound::PickUp);
    }
}

void PuzzleBehaviour::Carry(engine::Vec2 canvasPosition, engine::ObjectHandle hoveredCell) {
    if (engine::GameObject* node = carried.holdUICopyRTr.Get()) {
        node->SetLocalPosition({canvasPosition.x, canvasPosition.y, 0.0F});
    }
    StagePanel* field = stagePanel.Get();
    SelectPanel* copyPiece = carried.holdUICopyInfo.Get();
    SelectPanel* piece = carried.originalHoldUIInfo.Get();
    if (field == nullptr || copyPiece == nullptr || piece == nullptr) {
        return;
    }
    if (hoveredCell) {
        // A cell that stays under the pointer is previewed once.
        if (hoveredCell != oldSelectUI) {
            const bool fits =
                field->OverwritePanelInfo(hoveredCell->ObjectId(), piece->GetPanelContent(), true);
            if (fits) {
                copyPiece->HideCurrentImage();  // the preview stands in for the copy
            } else {
                copyPiece->ShowCurrentImage();
            }
        }
        oldSelectUI = hoveredCell;
        return;
    }
    if (oldSelectUI) {
        copyPiece->ShowCurrentImage();
        field->UpdatePanelImages(nullptr);
    }
    oldSelectUI = {};
}

void PuzzleBehaviour::Drop(engine::ObjectHandle hoveredCell) {
    StagePanel* field = stagePanel.Get();
    SelectPanel* piece = carried.originalHoldUIInfo.Get();
    bool committed = false;
    if (field != nullptr && piece != nullptr) {
        committed = hoveredCell && field->OverwritePanelInfo(hoveredCell->ObjectId(),
                                                             piece->GetPanelContent(), false);
        if (committed) {
            const FieldScan cleared = field->ClearCompletedLines();
            score = AddPoints(score, cleared.Points());
            ++drops;
            PlayDropSound(cleared.lineCount);
            if (SelectPanelSpace* tray = selectPanelSpace.Get()) {
                tray->InitializeDesignatedObjectIDPanel(piece->Object().ObjectId());
            }
        }
        // After a commit the slot shows its new piece, otherwise the old one returns.
        piece->ShowCurrentImage();
        if (!committed) {
            GetEngine().Sound().Play(sound::Misfit);
        }
    }
    DestroyHoldUICopy();
    CheckGameEnd();
    if (committed) {
        SaveGameInProgress();
    }
}

void PuzzleBehaviour::PlayDropSound(int clearedLines) {
    GetEngine().Sound().Play(sound::Fit);
    if (clearedLines == 0) {
        GetEngine().Sound().Vibrate(sound::kFitVibration);
        return;
    }
    GetEngine().Sound().Play(sound::ClearSound(clearedLines));
    GetEngine().Sound().Vibrate(sound::kClearVibration);
}

void PuzzleBehaviour::DestroyHoldUICopy() {
    carried.DestroyHoldUICopy(GetWorld());
}

void PuzzleBehaviour::EndCarry() {
    if (!PanelHoldNow()) {
        return;
    }
    if (oldSelectUI) {
        if (StagePanel* field = stagePanel.Get()) {
            field->UpdatePanelImages(nullptr);
        }
        oldSelectUI = {};
    }
    if (SelectPanel* piece = carried.originalHoldUIInfo.Get()) {
        piece->ShowCurrentImage();
    }
    DestroyHoldUICopy();
}

void PuzzleBehaviour::CheckGameEnd() {
    UpdateStalemateFlag();
    if (GameParam::GetCurrentGameMode() == GAME_MODE::NORMAL) {
        UpdateScoreReachedFlag();
    }
}

void PuzzleBehaviour::UpdateStalemateFlag() {
    const StagePanel* field = stagePanel.Get();
    const SelectPanelSpace* tray = selectPanelSpace.Get();
    if (field == nullptr || tray == nullptr) {
        return;
    }
    std::array<SelectPanel::Piece, SelectPanelSpace::SlotCount> pieces{};
    std::size_t count = 0;
    for (const engine::Ref<SelectPanel>& piece : tray->GetSelectPanels()) {
        if (piece) {
            pieces[count++] = piece->GetPanelContent();
        }
    }
    stalemate = !FieldRules::AnyPieceFits(field->fieldPanels, std::span(pieces.data(), count));
}

void PuzzleBehaviour::UpdateScoreReachedFlag() {
    if (score >= targetScore) {
        GetEngine().Log().Log("score");
        scoreReached = true;
    }
}

void PuzzleBehaviour::OnCountdown() {
    // None was handed over for a retry: it starts a new game in the mode in play.
    std::optional<GameStart> handedOver = GameParam::TakeGameStart();
    start = handedOver ? std::move(*handedOver)
                       : GameStart::New(GameParam::GetCurrentGameMode(), SaveManager::LoadLevel(),
                                        StageTableManager::GetLength(GAME_MODE::NORMAL));
    StagePanel* field = stagePanel.Get();
    if (start.continued) {
        if (field != nullptr) {
            field->Restore(start.continued->field);
        }
        targetScore = start.continued->targetScore;
        return;
    }
    if (field != nullptr) {
        field->Initialize();
    }
    Initialize();
}

void PuzzleBehaviour::OnPlay() {
    EndCarry();
    scoreReached = false;
    stalemate = false;
    // Given back once: a later play start without a count-down deals a new tray.
    const std::optional<SavedGame> continued = std::exchange(start.continued, std::nullopt);
    score = continued ? continued->score : 0;
    drops = 0;
    SelectPanelSpace* tray = selectPanelSpace.Get();
    if (tray == nullptr) {
        return;
    }
    for (std::size_t slot = 0; slot < SavedGame::SlotCount; ++slot) {
        const int idx = static_cast<int>(slot);
        if (continued) {
            tray->RestoreDesignatedIdx(idx, continued->tray[slot], continued->trayTypes[slot]);
        } else {
            tray->InitiailzeDesignatedIdx(idx);
        }
    }
}

SavedGame PuzzleBehaviour::GameInProgress() const {
    SavedGame game;
    game.mode = start.mode;
    game.stageIdx = start.stageIdx;
    game.level = start.level;
    if (const StagePanel* field = stagePanel.Get()) {
        game.field = field->fieldPanels;
    }
    if (const SelectPanelSpace* tray = selectPanelSpace.Get()) {
        for (std::size_t slot = 0; slot < SavedGame::SlotCount; ++slot) {
            if (const SelectPanel* piece = tray->GetSelectPanels()[slot].Get()) {
                game.tray[slot] = piece->GetPanelContent();
                game.trayTypes[slot] = piece->GetThisType().value_or(SELECT_PANEL_TYPE::HORISONTAL);
            }
        }
    }
    game.score = score;
    game.targetScore = targetScore;
    game.scoreReached = scoreReached;
    game.stalemate = stalemate;
    return game;
}

void PuzzleBehaviour::SaveGameInProgress() {
    if (!SaveManager::SaveGameInProgress(GameInProgress()) && !GetGameEnd()) {
        continuesElsewhere = true;
    }
}

}  // namespace game
