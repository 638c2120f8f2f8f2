// One piece in one tray slot: its nine cell values, the nine images that show them, and the
// orientation of the last random piece generated here.
#pragma once

#include <array>
#include <optional>
#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/ui/Image.hpp"
#include "game/rules/GameDefines.hpp"
#include "game/rules/SelectPanelType.hpp"

namespace game {

class SelectPanel : public engine::ComponentOf<SelectPanel> {
public:
    using Piece = GameDefines::SelectPanels;

    // Set in the scene; panelImage[i] shows piece cell i.
    std::array<engine::Ref<engine::Image>, GameDefines::SelectPanelSize> panelImage;
    Piece panelContent = BlankPiece();
    // Written only by the random generation; explicit contents leave it as it was.
    std::optional<SELECT_PANEL_TYPE> thisType;
    bool shownFitting = true;
    bool shownSelected = false;

    // Explicit contents; the orientation stays.
    void Initialize(const Piece& content);
    // A random bar of three colours in the given orientation. Unless permitteSameAsBefore, the
    // new bar differs from the current piece in at least one cell.
    void Initialize(SELECT_PANEL_TYPE newType, bool permitteSameAsBefore);
    // A piece kept from a game in progress, with the orientation it was generated with.
    void Restore(const Piece& content, SELECT_PANEL_TYPE type);
    void ClearThisPanelInfo();
    void SetSelectPanel(const Piece& types);

    std::optional<SELECT_PANEL_TYPE> GetThisType() const { return thisType; }
    // The live contents, not a copy.
    const Piece& GetPanelContent() const { return panelContent; }

    // Switches on the images that have a sprite, that is the non-empty cells.
    void ShowCurrentImage();
    // Switches all images off, keeping sprites and contents.
    void HideCurrentImage();
    // Shows the piece, and the slot's own background, dimmed when it fits nowhere; new contents
    // show as fitting until told.
    void ShowFits(bool fits);
    bool ShownFitting() const { return shownFitting; }
    // Picked by a tap: the piece stands a little raised and its slot is marked, until told.
    void ShowSelected(bool selected);
    bool ShownSelected() const { return shownSelected; }

    static constexpr Piece BlankPiece() {
        Piece piece{};
        piece.fill(GameDefines::PANEL_TYPE::_BLANK);
        return piece;
    }

    static constexpr auto references = std::make_tuple(&SelectPanel::panelImage);
};

}  // namespace game
