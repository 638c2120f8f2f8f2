// Refilling, shuffling and hit-testing the tray's three slots.
#include "game/play/SelectPanelSpace.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/UiSystem.hpp"

namespace game {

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

void SelectPanelSpace::InitiailzeDesignatedIdx(int idx) {
    if (idx < 0 || idx >= SlotCount) {
        return;
    }
    constexpr auto kTypeCount = static_cast<std::size_t>(SELECT_PANEL_TYPE::MAX);
    std::array<int, kTypeCount> counts{};
    for (int other = 0; other < SlotCount; ++other) {
        const SelectPanel* panel = PanelAt(other);
        if (other == idx || panel == nullptr) {
            continue;
        }
        if (const auto type = panel->GetThisType()) {
            ++counts[static_cast<std::size_t>(*type)];
        }
    }

    // Drawn even when the counts decide, so that a seeded run uses the generator the same way.
    auto type = static_cast<SELECT_PANEL_TYPE>(
        engine::Engine::Current().Rand().Range(0, static_cast<int>(kTypeCount)));
    if (*std::min_element(counts.begin(), counts.end()) == 0) {
        // The last orientation that nobody else holds: with an empty tray, VERTICAL.
        for (std::size_t t = 0; t < kTypeCount; ++t) {
            if (counts[t] == 0) {
                type = static_cast<SELECT_PANEL_TYPE>(t);
            }
        }
    }
    if (SelectPanel* panel = PanelAt(idx)) {
        panel->Initialize(type, true);
    }
}

void SelectPanelSpace::InitiailzeDesignatedIdx(int idx, const SelectPanel::Piece& panel) {
    if (SelectPanel* target = PanelAt(idx)) {
        target->ClearThisPanelInfo();
        target->SetSelectPanel(panel);
    }
}

void SelectPanelSpace::ShuffleDesignatedIdx(int idx) {
    SelectPanel* panel = PanelAt(idx);
    // A slot that never had a random piece has no orientation to keep: it is left alone.
    if (panel == nullptr || !panel->GetThisType()) {
        return;
    }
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
    const auto hits = engine::Engine::Current().Ui().RaycastAll({scrPos.x, scrPos.y});
    engine::ObjectHandle found;
    for (const engine::GameObject* hit : hits) {
        for (const engine::ObjectHandle& slot : selectPanels) {
            if (slot && slot->ObjectId() == hit->ObjectId()) {
                found = hit->Handle();
            }
        }
    }
    return found;
}

}  // namespace game
