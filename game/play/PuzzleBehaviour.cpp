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
#include "game/save/Records.hpp"
#include "game/save/SaveManager.hpp"
#include "game/shared/DailyToday.hpp"
#include "game/shared/GameParam.hpp"
#include "game/shared/Phrases.hpp"
#include "game/shared/Texts.hpp"
#include "game/shared/Translator.hpp"
#include "game/sound/GameSounds.hpp"

namespace game {
namespace {

// After a drop: "6 cells in 2 lines, 12 points. Score 24 of 35."; without a target "Score 24.";
// a drop that clears nothing says only the score.
std::string AnnounceDrop(Translator& tr, const FieldScan& cleared, int score, int target) {
    std::string said;
    if (cleared.lineCount > 0) {
        said = tr(texts::kAnnounceCleared, cleared.lineCount,
                  {{"cells", cleared.clearedCells}, {"lines", cleared.lineCount}}) +
               " " + tr(texts::kAnnouncePoints, cleared.Points(), {{"points", cleared.Points()}}) +
               " ";
    }
    // A target of 0 means that there is none; CommitDrop passes 0 for an endless game.
    return said + (target > 0 ? tr(texts::kAnnounceScoreOf, {{"score", score}, {"target", target}})
                              : tr(texts::kAnnounceScore, {{"score", score}}));
}

}  // namespace

// Sets nothing but the target, from the saved level. OnCountdown calls it for a new game that is
// neither daily nor continued, since those two bring their own target.
void PuzzleBehaviour::Initialize() {
    targetScore = GameDefines::GetTargetScore(SaveManager::LoadLevel());
}

// Handles one frame in a fixed order: a requested read-out of the field, a running replay, the
// pointer, then the keys. Within the pointer part a piece is picked up before it is carried and
// carried before it is dropped, so a press and a release in the same frame still pass through all
// three steps, and the drop finds the target that Carry has just chosen.
void PuzzleBehaviour::OnUpdate() {
    if (GetEngine().GetPlatform().TakeFieldReadRequest()) {
        ReadField();
    }
    if (Replaying()) {
        // While a replay runs, the frame ends in this branch, so neither the pointer nor the keys
        // can disturb it. Moves are spaced by the clock, and none is played once the game has
        // ended.
        if (!GetGameEnd() && GetEngine().GetTime().Now() >= replayMoveAt) {
            PlayReplayMove();
            replayMoveAt = GetEngine().GetTime().Now() + kReplayMoveSeconds;
        }
        return;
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
    const std::optional<PointerTap> tap = input->tap;
    if (engine::GameObject* slot = pressedSlot.Get()) {
        PickUp(*slot);
    }
    // The state is asked for again because PickUp may just have started a carry; the copy is then
    // placed under the pointer in its first frame.
    if (PanelHoldNow()) {
        Carry(position, input->raisedScreenPosition);
    }
    if (released) {
        engine::GameObject* slot = carried.originalHoldUI.Get();
        // A release that counts as a tap on the slot the piece came from selects or deselects it
        // instead of dropping it. PickUp has already cleared the selection by now, so
        // carryWasSelected is what still tells the two cases apart.
        if (tap && slot != nullptr && tap->slot == carried.originalHoldUI) {
            TapSlot(*slot, carryWasSelected);
        } else {
            Drop();
        }
    } else if (tap && !PanelHoldNow()) {
        TapAway(*tap);
    }
    const std::span<const engine::KeyAction> keys = GetEngine().Keys().All();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A carry owns the input: its keys do nothing, not even for the focus ring.
        if (PanelHoldNow() || OnKey(keys[i])) {
            GetEngine().TakeKey(i);
        }
    }
}

// Returns true when the key is used up here and false when it is left to others. Without a
// selection a key can only pick a piece. With one, the arrows move the previewed cell, Next and
// Previous change the piece, and Press drops it. The direct picks and Back are dealt with first,
// before the tray is searched for the selected slot.
bool PuzzleBehaviour::OnKey(engine::KeyAction key) {
    using engine::KeyAction;
    const SelectPanelSpace* tray = selectPanelSpace.Get();
    if (tray == nullptr) {
        return false;
    }
    // Picking the slot that is already selected lets it go. Otherwise the selection has to be made
    // before the preview, because PreviewKeyCell reads the piece from selectedSlot.
    const auto pick = [&](int slot) {
        const engine::ObjectHandle handle =
            tray->GetSelectPanelsTr()[static_cast<std::size_t>(slot)];
        if (selectedSlot == handle) {
            CancelSelection();
            return;
        }
        Select(handle);
        PreviewKeyCell(true);
    };
    constexpr int columns = GameDefines::FieldColummCount;
    constexpr int rows = GameDefines::FieldRowCount;
    // Without an earlier cell the keys start at row 2, column 2, both counted from 0. On a field 6
    // columns wide that is cell 14, and 14 / 6 and 14 % 6 give back 2 and 2.
    const int at = keyCell.value_or(2 * columns + 2);
    const int row = at / columns;
    const int column = at % columns;
    switch (key) {
        case KeyAction::Pick1:
            pick(0);
            return true;
        case KeyAction::Pick2:
            pick(1);
            return true;
        case KeyAction::Pick3:
            pick(2);
            return true;
        case KeyAction::Back:
            // With nothing to put back it is the Menu button's, which backs out of the game.
            if (!selectedSlot) {
                return false;
            }
            CancelSelection();
            return true;
        default:
            break;
    }
    const std::optional<int> selected = SelectedSlot();
    if (!selected) {
        // Across the tray the arrows pick a piece too; Tab, up, down and press are the focus
        // ring's, over the game's buttons.
        if (key == KeyAction::Left || key == KeyAction::Right) {
            // Left enters the tray at its last slot and Right at its first.
            pick(key == KeyAction::Left ? SelectPanelSpace::SlotCount - 1 : 0);
            return true;
        }
        return false;
    }
    switch (key) {
        case KeyAction::Left:
            // The column stops at the edge. Without the limit, Left from column 0 would land on
            // the last cell of the row above, and from cell 0 on -1.
            keyCell = row * columns + std::max(column - 1, 0);
            break;
        case KeyAction::Right:
            keyCell = row * columns + std::min(column + 1, columns - 1);
            break;
        case KeyAction::Up:
            keyCell = std::max(row - 1, 0) * columns + column;
            break;
        case KeyAction::Down:
            keyCell = std::min(row + 1, rows - 1) * columns + column;
            break;
        case KeyAction::Next:
        case KeyAction::Previous:
            // Adding SlotCount - 1 steps back by one without going below zero: with three slots,
            // Previous from slot 0 gives (0 + 2) % 3 = 2.
            pick((*selected + (key == KeyAction::Next ? 1 : SelectPanelSpace::SlotCount - 1)) %
                 SelectPanelSpace::SlotCount);
            return true;
        case KeyAction::Press:
            // The preview cell is set only where the piece fits, so Press does nothing elsewhere.
            // Passing that same cell to TapAway makes it look like the second tap on it, which
            // drops the piece.
            if (tapPreviewCell) {
                PointerTap again{{}, {}, tapPreviewCell};
                TapAway(again);
            }
            return true;
        default:
            // With a piece selected, the remaining keys are used up without effect, so they do not
            // reach the focus ring.
            return true;
    }
    PreviewKeyCell(false);
    return true;
}

// Shows the selected piece at the key cell and announces whether it fits there. With picked set,
// the description of the piece is put in front, in the same announcement, because the player has
// just changed pieces. Nothing happens without a selected piece or a field.
void PuzzleBehaviour::PreviewKeyCell(bool picked) {
    engine::GameObject* slot = selectedSlot.Get();
    SelectPanel* piece = slot != nullptr ? slot->GetComponent<SelectPanel>() : nullptr;
    StagePanel* field = stagePanel.Get();
    if (piece == nullptr || field == nullptr) {
        return;
    }
    const int cell = keyCell.value_or(2 * GameDefines::FieldColummCount + 2);
    keyCell = cell;
    const bool fits = field->PreviewDrop(cell, piece->GetPanelContent());
    // An empty handle records that the piece does not fit here, and also replaces the preview cell
    // of the previous position.
    tapPreviewCell =
        fits ? field->fieldPanelArray[static_cast<std::size_t>(cell)] : engine::ObjectHandle{};
    piece->ShowFits(fits);
    std::string said = PreviewText(*piece, cell, fits);
    if (picked) {
        if (const std::optional<std::string> named = PieceText(*piece)) {
            said = AnnouncePieceAndPreview(Tr(GetEngine()), *named, said);
        }
    }
    GetEngine().GetPlatform().Announce(said);
}

// Describes a cell and what a drop there would do. The line count comes from running the drop rule
// on the field's cells and reading the resulting scan, without placing the piece; it stays 0 when
// the piece does not fit.
std::string PuzzleBehaviour::PreviewText(const SelectPanel& piece, int cell, bool fits) const {
    int lines = 0;
    if (const StagePanel* field = stagePanel.Get(); fits && field != nullptr) {
        if (const std::optional<FieldDrop> drop =
                FieldRules::DropPiece(field->fieldPanels, cell, piece.GetPanelContent())) {
            lines = drop->scan.lineCount;
        }
    }
    constexpr int columns = GameDefines::FieldColummCount;
    // Rows and columns are spoken from 1: on a field 6 columns wide, cell 14 is row 3, column 3.
    return AnnouncePreview(Tr(GetEngine()), cell / columns + 1, cell % columns + 1, fits, lines);
}

void PuzzleBehaviour::PickUp(engine::GameObject& slot) {
    if (const auto piece = slot.GetRef<SelectPanel>()) {
        // A press on the selected piece may still end as a tap that lets it go.
        carryWasSelected = selectedSlot == slot.Handle();
        // This has to follow the comparison above, which still needs selectedSlot, and come before
        // the copy is made, so that the slot is copied without its selected look.
        CancelSelection();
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
    Translator& tr = Tr(GetEngine());
    std::string said;
    for (int row = 0; row < GameDefines::FieldRowCount; ++row) {
        std::string cells;
        for (int column = 0; column < GameDefines::FieldColummCount; ++column) {
            const GameDefines::PANEL_TYPE cell = field->fieldPanels[static_cast<std::size_t>(
                row * GameDefines::FieldColummCount + column)];
            const std::size_t index = GameDefines::Index(cell);
            cells += column == 0 ? "" : ", ";
            // An index inside kCellNames has a name of its own. Of the values beyond it, _BLANK is
            // read as empty and the others as fixed.
            cells += tr(index < texts::kCellNames.size()          ? texts::kCellNames[index]
                        : cell == GameDefines::PANEL_TYPE::_BLANK ? texts::kEmptyCell
                                                                  : texts::kFixedCell);
        }
        said += (row == 0 ? "" : " ") +
                tr(texts::kFieldRow, {{"row", std::to_string(row + 1)}, {"cells", cells}});
    }
    GetEngine().GetPlatform().Announce(said);
}

void PuzzleBehaviour::AnnouncePiece(const SelectPanel& piece) {
    if (const std::optional<std::string> said = PieceText(piece)) {
        GetEngine().GetPlatform().Announce(*said);
    }
}

std::optional<std::string> PuzzleBehaviour::PieceText(const SelectPanel& piece) const {
    // The bar's three cells in the order they lie: left to right, or top to bottom.
    Translator& tr = Tr(GetEngine());
    // Cells without a name are left out. If the number of names is not exactly three, there is no
    // text, and the callers say nothing about the piece itself.
    std::vector<std::string> names;
    for (const GameDefines::PANEL_TYPE cell : piece.GetPanelContent()) {
        if (GameDefines::Index(cell) < texts::kCellNames.size()) {
            names.push_back(tr(texts::kCellNames[GameDefines::Index(cell)]));
        }
    }
    if (names.size() != 3) {
        return std::nullopt;
    }
    // The block's top-middle cell is filled only by an upright bar.
    const bool upright = GameDefines::Index(piece.GetPanelContent()[1]) < texts::kCellNames.size();
    return tr(upright ? texts::kAnnounceUpright : texts::kAnnounceAcross,
              {{"first", names[0]}, {"second", names[1]}, {"third", names[2]}});
}

// Ends a carry that turned out to be a tap. EndCarry returns the piece and clears the selection,
// so a slot that was selected before the press ends up unselected, and one that was not becomes
// the selected slot.
void PuzzleBehaviour::TapSlot(engine::GameObject& slot, bool wasSelected) {
    const engine::ObjectHandle handle = slot.Handle();
    EndCarry();
    if (!wasSelected) {
        Select(handle);
    }
}

// The former selection is cleared first, so at most one slot is selected. If the handle leads to
// no object, or to one without a piece, nothing is selected afterwards.
void PuzzleBehaviour::Select(engine::ObjectHandle slot) {
    CancelSelection();
    if (engine::GameObject* object = slot.Get()) {
        if (SelectPanel* piece = object->GetComponent<SelectPanel>()) {
            piece->ShowSelected(true);
            selectedSlot = slot;
        }
    }
}

// Handles a tap made while nothing is carried, as well as the Press key. The first tap on a
// fitting cell previews the selected piece, a second on the same cell drops it, and a tap on no
// cell at all cancels the selection.
void PuzzleBehaviour::TapAway(const PointerTap& tap) {
    engine::GameObject* slot = selectedSlot.Get();
    SelectPanel* piece = slot != nullptr ? slot->GetComponent<SelectPanel>() : nullptr;
    StagePanel* field = stagePanel.Get();
    if (piece == nullptr || field == nullptr || !tap.cell) {
        CancelSelection();
        return;
    }
    if (tap.cell == tapPreviewCell) {
        // The second tap on the previewed cell: the ghost it shows is what drops.
        const engine::ObjectHandle cell = tapPreviewCell;
        // The selection is cleared by hand here. CancelSelection would also wipe the ghost and put
        // back the old fit display before the drop has taken place.
        piece->ShowSelected(false);
        selectedSlot = {};
        tapPreviewCell = {};
        Drop(piece, cell);
        return;
    }
    // The tapped cell also becomes the key cell, so the arrows go on from there. If the object is
    // not one of the field's cells, the key cell is forgotten.
    const std::optional<int> idx = field->GetSelectedObjIdx(tap.cell->ObjectId());
    keyCell = idx;
    const bool fits = idx && field->PreviewDrop(*idx, piece->GetPanelContent());
    if (idx) {
        GetEngine().GetPlatform().Announce(PreviewText(*piece, *idx, fits));
    }
    if (fits) {
        tapPreviewCell = tap.cell;
        piece->ShowFits(true);
        return;
    }
    // The piece does not fit here, so an earlier ghost goes too, but the piece stays selected and
    // another cell can be tried.
    field->UpdatePanelImages(nullptr);
    tapPreviewCell = {};
}

// Takes back everything a selection shows. The fit display returns to the value in trayFits,
// because a preview may have changed it, and a ghost is removed only if a preview cell is set. The
// fields are emptied last, since the steps before read them.
void PuzzleBehaviour::CancelSelection() {
    if (const std::optional<int> slot = SelectedSlot()) {
        if (SelectPanel* piece = selectedSlot->GetComponent<SelectPanel>()) {
            piece->ShowSelected(false);
            piece->ShowFits(trayFits[static_cast<std::size_t>(*slot)]);
        }
    }
    if (tapPreviewCell) {
        if (StagePanel* field = stagePanel.Get()) {
            field->UpdatePanelImages(nullptr);
        }
    }
    selectedSlot = {};
    tapPreviewCell = {};
}

// Gives the selected slot's number by comparing its object with those of the tray's pieces. There
// is no number when nothing is selected or the object is not found in the tray.
std::optional<int> PuzzleBehaviour::SelectedSlot() const {
    const SelectPanelSpace* tray = selectPanelSpace.Get();
    if (tray == nullptr || !selectedSlot) {
        return std::nullopt;
    }
    for (std::size_t slot = 0; slot < SelectPanelSpace::SlotCount; ++slot) {
        if (tray->GetSelectPanels()[slot].Object() == selectedSlot) {
            return static_cast<int>(slot);
        }
    }
    return std::nullopt;
}

// Finds where the carried piece would land. The screen point is turned into a point on the field,
// from which NearestFit picks a cell using the field's contents and the piece. The result is empty
// without a field or a piece, when the point has no place on the field, or when no cell is found.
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
    // If either rectangle is unknown, the copy takes its full size.
    float growth = 1.0F;
    if (over && from) {
        // Gives the distance from a point to the field's rectangle, which is 0 inside it. With x
        // 100 and width 200, a point at x 60 has dx 40 and one at x 350 has dx 50.
        const auto away = [&](engine::Vec2 p) {
            const float dx = std::max({over->x - p.x, 0.0F, p.x - (over->x + over->width)});
            const float dy = std::max({over->y - p.y, 0.0F, p.y - (over->y + over->height)});
            return std::sqrt(dx * dx + dy * dy);
        };
        const float span = away({from->x + from->width * 0.5F, from->y + from->height * 0.5F});
        // Growth rises evenly as the piece nears the field, measured against the tray centre's
        // distance: with that centre 200 away, a point 50 away gives 0.75. Farther away than the
        // centre the value turns negative, which Grow clamps. A centre inside the field has
        // distance 0 and is kept out of the division.
        growth = span > 0.0F ? 1.0F - away(raisedScreenPosition) / span : 1.0F;
    }
    carried.Grow(growth, cell->Size().y);
}

// Moves and sizes the copy on every call but changes the field's preview only when the target cell
// changes. The two positions have separate uses: canvasPosition places the copy, while
// raisedScreenPosition decides its growth and the target.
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
    // There is no place for the piece here, so the copy's own cells come back and the ghost goes.
    // With oldSelectUI empty, a release now drops nowhere.
    copyPiece->ShowCurrentImage();
    field->UpdatePanelImages(nullptr);
    oldSelectUI = {};
}

