// Piece contents, random bars and the images that show them.
#include "game/play/SelectPanel.hpp"

#include <cstddef>

#include "engine/core/Engine.hpp"

namespace game {
namespace {

using PANEL_TYPE = GameDefines::PANEL_TYPE;
using PANEL_POS = GameDefines::PANEL_POS;
using Bar = std::array<PANEL_POS, 3>;

constexpr Bar kHorisontalBar{PANEL_POS::LEFT, PANEL_POS::CENTER, PANEL_POS::RIGHT};
constexpr Bar kVerticalBar{PANEL_POS::TOP, PANEL_POS::CENTER, PANEL_POS::BOTTOM};
constexpr int kColourCount = static_cast<int>(PANEL_TYPE::MAX);

engine::SpriteRef SpriteOf(PANEL_TYPE type) {
    const std::size_t index = GameDefines::Index(type);
    const auto& sprites = GameDefines::PanelSprites();
    return index < sprites.size() ? sprites[index] : nullptr;
}

}  // namespace

void SelectPanel::Initialize(const Piece& content) {
    ClearThisPanelInfo();
    SetSelectPanel(content);
}

void SelectPanel::Initialize(SELECT_PANEL_TYPE newType, bool permitteSameAsBefore) {
    const Bar* bar = nullptr;
    switch (newType) {
        case SELECT_PANEL_TYPE::HORISONTAL:
            bar = &kHorisontalBar;
            break;
        case SELECT_PANEL_TYPE::VERTICAL:
            bar = &kVerticalBar;
            break;
        case SELECT_PANEL_TYPE::MAX:
            return;  // not an orientation: nothing to generate
    }
    thisType = newType;

    engine::Random& random = engine::Engine::Current().Rand();
    Piece drawn = BlankPiece();
    bool same = true;
    do {
        same = true;
        for (const PANEL_POS pos : *bar) {
            const std::size_t i = GameDefines::Index(pos);
            drawn[i] = static_cast<PANEL_TYPE>(random.Range(0, kColourCount));
            same = same && drawn[i] == panelContent[i];
        }
    } while (same && !permitteSameAsBefore);

    ClearThisPanelInfo();
    SetSelectPanel(drawn);
}

void SelectPanel::ClearThisPanelInfo() {
    for (std::size_t i = 0; i < panelContent.size(); ++i) {
        if (engine::Image* image = panelImage[i].Get()) {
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

void SelectPanel::HideCurrentImage() {
    for (const engine::Ref<engine::Image>& ref : panelImage) {
        if (engine::Image* image = ref.Get()) {
            image->SetEnabled(false);
        }
    }
}

}  // namespace game
