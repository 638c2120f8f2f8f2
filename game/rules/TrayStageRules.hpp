// What a tray slot and a stage may hold, stated once: the number of slots, the bar each
// orientation carries, the values of a cell, a stage's starting field and the stage a level
// plays. The tray, the field, the stage preview, the readers of saved games and stage tables and
// the stage checker all ask here.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "game/rules/GameDefines.hpp"
#include "game/rules/SelectPanelType.hpp"

namespace game {

inline constexpr int TraySlotCount = 3;

// The three piece places of a bar, through the piece's centre.
using BarPlaces = std::array<GameDefines::PANEL_POS, 3>;

// The bar of orientation `type`: across or upright; none for MAX.
constexpr std::optional<BarPlaces> BarPlacesOf(SELECT_PANEL_TYPE type) {
    using P = GameDefines::PANEL_POS;
    switch (type) {
        case SELECT_PANEL_TYPE::HORISONTAL:
            return BarPlaces{P::LEFT, P::CENTER, P::RIGHT};
        case SELECT_PANEL_TYPE::VERTICAL:
            return BarPlaces{P::TOP, P::CENTER, P::BOTTOM};
        case SELECT_PANEL_TYPE::MAX:
            break;
    }
    return std::nullopt;
}

constexpr bool IsColour(GameDefines::PANEL_TYPE type) {
    const auto raw = static_cast<int>(type);
    return raw >= static_cast<int>(GameDefines::PANEL_TYPE::_0) &&
           raw < static_cast<int>(GameDefines::PANEL_TYPE::MAX);
}

// A value a field cell, a stage cell or a piece cell may hold: a colour, fixed or empty. MAX and
// anything outside the enumeration are none of these.
constexpr bool IsCellValue(GameDefines::PANEL_TYPE type) {
    return IsColour(type) || type == GameDefines::PANEL_TYPE::_CANTDELETE ||
           type == GameDefines::PANEL_TYPE::_BLANK;
}

// A piece as the tray generates it in orientation `type`: a colour on each bar place, every other
// cell empty. False for MAX.
constexpr bool IsBarPiece(const GameDefines::SelectPanels& piece, SELECT_PANEL_TYPE type) {
    const std::optional<BarPlaces> bar = BarPlacesOf(type);
    if (!bar) {
        return false;
    }
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const bool inBar = std::any_of(bar->begin(), bar->end(), [i](GameDefines::PANEL_POS pos) {
            return GameDefines::Index(pos) == i;
        });
        if (inBar ? !IsColour(piece[i]) : piece[i] != GameDefines::PANEL_TYPE::_BLANK) {
            return false;
        }
    }
    return true;
}

constexpr GameDefines::FieldPanels BlankField() {
    GameDefines::FieldPanels field{};
    field.fill(GameDefines::PANEL_TYPE::_BLANK);
    return field;
}

// The field a stage starts with: the first 36 entries of its layout, the rest of a short layout
// empty.
constexpr GameDefines::FieldPanels StageField(std::span<const GameDefines::PANEL_TYPE> panels) {
    GameDefines::FieldPanels field = BlankField();
    std::copy_n(panels.begin(), std::min(panels.size(), field.size()), field.begin());
    return field;
}

// The stage a stage-mode level plays: level L plays stage L mod the number of stages, so the
// stages repeat in table order. 0 when there are no stages; a negative level counts back from
// the last stage.
constexpr int StageIdxForLevel(int level, int stageCount) {
    if (stageCount <= 0) {
        return 0;
    }
    const int idx = level % stageCount;
    return idx < 0 ? idx + stageCount : idx;
}

}  // namespace game
