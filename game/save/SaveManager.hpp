// Everything the game keeps between launches: the stage-mode level, the endless-mode high score
// and the end of the interstitial pause, each under a fixed preference key.
#pragma once

#include <string_view>

#include "engine/io/LocalDateTime.hpp"

namespace game {

class SaveManager {
public:
    SaveManager() = delete;

    static constexpr std::string_view KEY_LEVEL = "key_level";
    static constexpr std::string_view KEY_HIGHSCORE = "key_highScore";
    static constexpr std::string_view KEY_INTERSTITIALSTOPTIME = "key_interstitialstoptime";

    static int LoadLevel();
    static void SaveLevel(int level);
    static void AddLevel(int add);
    static void DeleteLevel();

    static float LoadHighScore();
    // Stores `score` only when it beats the stored one; an equal score is not a new high score.
    static bool SaveHighScore(float score);
    static void DeleteHighScore();

    // The moment until which interstitials are skipped. With nothing stored (or nothing
    // readable) it is the current time cut to the second, which is already past.
    static engine::LocalDateTime LoadInterstitialStopTime();
    // Pauses interstitials for three minutes from now.
    static void SaveInterstitialStopTime();
    static void DeleteInterstitialStopTime();

    // Removes every key of the preference store, not only the game's three.
    static void DeleteAllKey();
};

}  // namespace game
