// Pointer edges, the raised hit test and screen-to-canvas conversion.
#include "game/play/PuzzleInputManager.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Camera.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/board/StagePanel.hpp"
#include "game/play/SelectPanelSpace.hpp"

namespace game {
namespace {
// The carried piece sits at least this fraction of the screen height above the finger,
constexpr float kRaiseByScreenHeight = 0.1F;
// and at least this many field cells: an upright bar at the field's size reaches a cell and a
// half below its centre.
constexpr float kRaiseByCells = 1.7F;
// A tap may wander this share of the screen's shorter side: a finger rolls a little as it
// lifts, and a drag to the nearest other cell goes farther.
constexpr float kTapSlopByScreen = 0.02F;

// 0 at the main camera's left or bottom viewport edge, 1 at its right or top edge; without a
// main camera the whole screen is the viewport.
engine::Vec2 ViewportFraction(engine::Engine& engine, engine::Vec2 screenPoint) {
    const engine::Vec2i screen = engine.GetScreen().Size();
    if (const engine::Camera* camera = engine.Ui().MainCamera()) {
        return camera->ScreenToViewportPoint(screenPoint, screen);
    }
    if (screen.x <= 0 || screen.y <= 0) {
        return {};
    }
    return {screenPoint.x / static_cast<float>(screen.x),
            screenPoint.y / static_cast<float>(screen.y)};
}
}  // namespace

engine::Vec2 PuzzleInputManager::MouseInput(engine::ObjectHandle& currentSelectedSelectPanel,
                                            engine::ObjectHandle& currentSelectedWorldPanel,
                                            bool holding, bool& released) {
    released = false;
    currentSelectedSelectPanel = {};
    currentSelectedWorldPanel = {};
    tap.reset();

    engine::Engine& engine = GetEngine();
    const engine::PointerState& pointer = engine.Pointer();
    if (pointer.wentDown) {
        pressStart = pointer.position;
        pressTravel = 0.0F;
        pressing = true;
    }
    if (pressing) {
        pressTravel = std::max(pressTravel, std::hypot(pointer.position.x - pressStart.x,
                                                       pointer.position.y - pressStart.y));
    }
    if (pointer.wentUp && std::exchange(pressing, false) && pressTravel <= TapSlop()) {
        PointerTap ended{pointer.position, {}, {}};
        const engine::Vec3 at{pointer.position.x, pointer.position.y, 0.0F};
        if (SelectPanelSpace* tray = selectPanelSpace.Get()) {
            ended.slot = tray->GetSelectUIObj(at);
        }
        if (StagePanel* field = stagePanel.Get()) {
            ended.cell = field->GetSelectUIObj(at);
        }
        tap = ended;
    }
    const engine::Vec2 raised{pointer.position.x, pointer.position.y + Lift(pointer.kind)};
    raisedScreenPosition = raised;

    if (holding) {
        if (StagePanel* field = stagePanel.Get()) {
            currentSelectedWorldPanel = field->GetSelectUIObj({raised.x, raised.y, 0.0F});
        }
        released = pointer.wentUp;
    } else if (pointer.wentDown) {
        if (SelectPanelSpace* tray = selectPanelSpace.Get()) {
            currentSelectedSelectPanel =
                tray->GetSelectUIObj({pointer.position.x, pointer.position.y, 0.0F});
        }
        // Let go within the same frame (a quick tap, a slow frame): the carry this press starts
        // ends at once, or a finger that has gone would leave the piece carried.
        released = currentSelectedSelectPanel && pointer.wentUp && !pointer.pressed;
    }
    return GetTouchScreenPos(raised);
}

float PuzzleInputManager::Lift(engine::PointerKind kind) const {
    if (kind == engine::PointerKind::Mouse) {
        return 0.0F;
    }
    const float screenShare =
        kRaiseByScreenHeight * static_cast<float>(GetEngine().GetScreen().Height());
    const StagePanel* field = stagePanel.Get();
    const float cells = field != nullptr ? kRaiseByCells * field->CellScreenHeight() : 0.0F;
    return std::max(screenShare, cells);
}

float PuzzleInputManager::TapSlop() const {
    const engine::Vec2i screen = GetEngine().GetScreen().Size();
    return kTapSlopByScreen * static_cast<float>(std::min(screen.x, screen.y));
}

engine::Vec2 PuzzleInputManager::GetTouchScreenPos(engine::Vec2 modifyMousePos) const {
    const engine::Vec2 fraction = ViewportFraction(GetEngine(), modifyMousePos);
    const engine::GameObject* canvas = CanvasRect.Get();
    const engine::Vec2 size = canvas != nullptr ? canvas->Size() : engine::Vec2{};
    return {fraction.x * size.x - size.x * 0.5F, fraction.y * size.y - size.y * 0.5F};
}

}  // namespace game
