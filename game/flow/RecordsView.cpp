#include "game/flow/RecordsView.hpp"

#include <cstddef>
#include <string>
#include <vector>

#include "game/save/Records.hpp"
#include "game/shared/Texts.hpp"

namespace game {
namespace {

void Set(const engine::Ref<engine::Text>& ref, std::string text) {
    if (engine::Text* label = ref.Get()) {
        label->text = std::move(text);
    }
}

}  // namespace

void RecordsView::Show(const Records& records, CalendarDate today) {
    constexpr std::array<RecordMode, kModes> kRows = {RecordMode::Stage, RecordMode::Endless,
                                                      RecordMode::Daily};
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        Set(played[row], std::to_string(records.GamesPlayed(kRows[row])));
        Set(won[row], kRows[row] == RecordMode::Endless
                          ? std::string(texts::kRecordsNone)
                          : std::to_string(records.GamesWon(kRows[row])));
    }
    Set(stagesCleared, texts::StagesCleared(records.StagesCleared()));
    Set(bestDrop, texts::BestDrop(records.BestDrop()));
    const DailyStreak days = records.Streak(today);
    Set(streak, texts::DailyStreak(days.current));
    Set(bestStreak, texts::BestStreak(days.best));
    const std::vector<EndlessRecord> best = records.BestEndlessScores();
    for (std::size_t place = 0; place < endlessScores.size(); ++place) {
        const bool taken = place < best.size();
        const int rank = static_cast<int>(place) + 1;
        Set(endlessScores[place],
            texts::EndlessPlace(rank, taken ? std::to_string(best[place].score)
                                            : std::string(texts::kRecordsNone)));
        Set(endlessDates[place], taken ? best[place].date.ToText() : std::string());
    }
}

}  // namespace game
