// Filling the stage preview from the stage-mode table.
#include "game/board/StageButtonPanel.hpp"

#include "game/board/StageTableManager.hpp"
#include "game/save/SaveManager.hpp"

namespace game {

// Stores nothing, despite its name; it only works out the index for OnStart.
int StageButtonPanel::SetStageIdx() {
    return StageIdxForLevel(SaveManager::LoadLevel(),
                            StageTableManager::GetLength(GAME_MODE::NORMAL));
}

// A field passed in is drawn in place of `fieldPanels` but not stored, so the next call without
// one shows the stage again.
void StageButtonPanel::UpdatePanelImages(const Field* preOverwrite) {
    StagePanel::DrawPanelImages(
        fieldPanelImageArray, preOverwrite != nullptr ? *preOverwrite : fieldPanels, defaultSprite);
}

void StageButtonPanel::OnStart() {
    const Stage& stage = StageTableManager::GetData(SetStageIdx(), GAME_MODE::NORMAL);
    fieldPanels = StageField(stage.panels);
    UpdatePanelImages();
}

}  // namespace game
