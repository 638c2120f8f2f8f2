#include "game/save/SaveManager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/DecimalText.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Platform.hpp"
#include "engine/io/PreferenceStore.hpp"
#include "game/board/StageTableManager.hpp"
#include "game/rules/FieldRules.hpp"
#include "game/rules/TrayStageRules.hpp"

namespace game {
namespace {

constexpr int kInterstitialPauseMinutes = 3;

engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().Prefs();
}

// Scores are kept as int during play, so a stored high score above the largest int cannot
// have come from a game; it would also overflow the shown whole number.
constexpr double kMaxHighScore = std::numeric_limits<int>::max();

engine::LocalDateTime LocalNow() {
    return engine::Engine::Current().GetPlatform().LocalNow();
}

// A key that holds a value of another type reads as its default; say so once.
void WarnIfOtherType(std::string_view key, const char* type, const char* fallback) {
    if (Prefs().HasKey(key)) {
        Prefs().WarnAboutValue(key, "the saved value \"" + std::string(key) + "\" is not " + type +
                                        "; it reads as " + fallback);
    }
}

// What a saved game must agree with beyond its own shape: its stage, its target and the level
// stored now. Empty when it agrees.
std::string Disagreement(const SavedGame& game, int storedLevel) {
    const int stages = StageTableManager::GetLength(game.mode);
    const int expectedStage =
        game.mode == GAME_MODE::NORMAL ? StageIdxForLevel(game.level, stages) : 0;
    if (game.stageIdx != expectedStage || game.stageIdx >= std::max(stages, 1)) {
        return "its stage " + std::to_string(game.stageIdx) + " is not the stage of its level";
    }
    if (game.targetScore != GameDefines::GetTargetScore(game.level)) {
        return "its target " + std::to_string(game.targetScore) + " is not the target of its level";
    }
    if (game.mode == GAME_MODE::NORMAL) {
        // A cleared game whose result was stored just before the process ended counts once.
        const bool settled =
            game.scoreReached && static_cast<long long>(game.level) + 1 == storedLevel;
        if (game.level != storedLevel && !settled) {
            return "it was started at level " + std::to_string(game.level) +
                   ", but the stored level is " + std::to_string(storedLevel);
        }
    }
    // Fixed cells never change in play, and every drop clears the lines it makes.
    const GameDefines::FieldPanels start =
        StageField(StageTableManager::GetData(game.stageIdx, game.mode).panels);
    for (std::size_t i = 0; i < start.size(); ++i) {
        const bool fixed = game.field[i] == GameDefines::PANEL_TYPE::_CANTDELETE;
        if (fixed != (start[i] == GameDefines::PANEL_TYPE::_CANTDELETE)) {
            return "its fixed cells are not those of its stage";
        }
    }
    if (FieldRules::ScanField(game.field).lineCount > 0) {
        return "its field holds a line that a drop would have cleared";
    }
    return {};
}

// What a game earned, stored as its result stores it: a reached target raises the level, but
// only while it is still the level the game was started at, so that it counts once; an endless
// score is offered to the high score, which keeps only a better one.
void Credit(const SavedGame& game) {
    if (game.mode == GAME_MODE::NORMAL && game.scoreReached &&
        SaveManager::LoadLevel() == game.level) {
        SaveManager::AddLevel(1);
    } else if (game.mode == GAME_MODE::ENDLESS) {
        SaveManager::SaveHighScore(static_cast<float>(game.score));
    }
}

void Discard(const std::string& why) {
    Prefs().WarnAboutValue(SaveManager::KEY_GAMEINPROGRESS,
                           "the saved game in progress is discarded: " + why);
    Prefs().DeleteKey(SaveManager::KEY_GAMEINPROGRESS);
}

}  // namespace

void SaveManager::SetMergeRules(engine::PreferenceStore& prefs) {
    prefs.SetMergeRule(KEY_LEVEL, engine::MergeRule::Larger);
    prefs.SetMergeRule(KEY_HIGHSCORE, engine::MergeRule::Larger);
    prefs.SetMergeRule(KEY_HASDROPPED, engine::MergeRule::Larger);
}

