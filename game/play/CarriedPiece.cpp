// Picking up a tray piece as a carried copy, and letting it go.
#include "game/play/CarriedPiece.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "game/play/SelectPanel.hpp"

namespace game {
// Makes a movable copy of a tray slot, enlarges it towards the field's cell spacing and finally
// throws it away. PickUp measures the slot and the gap between two of its cells once, and Grow
// works from those measurements, so Grow leaves the copy alone when no gap could be measured.
void CarriedPiece::PickUp(engine::GameObject& slot, engine::ObjectHandle space) {
    holdUICopy = slot.GetWorld().Instantiate(slot, space);
    if (engine::GameObject* copy = holdUICopy.Get()) {
        // Only the copy's cells show, not the slot background.
        if (auto* background = copy->GetComponent<engine::Image>()) {
            background->SetEnabled(false);
        }
        holdUICopyInfo = copy->GetRef<SelectPanel>();
    }
    traySize = slot.Size();
    trayCellPitch = 0.0F;
    if (const SelectPanel* piece = slot.GetComponent<SelectPanel>()) {
        const engine::GameObject* centre = piece->panelImage[4].Object().Get();
        const engine::GameObject* right = piece->panelImage[5].Object().Get();
        if (centre != nullptr && right != nullptr) {
            trayCellPitch = std::abs(right->LocalPosition().x - centre->LocalPosition().x);
        }
    }
    holdUICopyRTr = holdUICopy;

    originalHoldUI = slot.Handle();
    originalHoldUIInfo = slot.GetRef<SelectPanel>();
    if (SelectPanel* piece = originalHoldUIInfo.Get()) {
        piece->HideCurrentImage();
    }
}

void CarriedPiece::Grow(float growth, float fieldCellSize) {
    engine::GameObject* copy = holdUICopyRTr.Get();
    if (copy == nullptr || !(trayCellPitch > 0.0F)) {
        return;
    }
    // A tray pitch of 40 and a field cell of 60 give full 1.5, so growth 0.5 makes the scale 1.25.
    const float full = std::max(1.0F, fieldCellSize / trayCellPitch);
    const float scale = 1.0F + (full - 1.0F) * engine::Clamp01(growth);
    // The factor applies to the size at pick-up, not the current one, so calls in successive
    // frames do not compound.
    copy->SetSize({traySize.x * scale, traySize.y * scale});
}

void CarriedPiece::DestroyHoldUICopy(engine::World& world) {
    world.Destroy(holdUICopy);
    *this = CarriedPiece{};
}

}  // namespace game
