// The attract demonstration: the scripted pieces, the routine that glides and drops them, and
// stopping it.
#include "game/flow/AwareSequenceBehaviour.hpp"
#include "game/sound/FeelSwitches.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/board/StagePanel.hpp"
#include "game/play/SelectPanel.hpp"
#include "game/play/SelectPanelSpace.hpp"
#include "game/shared/Defines.hpp"

namespace game {
namespace {

using PANEL_TYPE = GameDefines::PANEL_TYPE;
using Piece = GameDefines::SelectPanels;

// Piece cells are numbered row by row in a 3×3 grid: a horizontal bar takes the middle row (3, 4,
// 5), a vertical one the middle column (1, 4, 7). Both share the centre, and the remaining cells
// stay _BLANK.
constexpr Piece Bar(bool vertical, PANEL_TYPE first, PANEL_TYPE centre, PANEL_TYPE last) {
    Piece piece{};
    piece.fill(PANEL_TYPE::_BLANK);
    piece[vertical ? 1 : 3] = first;
    piece[4] = centre;
    piece[vertical ? 7 : 5] = last;
    return piece;
}

constexpr Piece Horizontal(PANEL_TYPE left, PANEL_TYPE centre, PANEL_TYPE right) {
    return Bar(false, left, centre, right);
}

constexpr Piece Vertical(PANEL_TYPE top, PANEL_TYPE centre, PANEL_TYPE bottom) {
    return Bar(true, top, centre, bottom);
}

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

}  // namespace

// Pieces 0 to 2 fill the slots at the start, and the rest arrive as refills. The order of the last
// three follows the slots used by the last three moves (0, 2, 1): slot 0 gets piece 10, slot 2
// piece 11 and slot 1 piece 12. A change to the slot list therefore needs a matching change here.
const std::array<Piece, 13> AwareSequenceBehaviour::tutorialPanelList{
    Horizontal(PANEL_TYPE::_1, PANEL_TYPE::_1, PANEL_TYPE::_3),  // 0
    Horizontal(PANEL_TYPE::_3, PANEL_TYPE::_1, PANEL_TYPE::_3),  // 1
    Vertical(PANEL_TYPE::_2, PANEL_TYPE::_3, PANEL_TYPE::_1),    // 2
    Horizontal(PANEL_TYPE::_2, PANEL_TYPE::_1, PANEL_TYPE::_1),  // 3
    Vertical(PANEL_TYPE::_1, PANEL_TYPE::_1, PANEL_TYPE::_2),    // 4
    Horizontal(PANEL_TYPE::_1, PANEL_TYPE::_1, PANEL_TYPE::_2),  // 5
    Horizontal(PANEL_TYPE::_2, PANEL_TYPE::_2, PANEL_TYPE::_2),  // 6
    Vertical(PANEL_TYPE::_1, PANEL_TYPE::_1, PANEL_TYPE::_1),    // 7
    Horizontal(PANEL_TYPE::_1, PANEL_TYPE::_1, PANEL_TYPE::_1),  // 8
    Horizontal(PANEL_TYPE::_2, PANEL_TYPE::_3, PANEL_TYPE::_3),  // 9
    Horizontal(PANEL_TYPE::_1, PANEL_TYPE::_1, PANEL_TYPE::_3),  // 10, as 0
    Vertical(PANEL_TYPE::_2, PANEL_TYPE::_3, PANEL_TYPE::_1),    // 11, as 2
    Horizontal(PANEL_TYPE::_3, PANEL_TYPE::_1, PANEL_TYPE::_3),  // 12, as 1
};

// The former run is stopped before the new one starts, because both would move the same carried
// copy and the old handle would be lost when it is overwritten.
engine::RoutineHandle AwareSequenceBehaviour::LaunchAutoPlay() {
    if (StagePanel* field = stagePanel.Get()) {
        field->InitializeAllBlank();
    }
    StopAutoPlay();
    autoPlay = StartRoutine(AutoPlay());
    return autoPlay;
}

// A routine stopped in mid-glide does not reach Drop, so its carried copy is removed here.
// Clearing the handle afterwards makes a second call skip StopRoutine.
void AwareSequenceBehaviour::StopAutoPlay() {
    DestroyHoldUICopy();
    if (autoPlay) {
        StopRoutine(autoPlay);
    }
    autoPlay = {};
}

void AwareSequenceBehaviour::DestroyHoldUICopy() {
    carried.DestroyHoldUICopy(GetWorld());
}

void AwareSequenceBehaviour::OnAware() {
    LaunchAutoPlay();
}

void AwareSequenceBehaviour::OnLoading() {
    StopAutoPlay();
}

// Has no end of its own and runs until StopAutoPlay. It fills the slots once; after that, Drop
// refills them one at a time.
engine::Routine AwareSequenceBehaviour::AutoPlay() {
    int move = 0;
    if (SelectPanelSpace* tray = selectPanelSpace.Get()) {
        for (int slot = 0; slot < static_cast<int>(selectPanelObj.size()); ++slot) {
            tray->InitiailzeDesignatedIdx(slot, tutorialPanelList[At(slot)]);
        }
    }
    while (true) {
        // Wrapping here covers both places that advance move: 10 becomes 0 before any list is
        // indexed.
        move %= TutorialMoveCount;
        // The wait stands ahead of the skip below, so even a scene where every move is skipped
        // gives up control on each pass instead of looping without end.
        co_await Defines::WaitFor_1_0_Seconds;

        const int slot = tutorialPanelSelectIdxList[At(move)];
        const engine::ObjectHandle target = stagePanelObj[At(tutorialPanelMovetoIdxList[At(move)])];
        const engine::ObjectHandle source = selectPanelObj[At(slot)];
        if (!target || !source) {  // a scene without that cell or slot skips the move
            ++move;
            continue;
        }
        carried.PickUp(*source, holdUICopySpace);
        const engine::Vec3 start = source->WorldPosition();
        const engine::Vec3 end = target->WorldPosition();

        // The elapsed seconds are the glide fraction: a glide lasts one second. With reduced
        // motion the piece waits over its cell for that second instead.
        const bool still = MotionSwitch::IsReduced(GetEngine());
        float elapsed = 0.0F;
        float fraction = 0.0F;
        // The loop tests the unclamped fraction while the position uses the clamped one. With
        // frames of 0.4 s the fractions are 0.4, 0.8 and 1.2; the last draws at 1.0, exactly on
        // the cell, and ends the glide.
        do {
            elapsed += GetEngine().GetTime().DeltaTime();
            fraction = elapsed;
            const float t = still ? 1.0F : std::min(fraction, 1.0F);
            // The copy is looked up again on each frame; if it has gone, the glide keeps its
            // timing and just moves nothing.
            if (engine::GameObject* copy = carried.holdUICopyRTr.Get()) {
                copy->SetWorldPosition(
                    {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t, 0.0F});
            }
            // Waiting after the position is set gives the final position a frame of its own before
            // the drop.
            co_await engine::WaitForNextFrame{};
        } while (fraction < 1.0F);

        Drop(slot, target, move);
        ++move;
        co_await engine::WaitForNextFrame{};
    }
}

void AwareSequenceBehaviour::Drop(int slot, engine::ObjectHandle cell, int move) {
    StagePanel* field = stagePanel.Get();
    SelectPanel* piece = carried.originalHoldUIInfo.Get();
    if (field != nullptr && piece != nullptr && cell) {
        // The false asks for a real write rather than a preview. If the piece does not fit,
        // nothing is cleared and the slot keeps its piece, though the script still moves on.
        if (field->OverwritePanelInfo(cell->ObjectId(), piece->GetPanelContent(), false)) {
            field->CheckDeleteCombination();
            if (SelectPanelSpace* tray = selectPanelSpace.Get()) {
                // The highest move is 9, so the highest index is 12, the last entry of the list.
                tray->InitiailzeDesignatedIdx(slot, tutorialPanelList[At(move + 3)]);
            }
        }
        piece->ShowCurrentImage();
    }
    // Also reached when the field, piece or cell is missing, so no copy outlives its move.
    DestroyHoldUICopy();
}

}  // namespace game
