// Reads the primary pointer once a frame for the play loop: a press on a tray slot, the field
// cell under the raised pointer while a piece is carried, the release that ends a carry, and the
// raised position in canvas units for placing the carried copy above the finger.
#pragma once

#include <tuple>
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/ObjectHandle.hpp"

namespace game {

class StagePanel;
class SelectPanelSpace;

class PuzzleInputManager : public engine::ComponentOf<PuzzleInputManager> {
public:
    // Set in the scene.
    engine::ObjectHandle CanvasRect;
    engine::Ref<StagePanel> stagePanel;
    engine::Ref<SelectPanelSpace> selectPanelSpace;

    // Fills the three outputs for this frame (none / false when their condition does not hold)
    // and returns the raised pointer in canvas units from the canvas centre.
    engine::Vec2 MouseInput(engine::ObjectHandle& currentSelectedSelectPanel,
                            engine::ObjectHandle& currentSelectedWorldPanel, bool holding,
                            bool& released);
    // A screen point in pixels to canvas units from the canvas centre, through the main camera's
    // viewport; points outside the viewport land beyond the canvas edges.
    engine::Vec2 GetTouchScreenPos(engine::Vec2 modifyMousePos) const;

    static constexpr auto references =
        std::make_tuple(&PuzzleInputManager::CanvasRect, &PuzzleInputManager::stagePanel,
                        &PuzzleInputManager::selectPanelSpace);
};

}  // namespace game