bool SaveManager::LoadHasDropped() {
    return Prefs().GetInt(KEY_HASDROPPED).value_or(0) > 0;
}

void SaveManager::SaveHasDropped() {
    Prefs().SetInt(KEY_HASDROPPED, 1);
}

int SaveManager::LoadLevel() {
    const std::optional<int> level = Prefs().GetInt(KEY_LEVEL);
    if (!level) {
        WarnIfOtherType(KEY_LEVEL, "an integer", "0");
        return 0;
    }
    if (*level < 0) {
        Prefs().WarnAboutValue(
            KEY_LEVEL, "the saved level " + std::to_string(*level) + " is negative; it reads as 0");
        return 0;
    }
    return *level;
}

void SaveManager::SaveLevel(int level) {
    Prefs().SetInt(KEY_LEVEL, level);
}

void SaveManager::AddLevel(int add) {
    // The level stops at the largest int rather than wrapping round to a negative one.
    const long long sum = static_cast<long long>(add) + LoadLevel();
    const long long max = std::numeric_limits<int>::max();
    const long long min = std::numeric_limits<int>::min();
    SaveLevel(static_cast<int>(sum > max ? max : (sum < min ? min : sum)));
}

void SaveManager::DeleteLevel() {
    Prefs().DeleteKey(KEY_LEVEL);
}

float SaveManager::LoadHighScore() {
    const std::optional<float> score = Prefs().GetFloat(KEY_HIGHSCORE);
    if (!score) {
        WarnIfOtherType(KEY_HIGHSCORE, "a float", "0");
        return 0.0F;
    }
    // NaN fails every comparison, so it is caught by asking for the sane range, not the bad one.
    if (!(*score >= 0.0F && static_cast<double>(*score) <= kMaxHighScore)) {
        Prefs().WarnAboutValue(KEY_HIGHSCORE,
                               "the saved high score " + engine::FloatText(*score) +
                                   " is not a score a game can reach; it reads as 0");
        return 0.0F;
    }
    return *score;
}

bool SaveManager::SaveHighScore(float score) {
    if (!(score > LoadHighScore())) {
        return false;
    }
    Prefs().SetFloat(KEY_HIGHSCORE, score);
    return true;
}

void SaveManager::DeleteHighScore() {
    Prefs().DeleteKey(KEY_HIGHSCORE);
}

engine::LocalDateTime SaveManager::LoadInterstitialStopTime() {
    const engine::LocalDateTime now = LocalNow();
    const std::optional<std::string> stored = Prefs().GetString(KEY_INTERSTITIALSTOPTIME);
    const std::string text = stored ? *stored : now.ToText();
    const std::optional<engine::LocalDateTime> stop = engine::LocalDateTime::Parse(text);
    if (!stop) {
        // Unreadable text must not pause interstitials for good: read it as "no pause".
        Prefs().WarnAboutValue(KEY_INTERSTITIALSTOPTIME,
                               "the stored interstitial stop time \"" + text +
                                   "\" could not be read; interstitials are not paused");
        return now.TruncatedToSecond();
    }
    // No pause is longer than one reward gives. A later time (an edited file, a clock set back)
    // is cut to that and stored, so that the cut pause runs out instead of moving with now.
    const engine::LocalDateTime latest =
        now.AddMinutes(kInterstitialPauseMinutes).TruncatedToSecond();
    if (*stop > latest) {
        engine::Engine::Current().Log().LogWarning("the stored interstitial stop time " + text +
                                                   " is more than three minutes away; it ends at " +
                                                   latest.ToText());
        Prefs().SetString(KEY_INTERSTITIALSTOPTIME, latest.ToText());
        return latest;
    }
    return *stop;
}

