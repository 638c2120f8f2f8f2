// The records screen's texts: games played and won per mode, the stages cleared, the best drop,
// the daily streak and best streak, and the five best endless scores with their dates, filled
// from the records each time the screen opens.
#pragma once

#include <array>
#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/ui/Text.hpp"
#include "game/rules/CalendarDate.hpp"

namespace game {

class Records;

class RecordsView : public engine::ComponentOf<RecordsView> {
public:
    static constexpr int kModes = 3;  // stage, endless, daily, as the table's rows
    static constexpr int kPlaces = 5;

    // Set in the scene.
    std::array<engine::Ref<engine::Text>, kModes> played;
    std::array<engine::Ref<engine::Text>, kModes> won;
    engine::Ref<engine::Text> stagesCleared;
    engine::Ref<engine::Text> bestDrop;
    engine::Ref<engine::Text> streak;
    engine::Ref<engine::Text> bestStreak;
    std::array<engine::Ref<engine::Text>, kPlaces> endlessScores;
    std::array<engine::Ref<engine::Text>, kPlaces> endlessDates;

    void Show(const Records& records, CalendarDate today);

public:
    static constexpr auto references =
        std::make_tuple(&RecordsView::played, &RecordsView::won, &RecordsView::stagesCleared,
                        &RecordsView::bestDrop, &RecordsView::streak, &RecordsView::bestStreak,
                        &RecordsView::endlessScores, &RecordsView::endlessDates);
};

}  // namespace game
