// The board's fixed geometry and rules: field and piece sizes, cell contents and the nine places
// of a 3×3 block, the offset and border tables the rules walk, the stage-mode target scores, and
// the three rule functions (placement test, placement, line search). The cell pictures are in
// PanelPictures.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/Math.hpp"

namespace game {

struct GameDefines {
    GameDefines() = delete;

    static constexpr int SelectPanelColummCount = 3;
    static constexpr int SelectPanelRowCount = 3;
    static constexpr int SelectPanelSize = SelectPanelColummCount * SelectPanelRowCount;
    static constexpr int FieldColummCount = 6;
    static constexpr int FieldRowCount = 6;
    static constexpr int FieldSize = FieldColummCount * FieldRowCount;

    // Scoped: both enumerations end with a MAX, which two plain enumerations in one holder cannot
    // share, and cell contents must not silently mix with places or with plain indices.
    enum class PANEL_TYPE : std::int32_t {
        _0 = 0,
        _1 = 1,
        _2 = 2,
        _3 = 3,
        MAX = 4,
        _CANTDELETE = 5,
        _BLANK = 6,
    };

    enum class PANEL_POS : std::int32_t {
        TOPLEFT = 0,
        TOP = 1,
        TOPRIGHT = 2,
        LEFT = 3,
        CENTER = 4,
        RIGHT = 5,
        BOTTOMLEFT = 6,
        BOTTOM = 7,
        BOTTOMRIGHT = 8,
        MAX = 9,
    };

    static constexpr std::size_t Index(PANEL_POS pos) { return static_cast<std::size_t>(pos); }
    static constexpr std::size_t Index(PANEL_TYPE type) { return static_cast<std::size_t>(type); }

    // Up to nine places, in the order they were given; fixed at compile time.
    class PanelPosList {
    public:
        constexpr PanelPosList(std::initializer_list<PANEL_POS> places) {
            for (const PANEL_POS place : places) {
                items_[count_++] = place;
            }
        }
        constexpr const PANEL_POS* begin() const { return items_.data(); }
        constexpr const PANEL_POS* end() const { return items_.data() + count_; }
        constexpr std::size_t size() const { return count_; }
        constexpr bool empty() const { return count_ == 0; }
        constexpr PANEL_POS operator[](std::size_t i) const { return items_[i]; }

    private:
        std::array<PANEL_POS, SelectPanelSize> items_{};
        std::size_t count_ = 0;
    };

    using FieldPanels = std::array<PANEL_TYPE, FieldSize>;
    using SelectPanels = std::array<PANEL_TYPE, SelectPanelSize>;
    // Field indices of a line's head cell (element 0) and end cell (element 1).
    using HeadEndIdx = std::array<int, 2>;
    using DeleteMarks = std::array<bool, FieldSize>;

    // Entries of each CheckablepPnelPosArray row.
    static constexpr std::size_t OutsidePanelPosList = 0;
    static constexpr std::size_t InsidePanelPosList = 1;

    static constexpr std::array<int, 10> TargetScoreTable{30, 35, 40, 45, 50, 55, 60, 65, 70, 100};
    static constexpr engine::Vec3 XY_0_1_Z_0{0.1F, 0.1F, 0.0F};
    // Field-index offset of each piece place from the piece's centre; blind to the borders.
    static constexpr std::array<int, SelectPanelSize> FieldCenterIdx2PanelPos_CalcNum{
        -7, -6, -5, -1, 0, 1, 5, 6, 7};
    // By cell class: the piece places that fall outside the field and those that fall inside
    // when the piece's centre sits on a cell of that class. Defined below the holder.
    static const std::array<std::array<PanelPosList, 2>, SelectPanelSize> CheckablepPnelPosArray;

    static constexpr int GetPanelPosIdx(int centerIdx, PANEL_POS pos) {
        return centerIdx + FieldCenterIdx2PanelPos_CalcNum[Index(pos)];
    }

    // The class of a field cell: the place of the 3×3 block that names its corner, edge or the
    // inner block.
    static constexpr PANEL_POS GetFieldPanelPos(int idx) {
        assert(idx >= 0 && idx < FieldSize);
        const auto band = [](int i, int count) { return i == 0 ? 0 : (i == count - 1 ? 2 : 1); };
        const int row = band(idx / FieldColummCount, FieldRowCount);
        const int column = band(idx % FieldColummCount, FieldColummCount);
        return static_cast<PANEL_POS>(row * SelectPanelColummCount + column);
    }

    // Stage-mode target for a 0-based level: one step every ten levels, the last step held.
    static constexpr int GetTargetScore(int level) {
        constexpr int count = static_cast<int>(TargetScoreTable.size());
        const int step = level < 0 ? 0 : level / count;
        return TargetScoreTable[static_cast<std::size_t>(step < count ? step : count - 1)];
    }

