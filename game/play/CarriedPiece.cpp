#include "game/play/CarriedPiece.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"

namespace game {
namespace {
constexpr engine::Vec2 kCarriedPieceSize{200.0F, 200.0F};
}  // namespace

engine::ObjectHandle MakeCarriedCopy(engine::GameObject& slot, engine::ObjectHandle space) {
    const engine::ObjectHandle copy = slot.GetWorld().Instantiate(slot, space);
    if (engine::GameObject* object = copy.Get()) {
        // Only the copy's cells show, not the slot background.
        if (auto* background = object->GetComponent<engine::Image>()) {
            background->SetEnabled(false);
        }
        object->SetSize(kCarriedPieceSize);
    }
    return copy;
}

}  // namespace game
