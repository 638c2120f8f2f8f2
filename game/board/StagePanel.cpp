// The field's stage load, drawing, hit test, placement and clearing.
#include "game/board/StagePanel.hpp"

#include <cstddef>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/board/PanelPictures.hpp"
#include "game/board/StageTableManager.hpp"
#include "game/play/DeleteLine.hpp"
#include "game/play/DeleteScoreBehaviour.hpp"
#include "game/play/PanelDeleteBehaviour.hpp"
#include "game/rules/FieldRules.hpp"
#include "game/save/SaveManager.hpp"
#include "game/shared/GameParam.hpp"

namespace game {
namespace {

using PANEL_TYPE = GameDefines::PANEL_TYPE;
constexpr std::size_t kFieldSize = GameDefines::FieldSize;
// A previewed piece shows through, unlike the cells it would become.
constexpr engine::Color kGhost{1.0F, 1.0F, 1.0F, 0.5F};

}  // namespace

// Shared by the field and the menu preview. It touches only the enabled flag and the sprite; tint
// and highlights are left to the caller. Cells without an image are skipped.
void StagePanel::DrawPanelImages(const CellImages& images, const Field& source,
                                 const engine::SpriteRef& emptySprite) {
    const auto& sprites = PanelPictures::PanelSprites();
    for (std::size_t i = 0; i < kFieldSize; ++i) {
        engine::Image* image = images[i].Get();
        if (image == nullptr) {
            continue;
        }
        // Enabled first because an earlier draw may have hidden this image for a _CANTDELETE cell
        // that now holds something else.
        image->SetEnabled(true);
        const PANEL_TYPE type = source[i];
        if (type == PANEL_TYPE::_CANTDELETE) {
            image->SetEnabled(false);
        } else if (type == PANEL_TYPE::_BLANK) {
            image->sprite = emptySprite;
        } else if (GameDefines::Index(type) < sprites.size()) {
            // A type's index is also its place among the four sprites. A type past the last sprite
            // gets here with no match and keeps the sprite it had.
            image->sprite = sprites[GameDefines::Index(type)];
        }
    }
}

// Runs before Initialize, Restore and InitializeAllBlank replace the field, so that effects
// started by ClearCompletedLines do not play on over the new one. Each effect is optional.
void StagePanel::StopEffects() {
    if (DeleteScoreBehaviour* score = deleteScoreBehaviour.Get()) {
        score->StopScoreTextAnimation();
    }
    if (PanelDeleteBehaviour* flash = panelDeleteBehaviour.Get()) {
        flash->StopDeleteAnimation();
    }
    if (DeleteLine* lines = deleteLine.Get()) {
        lines->StopLineObjDeleteWait();
    }
}

// The current mode picks both the table and, through SetStageIdx, the entry in it, so the mode
// must be set before this is called.
void StagePanel::Initialize() {
    StopEffects();
    fieldPanels = StageField(
        StageTableManager::GetData(SetStageIdx(), GameParam::GetCurrentGameMode()).panels);
    UpdatePanelImages();
}

void StagePanel::Restore(const Field& field) {
    StopEffects();
    fieldPanels = field;
    UpdatePanelImages();
}

void StagePanel::InitializeAllBlank() {
    StopEffects();
    fieldPanels.fill(PANEL_TYPE::_BLANK);
    UpdatePanelImages();
}

// Only NORMAL follows the saved level; the other modes use entry 0 of their own table. The index
// is returned, not stored.
int StagePanel::SetStageIdx() {
    if (GameParam::GetCurrentGameMode() != GAME_MODE::NORMAL) {
        return 0;
    }
    return StageIdxForLevel(SaveManager::LoadLevel(),
                            StageTableManager::GetLength(GAME_MODE::NORMAL));
}

// Besides drawing, this wipes what PreviewDrop leaves behind: the ghost tint and the highlights.
// Calling it without an argument therefore cancels a preview.
void StagePanel::UpdatePanelImages(const Field* preOverwrite) {
    DrawPanelImages(fieldPanelImageArray, preOverwrite != nullptr ? *preOverwrite : fieldPanels,
                    defaultSprite);
    for (std::size_t i = 0; i < kFieldSize; ++i) {
        if (engine::Image* image = fieldPanelImageArray[i].Get()) {
            image->color = engine::Color{};
        }
        if (engine::Image* highlight = highlightImageArray[i].Get()) {
            highlight->SetEnabled(false);
        }
    }
}

// Shows the drop without changing `fieldPanels`. A piece that does not fit puts the plain field
// back and returns false.
bool StagePanel::PreviewDrop(int idx, const Piece& piece) {
    const std::optional<FieldDrop> drop = FieldRules::DropPiece(fieldPanels, idx, piece);
    if (!drop) {
        UpdatePanelImages();
        return false;
    }
    // Dereferenced below without a check, so PlacePiece has to accept every drop that DropPiece
    // accepts.
    const std::optional<Field> placed = FieldRules::PlacePiece(fieldPanels, idx, piece);
    // Must come before the loop, since it resets the colours and highlights that the loop sets.
    UpdatePanelImages(&*placed);
    for (std::size_t i = 0; i < kFieldSize; ++i) {
        if (engine::Image* image = fieldPanelImageArray[i].Get();
            image != nullptr && (*placed)[i] != fieldPanels[i]) {
            image->color = kGhost;  // not yet a placed cell
        }
        if (engine::Image* highlight = highlightImageArray[i].Get()) {
            highlight->SetEnabled(drop->scan.marks[i]);
        }
    }
    return true;
}

// Turns a screen point into cell units, where whole numbers are cell centres and row 0 lies at the
// rectangle's largest y. With six columns, x = 100 and width = 600, a screen x of 250 gives 150 /
// 600 * 6 - 0.5 = 1, the centre of column 1. Points outside the field are not clamped.
std::optional<engine::Vec2> StagePanel::CellPoint(engine::Vec2 screenPoint) const {
    const std::optional<engine::Rect> rect = GetEngine().Ui().ScreenRect(Object());
    // Keeps the divisions below from a zero size; written as negations, the tests reject NaN as
    // well.
    if (!rect || !(rect->width > 0.0F) || !(rect->height > 0.0F)) {
        return std::nullopt;
    }
    const float columns = GameDefines::FieldColummCount;
    const float rows = GameDefines::FieldRowCount;
    return engine::Vec2{(screenPoint.x - rect->x) / rect->width * columns - 0.5F,
                        (rect->y + rect->height - screenPoint.y) / rect->height * rows - 0.5F};
}

float StagePanel::CellScreenHeight() const {
    const std::optional<engine::Rect> rect = GetEngine().Ui().ScreenRect(Object());
    return rect ? rect->height / static_cast<float>(GameDefines::FieldRowCount) : 0.0F;
}

engine::ObjectHandle StagePanel::GetSelectUIObj(engine::Vec3 scrPos) {
    return GetEngine().Ui().HitAmong({scrPos.x, scrPos.y}, fieldPanelArray);
}

// Maps an object id back to its field index by searching the cells in order; empty handles are
// skipped.
std::optional<int> StagePanel::GetSelectedObjIdx(int targetObjectID) const {
    for (std::size_t i = 0; i < kFieldSize; ++i) {
        if (fieldPanelArray[i] && fieldPanelArray[i]->ObjectId() == targetObjectID) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

bool StagePanel::CanOverwritePanelInfo(int idx, const Piece& overwrite) const {
    return FieldRules::CanPlace(fieldPanels, idx, overwrite);
}

bool StagePanel::CheckValidPanel(const Piece& selectPanel) const {
    return FieldRules::PieceFitsAnywhere(fieldPanels, selectPanel);
}

// Returns whether the piece fits at the target cell. With `preOverwrite` the result is drawn but
// not stored; an unknown target or a piece that does not fit redraws the current field.
bool StagePanel::OverwritePanelInfo(int targetObjectID, const Piece& overwrite, bool preOverwrite) {
    const std::optional<int> idx = GetSelectedObjIdx(targetObjectID);
    const std::optional<Field> placed =
        idx ? FieldRules::PlacePiece(fieldPanels, *idx, overwrite) : std::nullopt;
    if (placed && !preOverwrite) {
        fieldPanels = *placed;  // element by element: the array itself stays
    }
    UpdatePanelImages(placed ? &*placed : &fieldPanels);
    return placed.has_value();
}

std::optional<engine::Vec3> StagePanel::CellWorldPosition(int idx) const {
    // Checked before the cast below, which would turn a negative index into a huge one.
    if (idx < 0 || idx >= GameDefines::FieldSize) {
        return std::nullopt;
    }
    if (const engine::GameObject* cell = fieldPanelArray[static_cast<std::size_t>(idx)].Get()) {
        return cell->WorldPosition();
    }
    return std::nullopt;
}

// Not a mere check: it clears the lines and starts their effects, then returns the points.
int StagePanel::CheckDeleteCombination() {
    return ClearCompletedLines().Points();
}

// One scan drives everything here: the cells cleared, the flash, the lines, the score text and the
// returned result. The steps depend on their order, because the cell images keep their old look
// until the redraw at the end.
FieldScan StagePanel::ClearCompletedLines() {
    // Every line is found on the field as dropped before anything is cleared.
    const FieldScan scan = FieldRules::ScanField(fieldPanels);

    PanelDeleteBehaviour* flash = panelDeleteBehaviour.Get();
    if (flash != nullptr) {
        for (std::size_t j = 0; j < kFieldSize; ++j) {
            // The copy is made while the cell still shows its colour.
            if (engine::GameObject* cell = fieldPanelArray[j].Get();
                cell != nullptr && scan.marks[j]) {
                flash->GenerateDeletePanel(*cell);
            }
        }
    }
    // Changes only the field data. The marks are one flag per cell, so a cell where two lines
    // cross is cleared once.
    FieldRules::ClearMarked(fieldPanels, scan.marks);

    // The line objects' wait is given this handle; without a flash component it is an empty one.
    const engine::RoutineHandle flashRun =
        flash != nullptr ? flash->LaunchDeleteAnimation() : engine::RoutineHandle{};
    if (DeleteLine* lines = deleteLine.Get()) {
        for (const GameDefines::HeadEndIdx& pair : scan.HeadEnds()) {
            const auto start = CellWorldPosition(pair[0]);
            const auto end = CellWorldPosition(pair[1]);
            if (start && end) {
                lines->GenerateLineObj(*start, *end);
            }
        }
        lines->LaunchLineObjDeleteWait(flashRun);
    }
    if (DeleteScoreBehaviour* score = deleteScoreBehaviour.Get();
        score != nullptr && scan.clearedCells > 0) {
        score->SetText(scan.clearedCells, scan.lineCount);
        engine::Vec3 sum{};
        int counted = 0;
        for (std::size_t j = 0; j < kFieldSize; ++j) {
            // Sums the positions of the marked cells that have an object, so the gain sits at
            // their average: cells at x = 1 and x = 3 give 4 * 0.5 = 2.
            if (const auto at = CellWorldPosition(static_cast<int>(j)); at && scan.marks[j]) {
                sum = {sum.x + at->x, sum.y + at->y, sum.z + at->z};
                ++counted;
            }
        }
        // With no position found there is nothing to average, and the division is avoided; the
        // text is still launched, without a new gain.
        if (counted > 0) {
            const float share = 1.0F / static_cast<float>(counted);
            score->SetGain(scan.Points(), {sum.x * share, sum.y * share, sum.z * share});
        }
        score->LaunchScoreTextAnimation();
    }
    // Only now do the cleared cells lose their pictures on screen.
    UpdatePanelImages();
    return scan;
}

}  // namespace game
