// Drawing tray pieces and refill orientations from the shared random generator.
#include "game/rules/TrayDraw.hpp"

#include <algorithm>
#include <cstddef>

namespace game {
namespace {

using PANEL_TYPE = GameDefines::PANEL_TYPE;
// Draws the colours of a tray piece and the orientation of a refill. The logic stands once, in the
// templates DrawBar and DrawRefill, and the public overloads only forward to them, so both
// generators get the same sequence of Range calls. Nothing is kept between calls: a result depends
// on the arguments and on the generator, which the caller shares and must use in the same order to
// repeat a seeded run.
constexpr int kColourCount = static_cast<int>(PANEL_TYPE::MAX);

// Compares the bar places alone, and redraws the whole bar while all three match. With 1, 2, 3 in
// `current`, a drawn 1, 2, 3 is thrown away and 1, 2, 0 is kept.
template <class Generator>
GameDefines::SelectPanels DrawBar(Generator& random, SELECT_PANEL_TYPE newType,
                                  const GameDefines::SelectPanels& current,
                                  bool permitteSameAsBefore) {
    const std::optional<BarPlaces> bar = BarPlacesOf(newType);
    if (!bar) {
        return current;
    }
    GameDefines::SelectPanels drawn{};
    drawn.fill(PANEL_TYPE::_BLANK);
    bool same = true;
    do {
        same = true;
        for (const GameDefines::PANEL_POS pos : *bar) {
            const std::size_t i = GameDefines::Index(pos);
            drawn[i] = static_cast<PANEL_TYPE>(random.Range(0, kColourCount));
            // The draw stands before this test, so a round takes three draws even after a
            // mismatch.
            same = same && drawn[i] == current[i];
        }
    } while (same && !permitteSameAsBefore);
    return drawn;
}

// Counts the orientations of the other slots. If they hold HORISONTAL and none, the counts are 1
// and 0 and VERTICAL is returned; if they hold one of each, the random draw stands.
template <class Generator>
SELECT_PANEL_TYPE DrawRefill(Generator& random, const TraySlotTypes& slotTypes, int idx) {
    constexpr auto kTypeCount = static_cast<std::size_t>(SELECT_PANEL_TYPE::MAX);
    std::array<int, kTypeCount> counts{};
    for (int other = 0; other < TraySlotCount; ++other) {
        const auto& type = slotTypes[static_cast<std::size_t>(other)];
        // A held orientation indexes counts, so it must be below MAX.
        if (other != idx && type) {
            ++counts[static_cast<std::size_t>(*type)];
        }
    }
    // Drawn even when the counts decide, so that a seeded run uses the generator the same way.
    auto type = static_cast<SELECT_PANEL_TYPE>(random.Range(0, static_cast<int>(kTypeCount)));
    if (*std::min_element(counts.begin(), counts.end()) == 0) {
        // The last orientation that nobody else holds: with an empty tray, VERTICAL.
        for (std::size_t t = 0; t < kTypeCount; ++t) {
            if (counts[t] == 0) {
                type = static_cast<SELECT_PANEL_TYPE>(t);
            }
        }
    }
    return type;
}

}  // namespace

GameDefines::SelectPanels DrawBarPiece(engine::Random& random, SELECT_PANEL_TYPE newType,
                                       const GameDefines::SelectPanels& current,
                                       bool permitteSameAsBefore) {
    return DrawBar(random, newType, current, permitteSameAsBefore);
}

GameDefines::SelectPanels DrawBarPiece(Pcg32& random, SELECT_PANEL_TYPE newType,
                                       const GameDefines::SelectPanels& current,
                                       bool permitteSameAsBefore) {
    return DrawBar(random, newType, current, permitteSameAsBefore);
}

SELECT_PANEL_TYPE DrawRefillType(engine::Random& random, const TraySlotTypes& slotTypes, int idx) {
    return DrawRefill(random, slotTypes, idx);
}

SELECT_PANEL_TYPE DrawRefillType(Pcg32& random, const TraySlotTypes& slotTypes, int idx) {
    return DrawRefill(random, slotTypes, idx);
}

}  // namespace game