void PuzzleBehaviour::Drop() {
    // The target is taken out of oldSelectUI as it is handed over, so the next carry does not
    // begin with the cell of this one.
    Drop(carried.originalHoldUIInfo.Get(), std::exchange(oldSelectUI, {}));
}

// Every drop of the player's comes here, carried or tapped: on the cell the preview showed, or
// nowhere.
void PuzzleBehaviour::Drop(SelectPanel* piece, engine::ObjectHandle previewed) {
    StagePanel* field = stagePanel.Get();
    bool committed = false;
    if (field != nullptr && piece != nullptr) {
        const std::optional<int> cell =
            previewed ? field->GetSelectedObjIdx(previewed->ObjectId()) : std::nullopt;
        const std::optional<int> slot = SlotOf(*piece);
        committed = previewed && CommitDrop(*piece, previewed);
        // Only a drop that took place in a daily game is noted. NoteShuffle and PlayReplayMove add
        // to the same list, so it keeps the moves in the order they were played.
        if (committed && daily && cell && slot) {
            dailyMoves.push_back(DailyMove::Drop(*slot, *cell));
        }
        if (!committed) {
            field->UpdatePanelImages(nullptr);  // the ghost, if any, goes
        }
        // After a commit the slot shows its new piece, otherwise the old one returns.
        piece->ShowCurrentImage();
        if (!committed) {
            GetEngine().Sound().Play(sound::Misfit);
        }
    }
    DestroyHoldUICopy();
    // The checks run before the save, so the stored game has the flags that result from this drop.
    CheckGameEnd();
    if (committed) {
        SaveGameInProgress();
    }
}

