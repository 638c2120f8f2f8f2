// The player's records, each under a key of its own in the preference store beside the saved
// values: games played and won per mode, the stages cleared, the five best endless scores with
// their dates, the best single drop, and the daily puzzle's days (best score, cleared) and streak.
// Every read bounds its value: a damaged record reads as its default with one warning and is
// replaced at its next write; no other key is touched.
#pragma once

#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "game/rules/CalendarDate.hpp"
#include "game/rules/DailyStreak.hpp"

namespace engine {
class PreferenceStore;
}

namespace game {

enum class RecordMode { Stage, Endless, Daily };

struct EndlessRecord {
    int score = 0;
    CalendarDate date;
    friend bool operator==(const EndlessRecord&, const EndlessRecord&) = default;
};

struct DailyRecord {
    CalendarDate date;
    int best = 0;
    bool cleared = false;
    friend bool operator==(const DailyRecord&, const DailyRecord&) = default;
};

class Records {
public:
    // Integers, at least 0. Endless games are played, never won: they have no won key.
    static constexpr std::string_view KEY_PLAYED_STAGE = "key_records_playedStage";
    static constexpr std::string_view KEY_WON_STAGE = "key_records_wonStage";
    static constexpr std::string_view KEY_PLAYED_ENDLESS = "key_records_playedEndless";
    static constexpr std::string_view KEY_PLAYED_DAILY = "key_records_playedDaily";
    static constexpr std::string_view KEY_WON_DAILY = "key_records_wonDaily";
    // Text: the indices of the stages ever cleared, ascending, "0,1,5".
    static constexpr std::string_view KEY_STAGES_CLEARED = "key_records_stagesCleared";
    // Text: up to five "score@YYYY-MM-DD", best first, comma-separated.
    static constexpr std::string_view KEY_ENDLESS_BEST = "key_records_endlessBest";
    // Integer: the most points one drop scored, 0 to 2880 (36 cells × 80 lines).
    static constexpr std::string_view KEY_BEST_DROP = "key_records_bestDrop";
    // Text: the daily puzzle's days cleared as runs of consecutive days, "YYYY-MM-DD+N", oldest
    // first, at most MaxClearedRuns of them; the streak is counted from these.
    static constexpr std::string_view KEY_DAILY_CLEARED = "key_records_dailyCleared";
    // Integer: the best streak ever, kept apart so that dropping old runs never lowers it.
    static constexpr std::string_view KEY_DAILY_BEST_STREAK = "key_records_dailyBestStreak";
    // Text: the days played of the last MaxDailyDays, "YYYY-MM-DD:best:0|1", oldest first.
    static constexpr std::string_view KEY_DAILY_DAYS = "key_records_dailyDays";

    static constexpr int MaxEndlessScores = 5;
    static constexpr int MaxStages = 1000;
    static constexpr int MaxClearedRuns = 400;
    static constexpr int MaxDailyDays = 62;  // this month and the last, for the month view

    explicit Records(engine::PreferenceStore& prefs) : prefs_(prefs) {}

    // Another copy of the game may share the store: the counts and bests it reached are never
    // written back smaller. (The lists go to the copy that writes last.)
    static void SetMergeRules(engine::PreferenceStore& prefs);

    int GamesPlayed(RecordMode mode) const;
    int GamesWon(RecordMode mode) const;
    // A game's end: counted as played, and as won when `won` (never for endless).
    void CountGame(RecordMode mode, bool won);

    int StagesCleared() const { return static_cast<int>(ClearedStages().size()); }
    std::set<int> ClearedStages() const;
    void AddClearedStage(int stage);

    std::vector<EndlessRecord> BestEndlessScores() const;
    // True when the score enters the five best.
    bool AddEndlessScore(int score, CalendarDate date);

    int BestDrop() const;
    // True when `points` beats the best drop.
    bool AddDrop(int points);

    // A daily game on `date` ended with `score`. Ignored, false, for a date earlier than the last
    // day played (a clock set back): such a game neither fills a gap nor counts twice.
    bool AddDailyGame(CalendarDate date, int score, bool cleared);
    std::optional<DailyRecord> DailyDay(CalendarDate date) const;
    std::vector<DailyRecord> DailyDays() const;
    std::set<CalendarDate> DailyCleared() const;
    DailyStreak Streak(CalendarDate today) const;

private:
    int ReadCount(std::string_view key, int max) const;
    // The text under key; none when it is absent or not a text (warned).
    std::optional<std::string> ReadText(std::string_view key) const;
    void Damaged(std::string_view key, std::string_view why) const;

    engine::PreferenceStore& prefs_;
};

}  // namespace game
