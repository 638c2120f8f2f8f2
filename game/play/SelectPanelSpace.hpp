// The tray: three slots with their pieces, the refill that keeps both orientations on offer,
// the shuffle of one slot and the hit test that finds the slot under a screen point.
#pragma once

#include <array>
#include <optional>
#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "game/play/SelectPanel.hpp"
#include "game/rules/DailyPuzzle.hpp"
#include "game/rules/TrayStageRules.hpp"

namespace game {

class SelectPanelSpace : public engine::ComponentOf<SelectPanelSpace> {
public:
    static constexpr int SlotCount = TraySlotCount;

    // Set in the scene; selectPanels[i] is the object that carries panels[i].
    std::array<engine::ObjectHandle, SlotCount> selectPanels;
    std::array<engine::Ref<SelectPanel>, SlotCount> panels;

    void Initialize();
    // From now on every refill and shuffle takes the daily tray's next draw, not a random one;
    // the three slots show its pieces at once.
    void UseDailyTray(DailyTray tray);
    // Back to random draws.
    void UseRandomDraws() { dailyTray_.reset(); }
    bool DrawsFromDailyTray() const { return dailyTray_.has_value(); }
    // A random piece whose orientation balances the tray.
    void InitiailzeDesignatedIdx(int idx);
    // Explicit contents; the slot's orientation stays.
    void InitiailzeDesignatedIdx(int idx, const SelectPanel::Piece& panel);
    // A piece and orientation kept from a game in progress.
    void RestoreDesignatedIdx(int idx, const SelectPanel::Piece& panel, SELECT_PANEL_TYPE type);
    // Same orientation, new colours.
    void ShuffleDesignatedIdx(int idx);
    // Refills every slot whose piece sits on the object with this ID.
    void InitializeDesignatedObjectIDPanel(int objectID);

    const std::array<engine::ObjectHandle, SlotCount>& GetSelectPanelsTr() const {
        return selectPanels;
    }
    const std::array<engine::Ref<SelectPanel>, SlotCount>& GetSelectPanels() const {
        return panels;
    }

    // The slot object under the screen point (pixels; z unused), or none.
    engine::ObjectHandle GetSelectUIObj(engine::Vec3 scrPos);

private:
    SelectPanel* PanelAt(int idx) const;
    void ShowDailySlot(int idx);

    std::optional<DailyTray> dailyTray_;

public:
    static constexpr auto references =
        std::make_tuple(&SelectPanelSpace::selectPanels, &SelectPanelSpace::panels);
};

}  // namespace game
