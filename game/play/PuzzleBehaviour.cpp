// The drag loop, the drop and the end-of-game checks.
#include "game/play/PuzzleBehaviour.hpp"
#include "game/board/StageTableManager.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Platform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/board/StagePanel.hpp"
#include "game/play/PuzzleInputManager.hpp"
#include "game/play/SelectPanel.hpp"
#include "game/play/SelectPanelSpace.hpp"
#include "game/rules/FieldRules.hpp"
#include "game/rules/GameDefines.hpp"
#include "game/rules/ScoreLimit.hpp"
#include "game/save/SaveManager.hpp"
#include "game/shared/GameParam.hpp"
#include "game/shared/Texts.hpp"
#include "game/sound/GameSounds.hpp"

namespace game {

void PuzzleBehaviour::Initialize() {
    targetScore = GameDefines::GetTargetScore(SaveManager::LoadLevel());
}

void PuzzleBehaviour::OnUpdate() {
    if (GetEngine().GetPlatform().TakeFieldReadRequest()) {
        ReadField();
    }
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
        Carry(position, input->raisedScreenPosition);
    }
    if (released) {
        Drop();
    }
}

void PuzzleBehaviour::PickUp(engine::GameObject& slot) {
    if (const auto piece = slot.GetRef<SelectPanel>()) {
        carried.PickUp(slot, holdUICopySpace);
        GetEngine().Sound().Play(sound::PickUp);
        AnnouncePiece(*piece);
    }
}

void PuzzleBehaviour::ReadField() {
    const StagePanel* field = stagePanel.Get();
    if (field == nullptr) {
        return;
    }
    // One announcement, so that no row cuts off the one before it.
    std::string said;
    for (int row = 0; row < GameDefines::FieldRowCount; ++row) {
        std::string cells;
        for (int column = 0; column < GameDefines::FieldColummCount; ++column) {
            const GameDefines::PANEL_TYPE cell = field->fieldPanels[static_cast<std::size_t>(
                row * GameDefines::FieldColummCount + column)];
            const std::size_t index = GameDefines::Index(cell);
            cells += column == 0 ? "" : ", ";
            cells += std::string(index < std::size(texts::kCellNames) ? texts::kCellNames[index]
                                 : cell == GameDefines::PANEL_TYPE::_BLANK ? texts::kEmptyCell
                                                                           : texts::kFixedCell);
        }
        said += (row == 0 ? "" : " ") + texts::FieldRow(row + 1, cells);
    }
    GetEngine().GetPlatform().Announce(said);
}

void PuzzleBehaviour::AnnouncePiece(const SelectPanel& piece) {
    // The bar's three cells in the order they lie: left to right, or top to bottom.
    std::vector<std::string_view> names;
    for (const GameDefines::PANEL_TYPE cell : piece.GetPanelContent()) {
        if (GameDefines::Index(cell) < std::size(texts::kCellNames)) {
            names.push_back(texts::kCellNames[GameDefines::Index(cell)]);
        }
    }
    if (names.size() == 3) {
        // The block's top-middle cell is filled only by an upright bar.
        const bool upright =
            GameDefines::Index(piece.GetPanelContent()[1]) < std::size(texts::kCellNames);
        GetEngine().GetPlatform().Announce(
            texts::AnnouncePiece(upright, names[0], names[1], names[2]));
    }
}

engine::ObjectHandle PuzzleBehaviour::DropCell(engine::Vec2 raisedScreenPosition) const {
    const StagePanel* field = stagePanel.Get();
    const SelectPanel* piece = carried.originalHoldUIInfo.Get();
    if (field == nullptr || piece == nullptr) {
        return {};
    }
    const std::optional<engine::Vec2> point = field->CellPoint(raisedScreenPosition);
    if (!point) {
        return {};
    }
    const std::optional<int> cell =
        FieldRules::NearestFit(field->fieldPanels, piece->GetPanelContent(), point->x, point->y);
    return cell ? field->fieldPanelArray[static_cast<std::size_t>(*cell)] : engine::ObjectHandle{};
}

