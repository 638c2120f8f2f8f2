#include "game/save/SaveManager.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/io/PreferenceStore.hpp"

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

}  // namespace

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
                               "the saved high score " + std::to_string(*score) +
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

void SaveManager::DeleteAllKey() {
    Prefs().DeleteAll();
}

}  // namespace game