    // Whether the piece may be dropped with its centre on cell `idx` (of class `panelPos`): no
    // piece cell over the border, and every piece cell on a blank field cell.
    static bool CheckOverwrite(PANEL_POS panelPos, int idx,
                               std::span<const PANEL_TYPE, FieldSize> fieldPanels,
                               std::span<const PANEL_TYPE, SelectPanelSize> selectPanels);
    // Writes the piece's non-blank cells around `idx`; the caller has tested the placement.
    static void FieldOverwite(PANEL_POS panelPos, int idx,
                              std::span<PANEL_TYPE, FieldSize> fieldPanels,
                              std::span<const PANEL_TYPE, SelectPanelSize> selectPanels);
    // The head-end pairs of the lines through one middle cell (at most one per direction), as
    // CheckDelete finds them; it allocates nothing, for the whole-field scan.
    struct LinesThrough {
        std::array<HeadEndIdx, 4> headEndIdx{};
        int count = 0;
    };
    static LinesThrough FindLinesThrough(PANEL_POS panelPos, int idx, PANEL_TYPE centerType,
                                         std::span<const PANEL_TYPE, FieldSize> fieldPanels);
    // The lines of three `centerType` cells whose middle is `idx`, in the order horizontal,
    // vertical, falling diagonal, rising diagonal. Overwrites the count and the pair list.
    static DeleteMarks CheckDelete(PANEL_POS panelPos, int idx, PANEL_TYPE centerType,
                                   std::span<const PANEL_TYPE, FieldSize> fieldPanels,
                                   int& deleteLineCount, std::vector<HeadEndIdx>& deleteHeadEndIdx);
};

inline constexpr std::array<std::array<GameDefines::PanelPosList, 2>, GameDefines::SelectPanelSize>
    GameDefines::CheckablepPnelPosArray = [] {
        using P = PANEL_POS;
        using Lists = std::array<PanelPosList, 2>;
        return std::array<Lists, SelectPanelSize>{
            Lists{PanelPosList{P::TOPLEFT, P::TOP, P::TOPRIGHT, P::LEFT, P::BOTTOMLEFT},
                  PanelPosList{P::CENTER, P::RIGHT, P::BOTTOM, P::BOTTOMRIGHT}},
            Lists{PanelPosList{P::TOPLEFT, P::TOP, P::TOPRIGHT},
                  PanelPosList{P::LEFT, P::CENTER, P::RIGHT, P::BOTTOMLEFT, P::BOTTOM,
                               P::BOTTOMRIGHT}},
            Lists{PanelPosList{P::TOPLEFT, P::TOP, P::TOPRIGHT, P::RIGHT, P::BOTTOMRIGHT},
                  PanelPosList{P::LEFT, P::CENTER, P::BOTTOMLEFT, P::BOTTOM}},
            Lists{
                PanelPosList{P::TOPLEFT, P::LEFT, P::BOTTOMLEFT},
                PanelPosList{P::TOP, P::TOPRIGHT, P::CENTER, P::RIGHT, P::BOTTOM, P::BOTTOMRIGHT}},
            Lists{PanelPosList{}, PanelPosList{P::TOPLEFT, P::TOP, P::TOPRIGHT, P::LEFT, P::CENTER,
                                               P::RIGHT, P::BOTTOMLEFT, P::BOTTOM, P::BOTTOMRIGHT}},
            Lists{PanelPosList{P::TOPRIGHT, P::RIGHT, P::BOTTOMRIGHT},
                  PanelPosList{P::TOPLEFT, P::TOP, P::LEFT, P::CENTER, P::BOTTOMLEFT, P::BOTTOM}},
            Lists{PanelPosList{P::TOPLEFT, P::LEFT, P::BOTTOMLEFT, P::BOTTOM, P::BOTTOMRIGHT},
                  PanelPosList{P::TOP, P::TOPRIGHT, P::CENTER, P::RIGHT}},
            Lists{PanelPosList{P::BOTTOMLEFT, P::BOTTOM, P::BOTTOMRIGHT},
                  PanelPosList{P::TOPLEFT, P::TOP, P::TOPRIGHT, P::LEFT, P::CENTER, P::RIGHT}},
            Lists{PanelPosList{P::TOPRIGHT, P::RIGHT, P::BOTTOMLEFT, P::BOTTOM, P::BOTTOMRIGHT},
                  PanelPosList{P::TOPLEFT, P::TOP, P::LEFT, P::CENTER}},
        };
    }();

}  // namespace game
