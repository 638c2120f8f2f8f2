// Reads the primary pointer once a frame for the play loop: a press on a tray slot, the field
// cell under the raised pointer while a piece is carried, the release that ends a carry, and the
// raised position in canvas units for placing the carried copy above the finger (under a mouse
// pointer, which covers nothing, the copy is not raised). A press that is let go having moved
// less than a small distance is a tap, reported with what lies under its point.
#pragma once

#include <optional>
#include <tuple>
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/core/Pointer.hpp"

namespace game {

class StagePanel;
class SelectPanelSpace;

// A press let go where it began, with the tray slot and the field cell under that point (either
// or both none).
struct PointerTap {
    engine::Vec2 screenPosition;
    engine::ObjectHandle slot;
    engine::ObjectHandle cell;
};

class PuzzleInputManager : public engine::ComponentOf<PuzzleInputManager> {
public:
    // Set in the scene.
    engine::ObjectHandle CanvasRect;
    engine::Ref<StagePanel> stagePanel;
    engine::Ref<SelectPanelSpace> selectPanelSpace;
    // The raised pointer of the last MouseInput, in screen pixels.
    engine::Vec2 raisedScreenPosition;
    // The tap that ended in the last MouseInput's frame, or none.
    std::optional<PointerTap> tap;

    // Fills the three outputs for this frame (none / false when their condition does not hold)
    // and returns the raised pointer in canvas units from the canvas centre. A press on a slot
    // let go in the same frame reports the slot and the release together.
    engine::Vec2 MouseInput(engine::ObjectHandle& currentSelectedSelectPanel,
                            engine::ObjectHandle& currentSelectedWorldPanel, bool holding,
                            bool& released);
    // A screen point in pixels to canvas units from the canvas centre, through the main camera's
    // viewport; points outside the viewport land beyond the canvas edges.
    engine::Vec2 GetTouchScreenPos(engine::Vec2 modifyMousePos) const;
    // How far a carried piece floats above the pointer, in screen pixels: for a finger at least
    // 10 % of the screen height, and enough that the piece at the field's cell size stays wholly
    // above the fingertip; under a mouse nothing.
    float Lift(engine::PointerKind kind) const;
    // The farthest a press may wander, in screen pixels, and still be a tap.
    float TapSlop() const;

private:
    engine::Vec2 pressStart;
    float pressTravel = 0.0F;
    bool pressing = false;

public:
    static constexpr auto references =
        std::make_tuple(&PuzzleInputManager::CanvasRect, &PuzzleInputManager::stagePanel,
                        &PuzzleInputManager::selectPanelSpace);
};

}  // namespace game
