// The menu's preview of the stage that stage mode plays next, in its own 6×6 grid of images.
#pragma once

#include <array>
#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/board/StagePanel.hpp"
#include "game/rules/GameDefines.hpp"
#include "game/rules/TrayStageRules.hpp"

namespace game {

class StageButtonPanel : public engine::ComponentOf<StageButtonPanel> {
public:
    using Field = GameDefines::FieldPanels;

    // Set in the scene: the cells in field-index order and their images.
    std::array<engine::ObjectHandle, GameDefines::FieldSize> fieldPanelArray;
    StagePanel::CellImages fieldPanelImageArray;
    Field fieldPanels = BlankField();
    // Set in the scene.
    engine::SpriteRef defaultSprite;

    // Always the stage-mode stage of the saved level, whatever mode is set.
    int SetStageIdx();
    void UpdatePanelImages(const Field* preOverwrite = nullptr);

protected:
    // Fills the preview once, when it first becomes active.
    void OnStart() override;

public:
    static constexpr auto references = std::make_tuple(&StageButtonPanel::fieldPanelArray,
                                                       &StageButtonPanel::fieldPanelImageArray);
};

}  // namespace game
