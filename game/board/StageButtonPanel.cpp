// Filling the stage preview from the stage-mode table.
#include "game/board/StageButtonPanel.hpp"

#include <algorithm>
#include <cstddef>

#include "game/board/StageTableManager.hpp"
#include "game/save/SaveManager.hpp"

namespace game {

// Despite the name it stores nothing: the index is worked out afresh from the saved level and
// wrapped to the length of the NORMAL table.
int StageButtonPanel::SetStageIdx() {
    return StagePanel::StageIdxForLevel(SaveManager::LoadLevel(),
                                        StageTableManager::GetLength(GAME_MODE::NORMAL));
}

void StageButtonPanel::UpdatePanelImages(const Field* preOverwrite) {
    StagePanel::DrawPanelImages(
        fieldPanelImageArray, preOverwrite != nullptr ? *preOverwrite : fieldPanels, defaultSprite);
}

void StageButtonPanel::OnStart() {
    const Stage& stage = StageTableManager::GetData(SetStageIdx(), GAME_MODE::NORMAL);
    fieldPanels = StagePanel::BlankField();
    // Clamping keeps the copy inside the grid. A layout with 40 entries gives 36; one with 30
    // leaves the last six cells blank from the fill above.
    const std::size_t count =
        std::min(stage.panels.size(), static_cast<std::size_t>(GameDefines::FieldSize));
    std::copy_n(stage.panels.begin(), count, fieldPanels.begin());
    UpdatePanelImages();
}

}  // namespace game