// Places the piece and carries out all that follows, for the player and the replay alike. If the
// field refuses the piece, it returns false before the score, the sounds or the tray are touched.
// The score is raised before the announcement, which reads out the new total, and the slot
// receives its next piece last.
bool PuzzleBehaviour::CommitDrop(SelectPanel& piece, engine::ObjectHandle cell) {
    StagePanel* field = stagePanel.Get();
    if (field == nullptr || !cell ||
        !field->OverwritePanelInfo(cell->ObjectId(), piece.GetPanelContent(), false)) {
        return false;
    }
    const FieldScan cleared = field->ClearCompletedLines();
    score = AddPoints(score, cleared.Points());
    ++drops;
    GetEngine().GetPlatform().Announce(AnnounceDrop(
        Tr(GetEngine()), cleared, score, start.mode == GAME_MODE::ENDLESS ? 0 : targetScore));
    // Another player's game, watched, is no record of this one's.
    if (start.replay.empty()) {
        Records(GetEngine().Prefs()).AddDrop(cleared.Points());
    }
    PlayDropSound(cleared.lineCount);
    if (SelectPanelSpace* tray = selectPanelSpace.Get()) {
        tray->InitializeDesignatedObjectIDPanel(piece.Object().ObjectId());
    }
    return true;
}

