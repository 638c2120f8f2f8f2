#include "game/save/SaveManager.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/io/PreferenceStore.hpp"

namespace game {
namespace {

constexpr int kInterstitialPauseMinutes = 3;

engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().Prefs();
}

engine::LocalDateTime LocalNow() {
    return engine::Engine::Current().GetPlatform().LocalNow();
}

}  // namespace

int SaveManager::LoadLevel() {
    return Prefs().GetInt(KEY_LEVEL).value_or(0);
}

void SaveManager::SaveLevel(int level) {
    Prefs().SetInt(KEY_LEVEL, level);
}

void SaveManager::AddLevel(int add) {
    SaveLevel(add + LoadLevel());
}

void SaveManager::DeleteLevel() {
    Prefs().DeleteKey(KEY_LEVEL);
}

float SaveManager::LoadHighScore() {
    return Prefs().GetFloat(KEY_HIGHSCORE).value_or(0.0F);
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
    const std::optional<std::string> stored = Prefs().GetString(KEY_INTERSTITIALSTOPTIME);
    const std::string text = stored ? *stored : LocalNow().ToText();
    if (const auto stop = engine::LocalDateTime::Parse(text)) {
        return *stop;
    }
    // Unreadable text must not pause interstitials for good: read it as "no pause".
    engine::Engine::Current().Log().LogWarning(
        "the stored interstitial stop time \"" + text +
        "\" could not be read; interstitials are not paused");
    return LocalNow().TruncatedToSecond();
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
