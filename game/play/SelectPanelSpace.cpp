// Refilling, shuffling and hit-testing the tray's three slots.
#include "game/play/SelectPanelSpace.hpp"

#include <cstddef>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/rules/TrayDraw.hpp"

namespace game {

// One null result covers both an index outside the slots and a slot without a panel, so callers
// test only the pointer.
SelectPanel* SelectPanelSpace::PanelAt(int idx) const {
    if (idx < 0 || idx >= SlotCount) {
        return nullptr;
    }
    return panels[static_cast<std::size_t>(idx)].Get();
}

void SelectPanelSpace::Initialize() {
    for (int idx = 0; idx < SlotCount; ++idx) {
        InitiailzeDesignatedIdx(idx);
    }
}

// The tray has to be stored before the loop, because ShowDailySlot reads dailyTray_ without
// checking that it is there.
void SelectPanelSpace::UseDailyTray(DailyTray tray) {
    dailyTray_ = std::move(tray);
    for (int idx = 0; idx < SlotCount; ++idx) {
        ShowDailySlot(idx);
    }
}

// Copies one slot of the daily tray to its panel. Call it only while dailyTray_ holds a tray and
// with idx in range: the arrays are indexed before PanelAt gets to check anything.
void SelectPanelSpace::ShowDailySlot(int idx) {
    const auto slot = static_cast<std::size_t>(idx);
    const std::optional<SELECT_PANEL_TYPE> type = dailyTray_->Types()[slot];
    if (SelectPanel* panel = PanelAt(idx); panel != nullptr && type) {
        panel->Restore(dailyTray_->Pieces()[slot], *type);
    }
}

void SelectPanelSpace::InitiailzeDesignatedIdx(int idx) {
    if (idx < 0 || idx >= SlotCount) {
        return;
    }
    // The daily branch returns even when the refill is refused, so a daily game never falls
    // through to a random draw.
    if (dailyTray_) {
        if (dailyTray_->Refill(idx)) {
            ShowDailySlot(idx);
        }
        return;
    }
    // The orientations of all three slots go into the draw, the old one of slot idx included. A
    // slot without a panel, or one that never had a random piece, stays empty here.
    TraySlotTypes types;
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (const SelectPanel* panel = PanelAt(slot)) {
            types[static_cast<std::size_t>(slot)] = panel->GetThisType();
        }
    }
    const SELECT_PANEL_TYPE type = DrawRefillType(GetEngine().Rand(), types, idx);
    if (SelectPanel* panel = PanelAt(idx)) {
        panel->Initialize(type, true);
    }
}

// Writes to the panel alone: a daily tray keeps its own piece for the slot and shows it again at
// the next ShowDailySlot.
void SelectPanelSpace::InitiailzeDesignatedIdx(int idx, const SelectPanel::Piece& panel) {
    if (SelectPanel* target = PanelAt(idx)) {
        target->ClearThisPanelInfo();
        target->SetSelectPanel(panel);
    }
}

void SelectPanelSpace::RestoreDesignatedIdx(int idx, const SelectPanel::Piece& panel,
                                            SELECT_PANEL_TYPE type) {
    if (SelectPanel* target = PanelAt(idx)) {
        target->Restore(panel, type);
    }
}

void SelectPanelSpace::ShuffleDesignatedIdx(int idx) {
    SelectPanel* panel = PanelAt(idx);
    // A slot that never had a random piece has no orientation to keep: it is left alone.
    if (panel == nullptr || !panel->GetThisType()) {
        return;
    }
    if (dailyTray_) {
        if (dailyTray_->Shuffle(idx)) {
            ShowDailySlot(idx);
        }
        return;
    }
    // Passing false demands a bar that differs from the current one in at least one cell, so a
    // shuffle always shows a change.
    panel->Initialize(*panel->GetThisType(), false);
}

void SelectPanelSpace::InitializeDesignatedObjectIDPanel(int objectID) {
    for (int idx = 0; idx < SlotCount; ++idx) {
        const SelectPanel* panel = PanelAt(idx);
        if (panel != nullptr && panel->Object().ObjectId() == objectID) {
            InitiailzeDesignatedIdx(idx);
        }
    }
}

engine::ObjectHandle SelectPanelSpace::GetSelectUIObj(engine::Vec3 scrPos) {
    return GetEngine().Ui().HitAmong({scrPos.x, scrPos.y}, selectPanels);
}

}  // namespace game