// Plays the next recorded move through the same tray and CommitDrop calls as live play. There must
// be a move left at replayNext, which advances whether or not the move can be played. Slot and
// cell numbers are checked against their ranges before they are used as indexes.
void PuzzleBehaviour::PlayReplayMove() {
    const DailyMove move = start.replay[replayNext++];
    SelectPanelSpace* tray = selectPanelSpace.Get();
    StagePanel* field = stagePanel.Get();
    SelectPanel* piece =
        tray != nullptr && move.slot >= 0 && move.slot < SelectPanelSpace::SlotCount
            ? tray->GetSelectPanels()[static_cast<std::size_t>(move.slot)].Get()
            : nullptr;
    bool played = false;
    if (piece != nullptr && field != nullptr) {
        if (move.kind == DailyMove::Kind::Shuffle) {
            tray->ShuffleDesignatedIdx(move.slot);
            played = true;
        } else if (move.cell >= 0 && static_cast<std::size_t>(move.cell) < GameDefines::FieldSize) {
            played =
                CommitDrop(*piece, field->fieldPanelArray[static_cast<std::size_t>(move.cell)]);
            piece->ShowCurrentImage();
        }
    }
    if (played) {
        // Replayed moves are noted like the player's own, so the list is complete if the player
        // goes on from here.
        dailyMoves.push_back(move);
    } else {
        // A move this game does not allow: the rest plays nothing, the player takes over.
        replayNext = start.replay.size();
    }
    CheckGameEnd();
}

