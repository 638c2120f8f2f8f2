// Picking up a tray piece as a carried copy, and letting it go.
#include "game/play/CarriedPiece.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "game/play/SelectPanel.hpp"

namespace game {
namespace {
constexpr engine::Vec2 kCarriedPieceSize{200.0F, 200.0F};
}  // namespace

void CarriedPiece::PickUp(engine::GameObject& slot, engine::ObjectHandle space) {
    holdUICopy = slot.GetWorld().Instantiate(slot, space);
    if (engine::GameObject* copy = holdUICopy.Get()) {
        // Only the copy's cells show, not the slot background.
        if (auto* background = copy->GetComponent<engine::Image>()) {
            background->SetEnabled(false);
        }
        copy->SetSize(kCarriedPieceSize);
        holdUICopyInfo = copy->GetRef<SelectPanel>();
    }
    holdUICopyRTr = holdUICopy;

    originalHoldUI = slot.Handle();
    originalHoldUIInfo = slot.GetRef<SelectPanel>();
    if (SelectPanel* piece = originalHoldUIInfo.Get()) {
        piece->HideCurrentImage();
    }
}

void CarriedPiece::DestroyHoldUICopy(engine::World& world) {
    world.Destroy(holdUICopy);
    *this = CarriedPiece{};
}

}  // namespace game
