/*
 * Fills the labels of a records table in one pass from a Records object, holding no state between
 * calls. Show writes the rows per mode, then the single figures, then the ranked endless scores;
 * the file's one helper does the writing and passes over a label that does not resolve.
 */
#include "game/flow/RecordsView.hpp"

#include <cstddef>
#include <string>
#include <vector>

#include "game/save/Records.hpp"
#include "game/shared/Texts.hpp"
#include "game/shared/Translator.hpp"

namespace game {
namespace {

// A record not yet set, and the endless games' wins, which there are none of.
constexpr std::string_view kNone = "\u2014";

void Set(const engine::Ref<engine::Text>& ref, std::string text) {
    if (engine::Text* label = ref.Get()) {
        label->text = std::move(text);
    }
}

}  // namespace

void RecordsView::Show(const Records& records, CalendarDate today) {
    Translator& tr = Tr(GetEngine());
    // The order here must match the labels wired in the scene: row 0 of played and won gets the
    // stage counts, row 1 endless, row 2 daily.
    constexpr std::array<RecordMode, kModes> kRows = {RecordMode::Stage, RecordMode::Endless,
                                                      RecordMode::Daily};
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        Set(played[row], std::to_string(records.GamesPlayed(kRows[row])));
        Set(won[row], kRows[row] == RecordMode::Endless
                          ? std::string(kNone)
                          : std::to_string(records.GamesWon(kRows[row])));
    }
    Set(stagesCleared, tr(texts::kStagesCleared, {{"count", records.StagesCleared()}}));
    Set(bestDrop, tr(texts::kBestDrop, {{"points", records.BestDrop()}}));
    const DailyStreak days = records.Streak(today);
    Set(streak, tr(texts::kRecordsDailyStreak, {{"days", days.current}}));
    Set(bestStreak, tr(texts::kBestStreak, {{"days", days.best}}));
    const std::vector<EndlessRecord> best = records.BestEndlessScores();
    // Walks the labels, not the scores, so text from an earlier opening is overwritten. With two
    // scores stored, places 3 to 5 show their rank with a dash and an empty date.
    for (std::size_t place = 0; place < endlessScores.size(); ++place) {
        const bool taken = place < best.size();
        const int rank = static_cast<int>(place) + 1;
        Set(endlessScores[place],
            tr(texts::kEndlessPlace,
               {{"rank", std::to_string(rank)},
                {"score", taken ? std::to_string(best[place].score) : std::string(kNone)}}));
        Set(endlessDates[place], taken ? best[place].date.ToText() : std::string());
    }
}

}  // namespace game