// Compares addresses, so the piece has to be the tray's own; the carried copy would not be found.
std::optional<int> PuzzleBehaviour::SlotOf(const SelectPanel& piece) const {
    if (const SelectPanelSpace* tray = selectPanelSpace.Get()) {
        const auto& panels = tray->GetSelectPanels();
        for (std::size_t slot = 0; slot < panels.size(); ++slot) {
            if (panels[slot].Get() == &piece) {
                return static_cast<int>(slot);
            }
        }
    }
    return std::nullopt;
}

void PuzzleBehaviour::NoteShuffle(int slot) {
    if (daily) {
        dailyMoves.push_back(DailyMove::Shuffle(slot));
    }
}

void PuzzleBehaviour::PlayDropSound(int clearedLines) {
    // Every placed piece gets this sound. A clear adds a second one chosen by its number of lines,
    // and has its own vibration in place of the plain one.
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

// Breaks off a carry without a drop and clears the selection even when nothing is carried. The
// slot's cells must be shown before the copy is destroyed, because that step also forgets which
// piece was carried.
void PuzzleBehaviour::EndCarry() {
    CancelSelection();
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

// A stalemate is looked for in every mode. The score check is left out in an endless game, which
// is not played to a target.
void PuzzleBehaviour::CheckGameEnd() {
    UpdateStalemateFlag();
    if (GameParam::GetCurrentGameMode() != GAME_MODE::ENDLESS) {
        UpdateScoreReachedFlag();
    }
}

void PuzzleBehaviour::UpdateStalemateFlag() {
    const StagePanel* field = stagePanel.Get();
    const SelectPanelSpace* tray = selectPanelSpace.Get();
    if (field == nullptr || tray == nullptr) {
        return;
    }
    // The pieces are packed at the front without gaps: if only slots 0 and 2 hold one, count is 2
    // and just the first two entries are tested.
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

// Works out for each slot whether its piece fits anywhere, shows it, and stores it for
// CancelSelection to restore later. A slot without a piece counts as fitting.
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
    // Reaching the target exactly is enough: 35 of 35 sets the flag. It then stays set until
    // OnPlay clears it.
    if (score >= targetScore) {
        GetEngine().Log().Log("score");
        scoreReached = true;
    }
}

// Prepares the field and the target; OnPlay then sets the score and fills the tray. A daily game
// takes both from its puzzle, a continued one from the saved game, and any other gets a newly
// initialised field and the target of the saved level.
void PuzzleBehaviour::OnCountdown() {
    // None was handed over for a retry: it starts a new game in the mode in play.
    std::optional<GameStart> handedOver = GameParam::TakeGameStart();
    // The day has to be read before start is replaced in the next statement.
    const std::optional<CalendarDate> playedDay = start.dailyDate;
    start = handedOver ? std::move(*handedOver)
                       : GameStart::New(GameParam::GetCurrentGameMode(), SaveManager::LoadLevel(),
                                        StageTableManager::GetLength(GAME_MODE::NORMAL));
    daily.reset();
    StagePanel* field = stagePanel.Get();
    if (start.mode == GAME_MODE::DAILY) {
        // A retry plays the day it retries, even past midnight.
        if (!start.dailyDate) {
            start.dailyDate = playedDay ? *playedDay : TodaysDate();
        }
        daily = DailyPuzzleOf(*start.dailyDate);
    }
    // Recorded moves are kept for a daily game alone, because they belong to its fixed field and
    // tray.
    if (!daily) {
        start.replay.clear();
    }
    if (daily) {
        if (field != nullptr) {
            field->Restore(daily->field);
        }
        targetScore = daily->target;
        return;
    }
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

// Starts play on the field that OnCountdown prepared. A carry or selection left over is ended
// first, while the tray still holds the piece it belongs to, and then the counters, flags and move
// list are reset.
void PuzzleBehaviour::OnPlay() {
    EndCarry();
    keyCell.reset();
    scoreReached = false;
    stalemate = false;
    // Given back once: a later play start without a count-down deals a new tray.
    const std::optional<SavedGame> continued = std::exchange(start.continued, std::nullopt);
    score = continued ? continued->score : 0;
    drops = 0;
    dailyMoves.clear();
    replayNext = 0;
    // The first replayed move waits a full interval too, so the starting position can be seen.
    replayMoveAt = GetEngine().GetTime().Now() + kReplayMoveSeconds;
    SelectPanelSpace* tray = selectPanelSpace.Get();
    if (tray == nullptr) {
        return;
    }
    if (daily) {
        tray->UseDailyTray(daily->StartTray());
        // The fit display is refreshed only after the tray is filled, so that it matches the new
        // pieces.
        UpdateTrayFits();
        GetEngine().GetPlatform().Announce(AnnounceDailyStart(
            Tr(GetEngine()), daily->date.month, daily->date.day, Replaying(), targetScore));
        return;
    }
    // The tray may still be set up for an earlier daily game, so this comes before any slot is
    // dealt.
    tray->UseRandomDraws();
    for (std::size_t slot = 0; slot < SavedGame::SlotCount; ++slot) {
        const int idx = static_cast<int>(slot);
        if (continued) {
            tray->RestoreDesignatedIdx(idx, continued->tray[slot], continued->trayTypes[slot]);
        } else {
            tray->InitiailzeDesignatedIdx(idx);
        }
    }
    UpdateTrayFits();
    // Levels count from 0 but stages are spoken from 1, so level 0 is announced as stage 1.
    GetEngine().GetPlatform().Announce(
        start.mode == GAME_MODE::ENDLESS
            ? Tr(GetEngine())(texts::kAnnounceEndlessStart)
            : Tr(GetEngine())(
                  texts::kAnnounceStageStart, targetScore,
                  {{"stage", static_cast<long long>(start.level) + 1}, {"target", targetScore}}));
}

// Collects the present state into one value without changing the game. If the field, the tray or a
// piece is absent, its part keeps the defaults of SavedGame.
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
                // A piece that reports no type is stored as HORISONTAL.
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
    // A daily game is not kept: it is replayed from its start instead.
    if (daily) {
        return;
    }
    // The save is the first operand, so it is attempted even when the game has ended. A failed
    // save sets continuesElsewhere only while the game is still going.
    if (!SaveManager::SaveGameInProgress(GameInProgress()) && !GetGameEnd()) {
        continuesElsewhere = true;
    }
}

}  // namespace game
