// The drag loop, the drop and the end-of-game checks.
#include "game/play/PuzzleBehaviour.hpp"

#include <array>
#include <cstddef>
#include <span>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/board/StagePanel.hpp"
#include "game/play/PuzzleInputManager.hpp"
#include "game/play/SelectPanel.hpp"
#include "game/play/SelectPanelSpace.hpp"
#include "game/rules/FieldRules.hpp"
#include "game/rules/GameDefines.hpp"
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
        sound::Play(sound::PickUp);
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
            score += field->CheckDeleteCombination();
            PlayDropSound(field->lastDeleteLineCount);
            if (SelectPanelSpace* tray = selectPanelSpace.Get()) {
                tray->InitializeDesignatedObjectIDPanel(piece->Object().ObjectId());
            }
        }
        // After a commit the slot shows its new piece, otherwise the old one returns.
        piece->ShowCurrentImage();
        if (!committed) {
            sound::Play(sound::Misfit);
        }
    }
    DestroyHoldUICopy();
    CheckGameEnd();
    if (committed) {
        SaveGameInProgress();
    }
}

void PuzzleBehaviour::PlayDropSound(int clearedLines) {
    sound::Play(sound::Fit);
    if (clearedLines == 0) {
        sound::Buzz(sound::kFitVibration);
        return;
    }
    sound::Play(sound::ClearSound(clearedLines));
    sound::Buzz(sound::kClearVibration);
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
        engine::Engine::Current().Log().Log("score");
        scoreReached = true;
    }
}

void PuzzleBehaviour::OnCountdown() {
    resuming = GameParam::TakeContinueGame();
    StagePanel* field = stagePanel.Get();
    if (resuming) {
        if (field != nullptr) {
            field->Restore(resuming->field);
        }
        targetScore = resuming->targetScore;
        startedMode = resuming->mode;
        startedStageIdx = resuming->stageIdx;
        startedLevel = resuming->level;
        return;
    }
    if (field != nullptr) {
        field->Initialize();
        startedStageIdx = field->SetStageIdx();
    }
    Initialize();
    startedMode = GameParam::GetCurrentGameMode();
    startedLevel = SaveManager::LoadLevel();
}

void PuzzleBehaviour::OnPlay() {
    EndCarry();
    scoreReached = false;
    stalemate = false;
    score = 0;
    SelectPanelSpace* tray = selectPanelSpace.Get();
    if (resuming) {
        score = resuming->score;
        for (std::size_t slot = 0; tray != nullptr && slot < SavedGame::SlotCount; ++slot) {
            tray->RestoreDesignatedIdx(static_cast<int>(slot), resuming->tray[slot],
                                       resuming->trayTypes[slot]);
        }
        resuming.reset();
        return;
    }
    if (tray != nullptr) {
        tray->InitiailzeDesignatedIdx(0);
        tray->InitiailzeDesignatedIdx(1);
        tray->InitiailzeDesignatedIdx(2);
    }
}

SavedGame PuzzleBehaviour::GameInProgress() const {
    SavedGame game;
    game.mode = startedMode;
    game.stageIdx = startedStageIdx;
    game.level = startedLevel;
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

void PuzzleBehaviour::SaveGameInProgress() const {
    SaveManager::SaveGameInProgress(GameInProgress());
}

void PuzzleBehaviour::RemapReferences(const engine::ReferenceRemap& remap) {
    remap(puzzleInputManager);
    remap(selectPanelSpace);
    remap(holdUICopySpace);
    remap(stagePanel);
    carried.Remap(remap);
    remap(oldSelectUI);
}

}  // namespace game
