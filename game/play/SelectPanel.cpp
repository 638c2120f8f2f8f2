// Piece contents, random bars and the images that show them.
#include "game/play/SelectPanel.hpp"

#include <cstddef>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "game/board/PanelPictures.hpp"
#include "game/rules/TrayDraw.hpp"

namespace game {
namespace {

using PANEL_TYPE = GameDefines::PANEL_TYPE;

// A piece that fits nowhere fades back, its slot with it.
constexpr engine::Color kFitting{};
constexpr engine::Color kDimmedPiece{1.0F, 1.0F, 1.0F, 0.3F};
constexpr engine::Color kDimmedSlot{0.6F, 0.6F, 0.6F, 0.4F};
// A slot picked by a tap glows warm, so that the mark does not rest on the piece's colours.
constexpr engine::Color kSelectedSlot{1.0F, 0.82F, 0.35F, 1.0F};
// How far a picked piece stands raised, in its slot's own units.
constexpr float kSelectedRaise = 12.0F;

// A type without an entry in the sprite table gives no sprite instead of reading past its end.
engine::SpriteRef SpriteOf(PANEL_TYPE type) {
    const std::size_t index = GameDefines::Index(type);
    const auto& sprites = PanelPictures::PanelSprites();
    return index < sprites.size() ? sprites[index] : nullptr;
}

}  // namespace

void SelectPanel::Initialize(const Piece& content) {
    // This clear runs before SetSelectPanel takes its copy, so content must not refer to this
    // piece's own panelContent.
    ClearThisPanelInfo();
    SetSelectPanel(content);
}

void SelectPanel::Initialize(SELECT_PANEL_TYPE newType, bool permitteSameAsBefore) {
    if (newType == SELECT_PANEL_TYPE::MAX) {
        return;  // not an orientation: nothing to generate
    }
    thisType = newType;
    const Piece drawn =
        DrawBarPiece(GetEngine().Rand(), newType, panelContent, permitteSameAsBefore);
    ClearThisPanelInfo();
    SetSelectPanel(drawn);
}

void SelectPanel::Restore(const Piece& content, SELECT_PANEL_TYPE type) {
    Initialize(content);
    thisType = type;
}

void SelectPanel::ClearThisPanelInfo() {
    for (std::size_t i = 0; i < panelContent.size(); ++i) {
        if (engine::Image* image = panelImage[i].Get()) {
            // Removing the sprite matters as much as switching the image off: ShowCurrentImage
            // goes by the sprite and would bring the old cell back.
            image->sprite = nullptr;
            image->SetEnabled(false);
        }
        panelContent[i] = PANEL_TYPE::_BLANK;
    }
}

void SelectPanel::SetSelectPanel(const Piece& types) {
    // A copy first: `types` may be this piece's own contents, which the clear blanks.
    const Piece source = types;
    ClearThisPanelInfo();
    ShowFits(true);
    for (std::size_t i = 0; i < source.size(); ++i) {
        panelContent[i] = source[i];
        if (source[i] == PANEL_TYPE::_BLANK) {
            continue;
        }
        if (engine::Image* image = panelImage[i].Get()) {
            image->sprite = SpriteOf(source[i]);
            image->SetEnabled(true);
        }
    }
}

void SelectPanel::ShowCurrentImage() {
    for (const engine::Ref<engine::Image>& ref : panelImage) {
        if (engine::Image* image = ref.Get(); image != nullptr && image->sprite) {
            image->SetEnabled(true);
        }
    }
}

void SelectPanel::ShowFits(bool fits) {
    shownFitting = fits;
    for (const engine::Ref<engine::Image>& ref : panelImage) {
        if (engine::Image* image = ref.Get()) {
            image->color = fits ? kFitting : kDimmedPiece;
        }
    }
    if (engine::Image* slot = Object().GetComponent<engine::Image>()) {
        slot->color = shownSelected ? kSelectedSlot : fits ? kFitting : kDimmedSlot;
    }
}

void SelectPanel::ShowSelected(bool selected) {
    if (selected == shownSelected) {
        return;
    }
    shownSelected = selected;
    const float raise = selected ? kSelectedRaise : -kSelectedRaise;
    for (const engine::Ref<engine::Image>& ref : panelImage) {
        if (engine::GameObject* cell = ref.Object().Get()) {
            const engine::Vec3 at = cell->LocalPosition();
            cell->SetLocalPosition({at.x, at.y + raise, at.z});
        }
    }
    ShowFits(shownFitting);
}

void SelectPanel::HideCurrentImage() {
    // Changes nothing but the enabled state, so ShowCurrentImage can undo it.
    for (const engine::Ref<engine::Image>& ref : panelImage) {
        if (engine::Image* image = ref.Get()) {
            image->SetEnabled(false);
        }
    }
}

}  // namespace game