std::optional<int> SaveManager::InterstitialPauseSecondsLeft() {
    // Nothing stored reads as a stop at this second, which has begun: no pause. Asked every
    // frame the menu shows, so the clock is not read for it.
    if (!Prefs().GetString(KEY_INTERSTITIALSTOPTIME)) {
        return std::nullopt;
    }
    const engine::LocalDateTime stop = LoadInterstitialStopTime();
    const std::int64_t left = LocalNow().MillisecondsUntil(stop);
    if (left <= 0) {
        return std::nullopt;
    }
    return static_cast<int>((left + 999) / 1000);
}

void SaveManager::SaveInterstitialStopTime() {
    engine::DebugLog& log = engine::Engine::Current().Log();
    const engine::LocalDateTime now = LocalNow();
    log.Log("now " + now.ToText());
    const engine::LocalDateTime stop = now.AddMinutes(kInterstitialPauseMinutes);
    log.Log("set " + stop.ToText());
    Prefs().SetString(KEY_INTERSTITIALSTOPTIME, stop.ToText());
}

void SaveManager::DeleteInterstitialStopTime() {
    Prefs().DeleteKey(KEY_INTERSTITIALSTOPTIME);
}

bool SaveManager::SaveGameInProgress(const SavedGame& game) {
    Prefs().Refresh();
    if (Prefs().ChangedElsewhere(KEY_GAMEINPROGRESS)) {
        engine::Engine::Current().Log().Log(
            "the game in progress was saved by another copy of the game; it continues there");
        return false;
    }
    Prefs().SetString(KEY_GAMEINPROGRESS, SavedGameToText(game));
    return true;
}

std::optional<SavedGame> SaveManager::TakeGameInProgress() {
    Prefs().Refresh();
    Prefs().AcknowledgeChange(KEY_GAMEINPROGRESS);
    return LoadGameInProgress();
}

std::optional<SavedGame> SaveManager::LoadGameInProgress() {
    if (!Prefs().HasKey(KEY_GAMEINPROGRESS)) {
        return std::nullopt;
    }
    const std::optional<std::string> text = Prefs().GetString(KEY_GAMEINPROGRESS);
    if (!text) {
        Discard("it is not a text");
        return std::nullopt;
    }
    std::string error;
    std::optional<SavedGame> game = ReadSavedGame(*text, error);
    if (!game) {
        Discard(error);
        return std::nullopt;
    }
    if (std::string why = Disagreement(*game, LoadLevel()); !why.empty()) {
        Discard(why);
        return std::nullopt;
    }
    // A tray that fits nowhere has ended the game, whatever the flag says: it would wait for a
    // drag that cannot come.
    if (!game->stalemate && !FieldRules::AnyPieceFits(game->field, game->tray)) {
        game->stalemate = true;
    }
    return game;
}

std::optional<SavedGame> SaveManager::LoadContinuableGame() {
    std::optional<SavedGame> game = LoadGameInProgress();
    if (!game || !game->Finished()) {
        return game;
    }
    engine::Engine::Current().Log().Log("the saved game had ended; its result is kept");
    Credit(*game);
    DeleteGameInProgress();
    return std::nullopt;
}

void SaveManager::GiveUpGameInProgress(Whose whose) {
    Prefs().Refresh();
    if (whose == Whose::OwnOnly && Prefs().ChangedElsewhere(KEY_GAMEINPROGRESS)) {
        return;
    }
    if (const std::optional<SavedGame> game = LoadGameInProgress()) {
        Credit(*game);
    }
    Prefs().DeleteKey(KEY_GAMEINPROGRESS);
}

void SaveManager::DeleteGameInProgress() {
    Prefs().Refresh();
    Prefs().DeleteKey(KEY_GAMEINPROGRESS);
}

void SaveManager::ReleaseGameInProgress() {
    Prefs().Refresh();
    if (!Prefs().ChangedElsewhere(KEY_GAMEINPROGRESS)) {
        Prefs().DeleteKey(KEY_GAMEINPROGRESS);
    }
}

void SaveManager::DeleteAllKey() {
    Prefs().DeleteAll();
}

}  // namespace game