// From the tray's size at the tray to the field's cell size over the field.
void PuzzleBehaviour::GrowCarriedPiece(engine::Vec2 raisedScreenPosition) {
    const StagePanel* field = stagePanel.Get();
    const SelectPanelSpace* tray = selectPanelSpace.Get();
    const engine::GameObject* cell = field != nullptr ? field->fieldPanelArray[0].Get() : nullptr;
    if (cell == nullptr || tray == nullptr) {
        return;
    }
    const engine::UiSystem& ui = GetEngine().Ui();
    const std::optional<engine::Rect> over = ui.ScreenRect(field->Object());
    const std::optional<engine::Rect> from = ui.ScreenRect(tray->Object());
    float growth = 1.0F;
    if (over && from) {
        const auto away = [&](engine::Vec2 p) {
            const float dx = std::max({over->x - p.x, 0.0F, p.x - (over->x + over->width)});
            const float dy = std::max({over->y - p.y, 0.0F, p.y - (over->y + over->height)});
            return std::sqrt(dx * dx + dy * dy);
        };
        const float span = away({from->x + from->width * 0.5F, from->y + from->height * 0.5F});
        growth = span > 0.0F ? 1.0F - away(raisedScreenPosition) / span : 1.0F;
    }
    carried.Grow(growth, cell->Size().y);
}

void PuzzleBehaviour::Carry(engine::Vec2 canvasPosition, engine::Vec2 raisedScreenPosition) {
    if (engine::GameObject* node = carried.holdUICopyRTr.Get()) {
        node->SetLocalPosition({canvasPosition.x, canvasPosition.y, 0.0F});
    }
    GrowCarriedPiece(raisedScreenPosition);
    StagePanel* field = stagePanel.Get();
    SelectPanel* copyPiece = carried.holdUICopyInfo.Get();
    SelectPanel* piece = carried.originalHoldUIInfo.Get();
    if (field == nullptr || copyPiece == nullptr || piece == nullptr) {
        return;
    }
    // A cell that stays the drop's place is previewed once.
    const engine::ObjectHandle target = DropCell(raisedScreenPosition);
    if (target == oldSelectUI) {
        return;
    }
    const std::optional<int> idx =
        target ? field->GetSelectedObjIdx(target->ObjectId()) : std::nullopt;
    if (idx && field->PreviewDrop(*idx, piece->GetPanelContent())) {
        copyPiece->HideCurrentImage();  // the ghost on the field stands in for the copy
        oldSelectUI = target;
        return;
    }
    copyPiece->ShowCurrentImage();
    field->UpdatePanelImages(nullptr);
    oldSelectUI = {};
}

// Every drop of the player's comes here: on the cell the preview showed, or nowhere.
void PuzzleBehaviour::Drop() {
    StagePanel* field = stagePanel.Get();
    SelectPanel* piece = carried.originalHoldUIInfo.Get();
    const engine::ObjectHandle previewed = std::exchange(oldSelectUI, {});
    bool committed = false;
    if (field != nullptr && piece != nullptr) {
        committed = previewed && field->OverwritePanelInfo(previewed->ObjectId(),
                                                           piece->GetPanelContent(), false);
        if (!committed) {
            field->UpdatePanelImages(nullptr);  // the ghost, if any, goes
        } else {
            const FieldScan cleared = field->ClearCompletedLines();
            score = AddPoints(score, cleared.Points());
            ++drops;
            PlayDropSound(cleared.lineCount);
            GetEngine().GetPlatform().Announce(
                texts::AnnounceDrop(cleared.clearedCells, cleared.lineCount, cleared.Points(),
                                    score, start.mode == GAME_MODE::ENDLESS ? 0 : targetScore));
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
    UpdateTrayFits();
}

void PuzzleBehaviour::UpdateTrayFits() {
    const StagePanel* field = stagePanel.Get();
    const SelectPanelSpace* tray = selectPanelSpace.Get();
    if (field == nullptr || tray == nullptr) {
        return;
    }
    for (std::size_t slot = 0; slot < trayFits.size(); ++slot) {
        SelectPanel* piece = tray->GetSelectPanels()[slot].Get();
        trayFits[slot] = piece == nullptr || FieldRules::PieceFitsAnywhere(
                                                 field->fieldPanels, piece->GetPanelContent());
        if (piece != nullptr) {
            piece->ShowFits(trayFits[slot]);
        }
    }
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
    UpdateTrayFits();
    GetEngine().GetPlatform().Announce(
        start.mode == GAME_MODE::ENDLESS
            ? std::string(texts::kAnnounceEndlessStart)
            : texts::AnnounceStageStart(static_cast<long long>(start.level) + 1, targetScore));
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
